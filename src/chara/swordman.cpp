// The SwordMan: its frame of movement and attacks, its drawing and its AI.
#include "chara/swordman.h"

#include <cmath>
#include <cstring>

#include "chara/enemy_chara.h"
#include "chara/first_shots.h"
#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "chara/swordman_shots.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "world/world.h"

// Runs the SwordMan one frame at a time: Act refills the gauges, counts the cooldowns down,
// finishes the pose in progress and then turns keys into an attack or a step. An attack is a
// separate projectile handed to the world, while state picks the picture and holds the SwordMan in
// place. Think writes its choice in the key layout that Act reads, so the cooldown and gauge
// checks in Act still decide whether an attack starts.
ImageSet* swordManWalkImage = nullptr;
ImageSet* swordManAttackImage = nullptr;
ImageSet* swordManWarpImage = nullptr;

namespace {

constexpr int kSlashCooldownMs = 225;
constexpr int kWindUpMs = 450;             // specialCooldown set by X
constexpr int kSpinAtMs = 300;             // the spin comes when specialCooldown reaches this
constexpr int kCooldownFloorMs = -100000;  // cooldowns count below zero, but not without end
constexpr double kComboRefill = 0.17;      // gauge points per ms: full about 588 ms after a slash
constexpr double kSpecialRefill = 0.02;    // full after 5 s
constexpr double kSupportRefill = 0.01;    // full after 10 s
constexpr double kHuntRange = 320;         // px
constexpr double kSpinReach = 75;          // px beyond the enemy's edge
// The slash's circle, 30 px in radius and centred 20 px ahead, reaches 50 px, which leaves 5 px to
// spare straight ahead.
constexpr double kSlashReach = 45;         // px beyond the enemy's edge

void CountDown(int& cooldown) {
    if (cooldown > kCooldownFloorMs) cooldown -= frameTime;
}

}  // namespace

PlayerChara_SwordMan::PlayerChara_SwordMan(int startX, int startY, int startDirection)
    : PlayerChara(startX, startY, startDirection) {
    hp = maxHp = 100;
    speed = 7;
    radius = 10;
    LoadImageOnce(&swordManWalkImage, "data\\newSwordMan.png", 24, 6, 4, 44, 44);
    LoadImageOnce(&swordManAttackImage, "data\\swordMan_atk.png", 8, 2, 4, 44, 44);
    LoadImageOnce(&swordManWarpImage, "data\\warp.png", 1, 1, 1, 32, 32);
    LoadSwordManShotAssets();
    LoadSupportOrbAssets();
}

void PlayerChara_SwordMan::Draw() {
    if (DrawDyingOrWarping(swordManWalkImage, swordManWarpImage)) return;
    const int drawX = static_cast<int>(x), drawY = static_cast<int>(y);
    if (state == kSlashPose || state == kWindUpPose || state == kSpinPose)
        DrawSprite(DirectionRow(direction), -1, 0, 1, drawX, drawY, swordManAttackImage);
    else
        DrawWalkingChara(drawX, drawY, direction, walkTime, swordManWalkImage);
}

void PlayerChara_SwordMan::StartSlash() {
    // Each slash restarts the refill: 225 ms later the gauge holds only about 38 points, so the
    // three slashes return after a pause, not during the combo.
    comboGauge = 0;
    LinkTama(new PlayerChara_SwordMan_TamaZ(static_cast<int>(x), static_cast<int>(y), DirectionAngle(direction),
                                            this));
    PlaySoundEffectAt(x, swordManSlashSound);
    --comboCount;
    state = kSlashPose;
    shotCooldown = kSlashCooldownMs;
}

void PlayerChara_SwordMan::Act(unsigned char keys[256], int supportKey) {
    using namespace chara_state;
    prevX = x;
    prevY = y;
    RefillGauge(comboGauge, kComboRefill);
    if (comboGauge == 100) comboCount = 3;
    RefillGauge(specialGauge, kSpecialRefill);
    RefillGauge(supportGauge, kSupportRefill);
    if (state == kDying) {
        Dying();
        return;
    }
    if (state == kDead) return;

    // Tested before the countdown, so the pose outlasts the cooldown by a frame, and a fresh Z in
    // the frame where the cooldown runs out chains the next slash without a step between.
    if (shotCooldown <= 0 && state == kSlashPose) state = kNormal;
    CountDown(shotCooldown);
    if (specialCooldown <= 0 && state == kSpinPose) state = kNormal;
    CountDown(specialCooldown);

    // Handled ahead of the knock-back and wind-up returns, so the field can be released during
    // either, but not while dying.
    if (supportKey == 1 && supportGauge >= 100) {
        supportGauge -= 100;
        LinkTama(new PlayerChara_SwordMan_SupportTama(static_cast<int>(x), static_cast<int>(y),
                                                      DirectionAngle(direction), this));
    }
    if (state == kKnockedBack) {
        PlayerKnockbackStep();
        return;
    }
    if (state == kWindUpPose) {
        // With 16 ms frames the cooldown goes from 450 to 290 in ten frames, and the spin is
        // released in the tenth.
        if (specialCooldown > kSpinAtMs) return;
        LinkTama(new PlayerChara_SwordMan_TamaC(static_cast<int>(x), static_cast<int>(y), DirectionAngle(direction),
                                                this));
        PlaySoundEffectAt(x, swordManSpinSound);
        state = kSpinPose;
        return;
    }

    // Only fresh presses attack: holding Z or X does nothing more.
    if (keys[key::Z] == 2 && shotCooldown <= 0 && comboCount > 0) {
        StartSlash();
    } else if (keys[key::X] == 2 && specialCooldown <= 0 && specialGauge >= 100) {
        // shotCooldown is not asked here, so X can cut a slash pose short.
        specialGauge -= 100;
        state = kWindUpPose;
        specialCooldown = kWindUpMs;
    }
    if (state != kNormal && state != kWarpArrived) return;  // it stands still while attacking
    AdvanceWalkTime();
    if (!MoveByKeys(keys, &direction, speed, x, y)) walkTime = 0;
}

void PlayerChara_SwordMan::Think(unsigned char out[256]) {
    std::memset(out, 0, 256);
    if (EnemyChara* enemy = NearestEnemy(x, y, kHuntRange)) {
        // For an enemy of radius 20, a full gauge spins within 95 px, and otherwise the slash
        // comes within 65 px; between the two without a full gauge it keeps walking closer.
        const double distance = std::hypot(enemy->x - x, enemy->y - y);
        // The gauge is capped at exactly 100, so this is a full gauge.
        if (specialGauge == 100 && distance <= enemy->radius + kSpinReach)
            out[key::X] = 2;
        else if (distance <= enemy->radius + kSlashReach)
            out[key::Z] = 2;
        else
            PressDirectionKeys(out, DirectionByAngle(*enemy, *this));
        return;
    }
    FollowUser(out);
}
