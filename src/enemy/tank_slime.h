// The TankSlime: a stationary gun facing left. It cycles through three
// phases: three homing shots, then (on HARD, when a player-side character is
// in its lane) a charge to the left and back, then up to three heavy shots,
// each fired after lining up vertically with the user's character.
#pragma once

#include "chara/enemy_chara.h"
#include "chara/tama.h"

struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* tankSlimeImage;
extern ImageSet* tankSlimeBigTamaImage;       // the heavy shot once it speeds up
extern ImageSet* tankSlimeBigTamaSlowImage;   // the heavy shot while it is harmless
extern ImageSet* tankSlimeHomingTamaImage;
extern SoundEffectEntry* tankSlimeGunSound;
extern SoundEffectEntry* tankSlimeChargeSound;
extern SoundEffectEntry* tankSlimeHeavySound;

namespace tank_slime_state {
constexpr int kCharge = 2020;
constexpr int kChargePause = 2021;
constexpr int kChargeReturn = 2022;
constexpr int kLineUp = 2030;
constexpr int kShotPause = 2031;
}  // namespace tank_slime_state

class EnemyChara_TankSlime : public EnemyChara {
public:
    EnemyChara_TankSlime(int startX, int startY, int startDirection, Difficulty difficulty);
    void Draw() override;
    void Update() override;

    int phase = 1;          // 1 homing volleys, 2 charge decision, 3 heavy shots
    int baseDamage;         // contactDamage while standing
    int chargeDamage;       // contactDamage while charging
    int aimDamage;          // contactDamage while lining up and shooting
    int aimSpeed;           // vertical speed while lining up, tenths of a px/ms
    int homeX;              // where a charge returns to
    int volleyCount = 0;    // homing shots fired in this phase
    int shotCount = 0;      // heavy shots fired in this phase
    int chargeTime = 0;     // ms clock of the charge and its pause
    int aimWait = 0;        // ms clock of the pause between heavy shots

private:
    void StateNormal();
    void LineUp();
    bool PlayerSideInLane() const;
};

// Fired to the left and steered toward the nearest player-side character by at
// most 0.05 rad per frame: for its first 300 ms on NORMAL, for life on HARD.
class EnemyChara_TankSlime_HomingTama : public Tama {
public:
    explicit EnemyChara_TankSlime_HomingTama(EnemyChara& shooter);
    void Draw() override;
    void Move() override;
    double HitAngle(double, double) override { return angle; }

    double angle;
    bool homing = true;
    int age = 0;  // ms
    const Difficulty difficulty;  // the shooter's: the shot may outlive it
};

// A large slow shell: harmless and crawling for its first 450 ms, then fast;
// it always pushes what it hits to the left.
class EnemyChara_TankSlime_Tama : public Tama {
public:
    static constexpr int kArmMs = 450;

    explicit EnemyChara_TankSlime_Tama(EnemyChara& shooter);
    void Draw() override;
    void Move() override;
    double HitAngle(double, double) override;

    int age = 0;  // ms, stops growing once armed
};
