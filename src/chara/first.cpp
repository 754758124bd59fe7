// The First: its frame of movement and attacks, its drawing and its AI.
#include "chara/first.h"

#include <cstring>

#include "chara/first_shots.h"
#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "world/world.h"

// Runs one character from an array of keys, whoever filled it. Act counts down the cooldowns,
// refills the gauges, then turns the keys into projectiles, which it hands to the world, and into
// movement. Think fills the same kind of array from the nearest enemy, or follows the user when
// there is none; it writes 1 for a held key and 2 for a press, and Act's tests for values above 0
// accept both.
ImageSet* firstWalkImage = nullptr;
ImageSet* firstWarpImage = nullptr;

namespace {

constexpr int kShotCooldownMs = 150;
constexpr int kSpecialCooldownMs = 750;
constexpr double kSpecialRefill = 0.05;  // gauge points per ms: full after 2 s
constexpr double kSupportRefill = 0.01;  // gauge points per ms: full after 10 s
constexpr double kHuntRange = 320;       // px
constexpr double kBackAwayRange = 120;   // px

// The keypad code pointing the other way (1-9, 2-8, 3-7, 4-6; 5 stays 5).
int Opposite(int direction) { return 10 - direction; }

}  // namespace

PlayerChara_First::PlayerChara_First(int startX, int startY, int startDirection)
    : PlayerChara(startX, startY, startDirection) {
    hp = maxHp = 50;
    speed = 7;
    radius = 10;
    LoadImageOnce(&firstWalkImage, "data\\newFirst.png", 24, 6, 4, 32, 32);
    LoadImageOnce(&firstWarpImage, "data\\warp.png", 1, 1, 1, 32, 32);
    LoadFirstShotAssets();
    LoadSupportOrbAssets();
}

void PlayerChara_First::Draw() {
    if (!DrawDyingOrWarping(firstWalkImage, firstWarpImage))
        DrawWalkingChara(static_cast<int>(x), static_cast<int>(y), direction, walkTime, firstWalkImage);
}

void PlayerChara_First::Act(unsigned char keys[256], int supportKey) {
    using namespace chara_state;
    prevX = x;
    prevY = y;
    // Both gauges refill before the state checks, so they also grow while the character is dying,
    // dead or knocked back.
    RefillGauge(specialGauge, kSpecialRefill);
    RefillGauge(supportGauge, kSupportRefill);
    if (state == kDying) {
        Dying();
        return;
    }
    if (state == kDead) return;

    // The pose ends one frame after the countdown runs out, so with Z held the next shot starts
    // first and the pose never drops out between shots. At 16 ms per frame 150 ms becomes ten
    // frames.
    if (shotCooldown > 0)
        shotCooldown -= frameTime;
    else if (state == kShotPose)
        state = kNormal;
    if (specialCooldown > 0)
        specialCooldown -= frameTime;
    else if (state == kSpecialPose)
        state = kNormal;

    // Tested before the knock-back return, so the orb can be launched even while being pushed
    // back.
    if (supportKey == 1 && supportGauge >= 100) {
        supportGauge -= 100;
        LinkTama(new PlayerChara_First_SupportTama(static_cast<int>(x), static_cast<int>(y),
                                                   DirectionAngle(direction), this));
    }
    if (state == kKnockedBack) {
        PlayerKnockbackStep();
        return;
    }

    const bool shooting = keys[key::Z] > 0;
    if (shooting && shotCooldown <= 0) {
        LinkTama(new PlayerChara_First_TamaZ(static_cast<int>(x), static_cast<int>(y), DirectionAngle(direction),
                                             this));
        state = kShotPose;
        shotCooldown = kShotCooldownMs;
        PlaySoundEffectAt(x, firstShotSound);
    }
    // The shot empties the gauge, and refilling takes 2000 ms against a cooldown of 750 ms, so the
    // gauge sets the pace.
    if (keys[key::X] > 0 && specialCooldown <= 0 && specialGauge >= 100) {
        specialGauge -= 100;
        LinkTama(new PlayerChara_First_TamaC(static_cast<int>(x), static_cast<int>(y), DirectionAngle(direction),
                                             this));
        state = kSpecialPose;
        specialCooldown = kSpecialCooldownMs;
        PlaySoundEffectAt(x, firstShotSound);
    }
    AdvanceWalkTime();
    // While Z is held the facing stays: the First strafes while it shoots.
    if (!MoveByKeys(keys, shooting ? nullptr : &direction, speed, x, y)) walkTime = 0;
}

void PlayerChara_First::Think(unsigned char out[256]) {
    using namespace chara_state;
    std::memset(out, 0, 256);
    if (state == kWarpArrived) target = nullptr;
    // A target is otherwise kept even beyond the hunt range; only a missing one starts a new
    // search.
    if (target && target->DyingOrDead()) target = nullptr;
    if (!target) target = NearestEnemy(x, y, kHuntRange);

    if (target) {
        // The gauge is capped at exactly 100, so this is a full gauge.
        if (specialGauge == 100) out[key::X] = 2;
        const int toward = DirectionByAngle(*target, *this);
        if (toward == direction) {
            // Holding Z also locks the facing in Act, so the step back below does not turn the
            // First away from its target. With the close enemy towards 6 it walks towards 4 and
            // keeps shooting.
            out[key::Z] = 1;
            if (EnemyChara* close = NearestEnemy(x, y, kBackAwayRange))
                PressDirectionKeys(out, Opposite(DirectionByAngle(*close, *this)));
        } else {
            PressDirectionKeys(out, toward);  // turn and step towards the target
        }
        return;
    }
    FollowUser(out);
}
