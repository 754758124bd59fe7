// The ShieldSlime.
#include "enemy/shield_slime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "chara/tama.h"
#include "core/frame.h"
#include "enemy/enemy_steps.h"
#include "enemy/flash.h"
#include "world/world.h"

ImageSet* shieldSlimeImage = nullptr;
ImageSet* shieldSlimeOpenImage = nullptr;
ImageSet* guardSparkImage = nullptr;
SoundEffectEntry* guardSound = nullptr;

namespace {

constexpr double kGuardHalfArc = 70 * std::numbers::pi / 180;
constexpr int kSparkCellMs = 45;

// The angle in (-pi, pi] from one direction to another.
double Turn(double from, double to) { return std::remainder(to - from, 2 * std::numbers::pi); }

}  // namespace

EnemyChara_ShieldSlime::EnemyChara_ShieldSlime(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty),
      guardAngle(DirectionAngle(startDirection)),
      turnRate(Hard() ? 0.0025 : 0.0015),
      openMs(Hard() ? 1500 : 2500),
      bashDamage(Hard() ? 8 : 5) {
    hp = maxHp = Hard() ? 80 : 60;
    radius = 9;
    speed = Hard() ? 2 : 1;
    contactDamage = bashDamage;
    LoadImageOnce(&shieldSlimeImage, "data\\shieldSlime.png", 24, 6, 4, 32, 32);
    LoadImageOnce(&shieldSlimeOpenImage, "data\\shieldSlime_open.png", 24, 6, 4, 32, 32);
    LoadImageOnce(&guardSparkImage, "data\\guard_spark.png", 3, 3, 1, 32, 32);
    RegisterSoundEffect(&guardSound, "data\\guard00.wav", 80);
}

void EnemyChara_ShieldSlime::Draw() {
    const ImageSet* sheet = GuardUp() ? shieldSlimeImage : shieldSlimeOpenImage;
    const int drawX = static_cast<int>(x), drawY = static_cast<int>(y);
    if (state == chara_state::kNormal && GuardUp())
        DrawWalkingChara(drawX, drawY, direction, walkTime, sheet);
    else
        DrawSprite(StandingCell(direction), alpha, 0, 1, drawX, drawY, sheet);
}

void EnemyChara_ShieldSlime::Update() {
    if (openTime > 0) openTime -= frameTime;
    if (!EnemyFrameStart(*this)) return;
    if (state != chara_state::kNormal) return;
    // Dazed, it stands and bashes nobody until its guard is up again.
    contactDamage = GuardUp() ? bashDamage : 0;
    if (!GuardUp()) return;
    const Chara* target = ChaseTarget(*this);
    if (!target) return;
    const double turn = Turn(guardAngle, std::atan2(target->y - y, target->x - x));
    const double most = turnRate * frameTime;
    guardAngle += std::clamp(turn, -most, most);
    direction = DirectionOfAngle(guardAngle);
    AdvanceWalkTime();
    StepToward(*this, *target);
}

bool EnemyChara_ShieldSlime::TurnsAway(Tama& shot) {
    if (!GuardUp() || DyingOrDead()) return false;
    if (shot.breaksGuard) {
        openTime = openMs;
        PlaySoundEffectAt(x, guardSound);
        return false;  // the blow lands
    }
    // A field or an orb that stays where it hits is too large to turn away.
    if (!shot.vanishOnHit) return false;
    // Where it came from: its position before this frame's move.
    const double from = std::atan2(shot.prevY - y, shot.prevX - x);
    if (std::abs(Turn(guardAngle, from)) > kGuardHalfArc) return false;
    // The spark flies off the shield, on the side the shot came from.
    LinkTama(new EnemyChara_FlashTama(x + std::cos(from) * radius, y + std::sin(from) * radius, &guardSparkImage,
                                      kSparkCellMs));
    PlaySoundEffectAt(x, guardSound);
    return true;
}

std::optional<double> EnemyChara_ShieldSlime::GuardAngle() const {
    if (!GuardUp() || DyingOrDead()) return std::nullopt;
    return guardAngle;
}
