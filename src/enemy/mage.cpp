// The Mage, its orb and the spot search of its blink.
#include "enemy/mage.h"

#include <cmath>
#include <numbers>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "enemy/enemy_steps.h"
#include "enemy/flash.h"
#include "enemy/slime.h"
#include "platform/platform.h"
#include "world/collision.h"
#include "world/world.h"

// Runs a caster that keeps its distance. In its normal state it tries, in this order, to blink
// away, call a slime, cast an orb and walk; the first that succeeds ends the frame. Casting and
// calling only start a timer there, and Update releases the orb or slime when attackTime runs out.
// The Mage remembers its slimes to limit their number and to take them along when it dies, while
// its orbs watch their owner and leave once it is gone.
ImageSet* mageImage = nullptr;
ImageSet* mageTamaImage = nullptr;
ImageSet* mageBlinkImage = nullptr;
SoundEffectEntry* mageCastSound = nullptr;
SoundEffectEntry* mageBlinkSound = nullptr;
SoundEffectEntry* mageCallSound = nullptr;

namespace {

constexpr double kKeepAwayPx = 150;   // closer than this it backs away
constexpr double kApproachPx = 240;   // further than this it walks up
constexpr double kBlinkReachPx = 90;  // beyond the character's edge
// Nearly the same band as the 150 to 240 px in which the Mage stands still, so after a blink it
// need not walk at once.
constexpr double kBlinkNearPx = 170;
constexpr double kBlinkFarPx = 240;
constexpr int kBlinkTries = 24;
constexpr int kBlinkRetryMs = 300;    // after a search that found no spot
constexpr double kCastReachPx = 300;  // beyond the target's edge
constexpr double kCallReachPx = 400;
constexpr int kCastMs = 600;
constexpr int kCallMs = 900;
constexpr double kCallNearPx = 30;    // the called slime appears this far from the Mage
constexpr double kCallFarPx = 60;
constexpr int kCallTries = 12;
constexpr int kFlashCellMs = 60;
constexpr double kFanTurn = 0.35;     // rad between the orbs of the HARD fan
// Also limits the range: 0.12 px/ms for 5000 ms is 600 px, and 800 px on HARD.
constexpr int kOrbLifeMs = 5000;
constexpr int kOrbPulseMs = 200;      // per cell of the orb's two
constexpr int kSightStepPx = 8;
constexpr int kStaffTipRise = 12;     // px above its centre, where the orb gathers and leaves

// The two tables below are filled by position, so a new or moved field must be changed in both.
struct MageNumbers {
    int hp, castCooldownMs, callCooldownMs, blinkCooldownMs, arriveMs, callCap;
    double orbSpeed, orbDamage;
};
constexpr MageNumbers kNormal{60, 2400, 6000, 2500, 300, 2, 0.12, 10};
constexpr MageNumbers kHard{80, 1700, 4500, 1800, 200, 3, 0.16, 15};

// Takes any EnemyChara so that the orb can look up its shooter's numbers too.
const MageNumbers& Numbers(const EnemyChara& mage) { return mage.Hard() ? kHard : kNormal; }

// Samples the line at most 8 px apart, both ends included, and lets low walls pass. A length of
// 170 px gives 22 steps; the added 1 avoids a division by zero when both points coincide.
bool InSight(double fromX, double fromY, double toX, double toY) {
    const double length = std::hypot(toX - fromX, toY - fromY);
    const int steps = static_cast<int>(length / kSightStepPx) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (ShotHitsWall(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t, true, false) != 0) return false;
    }
    return true;
}

}  // namespace

// Tries random whole degrees and distances around the given point, for a blink 170 to 240 px. outX
// and outY are written only on success, so the caller must check the result.
bool FindSpotInSight(double fromX, double fromY, double nearPx, double farPx, int radius, int tries, int& outX,
                     int& outY) {
    for (int i = 0; i < tries; ++i) {
        const double angle = GetRand(359) * std::numbers::pi / 180;
        const double distance = nearPx + GetRand(static_cast<int>(farPx - nearPx));
        const int px = static_cast<int>(fromX + std::cos(angle) * distance);
        const int py = static_cast<int>(fromY + std::sin(angle) * distance);
        if (!CanStand(px, py, radius) || !InSight(fromX, fromY, px, py)) continue;
        // Keeps an escape from one character from ending close to another.
        if (NearestPlayerSide(px, py, nearPx)) continue;
        outX = px;
        outY = py;
        return true;
    }
    return false;
}

