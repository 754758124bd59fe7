// The melee character: a slash in front of it on each fresh press of Z (a
// combo of three that refills after a pause), a spin around itself on X after
// a short wind-up, and, as the friend, a large support field on S where it
// stands. It stands still while attacking. Its AI closes in on the nearest
// enemy within 320 px.
#pragma once

#include "chara/player_chara.h"

struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* swordManWalkImage;
extern ImageSet* swordManAttackImage;  // one cell per facing row
extern ImageSet* swordManWarpImage;

class PlayerChara_SwordMan : public PlayerChara {
public:
    // Attack poses: the SwordMan is drawn from the attack sheet and does not walk.
    static constexpr int kSlashPose = 1110;
    static constexpr int kWindUpPose = 1310;
    static constexpr int kSpinPose = 1311;

    PlayerChara_SwordMan(int startX, int startY, int startDirection);
    void Draw() override;
    void Act(unsigned char keys[256], int supportKey) override;
    void Think(unsigned char out[256]) override;

    int shotCooldown = 0;      // ms; a slash pose ends once it has run out
    int specialCooldown = 0;   // ms; 450 at X: the spin comes at 300, the pose ends at 0
    int comboCount = 3;        // slashes left in the combo
    double comboGauge = 100;   // 0-100; a full gauge gives the combo back

private:
    void StartSlash();
};
