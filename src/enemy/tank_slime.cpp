// The TankSlime and its two projectiles.
#include "enemy/tank_slime.h"

#include <numbers>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "world/collision.h"
#include "world/world.h"

// Drives the slime by two variables: state says what it does this frame, phase says which attack
// StateNormal starts once attackTime has run out. StateNormal fires the homing shots itself but
// hands the charge and the heavy shots to states of their own, which Update steps and which end in
// kNormal with the next phase set. attackTime falls in every state, so a state that ends without
// setting it lets the next attack start on the following frame. The slime's constructor loads the
// pictures its projectiles draw.
ImageSet* tankSlimeImage = nullptr;
ImageSet* tankSlimeBigTamaImage = nullptr;
ImageSet* tankSlimeBigTamaSlowImage = nullptr;
ImageSet* tankSlimeHomingTamaImage = nullptr;
SoundEffectEntry* tankSlimeGunSound = nullptr;
SoundEffectEntry* tankSlimeChargeSound = nullptr;
SoundEffectEntry* tankSlimeHeavySound = nullptr;

namespace {

constexpr int kVolleyGapMs = 750;
constexpr int kVolleys = 3;
constexpr int kPhasePauseMs = 1800;
constexpr int kLaneHalfWidth = 70;     // px above and below its centre
constexpr int kChargeSpeed = 8;        // tenths of a px/ms, to the left
constexpr int kReturnSpeed = 4;        // tenths of a px/ms, to the right
constexpr int kChargePauseMs = 150;
constexpr int kAfterChargeMs = 150;
constexpr int kMuzzleDrop = 16;        // the heavy gun sits 16 px below the centre
constexpr int kLineUpSlack = 10;       // px of vertical play that counts as lined up
constexpr int kHeavyShots = 3;
constexpr int kHeavyGapMs = 225;
constexpr double kHomingSpeed = 0.6;   // px/ms
constexpr double kHomingTurn = 0.05;   // rad per frame
constexpr int kHomingLifeNormalMs = 300;
constexpr double kHeavyCrawl = 0.05;   // px/ms while harmless
constexpr double kHeavySpeed = 0.5;    // px/ms once armed

// Both edges count: with laneY 200, a character at y 130 to 270 is in the lane. Null is never in
// it, so a caller may pass a character that does not exist.
bool InLane(double laneY, const Chara* chara) {
    return chara && chara->y >= laneY - kLaneHalfWidth && chara->y <= laneY + kLaneHalfWidth;
}

}  // namespace

EnemyChara_TankSlime::EnemyChara_TankSlime(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty),
      baseDamage(Hard() ? 10 : 5),
      chargeDamage(Hard() ? 45 : 5),
      aimDamage(Hard() ? 45 : 35),
      aimSpeed(Hard() ? 8 : 4),
      homeX(startX) {
    hp = maxHp = 1000;
    radius = 50;
    speed = 1;
    immovable = true;
    contactDamage = baseDamage;
    LoadImageOnce(&tankSlimeImage, "data\\TankSlime.png", 1, 1, 1, 150, 109);
    LoadImageOnce(&tankSlimeBigTamaImage, "data\\TankSlime_big_tama.png", 1, 1, 1, 300, 200);
    LoadImageOnce(&tankSlimeBigTamaSlowImage, "data\\TankSlime_big_tama_2.png", 1, 1, 1, 300, 200);
    LoadImageOnce(&tankSlimeHomingTamaImage, "data\\TankSlime_tama_b.png", 1, 1, 1, 32, 17);
    RegisterSoundEffect(&tankSlimeGunSound, "data\\gun03.wav", 100);
    RegisterSoundEffect(&tankSlimeChargeSound, "data\\tm2_mecha002_dashed.wav", 100);
    RegisterSoundEffect(&tankSlimeHeavySound, "data\\don00.wav", 100);
}

void EnemyChara_TankSlime::Draw() {
    DrawSprite(0, alpha, 0, 1, static_cast<int>(x), static_cast<int>(y), tankSlimeImage);
}

