// The First's projectiles and the support orb.
#include "chara/first_shots.h"

#include <numbers>

#include "chara/image_set.h"
#include "chara/items.h"
#include "chara/motion.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "world/world.h"

// Defines the projectiles that the First launches and the rule that hands out support stars. Each
// constructor sets the hit and blocking fields, Move advances the projectile, and OnHit gives its
// reaction: a sound, a burst into fragments, or a short pause before the orb may hit again. The
// orb alone survives its hits, and both its character hits and its swallowed shots end in
// DropStar. The load functions must run before the pictures and sounds are used, which the First's
// constructor sees to.
ImageSet* firstShotImage = nullptr;
ImageSet* firstSpecialImage = nullptr;
ImageSet* firstFragmentImage = nullptr;
ImageSet* supportOrbImage = nullptr;
ImageSet* supportStarImage = nullptr;

SoundEffectEntry* firstShotSound = nullptr;
SoundEffectEntry* firstShotImpactSound = nullptr;
SoundEffectEntry* firstBurstSound = nullptr;
SoundEffectEntry* firstFragmentImpactSound = nullptr;
SoundEffectEntry* supportStarSound = nullptr;
SoundEffectEntry* supportLaunchSound = nullptr;

namespace {

constexpr double kShotSpeed = 1.4;      // px/ms
constexpr double kSpecialSpeed = 1.2;   // px/ms
constexpr double kFragmentSpeed = 0.6;  // px/ms
// Applied per frame and not scaled by frameTime, unlike the speeds in px/ms, so fragments curve
// more tightly at a higher frame rate.
constexpr double kFragmentTurn = 0.05;  // radians per frame
constexpr double kOrbSpeed = 0.2;       // px/ms
constexpr int kOrbRehitMs = 15;

void DrawTurned(const Tama& tama, double angle, const ImageSet* image) {
    // The position is cut to whole pixels for drawing only; the projectile keeps its fractions,
    // without which slow flight would lose distance each frame.
    DrawSprite(0, -1, angle, 1, static_cast<int>(tama.x), static_cast<int>(tama.y), image);
}

// Every First projectile hits characters, is stopped by high walls and may be
// cancelled by an enemy shot that can cancel.
void SetCommonFields(Tama& tama, int radius, double damage, int knockback) {
    // Fields that differ between the projectiles, such as vanishOnHit and cancelPower, are not set
    // here, so each constructor must set them after this call.
    tama.radius = radius;
    tama.damage = damage;
    tama.knockback = knockback;
    tama.hitsCharas = true;
    tama.uncancellable = false;
    tama.blockedByHigh = true;
    tama.blockedByLow = false;
    tama.alpha = -1;
}

}  // namespace

void LoadFirstShotAssets() {
    LoadImageOnce(&firstShotImage, "data\\First_tama_z.png", 1, 1, 1, 32, 32);
    LoadImageOnce(&firstSpecialImage, "data\\First_tama_c.png", 1, 1, 1, 32, 32);
    LoadImageOnce(&firstFragmentImage, "data\\First_tama_c2.png", 1, 1, 1, 32, 32);
    RegisterSoundEffect(&firstShotSound, "data\\arrow00.wav", 5);
    RegisterSoundEffect(&firstShotImpactSound, "data\\tm2_bom001.wav", 5);
    RegisterSoundEffect(&firstBurstSound, "data\\bom17_a.wav", 5);
    // The same sound file as the normal shot's impact, but under its own entry, so either sound
    // can be changed alone.
    RegisterSoundEffect(&firstFragmentImpactSound, "data\\tm2_bom001.wav", 5);
}

void LoadSupportOrbAssets() {
    LoadImageOnce(&supportOrbImage, "data\\supportAtk.png", 1, 1, 1, 120, 120);
    // A missing star picture only leaves the stars invisible.
    if (!supportStarImage) LoadImageSet(&supportStarImage, "data\\supportAtkStar.png", 1, 1, 1, 16, 16);
    RegisterSoundEffect(&supportStarSound, "data\\open60.wav", 30);
    RegisterSoundEffect(&supportLaunchSound, "data\\don00.wav", 100);
}

PlayerChara_First_TamaZ::PlayerChara_First_TamaZ(int startX, int startY, double flightAngle, Chara* shooter)
    : Tama(startX, startY, shooter), angle(flightAngle) {
    SetCommonFields(*this, 5, 4, 4);
    vanishOnHit = true;
    cancelPower = 0;
}

void PlayerChara_First_TamaZ::Draw() { DrawTurned(*this, angle, firstShotImage); }
void PlayerChara_First_TamaZ::Move() { Fly(angle, kShotSpeed); }
void PlayerChara_First_TamaZ::OnHit() { PlaySoundEffectAt(x, firstShotImpactSound); }

