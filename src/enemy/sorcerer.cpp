// The Sorcerer's blinks, casts and calls.
#include "enemy/sorcerer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "enemy/enemy_steps.h"
#include "enemy/mage.h"
#include "enemy/sorcerer_shots.h"
#include "platform/platform.h"
#include "world/collision.h"
#include "world/world.h"

namespace {

// Runs a boss that stands still, plays a fixed cycle of acts and changes place only by blinking.
// Update counts attackTime down; when it runs out, the current state's effect happens and Begin or
// Rest starts the next stretch, while NextAct picks the next act out of a rest. Each Start method
// fixes the gap, aim, landing point or caster spots as the wind-up begins, the drawing shows most
// of these as a warning, and the firing or calling code uses the same values at the end. At half
// his hp he changes once to a second cycle with doubled rings and summons.
constexpr double kPi = std::numbers::pi;

enum class Act { Ring, Fan, Blink, Summon };
// Each cycle is played round and round; the second begins with a summon.
constexpr Act kFirstCycle[] = {Act::Ring, Act::Blink, Act::Fan, Act::Blink};
constexpr Act kSecondCycle[] = {Act::Summon, Act::Blink, Act::Ring, Act::Blink, Act::Fan, Act::Blink};

constexpr double kStandMargin = 4;        // px kept from every obstacle where he lands
constexpr double kLandingClearance = 120; // px from a player-side character to a good landing point
constexpr int kCasterRadius = 16;         // px a caster's spot must leave free
constexpr double kSpotClearance = 60;     // px from a player-side character to a caster's spot
constexpr int kSummonReach = 110;         // px from him to a caster's spot
constexpr int kSummonAngles = 6;          // spots tried around him
constexpr int kRingPairGapMs = 600;       // between the two rings of the second phase
constexpr int kFanPairGapMs = 300;        // between the two fans of HARD's second phase
constexpr int kBlinkInMs = 300;
constexpr int kSummonMs = 1200;
constexpr int kPhaseShiftMs = 1500;
constexpr int kOrbDx = 26, kOrbDy = -30;  // the orb of his staff from his centre, px
constexpr int kSightSteps = 4;            // ghosts of the fan's middle bolt along its aim
constexpr int kSightSpacing = 45;         // px between them

// These lengths set his pace. A first cycle in which both blinks find a point takes 900 + 900 for
// the ring, 1050 + 900 for the fan and twice 750 + 300 + 300 for the blinks, 6450 ms in all; on
// HARD it takes 4800.
int BlinkOutMs(bool hard) { return hard ? 600 : 750; }
int RingChargeMs(bool hard) { return hard ? 750 : 900; }
int FanChargeMs(bool hard) { return hard ? 750 : 1050; }
int FanBolts(bool hard) { return hard ? 7 : 5; }
double FanSpacing(bool hard) { return (hard ? 12 : 15) * kPi / 180; }
int RestAfterBlinkMs(bool hard) { return hard ? 150 : 300; }
int RestAfterCastMs(bool hard, int phase) {
    if (phase == 1) return hard ? 600 : 900;
    return hard ? 450 : 600;
}

bool PlayerSideNear(double px, double py) { return NearestPlayerSide(px, py, kLandingClearance) != nullptr; }

}  // namespace

// The caller owns the result until it is linked into the world; the callers here put it straight
// into a unique_ptr.
EnemyChara* MakeSorcererCaster(int x, int y, Difficulty difficulty) {
    return new EnemyChara_Mage(x, y, 2, difficulty);
}

// The start position becomes the centre of his blink points, so he has to be placed in the middle
// of his arena. The prepared casters are built here at (-1, -1) and stay out of the world until
// CallCasters places and links them.
EnemyChara_Sorcerer::EnemyChara_Sorcerer(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty), homeX(startX), homeY(startY) {
    hp = maxHp = Hard() ? 2400 : 2000;
    radius = 26;
    speed = 0;
    immovable = true;
    knockbackable = false;
    contactDamage = 10;
    LoadSorcererAssets();
    for (auto& caster : preparedCasters) caster.reset(MakeSorcererCaster(-1, -1, difficulty));
}

