// The Core: a stationary turret boss cycling through three attacks, each timed
// by attackTime. On HARD it opens with five ring volleys (NORMAL pauses
// instead); then two chains of links unfold beside it, straighten into rails
// pointing at the user's character and frame a laser fired between them;
// finally four lasers turn around it for 5.4 s. Every attack is placed around
// its firing point (x, y - 29) and aimed at the user's character.
//
// The Core refers to its links and emitters through slots that empty
// themselves when the projectile is deleted by anyone; when the Core starts
// dying (or is deleted) it deletes them all at once.
#pragma once

#include "chara/enemy_chara.h"
#include "enemy/core_parts.h"
#include "enemy/tama_slot.h"

namespace core_state {
constexpr int kRingWindUp = 2010;
constexpr int kRingVolleys = 2011;
constexpr int kChainsUnfold = 2020;
constexpr int kRails = 2021;
constexpr int kRailLaser = 2022;
constexpr int kFold = 2023;
constexpr int kRailLaserOff = 2024;
constexpr int kChainsGone = 2025;
constexpr int kTurningLasers = 2030;
}  // namespace core_state

constexpr int kCoreChainLinks = 10;  // slots per chain; NORMAL fills 5 of them
constexpr int kCoreSpinLasers = 4;

class EnemyChara_Core : public EnemyChara {
public:
    EnemyChara_Core(int startX, int startY, int startDirection, Difficulty difficulty);
    ~EnemyChara_Core() override;
    // Its chains and lasers go with it.
    void LeaveWorld() override;
    void Draw() override;
    void Update() override;

    int phase = 1;        // next attack: 1 ring, 2 chains and rail laser, 3 turning lasers
    int ringCount = 0;    // volleys fired in the current ring attack
    int repeatCount = 0;  // extra chain attacks in a row at low hp
    double aimAngle = 0;  // towards the user's character, fixed when the chains unfold
    double spinAngle = 0; // turn of the four lasers
    TamaSlot<EnemyChara_Core_LaserMotoTama> railEmitter;
    TamaSlot<EnemyChara_Core_LaserMotoTama> spinEmitters[kCoreSpinLasers];
    // Slot 0 is the link nearest the Core.
    TamaSlot<EnemyChara_Core_Tama> chainA[kCoreChainLinks];
    TamaSlot<EnemyChara_Core_Tama> chainB[kCoreChainLinks];

private:
    void StartAttack();
    void AttackStates(double aimX, double aimY);
    void FireVolley(double aimX, double aimY);
    void UnfoldChains(double aimX, double aimY);
    // The chain positions: folded (a V opening towards the aim) or as rails.
    void LinkPoint(int chain, int k, bool rail, int& outX, int& outY) const;
    void SendChains(bool rail);
    void FinishChainAttack();
    void PlaceSpinEmitters();
    void RemoveParts();
};