void EnemyChara_TankSlime::Update() {
    using namespace tank_slime_state;
    prevX = x;
    prevY = y;
    // A lethal hit ends it at once, even while knocked back, and silently.
    if (hp <= 0) state = chara_state::kDying;
    attackTime -= frameTime;
    // Dying may remove the slime, so nothing after this switch may touch a member.
    switch (state) {
        case chara_state::kKnockedBack:
            knockbackTime -= frameTime;
            if (knockbackTime <= 0) {
                state = chara_state::kNormal;
                walkTime = 0;
            }
            break;
        case chara_state::kDying: Dying(); break;  // may remove this
        case chara_state::kNormal: StateNormal(); break;
        case kCharge:
            chargeTime += frameTime;
            MoveInDirection(x, y, 4, kChargeSpeed, 0.1);
            // Only a collision result of 1 ends the charge; it has no time limit or distance of
            // its own.
            if (ResolveCharaMapCollision(*this) == 1) {
                state = kChargePause;
                chargeTime = 0;
            }
            break;
        case kChargePause:
            chargeTime += frameTime;
            if (chargeTime >= kChargePauseMs) {
                state = kChargeReturn;
                chargeTime = 0;
            }
            break;
        case kChargeReturn:
            chargeTime += frameTime;
            MoveInDirection(x, y, 6, kReturnSpeed, 0.1);
            // The return goes in whole frame steps, 6.4 px for a 16 ms frame at 0.4 px/ms, so it
            // can pass homeX. Setting x to homeX keeps the slime from standing a little to the
            // right of its start after a charge.
            if (homeX <= x) {
                x = homeX;
                state = chara_state::kNormal;
                knockbackable = true;
                attackTime = kAfterChargeMs;
                phase = 3;
                contactDamage = baseDamage;
            }
            break;
        case kLineUp: LineUp(); break;
        case kShotPause:
            aimWait += frameTime;
            if (aimWait >= kHeavyGapMs) {
                // Back to lining up, not straight to a shot: each heavy shot is aimed afresh at
                // where the player's character is by then.
                state = kLineUp;
                aimWait = 0;
            }
            break;
        default: break;
    }
}

bool EnemyChara_TankSlime::PlayerSideInLane() const {
    return InLane(y, Stage().playerChara) || (Stage().friendChara && !Stage().friendChara->DyingOrDead() && InLane(y, Stage().friendChara));
}

// Starts the next attack of the cycle. With no knock-back the homing shots leave at about 0, 750
// and 1500 ms, and phase 2 is decided at 2250 ms, because the third shot sets the gap as well.
// NORMAL then waits another 1800 ms before lining up.
void EnemyChara_TankSlime::StateNormal() {
    // Set before the timer check, so the raised damage of lining up ends on the first normal
    // frame; LineUp itself does not put it back.
    contactDamage = baseDamage;
    if (attackTime > 0) return;
    switch (phase) {
        case 1:
            LinkTama(new EnemyChara_TankSlime_HomingTama(*this));
            PlaySoundEffectAt(x, tankSlimeGunSound);
            volleyCount += 1;
            attackTime = kVolleyGapMs;
            if (volleyCount >= kVolleys) {
                volleyCount = 0;
                phase = 2;
            }
            break;
        case 2:
            if (!Hard()) {
                attackTime = kPhasePauseMs;
                phase = 3;
            } else if (PlayerSideInLane()) {
                state = tank_slime_state::kCharge;
                PlaySoundEffectAt(x, tankSlimeChargeSound);
                chargeTime = 0;
                // A knock-back would end in kNormal and break the charge off wherever the slime
                // was, away from homeX.
                knockbackable = false;
                contactDamage = chargeDamage;
            } else {
                phase = 3;  // the heavy shots begin next frame
            }
            break;
        case 3:
            state = tank_slime_state::kLineUp;
            shotCount = 0;
            aimWait = 0;
            knockbackable = false;
            contactDamage = aimDamage;
            break;
        default: break;
    }
}

