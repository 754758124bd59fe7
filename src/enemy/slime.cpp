// The Slime, the RedSlime and their projectiles.
#include "enemy/slime.h"

#include <cmath>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "enemy/enemy_steps.h"
#include "world/world.h"

// Runs two enemies that share their body values, attack timing and drawing, and differ in reach,
// cooldown and projectile. Update walks towards the target until it is in reach, then leaves the
// frames to AttackStates, which counts attackTime down from the wind-up through the release to the
// end of the recovery. The projectile is made at the release, takes its aim in its constructor and
// from then on flies by its own Move. Difficulty changes only the projectiles' damage and the
// speed of the RedSlime's shot.
ImageSet* slimeImage = nullptr;
ImageSet* slimeTamaImage = nullptr;
ImageSet* redSlimeImage = nullptr;
ImageSet* redSlimeTamaImage = nullptr;
SoundEffectEntry* slimeShotSound = nullptr;
SoundEffectEntry* redSlimeShotSound = nullptr;

namespace {

constexpr int kWindUpMs = 375;
constexpr int kReleaseAtMs = 150;  // attackTime left when the projectile leaves: 225 ms in
constexpr int kSlimeReach = 20;    // px beyond the target's edge
constexpr int kRedSlimeReach = 200;
constexpr int kRedSlimeCooldownMs = 750;
// At kGlobSpeed a glob covers about 0.16 * 150 = 24 px. With its radius of 15 that spans the
// kSlimeReach gap of 20 px to the target's edge, so these values have to be changed together.
constexpr int kGlobLifeMs = 150;
constexpr double kGlobSpeed = 0.16;  // px/ms

void SetSlimeFields(EnemyChara& slime) {
    slime.radius = 7;
    slime.hp = slime.maxHp = 50;
    slime.speed = 2;
    slime.contactDamage = 0;
}

double DistanceTo(const Chara& a, const Chara& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Wind-up and recovery, shared by both slimes; fire makes and links the projectile.
template <class Fire>
void AttackStates(EnemyChara& slime, SoundEffectEntry* sound, Fire fire) {
    // One countdown spans both states, so time overshot at the release shortens the recovery. With
    // 16 ms frames attackTime goes 375, 359 and so on to 135 in the 15th frame, where the
    // projectile leaves; the recovery ends in the 24th. Changing the state at the release is what
    // keeps fire to one call per attack.
    if (slime.state == slime_state::kWindUp) {
        slime.attackTime -= frameTime;
        if (slime.attackTime <= kReleaseAtMs) {
            fire();
            PlaySoundEffectAt(slime.x, sound);
            slime.state = slime_state::kRecovery;
        }
    } else if (slime.state == slime_state::kRecovery) {
        slime.attackTime -= frameTime;
        if (slime.attackTime <= 0) {
            slime.state = chara_state::kNormal;
            slime.attackTime = 0;
        }
    }
}

void DrawSlime(const EnemyChara& slime, const ImageSet* sheet) {
    const int drawX = static_cast<int>(slime.x), drawY = static_cast<int>(slime.y);
    if (slime.state == chara_state::kNormal)
        DrawWalkingChara(drawX, drawY, slime.direction, slime.walkTime, sheet);
    else
        DrawSprite(StandingCell(slime.direction), slime.alpha, 0, 1, drawX, drawY, sheet);
}

// Aims from the shooter's exact position at the player-side character nearest
// to the projectile's (truncated) start point.
double AimFrom(const Tama& shot, const EnemyChara& shooter) {
    // The target is looked up at the release, not at the start of the wind-up, so a moving
    // character is still aimed at where it stands now. If nobody is left by then, the shot flies
    // the way the shooter faces.
    const Chara* target = NearestPlayerSide(shot.x, shot.y, -1);
    if (!target) return DirectionAngle(shooter.direction);
    return std::atan2(target->y - shooter.y, target->x - shooter.x);
}

}  // namespace

void LoadSlimePictures() {
    LoadImageOnce(&slimeImage, "data\\newSlime.png", 24, 6, 4, 32, 32);
    LoadImageOnce(&slimeTamaImage, "data\\slime_tama.png", 1, 1, 1, 32, 32);
}

EnemyChara_Slime::EnemyChara_Slime(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty) {
    SetSlimeFields(*this);
    LoadSlimePictures();
    RegisterSoundEffect(&slimeShotSound, "data\\sha00.wav", 70);
}

void EnemyChara_Slime::Draw() { DrawSlime(*this, slimeImage); }

void EnemyChara_Slime::Update() {
    if (!EnemyFrameStart(*this)) return;
    if (state != chara_state::kNormal) {
        AttackStates(*this, slimeShotSound, [this] { LinkTama(new EnemyChara_Slime_Tama(*this)); });
        return;
    }
    AdvanceWalkTime();
    const Chara* target = ChaseTarget(*this);
    if (!target) return;
    // The distance runs between centres, so the target's radius is added: a target of radius 10 is
    // in reach at 30 px. There is no cooldown; the slime can wind up again in the frame after its
    // recovery ends.
    if (DistanceTo(*this, *target) <= target->radius + kSlimeReach) {
        state = slime_state::kWindUp;
        attackTime = kWindUpMs;
        return;
    }
    StepToward(*this, *target);
}

EnemyChara_RedSlime::EnemyChara_RedSlime(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty) {
    SetSlimeFields(*this);
    LoadImageOnce(&redSlimeImage, "data\\newRedSlime.png", 24, 6, 4, 32, 32);
    LoadImageOnce(&redSlimeTamaImage, "data\\redSlime_tama.png", 1, 1, 1, 32, 32);
    RegisterSoundEffect(&redSlimeShotSound, "data\\sha00.wav", 70);
}

void EnemyChara_RedSlime::Draw() { DrawSlime(*this, redSlimeImage); }

void EnemyChara_RedSlime::Update() {
    // Counted before the early returns, so that knock-backs and attacks do not stop the clock. It
    // starts at 0, so a new RedSlime waits 750 ms before its first attack.
    shotCooldown += frameTime;
    if (!EnemyFrameStart(*this)) return;
    if (state != chara_state::kNormal) {
        AttackStates(*this, redSlimeShotSound, [this] { LinkTama(new EnemyChara_RedSlime_Tama(*this)); });
        return;
    }
    AdvanceWalkTime();
    const Chara* target = ChaseTarget(*this);
    if (!target) return;
    // While the cooldown runs it keeps walking, even within reach, and so closes in between shots.
    // Of the 750 ms from one attack's start to the next, the attack itself takes about 375.
    if (DistanceTo(*this, *target) <= target->radius + kRedSlimeReach && shotCooldown >= kRedSlimeCooldownMs) {
        state = slime_state::kWindUp;
        attackTime = kWindUpMs;
        // Reset as the wind-up begins: an interrupted attack costs the whole wait although no shot
        // left.
        shotCooldown = 0;
        return;
    }
    StepToward(*this, *target);
}

EnemyChara_Slime_Tama::EnemyChara_Slime_Tama(EnemyChara& shooter)
    : Tama(static_cast<int>(shooter.x), static_cast<int>(shooter.y), &shooter) {
    // AimFrom reads the shot's x and y, so it has to run after the base constructor has set them.
    angle = AimFrom(*this, shooter);
    damage = shooter.Hard() ? 15 : 10;
    radius = 15;
    blockedByHigh = false;
    blockedByLow = false;
    hitsCharas = true;
    vanishOnHit = true;
    knockback = 4;
    cancelPower = 0;
    uncancellable = false;
}

void EnemyChara_Slime_Tama::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), slimeTamaImage);
}

void EnemyChara_Slime_Tama::Move() {
    Fly(angle, kGlobSpeed);
    // The glob flies first and ages afterwards, so it still moves in its last frame. The removal
    // stays last, with no member used after it.
    age += frameTime;
    if (age >= kGlobLifeMs) RemoveFromWorld(this);
}

// The shot has no lifetime: kRedSlimeReach limits where an attack may start, not how far the shot
// flies.
EnemyChara_RedSlime_Tama::EnemyChara_RedSlime_Tama(EnemyChara& shooter)
    : Tama(static_cast<int>(shooter.x), static_cast<int>(shooter.y), &shooter), shotSpeed(shooter.Hard() ? 0.6 : 0.3) {
    angle = AimFrom(*this, shooter);
    damage = shooter.Hard() ? 10 : 5;
    radius = 15;
    blockedByHigh = true;
    blockedByLow = false;
    hitsCharas = true;
    vanishOnHit = true;
    knockback = 4;
    cancelPower = 0;
    uncancellable = false;
}

void EnemyChara_RedSlime_Tama::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), redSlimeTamaImage);
}

void EnemyChara_RedSlime_Tama::Move() { Fly(angle, shotSpeed); }
