// The long-range character: a normal shot in the facing direction while Z is
// held (strafing while it shoots), a special shot on X with a full gauge, and,
// as the friend, the support orb on S. Its AI hunts the nearest enemy within
// 320 px and backs away from enemies that come within 120 px.
#pragma once

#include "chara/enemy_chara.h"
#include "chara/player_chara.h"

struct ImageSet;

extern ImageSet* firstWalkImage;
extern ImageSet* firstWarpImage;

class PlayerChara_First : public PlayerChara {
public:
    // Attack poses; the First walks and is drawn normally in them.
    static constexpr int kShotPose = 1110;
    static constexpr int kSpecialPose = 1310;

    PlayerChara_First(int startX, int startY, int startDirection);
    void Draw() override;
    void Act(unsigned char keys[256], int supportKey) override;
    void Think(unsigned char out[256]) override;

    int shotCooldown = 0;     // ms until Z may fire again
    int specialCooldown = 0;  // ms until X may fire again
    CharaPtr<EnemyChara> target;  // the AI's prey; empties itself when the enemy is deleted
};