void EnemyChara_TankSlime::LineUp() {
    // Without a player's character it stays in kLineUp, neither moving nor firing. The friend may
    // set off a charge but is not aimed at here.
    if (!Stage().playerChara) return;
    const double muzzleY = y + kMuzzleDrop;
    const double playerY = Stage().playerChara->y;
    int move = 5;
    // Compares the muzzle, not the centre. With y 200 the muzzle is at 216, and a player at y 206
    // to 226 counts as lined up; one at 200 makes the slime move up. On HARD a 16 ms frame moves
    // it 12.8 px, less than this 20 px band, so it does not jump over the band and swing back and
    // forth.
    if (muzzleY - kLineUpSlack > playerY)
        move = 8;
    else if (muzzleY + kLineUpSlack < playerY)
        move = 2;
    if (move != 5) {
        MoveInDirection(x, y, move, aimSpeed, 0.1);
        // Blocked by a wall, or pressing into the player: give up this round.
        if (ResolveCharaMapCollision(*this) == 1 ||
            CirclesOverlap(x, y, Stage().playerChara->x, Stage().playerChara->y, radius, Stage().playerChara->radius)) {
            // attackTime is left as it is, already run out since phase 3 began, so the homing
            // shots start on the next normal frame without the 1800 ms pause that follows a full
            // round. shotCount needs no reset, since phase 3 clears it.
            state = chara_state::kNormal;
            phase = 1;
        }
        return;
    }
    LinkTama(new EnemyChara_TankSlime_Tama(*this));
    PlaySoundEffectAt(x, tankSlimeHeavySound);
    shotCount += 1;
    if (shotCount >= kHeavyShots) {
        state = chara_state::kNormal;
        phase = 1;
        attackTime = kPhasePauseMs;
    } else {
        state = tank_slime_state::kShotPause;
        aimWait = 0;
    }
}

EnemyChara_TankSlime_HomingTama::EnemyChara_TankSlime_HomingTama(EnemyChara& shooter)
    : Tama(static_cast<int>(shooter.x) - 48, static_cast<int>(shooter.y) - 21, &shooter),
      angle(std::numbers::pi),
      difficulty(shooter.difficulty) {
    damage = shooter.Hard() ? 10 : 5;
    radius = 7;
    hitsCharas = true;
    vanishOnHit = true;
    knockback = 4;
    cancelPower = 0;
    uncancellable = false;
    blockedByHigh = true;
    blockedByLow = false;
}

void EnemyChara_TankSlime_HomingTama::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), tankSlimeHomingTamaImage);
}

void EnemyChara_TankSlime_HomingTama::Move() {
    if (!homing) {
        Fly(angle, kHomingSpeed);
        return;
    }
    prevX = x;
    prevY = y;
    // The turn limit is per frame, not per ms, so the frame rate decides how far a shot can bend.
    // On NORMAL with 16 ms frames it steers for 19 frames, at most 0.95 rad or about 54 degrees,
    // and then flies straight on along its last angle.
    HomeOnPlayerSide(kHomingSpeed, kHomingTurn, -1, angle, x, y);
    if (difficulty != Difficulty::Hard) {
        age += frameTime;
        if (age >= kHomingLifeNormalMs) homing = false;
    }
}

// Starts as far below the centre as LineUp assumes when it aims; both use kMuzzleDrop, so the
// shell leaves at the height that was lined up.
EnemyChara_TankSlime_Tama::EnemyChara_TankSlime_Tama(EnemyChara& shooter)
    : Tama(static_cast<int>(shooter.x) - 75, static_cast<int>(shooter.y) + kMuzzleDrop, &shooter) {
    damage = shooter.Hard() ? 30 : 10;
    radius = 50;
    hitsCharas = false;  // harmless until armed
    vanishOnHit = true;
    knockback = 4;
    cancelPower = 0;
    uncancellable = false;
    blockedByHigh = true;
    blockedByLow = false;
}

void EnemyChara_TankSlime_Tama::Draw() {
    // The picture changes as soon as age reaches kArmMs, while hitsCharas is set by the Move after
    // that.
    const ImageSet* image = age < kArmMs ? tankSlimeBigTamaSlowImage : tankSlimeBigTamaImage;
    DrawSprite(0, -1, 0, 1, static_cast<int>(x), static_cast<int>(y), image);
}

void EnemyChara_TankSlime_Tama::Move() {
    prevX = x;
    prevY = y;
    // With 16 ms frames this branch runs 29 times, until age is 464, and the shell crawls about 23
    // px. From then on age stands still and the other branch runs.
    if (age < kArmMs) {
        age += frameTime;
        x -= kHeavyCrawl * frameTime;
    } else {
        hitsCharas = true;
        x -= kHeavySpeed * frameTime;
    }
}

double EnemyChara_TankSlime_Tama::HitAngle(double, double) { return std::numbers::pi; }