// Point 0 is home; the others lie on a circle around it in steps of 45 degrees. Point 1 is at
// angle 0 and point 3 at 90 degrees, which is kArenaRadius from home along +y.
void EnemyChara_Sorcerer::BlinkPoint(int i, double& px, double& py) const {
    px = homeX;
    py = homeY;
    if (i <= 0) return;
    const double a = (i - 1) * kPi / 4;
    px += kArenaRadius * std::cos(a);
    py += kArenaRadius * std::sin(a);
}

// Collects the points where he can stand in open, and those of them with no player-side character
// near in clear. He prefers a clear point, falls back to any open one, and returns -1 when there
// is neither.
int EnemyChara_Sorcerer::ChooseBlinkPoint() const {
    int open[kBlinkPoints], clear[kBlinkPoints];
    int openCount = 0, clearCount = 0;
    for (int i = 0; i < kBlinkPoints; ++i) {
        double px = 0, py = 0;
        BlinkPoint(i, px, py);
        // The point he already stands on is left out, so a blink always changes his place.
        if (std::hypot(px - x, py - y) < 1 || !CanStand(px, py, radius, kStandMargin)) continue;
        open[openCount++] = i;
        if (!PlayerSideNear(px, py)) clear[clearCount++] = i;
    }
    if (clearCount > 0) return clear[GetRand(clearCount - 1)];
    if (openCount > 0) return open[GetRand(openCount - 1)];
    return -1;
}

// An emptied pointer and a dying caster both count as gone, the same test by which CallCasters
// finds a free slot.
int EnemyChara_Sorcerer::CastersOut() const {
    int out = 0;
    for (const auto& caster : casters) out += caster && !caster->DyingOrDead() ? 1 : 0;
    return out;
}

void EnemyChara_Sorcerer::Update() {
    using namespace sorcerer_state;
    // Runs on below 0 on purpose: Begin and Rest add to what is left, so a late frame shortens the
    // next stretch and the rhythm does not depend on the frame rate.
    attackTime -= frameTime;
    // Has to stay below 1200, because Draw divides it by 300 to index the four entries of kBob.
    hoverMs = (hoverMs + frameTime) % 1200;
    prevX = x;
    prevY = y;
    if (state == chara_state::kKnockedBack) {
        EnemyKnockbackStep(false);
        return;
    }
    if (state == chara_state::kDying) {
        // His casters fall with him, in every frame of his fade.
        for (auto& caster : casters)
            if (caster && !caster->DyingOrDead()) caster->state = chara_state::kDying;
        Dying();  // may remove him
        return;
    }
    if (state == chara_state::kNormal) {
        // Refills at most one used place per resting frame, which keeps the building of casters
        // out of the frame of the summon.
        auto spent = std::find(preparedCasters.begin(), preparedCasters.end(), nullptr);
        if (spent != preparedCasters.end()) spent->reset(MakeSorcererCaster(-1, -1, difficulty));
        if (attackTime <= 0) NextAct();
    }
    // NextAct above has usually just added time, so a new act waits here. Only when the timer is
    // still at 0 or below does the state's effect follow.
    if (attackTime > 0) return;
    switch (state) {
        case kBlinkOut:
            // Straight to the new point: no sweep through what lies between.
            x = prevX = blinkToX;
            // prevX and prevY move along with the position; otherwise the jump would count as a
            // movement of this frame.
            y = prevY = blinkToY;
            Begin(kBlinkIn, kBlinkInMs);
            break;
        case kBlinkIn: Rest(RestAfterBlinkMs(Hard())); break;
        case kRingCharge:
            FireRing(ringGap);
            if (phase == 2)
                Begin(kRingSecond, kRingPairGapMs);
            else
                Rest(RestAfterCastMs(Hard(), phase));
            break;
        case kRingSecond:
            // The second ring's gap lies a quarter turn further on, so whoever stood in the first
            // gap has to move. The sum may pass the last slot; FireRing wraps it.
            FireRing(ringGap + RingSlots() / 4);
            Rest(RestAfterCastMs(Hard(), phase));
            break;
        case kFanCharge:
            FireFan(0);
            if (phase == 2 && Hard())
                Begin(kFanSecond, kFanPairGapMs);
            else
                Rest(RestAfterCastMs(Hard(), phase));
            break;
        case kFanSecond:
            // Into the gaps of the first.
            FireFan(FanSpacing(true) / 2);
            Rest(RestAfterCastMs(Hard(), phase));
            break;
        case kSummon:
            CallCasters();
            Rest(RestAfterCastMs(Hard(), phase));
            break;
        case kPhaseShift: NextAct(); break;
        default: break;
    }
}