EnemyChara_Mage::EnemyChara_Mage(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty), callCap(Numbers(*this).callCap) {
    hp = maxHp = Numbers(*this).hp;
    radius = 9;
    speed = 2;
    contactDamage = 0;
    LoadImageOnce(&mageImage, "data\\mage.png", 24, 6, 4, 32, 32);
    LoadImageOnce(&mageTamaImage, "data\\mage_tama.png", 2, 2, 1, 32, 32);
    LoadImageOnce(&mageBlinkImage, "data\\blink.png", 4, 4, 1, 48, 48);
    LoadSlimePictures();
    RegisterSoundEffect(&mageCastSound, "data\\shoot13.wav", 70);
    RegisterSoundEffect(&mageBlinkSound, "data\\warp02.wav", 80);
    RegisterSoundEffect(&mageCallSound, "data\\byoro01_b.wav", 80);
}

void EnemyChara_Mage::Draw() {
    const int drawX = static_cast<int>(x), drawY = static_cast<int>(y);
    if (state == chara_state::kNormal)
        DrawWalkingChara(drawX, drawY, direction, walkTime, mageImage);
    else
        DrawSprite(StandingCell(direction), alpha, 0, 1, drawX, drawY, mageImage);
    if (state == mage_state::kCast) {
        // The orb gathers over its raised staff.
        const double grown = 1.0 - static_cast<double>(attackTime) / kCastMs;
        // The orb grows from 0.3 to full size: with 300 of the 600 ms left, the scale is 0.65.
        DrawSprite(0, 230, 0, 0.3 + 0.7 * grown, drawX, drawY - kStaffTipRise, mageTamaImage);
    } else if (state == mage_state::kCall) {
        // Each of the four cells shows for 225 ms; with 450 ms left it is cell 2.
        const int cell = (kCallMs - attackTime) / (kCallMs / 4);
        DrawSprite(cell % 4, 160, 0, 1, drawX, drawY + 6, mageBlinkImage);
    }
}

void EnemyChara_Mage::Update() {
    // The cooldowns run before the frame start, so they also count down while the Mage is knocked
    // back, casting or calling.
    castCooldown -= frameTime;
    callCooldown -= frameTime;
    blinkCooldown -= frameTime;
    // Must return at once on 0, since the Mage may already be deleted.
    if (!EnemyFrameStart(*this)) return;
    switch (state) {
        case chara_state::kNormal: StateNormal(); break;
        case mage_state::kCast:
        case mage_state::kCall:
            attackTime -= frameTime;
            if (attackTime > 0) break;
            if (state == mage_state::kCast)
                Cast();
            else
                CallSlime();
            state = chara_state::kNormal;
            break;
        // After a blink the Mage can do nothing until this wait is over, 300 ms or 200 on HARD.
        case mage_state::kArrive:
            attackTime -= frameTime;
            if (attackTime <= 0) state = chara_state::kNormal;
            break;
        default: break;
    }
}

// Runs on every fade step, so slimes already dying are skipped. The base call comes last because
// no member may be touched after it.
int EnemyChara_Mage::Dying() {
    for (CharaPtr<EnemyChara>& slime : called)
        if (slime && !slime->DyingOrDead()) slime->state = chara_state::kDying;
    return EnemyChara::Dying();  // may remove this
}

// Uses the same test as CallSlime, so a slot not counted here is one that can be refilled there. A
// dying slime frees its place at once.
int EnemyChara_Mage::CalledAlive() const {
    int alive = 0;
    for (const CharaPtr<EnemyChara>& slime : called)
        if (slime && !slime->DyingOrDead()) ++alive;
    return alive;
}

void EnemyChara_Mage::StateNormal() {
    const Chara* target = ChaseTarget(*this);
    if (!target) return;
    direction = DirectionByAngle(*target, *this);  // it always faces its target
    const double distance = std::hypot(target->x - x, target->y - y);
    const MageNumbers& numbers = Numbers(*this);
    // Blink stands last in the condition because it acts: it runs only when the distance and the
    // cooldown allow it. If it finds no spot, the Mage goes on to the other choices in this same
    // frame.
    if (distance <= target->radius + kBlinkReachPx && blinkCooldown <= 0 && Blink(*target)) return;
    if (distance <= target->radius + kCallReachPx && callCooldown <= 0 && CalledAlive() < callCap) {
        state = mage_state::kCall;
        attackTime = kCallMs;
        callCooldown = numbers.callCooldownMs;
        return;
    }
    if (distance <= target->radius + kCastReachPx && castCooldown <= 0) {
        state = mage_state::kCast;
        attackTime = kCastMs;
        // Counted from the start of the cast, so of the 2400 ms about 1800 remain once the orb has
        // left.
        castCooldown = numbers.castCooldownMs;
        return;
    }
    if (distance >= kKeepAwayPx && distance <= kApproachPx) {
        walkTime = 0;
        return;
    }
    AdvanceWalkTime();
    if (distance < kKeepAwayPx)
        MoveChara(*this, 10 - direction);  // the keypad code pointing away
    else
        StepToward(*this, *target);
}

