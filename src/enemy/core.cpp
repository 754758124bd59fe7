// The Core's attack cycle.
#include "enemy/core.h"

#include <cmath>
#include <numbers>

#include "chara/image_set.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "world/world.h"

namespace {

// Runs a stationary boss through a repeating cycle of attacks. Update counts attackTime down; once
// a pause in kNormal is over, StartAttack picks the attack named by phase, and AttackStates
// carries it through its steps until it sets the next phase and pause. Projectiles are handed to
// the world with LinkTama and also kept in slots where the Core has to move or delete them later.
// RemoveParts clears those slots and may run repeatedly for one Core, so it has to cope with empty
// ones.
constexpr double kPi = std::numbers::pi;
constexpr int kFiringRise = 29;    // the firing point is this far above the centre
constexpr int kLaserOrbit = 60;    // px from the firing point to an emitter
constexpr int kChainOffset = 70;   // px from the firing point to link 0
constexpr int kLinkSpacing = 30;   // px between links
constexpr int kVolleyShots = 12;
constexpr int kVolleys = 5;
// Half of the 30 degrees between two shots, so successive volleys fill each other's gaps.
constexpr double kVolleyOffset = 0.2617993877991492;  // 15 degrees, on even volleys
constexpr double kSpinRate = 0.0023271056693257705;   // rad per ms: one turn in 2.7 s
constexpr double kRepeatBelow = 0.3;                  // hp ratio for repeated chain attacks
constexpr int kMaxRepeats = 2;

constexpr int kNormalPauseMs = 1500;  // replaces the ring on NORMAL
constexpr int kRingWindUpMs = 900;
constexpr int kVolleyGapMs = 450;
constexpr int kAfterRingMs = 900;
constexpr int kUnfoldMs = 225;
constexpr int kRailsMs = 375;
constexpr int kRailLaserMs = 750;
constexpr int kFoldMs = 750;
constexpr int kLaserOffToGoneMs = 375;
constexpr int kRepeatMs = 15;
constexpr int kBeforeSpinMs = 450;
// Two full turns at kSpinRate, since one takes 2700 ms.
constexpr int kSpinMs = 5400;
constexpr int kAfterSpinMs = 450;

}  // namespace

EnemyChara_Core::EnemyChara_Core(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty) {
    hp = maxHp = 1000;
    radius = 60;
    speed = 0;
    immovable = true;
    knockbackable = false;
    contactDamage = 0;
    LoadCoreAssets();
}

EnemyChara_Core::~EnemyChara_Core() { RemoveParts(); }

void EnemyChara_Core::LeaveWorld() {
    RemoveParts();
    EnemyChara::LeaveWorld();
}

void EnemyChara_Core::RemoveParts() {
    for (auto& link : chainA) link.Destroy();
    for (auto& link : chainB) link.Destroy();
    railEmitter.Destroy();
    for (auto& emitter : spinEmitters) emitter.Destroy();
}

void EnemyChara_Core::Draw() {
    const int drawX = static_cast<int>(x), drawY = static_cast<int>(y);
    DrawSprite(0, alpha, 0, 1, drawX, drawY, coreImage);
    // The glow shows only in the second half of the 900 ms wind-up, stepping through its cells at
    // 450, 300 and 150 ms left.
    if (state != core_state::kRingWindUp || attackTime >= 450) return;
    const int cell = attackTime >= 300 ? 0 : attackTime >= 150 ? 1 : 2;
    DrawSprite(cell, -1, 0, 2, drawX, drawY - 33, coreChargeImage);
}

void EnemyChara_Core::Update() {
    // This runs in every state and may go below zero. Steps that add to attackTime carry the
    // overrun into the next wait; steps that assign it drop the overrun.
    attackTime -= frameTime;
    prevX = x;
    prevY = y;
    // Without a user character (never in a stage) the Core aims at itself.
    const double aimX = Stage().playerChara ? Stage().playerChara->x : x;
    const double aimY = Stage().playerChara ? Stage().playerChara->y : y;

    if (state == chara_state::kKnockedBack) {
        if (EnemyKnockbackStep(false)) walkTime = 0;
        return;
    }
    if (state == chara_state::kDying) {
        RemoveParts();
        Dying();  // may remove the Core
        return;
    }
    if (state == chara_state::kNormal && attackTime <= 0) StartAttack();
    // The order of these checks lets one call go through several states: when the wind-up ends,
    // the first volley leaves in the same frame, and chains unfold in the frame that starts them.
    if (state == core_state::kRingWindUp && attackTime <= 0) state = core_state::kRingVolleys;
    AttackStates(aimX, aimY);
}

