// The BigSlime, its pooled slimes and its spread shot.
#include "enemy/big_slime.h"

#include <cmath>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "enemy/enemy_steps.h"
#include "enemy/slime.h"
#include "platform/platform.h"
#include "world/collision.h"
#include "world/world.h"

// Drives a heavy, slow boss as a state machine in which attackTime counts down the running attack.
// StateNormal walks towards the target and chooses between a split and a spread; each passes
// through a wind-up and a rest before kNormal returns. The constructor fills the pools, and
// Release moves slimes from them into the enemy list, which then owns them. Knock-back is switched
// off when an attack begins and on again when it ends, so those two places must stay in step.
ImageSet* bigSlimeImage = nullptr;
ImageSet* bigSlimeTamaImage = nullptr;
SoundEffectEntry* bigSlimeShotSound = nullptr;
SoundEffectEntry* bigSlimeSplitSound = nullptr;

namespace {

constexpr int kShotReach = 200;      // px beyond the target's edge
constexpr int kShotCooldownMs = 3000;
constexpr int kAimMs = 750;
// attackTime starts at kAimMs, so the shots leave 225 ms into the attack and the remaining 525 ms
// are recovery.
constexpr int kSpreadAtMs = 525;     // attackTime left when the spread leaves
constexpr int kSplitMs = 1500;
constexpr int kReleaseAtMs = 375;    // attackTime left when the slimes appear
constexpr double kShotSpeed = 0.3;   // px/ms
constexpr double kWideTurn = 0.7853981633974483;    // pi/4
constexpr double kNarrowTurn = 0.2617993877991492;  // pi/12

}  // namespace

EnemyChara_BigSlime::EnemyChara_BigSlime(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty) {
    hp = maxHp = Hard() ? 1000 : 850;
    radius = 45;
    speed = 1;
    immovable = true;
    contactDamage = 10;
    LoadImageOnce(&bigSlimeImage, "data\\bigSlime.png", 3, 3, 1, 150, 150);
    LoadImageOnce(&bigSlimeTamaImage, "data\\slime_tama.png", 1, 1, 1, 32, 32);
    RegisterSoundEffect(&bigSlimeShotSound, "data\\sha00.wav", 70);
    RegisterSoundEffect(&bigSlimeSplitSound, "data\\byoro01_b.wav", 100);
    // The slimes wait unlinked at (-1, -1) until ReleaseFrom gives them a real position.
    for (auto& slot : slimePool) slot = std::make_unique<EnemyChara_Slime>(-1, -1, 2, difficulty);
    if (Hard()) {
        redSlimePool.resize(kRedSlimePoolSize);
        for (auto& slot : redSlimePool) slot = std::make_unique<EnemyChara_RedSlime>(-1, -1, 2, difficulty);
    }
}

void EnemyChara_BigSlime::Draw() {
    const int drawX = static_cast<int>(x), drawY = static_cast<int>(y);
    // Attacks and knock-back show the still cell 0; alpha is passed there so that the dying fade
    // can be seen.
    if (state == chara_state::kNormal)
        DrawSprite(WalkFrame(walkTime), -1, 0, 1, drawX, drawY, bigSlimeImage);
    else
        DrawSprite(0, alpha, 0, 1, drawX, drawY, bigSlimeImage);
}

void EnemyChara_BigSlime::Update() {
    using namespace big_slime_state;
    sinceAttack += frameTime;
    prevX = x;
    prevY = y;
    switch (state) {
        case chara_state::kKnockedBack:
            // Too heavy to slide: it stands until the knock-back ends.
            if (EnemyKnockbackStep(false)) {
                walkTime = 0;
                attackTime = 0;
            }
            break;
        case chara_state::kDying:
            // Its fall takes the whole stage with it, again in every frame of the fade.
            for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy()) enemy->state = chara_state::kDying;
            Dying();  // may remove this
            break;
        case chara_state::kNormal: StateNormal(); break;
        case kAim:
            attackTime -= frameTime;
            if (attackTime <= kSpreadAtMs) {
                // The target is chosen anew at the moment of firing, so it may differ from the one
                // that set off the attack. With none left, the spread goes where the BigSlime
                // faces.
                const Chara* target = ChaseTarget(*this);
                const double base = target ? std::atan2(target->y - y, target->x - x) : DirectionAngle(direction);
                // With base 0 the shots leave at 45, 15, 0, -45 and -15 degrees, denser in the
                // middle than at the edges.
                for (double turn : {kWideTurn, kNarrowTurn, 0.0, -kWideTurn, -kNarrowTurn})
                    LinkTama(new EnemyChara_BigSlime_Tama(*this, base + turn));
                PlaySoundEffectAt(x, bigSlimeShotSound);
                state = kRecover;
            }
            break;
        case kRecover:
            attackTime -= frameTime;
            if (attackTime <= 0) {
                knockbackable = true;
                attackTime = 0;
                state = chara_state::kNormal;
            }
            break;
        case kSplit:
            attackTime -= frameTime;
            if (attackTime <= kReleaseAtMs) {
                Release();
                PlaySoundEffectAt(x, bigSlimeSplitSound);
                state = kSettle;
            }
            break;
        case kSettle:
            attackTime -= frameTime;
            if (attackTime <= 0) {
                // The count drops only now because Release derives its batch from it: lowered
                // earlier, the first split would release ten slimes instead of five.
                splitsLeft -= 1;
                knockbackable = true;
                attackTime = 0;
                state = chara_state::kNormal;
            }
            break;
        default: break;
    }
}

