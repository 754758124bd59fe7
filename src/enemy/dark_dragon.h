// The DarkDragon: a large stationary boss cycling through a fire breath, a red
// laser from its mouth that sweeps 45 degrees towards the user's character or
// the friend, and two fans of three dark lasers at its sides that rise, swipe
// down and return. Above half hp the cycle is fire, dark, red; at half hp or
// below it is fire, red, dark. On HARD below half hp the swipe also releases
// twelve wind blades and the dark fans stay on between attacks.
//
// The dragon refers to its emitters through slots that empty themselves when
// an emitter is deleted by anyone; when it starts dying (or is deleted) it
// deletes them all at once.
#pragma once

#include "chara/enemy_chara.h"
#include "enemy/dark_dragon_shots.h"
#include "enemy/tama_slot.h"

namespace dark_dragon_state {
constexpr int kBreath = 2010;
constexpr int kRedStart = 2020;
constexpr int kRedChoose = 2021;
constexpr int kRedSweep = 2022;
constexpr int kFansRise = 2030;
constexpr int kSwipe = 2031;
constexpr int kFansReturn = 2032;
}  // namespace dark_dragon_state

constexpr int kDarkFanEmitters = 6;
constexpr int kBreathFlames = 30;

class EnemyChara_DarkDragon : public EnemyChara {
public:
    EnemyChara_DarkDragon(int startX, int startY, int startDirection, Difficulty difficulty);
    ~EnemyChara_DarkDragon() override;
    // Its lasers go with it.
    void LeaveWorld() override;
    void Draw() override;
    void Update() override;

    // Angle and position of dark emitter i for the fan tilt (radians; positive
    // raises both fans).
    void FanPose(int i, double tilt, double& outAngle, int& outX, int& outY) const;

    int phase = 1;     // next attack: 1 fire, 2 red laser, 3 dark lasers
    int fireCount = 0; // flames released in the current breath
    TamaSlot<EnemyChara_DarkDragon_RedLaserMotoTama> redEmitter;
    double redAngle = 0;
    int sweepDir = 4;  // 4: the red laser's angle grows, 6: it shrinks
    TamaSlot<EnemyChara_DarkDragon_LaserMotoTama> darkEmitters[kDarkFanEmitters];

private:
    void StartAttack();
    void Breath();
    void ChooseSweep();
    void RedSweep();
    void ReleaseWindBlades();
    void SetFanPose(double tilt);
    void RemoveEmitters();
    // Back to state 0 after an attack: the next attack depends on whether hp
    // is above half; the rest is restLong, or restShort at a tenth or below.
    void Rest(int phaseAboveHalf, int phaseAtOrBelowHalf);
    double HpRatio() const { return hp / maxHp; }
};