void EnemyChara_Core::StartAttack() {
    if (phase == 1) {
        if (Hard()) {
            state = core_state::kRingWindUp;
            attackTime = kRingWindUpMs;
        } else {
            // The state stays kNormal here, so the pause simply runs out and StartAttack is
            // entered again with phase 2.
            attackTime = kNormalPauseMs;
            phase = 2;
        }
    } else if (phase == 2) {
        state = core_state::kChainsUnfold;
    } else if (phase == 3) {
        // The emitters below start at 0, 90, 180 and 270 degrees. PlaceSpinEmitters adds spinAngle
        // to these same angles, so a value kept from the last spin would make them jump.
        spinAngle = 0;
        state = core_state::kTurningLasers;
        for (int i = 0; i < kCoreSpinLasers; ++i) {
            const double a = i * kPi * 0.5;
            auto* emitter = new EnemyChara_Core_LaserMotoTama(static_cast<int>(x + kLaserOrbit * std::cos(a)),
                                                              static_cast<int>(y - kFiringRise + kLaserOrbit * std::sin(a)),
                                                              a, *this);
            LinkTama(emitter);
            spinEmitters[i].Set(emitter);
        }
        attackTime = kSpinMs;
    }
}

void EnemyChara_Core::AttackStates(double aimX, double aimY) {
    using namespace core_state;
    switch (state) {
    case kRingVolleys:
        if (attackTime <= 0) FireVolley(aimX, aimY);
        break;
    case kChainsUnfold:
        UnfoldChains(aimX, aimY);
        break;
    case kRails:
        if (attackTime > 0) break;
        // The links need 150 ms for the trip and the emitter appears after 375 ms, so the rails
        // stand straight before it does.
        SendChains(true);
        state = kRailLaser;
        attackTime = kRailsMs;
        break;
    case kRailLaser: {
        if (attackTime > 0) break;
        auto* emitter =
            new EnemyChara_Core_LaserMotoTama(static_cast<int>(x + kLaserOrbit * std::cos(aimAngle)),
                                              static_cast<int>(y - kFiringRise + kLaserOrbit * std::sin(aimAngle)),
                                              aimAngle, *this);
        LinkTama(emitter);
        railEmitter.Set(emitter);
        state = kFold;
        attackTime = kRailLaserMs;
        break;
    }
    case kFold:
        if (attackTime > 0) break;
        SendChains(false);
        state = kRailLaserOff;
        // The emitter has existed for 750 ms by now and stays for this wait too, so the beam goes
        // on while the chains fold back.
        attackTime += kFoldMs;
        break;
    case kRailLaserOff:
        if (attackTime > 0) break;
        railEmitter.Destroy();
        attackTime -= kLaserOffToGoneMs;  // the links go on the next call
        state = kChainsGone;
        break;
    case kChainsGone:
        if (attackTime <= 0) FinishChainAttack();
        break;
    case kTurningLasers:
        if (attackTime > 0) {
            // Positions are worked out from this total angle and not from the last position, so
            // rounding to whole pixels doesn't build up.
            spinAngle += frameTime * kSpinRate;
            PlaceSpinEmitters();
        } else {
            state = chara_state::kNormal;
            attackTime = kAfterSpinMs;
            phase = 1;
            for (auto& emitter : spinEmitters) emitter.Destroy();
        }
        break;
    default:
        break;
    }
}

void EnemyChara_Core::FireVolley(double aimX, double aimY) {
    // Each volley aims afresh, from the centre where its shots start and not from the firing
    // point.
    const double aim = std::atan2(aimY - y, aimX - x);
    // Volleys 0, 2 and 4 are turned by 15 degrees, which puts the target between two shots;
    // volleys 1 and 3 send one straight at it.
    const double offset = ringCount % 2 == 0 ? kVolleyOffset : 0;
    for (int k = 0; k < kVolleyShots; ++k)
        LinkTama(new EnemyChara_Core_NormalTama(*this, aim + k * kPi / 6 + offset));
    attackTime = kVolleyGapMs;
    PlaySoundEffectAt(x, coreShotSound);
    ++ringCount;
    if (ringCount >= kVolleys) {
        state = chara_state::kNormal;
        // Replaces the volley gap set above, so the last volley is followed by the longer pause.
        attackTime = kAfterRingMs;
        ringCount = 0;
        phase = 2;
    }
}

