// The state of the stage being played.
#include "world/stage_state.h"

#include <utility>

void MissionState::ResetForMission() {
    nextAllDefeat = nextAllTargetDefeat = nextGotoFragZone = nextAllTaketoFragZone = false;
    missAllTargetDefeat = missTargetDefeat = missTaketoFragZone = false;
    targetAllyLost = false;
    remainingTargets = targetAllies = 0;
}

bool MissionState::InFlagZone(double x, double y) const {
    // A zone nobody has set keeps its defaults, x1 = x2 = -100, so only an x of exactly -100 can
    // lie in it.
    return flagZone.x1 <= x && x <= flagZone.x2 && flagZone.y1 <= y && y <= flagZone.y2;
}

void MissionState::AddNotEnterZone(int x, int y) {
    // The argument is built first: the old list moves into the new node's next and leaves the head
    // empty, so reset frees no zone.
    notEnterZoneList.reset(new NotEnterZoneRect{x, y, x, y, std::move(notEnterZoneList)});
}

void MissionState::SetNotEnterZoneEnd(int x, int y) {
    if (!notEnterZoneList) return;
    notEnterZoneList->x2 = x;
    notEnterZoneList->y2 = y;
}
