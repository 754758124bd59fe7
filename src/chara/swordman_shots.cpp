// The SwordMan's slash, spin and support field.
#include "chara/swordman_shots.h"

#include <cmath>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "world/world.h"

ImageSet* swordManSlashImage = nullptr;
ImageSet* swordManSpinImage = nullptr;
SoundEffectEntry* swordManSlashSound = nullptr;
SoundEffectEntry* swordManSpinSound = nullptr;
SoundEffectEntry* swordManSlashImpactSound = nullptr;
SoundEffectEntry* swordManSpinImpactSound = nullptr;

namespace {

constexpr int kSlashReach = 20;        // px in front of the SwordMan
constexpr int kSlashLifeMs = 150;
constexpr int kSpinLifeMs = 300;
constexpr int kFieldLifeMs = 600;
constexpr int kFieldRadius = 100;
constexpr double kFieldScale = 2;      // the orb picture at twice its size: 240 px across

// Neither the slash nor the spin is stopped by walls or by enemy shots'
// cancelling; they hit characters until their first hit and break a raised guard.
void SetMeleeFields(Tama& tama, int radius, double damage) {
    tama.radius = radius;
    tama.damage = damage;
    tama.knockback = 10;
    tama.vanishOnHit = false;
    tama.hitsCharas = true;
    tama.blockedByHigh = false;
    tama.blockedByLow = false;
    tama.cancelPower = 0;
    tama.uncancellable = false;
    tama.breaksGuard = true;
    tama.alpha = -1;
}

// Stores the previous position and ages the projectile; removes it once its
// lifetime is over. Returns false when it was removed.
bool Age(Tama& tama, int& age, int lifeMs) {
    tama.prevX = tama.x;
    tama.prevY = tama.y;
    age += frameTime;
    if (age < lifeMs) return true;
    RemoveFromWorld(&tama);
    return false;
}

}  // namespace

void LoadSwordManShotAssets() {
    LoadImageOnce(&swordManSlashImage, "data\\swordMan_tama.png", 1, 1, 1, 60, 60);
    LoadImageOnce(&swordManSpinImage, "data\\swordMan_tama_c_new.png", 1, 1, 1, 150, 150);
    RegisterSoundEffect(&swordManSlashSound, "data\\tm2_swing002.wav", 80);
    RegisterSoundEffect(&swordManSpinSound, "data\\tm2_swing006.wav", 80);
    RegisterSoundEffect(&swordManSlashImpactSound, "data\\tm2_slash001.wav", 100);
    RegisterSoundEffect(&swordManSpinImpactSound, "data\\tm2_slash001.wav", 100);
}

PlayerChara_SwordMan_TamaZ::PlayerChara_SwordMan_TamaZ(int startX, int startY, double facingAngle, Chara* shooter)
    : Tama(startX + kSlashReach * std::cos(facingAngle), startY + kSlashReach * std::sin(facingAngle), shooter),
      angle(facingAngle) {
    SetMeleeFields(*this, 30, 20);
    // Its previous position is where the SwordMan stands.
    prevX = startX;
    prevY = startY;
    age = 0;
}

void PlayerChara_SwordMan_TamaZ::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), swordManSlashImage);
}

void PlayerChara_SwordMan_TamaZ::Move() { Age(*this, age, kSlashLifeMs); }

void PlayerChara_SwordMan_TamaZ::OnHit() {
    hitsCharas = false;
    PlaySoundEffectAt(x, swordManSlashImpactSound);
}

PlayerChara_SwordMan_TamaC::PlayerChara_SwordMan_TamaC(int startX, int startY, double facingAngle, Chara* shooter)
    : Tama(startX, startY, shooter), angle(facingAngle) {
    SetMeleeFields(*this, 80, 60);
    age = 0;
}

void PlayerChara_SwordMan_TamaC::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), swordManSpinImage);
}

void PlayerChara_SwordMan_TamaC::Move() { Age(*this, age, kSpinLifeMs); }

void PlayerChara_SwordMan_TamaC::OnHit() {
    hitsCharas = false;
    PlaySoundEffectAt(x, swordManSpinImpactSound);
}

double PlayerChara_SwordMan_TamaC::HitAngle(double hitX, double hitY) { return std::atan2(hitY - y, hitX - x); }

PlayerChara_SwordMan_SupportTama::PlayerChara_SwordMan_SupportTama(int startX, int startY, double facingAngle,
                                                                   Chara* shooter)
    : PlayerChara_First_SupportTama(startX, startY, facingAngle, shooter) {
    radius = kFieldRadius;
}

void PlayerChara_SwordMan_SupportTama::Draw() {
    DrawSprite(0, -1, 0, kFieldScale, static_cast<int>(x), static_cast<int>(y), supportOrbImage);
}

void PlayerChara_SwordMan_SupportTama::Move() {
    rehitTime -= frameTime;
    prevX = x;
    prevY = y;
    if (rehitTime <= 0) hitsCharas = true;
    age += frameTime;
    if (age >= kFieldLifeMs) RemoveFromWorld(this);
}