void EnemyChara_BigSlime::StateNormal() {
    AdvanceWalkTime();
    // With maxHp 1000 the splits fall due at 750, 500 and 250 hp. One big hit can pass several
    // marks: from full to 400 hp, the first split runs, then this test holds again (500 >= 400)
    // and the second follows at once, while the third waits for 250. Being tested first, a due
    // split goes before a spread.
    if (splitsLeft > 0 && splitsLeft * maxHp * 0.25 >= hp) {
        state = big_slime_state::kSplit;
        attackTime = kSplitMs;
        knockbackable = false;
        sinceAttack = 0;
        return;
    }
    const Chara* target = ChaseTarget(*this);
    if (!target) return;
    const double distance = std::hypot(target->x - x, target->y - y);
    // A split resets sinceAttack as well, so the next spread is at least 3 s away from the start
    // of either attack.
    if (distance <= target->radius + kShotReach && sinceAttack >= kShotCooldownMs) {
        state = big_slime_state::kAim;
        attackTime = kAimMs;
        knockbackable = false;
        sinceAttack = 0;
        return;
    }
    StepToward(*this, *target);
}

void EnemyChara_BigSlime::Release() {
    // The batches of 5, 10 and 15 slimes add up to exactly kSlimePoolSize, and 1, 2 and 3 red ones
    // to kRedSlimePoolSize. Changing one side means changing the other.
    const int batch = 4 - splitsLeft;  // 1, 2, 3
    for (int i = 0; i < 5 * batch; ++i) ReleaseFrom(slimePool.data(), kSlimePoolSize, nextSlime);
    if (Hard())
        for (int i = 0; i < batch; ++i)
            ReleaseFrom(redSlimePool.data(), static_cast<int>(redSlimePool.size()), nextRedSlime);
}

void EnemyChara_BigSlime::ReleaseFrom(std::unique_ptr<EnemyChara>* pool, int size, int& next) {
    if (next >= size) return;
    std::unique_ptr<EnemyChara>& slot = pool[next];
    ++next;
    if (!slot) return;
    int px = 0, py = 0;
    FindReleaseSpot(px, py);
    // The previous position is set too, so the slime doesn't seem to have come from (-1, -1) in
    // its first frame.
    slot->x = slot->prevX = px;
    slot->y = slot->prevY = py;
    LinkEnemy(slot.release());  // enemyList owns it from here
}

void EnemyChara_BigSlime::FindReleaseSpot(int& px, int& py) const {
    for (int tries = 0; tries < kMaxSpotTries; ++tries) {
        px = static_cast<int>(GetRand(200) + x - 100);
        py = static_cast<int>(GetRand(200) + y - 100);
        if (ShotHitsWall(px, py, 1, 1) == 0) return;
    }
    // A failed try leaves its blocked point in px and py, so both must be overwritten here.
    px = static_cast<int>(x);
    py = static_cast<int>(y);
}

EnemyChara_BigSlime_Tama::EnemyChara_BigSlime_Tama(EnemyChara& shooter, double flightAngle)
    : Tama(static_cast<int>(shooter.x), static_cast<int>(shooter.y), &shooter), angle(flightAngle) {
    damage = 15;
    radius = 15;
    hitsCharas = true;
    vanishOnHit = true;
    knockback = 4;
    cancelPower = 0;
    uncancellable = false;
    // High walls stop the shot, while low blocks let it pass.
    blockedByHigh = true;
    blockedByLow = false;
}

void EnemyChara_BigSlime_Tama::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), bigSlimeTamaImage);
}

// The angle is fixed at launch, so the shot doesn't follow its target; HitAngle returns the same
// angle.
void EnemyChara_BigSlime_Tama::Move() { Fly(angle, kShotSpeed); }