bool EnemyChara_Mage::Blink(const Chara& threat) {
    int spotX = 0, spotY = 0;
    // The search is centred on the threat, not on the Mage, so the new spot has a clear line to
    // the character it fled from.
    if (!FindSpotInSight(threat.x, threat.y, kBlinkNearPx, kBlinkFarPx, radius, kBlinkTries, spotX, spotY)) {
        // A short wait instead of the full cooldown, so that a cornered Mage tries again soon
        // without searching every frame.
        blinkCooldown = kBlinkRetryMs;
        return false;
    }
    // Made before the move, so that one flash marks the old place and the second the new one.
    LinkTama(new EnemyChara_FlashTama(x, y, &mageBlinkImage, kFlashCellMs));
    // Its previous position moves too: the map collision must not sweep it back.
    x = prevX = spotX;
    y = prevY = spotY;
    LinkTama(new EnemyChara_FlashTama(x, y, &mageBlinkImage, kFlashCellMs));
    PlaySoundEffectAt(x, mageBlinkSound);
    walkTime = 0;
    state = mage_state::kArrive;
    attackTime = Numbers(*this).arriveMs;
    blinkCooldown = Numbers(*this).blinkCooldownMs;
    return true;
}

void EnemyChara_Mage::Cast() {
    const double tipY = y - kStaffTipRise;
    // The target is chosen at release, not when the cast began, and the aim is taken from the
    // staff tip, where the orb starts. With nobody to aim at, the orb follows the facing.
    const Chara* target = NearestPlayerSide(x, tipY, -1);
    const double aim = target ? std::atan2(target->y - tipY, target->x - x) : DirectionAngle(direction);
    if (Hard())
        for (double turn : {-kFanTurn, 0.0, kFanTurn}) LinkTama(new EnemyChara_Mage_Tama(*this, aim + turn));
    else
        LinkTama(new EnemyChara_Mage_Tama(*this, aim));
    PlaySoundEffectAt(x, mageCastSound);
}

// Fills the first slot that is empty or holds a dying slime and then returns, so one call brings
// at most one slime.
void EnemyChara_Mage::CallSlime() {
    for (CharaPtr<EnemyChara>& slot : called) {
        if (slot && !slot->DyingOrDead()) continue;
        int spotX = static_cast<int>(x), spotY = static_cast<int>(y);
        // Beside the Mage where a slime can stand; on the Mage itself when walled in.
        for (int i = 0; i < kCallTries; ++i) {
            const double angle = GetRand(359) * std::numbers::pi / 180;
            // Gives 30 to 60 px from the Mage, and the first spot that passes is taken.
            const double distance = kCallNearPx + GetRand(static_cast<int>(kCallFarPx - kCallNearPx));
            const int px = static_cast<int>(x + std::cos(angle) * distance);
            const int py = static_cast<int>(y + std::sin(angle) * distance);
            if (CanStand(px, py, radius)) {
                spotX = px;
                spotY = py;
                break;
            }
        }
        EnemyChara* slime = new EnemyChara_Slime(spotX, spotY, 2, difficulty);
        LinkEnemy(slime);  // enemyList owns it
        slot = slime;
        LinkTama(new EnemyChara_FlashTama(spotX, spotY, &mageBlinkImage, kFlashCellMs));
        PlaySoundEffectAt(x, mageCallSound);
        return;
    }
}

EnemyChara_Mage_Tama::EnemyChara_Mage_Tama(EnemyChara& shooter, double flightAngle)
    : Tama(shooter.x, shooter.y - kStaffTipRise, &shooter),
      angle(flightAngle),
      shotSpeed(Numbers(shooter).orbSpeed) {
    // The rest as every projectile starts: it hits characters, vanishes on a
    // hit, knocks back 4 and is stopped by high walls only.
    damage = Numbers(shooter).orbDamage;
    radius = 9;
}

void EnemyChara_Mage_Tama::Draw() {
    // The two cells alternate every 200 ms: an age of 450 shows cell 0 again.
    DrawSprite((age / kOrbPulseMs) % 2, -1, 0, 1, static_cast<int>(x), static_cast<int>(y), mageTamaImage);
}

void EnemyChara_Mage_Tama::Move() {
    Fly(angle, shotSpeed);
    age += frameTime;
    // The spell ends with its caster, who would otherwise hand it to the player's side.
    if (!owner || age >= kOrbLifeMs) RemoveFromWorld(this);
}
