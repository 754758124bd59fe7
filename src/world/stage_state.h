// The state of the stage being played: the world's object lists, and the
// mission's clear and failure conditions, the counts they test, the flag zone
// and the zones no character may enter. The script's mission commands set the
// mission, the characters count their deaths in it, the map collision and the
// HUD read it.
#pragma once

#include <memory>
#include <vector>

class Chara;
class PlayerChara;
class EnemyChara;
class Tama;
class Item;
class Mono;

// World px; a character stands in the zone when x1 <= x <= x2 and y1 <= y <= y2.
struct FlagZone {
    int x1 = -100, y1 = -100, x2 = -100, y2 = 100;
};

// A rectangle of world px that the map collision keeps characters out of.
struct NotEnterZoneRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::unique_ptr<NotEnterZoneRect> next;
};

struct MissionState {
    // Clear conditions: set by NextZyouken.
    bool nextAllDefeat = false;
    bool nextAllTargetDefeat = false;
    bool nextGotoFragZone = false;
    bool nextAllTaketoFragZone = false;
    // Failure conditions: set by MissZyouken.
    bool missAllTargetDefeat = false;
    bool missTargetDefeat = false;
    bool missTaketoFragZone = false;
    bool targetAllyLost = false;  // once a counted player-side character died
    int remainingTargets = 0;  // counted enemies alive
    int targetAllies = 0;      // counted allies alive
    bool targetHpDraw = true;    // the HUD shows the counted enemies' HP
    FlagZone flagZone;         // never reset by the game itself
    // Newest first; emptied when the next map is loaded.
    std::unique_ptr<NotEnterZoneRect> notEnterZoneList;

    // Clears the ten condition flags and counts, as StartMission does; the
    // flag zone, targetHpDraw and the zones stay.
    void ResetForMission();
    // The edges belong to the zone.
    bool InFlagZone(double x, double y) const;
    // Pushes a new zone whose both corners are (x, y) until SetNotEnterZoneEnd.
    void AddNotEnterZone(int x, int y);
    // Moves the second corner of the newest zone; nothing when there is none.
    void SetNotEnterZoneEnd(int x, int y);
};

// The mission and the world lists in one object, of which there is one.
// Every list is doubly linked through the objects' own next/prev fields,
// newest first, and owns its members: an object leaves the world by
// RemoveFromWorld (world.h), and the next sweep frees it.
struct StageState : MissionState {
    StageState() = default;
    // Frees what still waits for a sweep: an object removed outside a pass
    // (by a command, or by a test) is owned here until then.
    ~StageState();
    // friendChara refers into this very object.
    StageState(const StageState&) = delete;
    StageState& operator=(const StageState&) = delete;

    // A new game: the mission as at the start. The world must have been
    // cleared first (ClearWorld): the lists are not touched.
    void ResetForNewGame() { static_cast<MissionState&>(*this) = MissionState{}; }

    PlayerChara* playerChara = nullptr;      // the user's character
    PlayerChara* friendSlots[3] = {};        // only slot 0 is ever filled
    PlayerChara*& friendChara = friendSlots[0];
    Chara* charaList = nullptr;              // further player-side characters: targets only
    EnemyChara* enemyList = nullptr;
    Tama* tamaList = nullptr;
    Item* itemList = nullptr;
    // Objects out of the world and not yet freed, in the order they left.
    std::vector<Mono*> removed;
};

inline StageState& Stage() {
    static StageState state;
    return state;
}
