// The Scholar (リーネ): an ally to escort. She does not fight; she follows the
// nearest hero at a walk, around walls, and stops a step away from them; once
// a hero stands in the flag zone, she walks into it too.
// Enemies aim at her as at the heroes, their shots and bodies hurt her, and
// she can fall. She lives in charaList as an escort: the world updates, draws
// and hits her there, and Target CharaPut counts her for the mission.
#pragma once

#include <optional>
#include <vector>

#include "chara/player_chara.h"
#include "core/difficulty.h"
#include "core/grid_route.h"

struct ImageSet;

extern ImageSet* scholarWalkImage;

class PlayerChara_Scholar : public PlayerChara {
public:
    PlayerChara_Scholar(int startX, int startY, int startDirection, Difficulty difficulty);
    void Update() override;
    void Draw() override;

    // The hero she follows: the nearest of the user's character and the
    // friend still standing; null when neither is.
    const Chara* Leader() const;

private:
    // The point to walk to next on the way to the goal: the goal itself in
    // plain sight, else the next corner of a route around the walls.
    PathPoint NextStep(PathPoint goal);

    std::vector<PathPoint> route_;
    PathPoint routeGoal_{-1e9, -1e9};
    int routeAgeMs_ = 0;
};
