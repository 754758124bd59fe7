// A read-only view of the play for whatever plays it (the autoplay, tests):
// the characters, the items, the dangers and what the mission wants, as a
// person reads them off the screen. It copies what it is asked for, so a
// player never holds a world object nor learns the classes behind them.
#pragma once

#include <optional>
#include <vector>

#include "chara/tama.h"
#include "script/stage.h"

struct CharaView {
    double x = 0, y = 0;       // world px
    int radius = 0;            // px
    int speed = 0;             // tenths of a px per ms
    double hp = 0, maxHp = 0;  // hp falls below 0 while a character dies
    bool down = false;         // dying or dead
    bool busy = false;         // warping or knocked back: deaf to a call
    bool counted = false;      // counts for a mission condition
    double supportGauge = 0;   // 0-100, the player side's; full at 100
    // A raised guard turns shots from the side it faces; a sword stroke or a
    // special breaks it. guardAngle (radians) is that side while guarded.
    bool guarded = false;
    double guardAngle = 0;
};

struct ItemView {
    double x = 0, y = 0;
    bool forUser = false;  // the user's character collects it
};

// World px; the edges belong to the rectangle.
struct ZoneView {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class PlayView {
public:
    std::optional<CharaView> User() const;
    std::optional<CharaView> Friend() const;
    // The allies who walk beside the heroes and must be kept alive (リーネ),
    // in the order the world lists them, the fallen ones too.
    std::vector<CharaView> Escorts() const;
    // In the order the world lists them, the dying ones too.
    std::vector<CharaView> Enemies() const;
    // The nearest enemy not dying within range px of (x, y), as the
    // characters' own AI finds it.
    std::optional<CharaView> NearestEnemy(double x, double y, double range) const;
    std::vector<ItemView> Items() const;
    // The shape of every projectile that endangers the player's side, newest first.
    std::vector<ThreatShape> Threats() const;

    MissionGoal Goal() const;
    ZoneView FlagZone() const;
    bool InFlagZone(double x, double y) const;
    std::vector<ZoneView> NoEntryZones() const;
    // (x, y) lies in a no-entry zone grown by margin px on every side.
    bool InNoEntryZone(double x, double y, double margin = 0) const;
    // The right and bottom ends of the map's blocks and no-entry zones, px
    // (0 without any): past them the floor is open.
    double ObstaclesRight() const;
    double ObstaclesBottom() const;
    // Where a character of the radius may stand, by the map collision's rule
    // with the obstacles grown by margin px.
    bool CanStand(double x, double y, int radius, double margin = 0) const;
    // A point inside a high block or beyond the top or left edge (what stops
    // a character's whole circle), or inside a low block (what stops its centre).
    bool HighObstacleAt(double x, double y) const;
    bool LowObstacleAt(double x, double y) const;
};

// The keys the user's character's own AI (the one it has as a friend) would
// press now. Not a look only: an AI may keep its target between calls.
void AskUserAi(unsigned char keys[256]);