// With attackTime at -6, a stretch of 300 ms starts at 294. windUpMs keeps the full length, from
// which the drawing works out the progress.
void EnemyChara_Sorcerer::Begin(int newState, int ms) {
    state = newState;
    attackTime += ms;
    windUpMs = ms;
}

void EnemyChara_Sorcerer::Rest(int ms) {
    state = chara_state::kNormal;
    attackTime += ms;
    windUpMs = 0;
}

void EnemyChara_Sorcerer::NextAct() {
    // Tested only when an act is due, so a charge under way is finished first. Setting phase to 2
    // makes the change happen once, and step 0 lets the new cycle open with its summon after the
    // phase shift.
    if (phase == 1 && hp <= maxHp * 0.5) {
        phase = 2;
        step = 0;
        Begin(sorcerer_state::kPhaseShift, kPhaseShiftMs);
        PlaySoundEffectAt(x, sorcererSummonSound);
        return;
    }
    const Act* cycle = phase == 1 ? kFirstCycle : kSecondCycle;
    const int length = phase == 1 ? static_cast<int>(std::size(kFirstCycle)) : static_cast<int>(std::size(kSecondCycle));
    const Act act = cycle[step];
    // Advanced before the act starts, because StartSummon may call NextAct again and must then get
    // the following act, not itself.
    step = (step + 1) % length;
    switch (act) {
        case Act::Ring: StartRing(); break;
        case Act::Fan: StartFan(); break;
        case Act::Blink: StartBlink(); break;
        case Act::Summon: StartSummon(); break;
    }
}

void EnemyChara_Sorcerer::StartBlink() {
    const int point = ChooseBlinkPoint();
    if (point < 0) {
        Rest(RestAfterBlinkMs(Hard()));  // walled in: he stays
        return;
    }
    // The landing point is stored now and not chosen again: DrawWindUp marks it during the whole
    // blink-out, and Update puts him there.
    BlinkPoint(point, blinkToX, blinkToY);
    Begin(sorcerer_state::kBlinkOut, BlinkOutMs(Hard()));
    PlaySoundEffectAt(x, sorcererBlinkSound);
}

void EnemyChara_Sorcerer::StartRing() {
    ringGap = GetRand(RingSlots() - 1);
    Begin(sorcerer_state::kRingCharge, RingChargeMs(Hard()));
}

void EnemyChara_Sorcerer::StartFan() {
    const Chara* target = ChaseTarget(*this);
    // The aim is fixed as the charge begins and does not follow the target, which leaves the whole
    // charge for stepping aside. Without a target he fires along +y.
    aimAngle = target ? std::atan2(target->y - y, target->x - x) : kPi / 2;
    Begin(sorcerer_state::kFanCharge, FanChargeMs(Hard()));
}