PlayerChara_First_TamaC::PlayerChara_First_TamaC(int startX, int startY, double flightAngle, Chara* shooter)
    : Tama(startX, startY, shooter), angle(flightAngle) {
    SetCommonFields(*this, 16, 15, 4);
    vanishOnHit = true;
    cancelPower = 0;
    breaksGuard = true;
}

void PlayerChara_First_TamaC::Draw() { DrawTurned(*this, angle, firstSpecialImage); }
void PlayerChara_First_TamaC::Move() { Fly(angle, kSpecialSpeed); }

void PlayerChara_First_TamaC::OnHit() {
    const int burstX = static_cast<int>(prevX), burstY = static_cast<int>(prevY);
    // The angles are 45 degrees apart, from 0 for i = 0 to 7 * pi / 4 for i = 7, so the burst
    // covers the full circle whatever the flight angle was. The owner is passed on to keep the
    // fragments on the shooter's side.
    for (int i = 0; i < 8; ++i)
        LinkTama(new PlayerChara_First_TamaC2(burstX, burstY, i * std::numbers::pi / 4, owner));
    PlaySoundEffectAt(x, firstBurstSound);
}

PlayerChara_First_TamaC2::PlayerChara_First_TamaC2(int startX, int startY, double flightAngle, Chara* shooter)
    : Tama(startX, startY, shooter), angle(flightAngle) {
    SetCommonFields(*this, 5, 4, 4);
    vanishOnHit = true;
    cancelPower = 0;
}

void PlayerChara_First_TamaC2::Draw() { DrawTurned(*this, angle, firstFragmentImage); }

void PlayerChara_First_TamaC2::Move() {
    // HomeOnEnemy is given only the angle and the current position, so the previous position has
    // to be stored before it moves the fragment.
    prevX = x;
    prevY = y;
    HomeOnEnemy(kFragmentSpeed, kFragmentTurn, -1, angle, x, y);
}

void PlayerChara_First_TamaC2::OnHit() { PlaySoundEffectAt(x, firstFragmentImpactSound); }

PlayerChara_First_SupportTama::PlayerChara_First_SupportTama(int startX, int startY, double flightAngle,
                                                             Chara* shooter)
    : Tama(startX, startY, shooter), angle(flightAngle) {
    // The damage is small because the orb hits again and again, and a knock-back of 0 does not
    // push its victims out of its path.
    SetCommonFields(*this, 50, 1, 0);
    vanishOnHit = false;
    cancelPower = 1;
    // This is a reference to the base's work field, so anything else written to work would change
    // the pause.
    rehitTime = 0;
    PlaySoundEffectAt(x, supportLaunchSound);
}

void PlayerChara_First_SupportTama::Draw() {
    // The angle is fixed at 0, so the orb is drawn upright whichever way it flies.
    DrawSprite(0, -1, 0, 1, static_cast<int>(x), static_cast<int>(y), supportOrbImage);
}

void PlayerChara_First_SupportTama::Move() {
    Fly(angle, kOrbSpeed);
    rehitTime -= frameTime;
    // With frames of 15 ms or more the pause set by OnHit is over at the next Move; with 5 ms
    // frames it takes three.
    if (rehitTime <= 0) hitsCharas = true;
}

void PlayerChara_First_SupportTama::OnHit() {
    // Stops character hits until Move has counted rehitTime down; swallowing shots does not depend
    // on this flag here.
    hitsCharas = false;
    rehitTime = kOrbRehitMs;
}

void PlayerChara_First_SupportTama::DropStar() {
    // An empty slot counts as a character at full hit points.
    const bool playerFull = !Stage().playerChara || Stage().playerChara->hp == Stage().playerChara->maxHp;
    const bool friendFull = !Stage().friendChara || Stage().friendChara->hp == Stage().friendChara->maxHp;
    // Stars alternate between the two, skipping one at full hit points while
    // the other is wounded.
    bool toPlayer;
    if (starMode == 1) {
        // The player is passed over only when at full hit points while the friend is wounded. The
        // mode then stays 1, so the player keeps the next turn. With both wounded, or both full,
        // the stars go player, friend, player.
        toPlayer = !playerFull || friendFull;
        if (toPlayer) starMode = 0;
    } else {
        // The mirror case: the star goes to the friend unless the friend is full and the player
        // wounded, and the mode stays 0 until the friend has had one.
        toPlayer = !(playerFull || !friendFull);
        if (!toPlayer) starMode = 1;
    }
    if (toPlayer)
        ReleaseSupportStarPlayer(*this);
    else
        ReleaseSupportStarMikata(*this);
    PlaySoundEffectAt(x, supportStarSound);
}