// Each chain starts 70 px to one side of the firing point. With aimAngle 0, chain 0 has link 0 at
// (x, y + 41); link 1 is at (x + 30, y + 41) as a rail and near (x - 21, y + 62) when folded. For
// k = 0 the spacing term vanishes, so link 0 has the same place in both poses.
void EnemyChara_Core::LinkPoint(int chain, int k, bool rail, int& outX, int& outY) const {
    const double side = chain == 0 ? kPi / 2 : 3 * kPi / 2;
    const double fold = chain == 0 ? 3 * kPi / 4 : 5 * kPi / 4;
    const double along = rail ? aimAngle : aimAngle + fold;
    const double baseX = x + kChainOffset * std::cos(aimAngle + side);
    const double baseY = y - kFiringRise + kChainOffset * std::sin(aimAngle + side);
    outX = static_cast<int>(baseX + k * kLinkSpacing * std::cos(along));
    outY = static_cast<int>(baseY + k * kLinkSpacing * std::sin(along));
}

void EnemyChara_Core::UnfoldChains(double aimX, double aimY) {
    const int last = Hard() ? kCoreChainLinks - 1 : 4;
    // Stored once for the whole attack: rails, laser and folding all use it, so they stay in line
    // with each other even if the target moves on.
    aimAngle = std::atan2(aimY - y, aimX - x);
    for (int chain = 0; chain < 2; ++chain) {
        TamaSlot<EnemyChara_Core_Tama>* slots = chain == 0 ? chainA : chainB;
        for (int k = 0; k <= last; ++k) {
            int linkX = 0, linkY = 0;
            LinkPoint(chain, k, false, linkX, linkY);
            auto* link = new EnemyChara_Core_Tama(linkX, linkY, *this);
            LinkTama(link);
            slots[k].Destroy();  // a link left over from an interrupted attack
            slots[k].Set(link);
        }
    }
    state = core_state::kRails;
    attackTime = kUnfoldMs;
    PlaySoundEffectAt(x, coreShotSound);
}

void EnemyChara_Core::SendChains(bool rail) {
    for (int chain = 0; chain < 2; ++chain) {
        TamaSlot<EnemyChara_Core_Tama>* slots = chain == 0 ? chainA : chainB;
        // Link 0 stays; a link that is gone leaves a gap.
        for (int k = 1; k < kCoreChainLinks; ++k) {
            // On NORMAL this also passes over slots 5 to 9, which UnfoldChains leaves unfilled.
            if (slots[k].Empty()) continue;
            int tx = 0, ty = 0;
            LinkPoint(chain, k, rail, tx, ty);
            SendLink(*slots[k].get(), tx, ty);
        }
    }
}

void EnemyChara_Core::FinishChainAttack() {
    for (auto& link : chainA) link.Destroy();
    for (auto& link : chainB) link.Destroy();
    state = chara_state::kNormal;
    // At 300 hp or less the chains can come three times in a row, the first attack plus two
    // repeats, before the turning lasers get their turn.
    if (hp / maxHp <= kRepeatBelow && repeatCount < kMaxRepeats) {
        ++repeatCount;
        attackTime += kRepeatMs;  // phase stays 2: the chains come again
    } else {
        // attackTime still holds the 375 ms taken off when the laser went out, so about 75 ms of
        // this pause remain, less any overrun.
        attackTime += kBeforeSpinMs;
        phase = 3;
        repeatCount = 0;
    }
}

void EnemyChara_Core::PlaceSpinEmitters() {
    for (int i = 0; i < kCoreSpinLasers; ++i) {
        EnemyChara_Core_LaserMotoTama* emitter = spinEmitters[i].get();
        // An emitter that is already gone is not replaced; the others keep their own quarter of
        // the circle.
        if (!emitter) continue;
        const double a = spinAngle + i * kPi / 2;
        emitter->x = static_cast<int>(x + kLaserOrbit * std::cos(a));
        emitter->y = static_cast<int>(y - kFiringRise + kLaserOrbit * std::sin(a));
        emitter->angle = a;
    }
}