void EnemyChara_Sorcerer::StartSummon() {
    // Room is what his cap still allows, but at most one call's worth, so summonSpots never
    // exceeds kCastersPerCall. With no room the loop is skipped and the act is passed over.
    const int room = std::min(CasterCap() - CastersOut(), static_cast<int>(kCastersPerCall));
    summonSpots = 0;
    const int first = room > 0 ? GetRand(kSummonAngles - 1) : 0;
    for (int k = 0; k < kSummonAngles && summonSpots < room; ++k) {
        // The spots lie 60 degrees apart, starting from a random one. first + k may pass 5 without
        // harm, since the angle merely goes round again: 4 + 3 gives 420 degrees, the same place
        // as 60.
        const double a = (first + k) * 2 * kPi / kSummonAngles;
        const double px = x + kSummonReach * std::cos(a), py = y + kSummonReach * std::sin(a);
        // Never on top of a hero.
        if (!CanStand(px, py, kCasterRadius, kStandMargin) || NearestPlayerSide(px, py, kSpotClearance)) continue;
        summonX[summonSpots] = px;
        summonY[summonSpots] = py;
        ++summonSpots;
    }
    if (summonSpots == 0) {
        // Goes no deeper than one call, as the cycle has a single summon and a blink follows it.
        NextAct();  // his cap is reached, or no spot is free: on with the cycle
        return;
    }
    Begin(sorcerer_state::kSummon, kSummonMs);
}

void EnemyChara_Sorcerer::FireRing(int gap) {
    const int slots = RingSlots();
    // Brings any gap, even a negative one, into 0 to slots - 1, which the test in the loop relies
    // on to keep its left side from going negative.
    gap = (gap % slots + slots) % slots;
    for (int k = 0; k < slots; ++k) {
        // Leaves out kRingGap neighbouring slots from gap onwards, also across the end of the
        // circle. With 24 slots, a gap at 22 and a width of 4, slots 22, 23, 0 and 1 would stay
        // empty.
        if ((k - gap + slots) % slots < kRingGap) continue;
        LinkTama(new EnemyChara_Sorcerer_OrbTama(*this, k * 2 * kPi / slots));
    }
    PlaySoundEffectAt(x, sorcererRingSound);
}

void EnemyChara_Sorcerer::FireFan(double offset) {
    // The bolts spread evenly about aimAngle: five at 15 degrees go to -30, -15, 0, 15 and 30,
    // seven at 12 degrees from -36 to 36. HARD's second fan is shifted by 6 degrees, half a
    // spacing.
    const int bolts = FanBolts(Hard());
    for (int i = 0; i < bolts; ++i)
        LinkTama(new EnemyChara_Sorcerer_BoltTama(*this, aimAngle + offset + (i - (bolts - 1) / 2.0) * FanSpacing(Hard())));
    PlaySoundEffectAt(x, sorcererFanSound);
}

void EnemyChara_Sorcerer::CallCasters() {
    for (int spot = 0; spot < summonSpots; ++spot) {
        auto free = std::find_if(std::begin(casters), std::end(casters),
                                 [](const CharaPtr<EnemyChara>& c) { return !c || c->DyingOrDead(); });
        if (free == std::end(casters)) break;
        std::unique_ptr<EnemyChara>& prepared = preparedCasters[spot];
        // Only needed when the place has not been refilled since the last call.
        if (!prepared) prepared.reset(MakeSorcererCaster(-1, -1, difficulty));
        // Ownership leaves the unique_ptr here and passes to the enemy list below; casters only
        // refers to the caster. Setting prevX and prevY too keeps it from seeming to come from
        // (-1, -1).
        EnemyChara* caster = prepared.release();
        caster->x = caster->prevX = static_cast<int>(summonX[spot]);
        caster->y = caster->prevY = static_cast<int>(summonY[spot]);
        LinkEnemy(caster);  // enemyList owns it from here
        *free = caster;
    }
    summonSpots = 0;
    PlaySoundEffectAt(x, sorcererSummonSound);
}

