// The Sorcerer's pictures, sounds and projectiles: the slow orbs of his rings
// and the bolts of his aimed fans. Both are on his side, fly straight and stop
// at high walls.
#pragma once

#include "chara/tama.h"

class EnemyChara;
struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* sorcererImage;        // 3 cells of 96x96: standing, charging, arms raised
extern ImageSet* sorcererCircleImage;  // 3 cells of 96x96: a rune circle, fainter to brighter
extern ImageSet* sorcererChargeImage;  // 3 cells of 48x48: the light gathering in his orb
extern ImageSet* sorcererOrbImage;     // 24x24
extern ImageSet* sorcererBoltImage;    // 32x16, pointing right
extern SoundEffectEntry* sorcererBlinkSound;   // he vanishes
extern SoundEffectEntry* sorcererRingSound;    // a ring leaves
extern SoundEffectEntry* sorcererFanSound;     // a fan leaves
extern SoundEffectEntry* sorcererSummonSound;  // his casters appear

// Loads his pictures (once; a missing one is fatal error 3) and registers his
// sounds (again on every call).
void LoadSorcererAssets();

// A straight shot of his: it flies along its angle at its speed until a
// character or a high wall stops it.
class EnemyChara_Sorcerer_Tama : public Tama {
public:
    void Draw() override;
    void Move() override { Fly(angle, shotSpeed); }
    double HitAngle(double, double) override { return angle; }

    double angle;
    double shotSpeed;  // px/ms

protected:
    // From the shooter's truncated position; a turned picture is drawn along the angle.
    EnemyChara_Sorcerer_Tama(EnemyChara& shooter, double flightAngle, double speed, double shotDamage, int shotRadius,
                             ImageSet* const* pictureSlot, bool turned);

private:
    ImageSet* const* picture_;
    bool turned_;
};

// A slow orb of a ring: damage 8 at 0.13 px/ms on NORMAL, 12 at 0.17 on HARD.
class EnemyChara_Sorcerer_OrbTama : public EnemyChara_Sorcerer_Tama {
public:
    EnemyChara_Sorcerer_OrbTama(EnemyChara& shooter, double flightAngle);
};

// A bolt of a fan: damage 10 at 0.3 px/ms on NORMAL, 14 at 0.38 on HARD.
class EnemyChara_Sorcerer_BoltTama : public EnemyChara_Sorcerer_Tama {
public:
    EnemyChara_Sorcerer_BoltTama(EnemyChara& shooter, double flightAngle);
};
