// The Bat.
#include "enemy/bat.h"

#include <cmath>
#include <numbers>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "core/frame.h"
#include "enemy/enemy_steps.h"

// One image set shared by every bat; the constructor passes its address to LoadImageOnce.
ImageSet* batImage = nullptr;

namespace {

constexpr int kWeaveCycleMs = 800;
constexpr int kWheelMs = 450;
constexpr double kWheelSpeedFactor = 1.3;
constexpr int kTouchSlackPx = 2;   // this near beyond both edges counts as a touch
constexpr int kFlapMs = 80;        // per beat of its wings: up, level, down, level

}  // namespace

EnemyChara_Bat::EnemyChara_Bat(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty),
      flySpeed(Hard() ? 0.24 : 0.18),
      weaveWidth(Hard() ? 24 : 18) {
    hp = maxHp = Hard() ? 40 : 30;
    radius = 8;
    speed = 2;
    flies = true;
    contactDamage = Hard() ? 8 : 5;
    LoadImageOnce(&batImage, "data\\bat.png", 3, 3, 1, 32, 32);
}

void EnemyChara_Bat::Draw() {
    static constexpr int kBeats[4] = {0, 1, 2, 1};
    // At 80 ms a beat, a weaveTime of 250 is beat 3, cell 1. The wings share the weave's clock, so
    // they move only while FlyAlong runs.
    const int cell = kBeats[(weaveTime / kFlapMs) % 4];
    DrawSprite(cell, alpha, 0, 1, static_cast<int>(x), static_cast<int>(y), batImage);
}

void EnemyChara_Bat::Update() {
    if (!EnemyFrameStart(*this)) return;
    // The wheel runs on its own timer and ignores the target until it ends; the chase resumes on
    // the next update.
    if (state == bat_state::kWheel) {
        attackTime -= frameTime;
        FlyAlong(wheelAngle, kWheelSpeedFactor);
        if (attackTime <= 0) state = chara_state::kNormal;
        return;
    }
    if (state != chara_state::kNormal) return;
    const Chara* target = ChaseTarget(*this);
    if (!target) return;
    const double heading = std::atan2(target->y - y, target->x - x);
    if (std::hypot(target->x - x, target->y - y) <= target->radius + radius + kTouchSlackPx) {
        state = bat_state::kWheel;
        attackTime = kWheelMs;
        // Directly away from the target, and fixed for the whole wheel. At the lower speed, 0.18 *
        // 1.3 px/ms over 450 ms carries the bat about 105 px.
        wheelAngle = heading + std::numbers::pi;
        return;
    }
    FlyAlong(heading, 1);
}

void EnemyChara_Bat::FlyAlong(double heading, double speedFactor) {
    weaveTime = (weaveTime + frameTime) % kWeaveCycleMs;
    const double across = weaveWidth * std::sin(2 * std::numbers::pi * weaveTime / kWeaveCycleMs);
    // Only the change in sideways offset since the last call is applied, so the swing stays around
    // the line of flight instead of adding up. With a width of 18, the offset peaks at 18 px at
    // 200 ms and is back to 0 at 400 ms.
    const double step = flySpeed * speedFactor * frameTime, side = across - weave;
    weave = across;
    // The step goes along the heading and the side move at a right angle to it. Both go straight
    // into x and y, with no check for obstacles here.
    x += std::cos(heading) * step - std::sin(heading) * side;
    y += std::sin(heading) * step + std::cos(heading) * side;
    direction = DirectionOfAngle(heading);
}