void EnemyChara_Sorcerer::DrawWindUp(int drawX, int drawY) const {
    using namespace sorcerer_state;
    // Rises from 0 to 1 as attackTime runs out; 300 ms left of 750 gives 0.6 and so cell 1. A full
    // progress would give cell 3, hence the cap at 2.
    const double progress = windUpMs > 0 ? std::clamp(1.0 - static_cast<double>(attackTime) / windUpMs, 0.0, 1.0) : 1;
    const int cell = std::min(2, static_cast<int>(progress * 3));
    switch (state) {
        case kBlinkOut:
            // Circles mark both ends of the blink, the one at the landing point growing from alpha
            // 150 to 255.
            DrawSprite(cell, -1, 0, 1, drawX, drawY, sorcererCircleImage);
            DrawSprite(cell, 150 + static_cast<int>(105 * progress), 0, 1, static_cast<int>(blinkToX),
                       static_cast<int>(blinkToY), sorcererCircleImage);
            break;
        case kBlinkIn: DrawSprite(2, static_cast<int>(255 * (1 - progress)), 0, 1, drawX, drawY, sorcererCircleImage); break;
        case kSummon:
            for (int spot = 0; spot < summonSpots; ++spot)
                DrawSprite(cell, 150 + static_cast<int>(105 * progress), 0, 0.6, static_cast<int>(summonX[spot]),
                           static_cast<int>(summonY[spot]), sorcererCircleImage);
            DrawSprite(2, -1, 0, 1, drawX, drawY, sorcererCircleImage);
            break;
        case kPhaseShift: DrawSprite(2, -1, 0, 1 + progress * 0.5, drawX, drawY, sorcererCircleImage); break;
        default: break;
    }
}

void EnemyChara_Sorcerer::Draw() {
    using namespace sorcerer_state;
    static constexpr int kBob[4] = {0, -1, -2, -1};
    const int drawX = static_cast<int>(x), drawY = static_cast<int>(y) + kBob[hoverMs / 300];
    if (state == chara_state::kDying) {
        // His light bursts out of him as he fades.
        DrawSprite(2, alpha, 0, 1, drawX, drawY, sorcererImage);
        // Both bursts start at scale 1 with deathTime at 450; at 0 the one on the staff has
        // reached 6 and the one on his body 8.5.
        DrawSprite(2, alpha, 0, 1 + (450 - deathTime) / 90.0, drawX + kOrbDx, drawY + kOrbDy, sorcererChargeImage);
        DrawSprite(2, alpha, 0, 1 + (450 - deathTime) / 60.0, drawX, drawY, sorcererChargeImage);
        return;
    }
    DrawWindUp(drawX, drawY);
    const double progress = windUpMs > 0 ? std::clamp(1.0 - static_cast<double>(attackTime) / windUpMs, 0.0, 1.0) : 1;
    const int chargeCell = std::min(2, static_cast<int>(progress * 3));
    // An alpha of -1 draws him without fading.
    int cell = 0, bodyAlpha = -1;
    switch (state) {
        case kBlinkOut:
            // He stays solid for the first 60 percent of the blink-out and fades over the rest:
            // alpha 255 at 0.6, 127 at 0.8, 0 at the end.
            if (progress > 0.6) bodyAlpha = static_cast<int>(255 * (1 - progress) / 0.4);
            break;
        case kBlinkIn: bodyAlpha = std::max(40, static_cast<int>(255 * progress)); break;
        case kRingCharge:
        case kRingSecond:
        case kFanCharge:
        case kFanSecond: cell = 1; break;
        case kSummon:
        case kPhaseShift: cell = 2; break;
        default: break;
    }
    DrawSprite(cell, bodyAlpha, 0, 1, drawX, drawY, sorcererImage);
    if (state == kRingCharge || state == kFanCharge)
        DrawSprite(chargeCell, -1, 0, 1, drawX + kOrbDx, drawY + kOrbDy, sorcererChargeImage);
    if (state == kRingSecond || state == kFanSecond || state == kPhaseShift)
        DrawSprite(2, -1, 0, 1, drawX + kOrbDx, drawY + kOrbDy, sorcererChargeImage);
    // Ghost bolts at 45, 90, 135 and 180 px show the stored aim, growing from alpha 40 to 150 as
    // the release comes near. They start from x and y, not from the bobbing draw position, so they
    // hold still.
    if (state == kFanCharge)
        for (int k = 1; k <= kSightSteps; ++k)
            DrawSprite(0, 40 + static_cast<int>(110 * progress), aimAngle, 1,
                       static_cast<int>(x + k * kSightSpacing * std::cos(aimAngle)),
                       static_cast<int>(y + k * kSightSpacing * std::sin(aimAngle)), sorcererBoltImage);
}
