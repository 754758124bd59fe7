// The Core's ring shots, chain links and laser.
#include "enemy/core_parts.h"

#include <cmath>

#include "chara/enemy_chara.h"
#include "chara/image_set.h"
#include "chara/sound_effects.h"
#include "core/frame.h"

// Supplies the projectiles that the Core fires, places and deletes. The ring shot sets the common
// hit values, and the chain link builds on it but replaces its flight with trips: SendLink sets up
// a trip and Move uses it up frame by frame. The laser classes only pass the Core's timing, damage
// rate, pictures and sound to the shared beam classes.
ImageSet* coreImage = nullptr;
ImageSet* coreChargeImage = nullptr;
ImageSet* coreTamaImage = nullptr;
ImageSet* coreEmitterImage = nullptr;
ImageSet* coreSegmentImage = nullptr;
SoundEffectEntry* coreShotSound = nullptr;
SoundEffectEntry* coreLaserSound = nullptr;

namespace {

constexpr int kLinkTripMs = 150;
// The rail emitter lives about 1500 ms, so its beam is on for roughly 900 ms of that; the turning
// ones fire for about 4800 of their 5400 ms.
constexpr int kCoreArmDelayMs = 600;
constexpr double kCoreBeamRate = 0.02;  // damage per ms

}  // namespace

void LoadCoreAssets() {
    LoadImageOnce(&coreImage, "data\\core.png", 1, 1, 1, 120, 120);
    LoadImageOnce(&coreChargeImage, "data\\core_tame.png", 3, 3, 1, 60, 60);
    LoadImageOnce(&coreTamaImage, "data\\core_tama.png", 1, 1, 1, 30, 30);
    LoadImageOnce(&coreEmitterImage, "data\\core_laser_a.png", 1, 1, 1, 106, 50);
    LoadImageOnce(&coreSegmentImage, "data\\core_laser_b.png", 1, 1, 1, 50, 50);
    RegisterSoundEffect(&coreShotSound, "data\\shoot13.wav", 20);
    RegisterSoundEffect(&coreLaserSound, "data\\tm2_laser000.wav", 100);
}

EnemyChara_Core_NormalTama::EnemyChara_Core_NormalTama(int startX, int startY, Chara& shooter)
    : Tama(startX, startY, &shooter), angle(0) {
    damage = 10;
    radius = 15;
    hitsCharas = true;
    knockback = 4;
    vanishOnHit = true;
    blockedByHigh = true;
    blockedByLow = false;
    cancelPower = 0;
    uncancellable = false;
}

// The other constructor sets the hit values and an angle of 0, so the real angle must be assigned
// after it.
EnemyChara_Core_NormalTama::EnemyChara_Core_NormalTama(Chara& shooter, double flightAngle)
    : EnemyChara_Core_NormalTama(static_cast<int>(shooter.x), static_cast<int>(shooter.y), shooter) {
    angle = flightAngle;
}

void EnemyChara_Core_NormalTama::Draw() {
    DrawSprite(0, -1, 0, 1, static_cast<int>(x), static_cast<int>(y), coreTamaImage);
}

void EnemyChara_Core_NormalTama::Move() { Fly(angle, shotSpeed); }

// Measured from the shot to the point hit, not along the flight, so it also works for links, whose
// angle stays 0.
double EnemyChara_Core_NormalTama::HitAngle(double hitX, double hitY) { return std::atan2(hitY - y, hitX - x); }

EnemyChara_Core_Tama::EnemyChara_Core_Tama(int startX, int startY, EnemyChara& shooter)
    : EnemyChara_Core_NormalTama(startX, startY, shooter) {
    // The base constructor has already set 10, so this line makes a difference only on NORMAL.
    damage = shooter.Hard() ? 10 : 3;
    // Links hold their place in the chain whatever lies beneath them.
    blockedByHigh = false;
    blockedByLow = false;
}

void EnemyChara_Core_Tama::LeaveWorld() {
    // The slot is emptied first, so the Core no longer refers to the link once the base class
    // takes it out of the world.
    hook.Release();
    Tama::LeaveWorld();
}

void EnemyChara_Core_Tama::Move() {
    prevX = x;
    prevY = y;
    if (travelTime <= 0) return;
    x += std::cos(travelAngle) * travelSpeed * frameTime;
    y += std::sin(travelAngle) * travelSpeed * frameTime;
    travelTime -= frameTime;
    // The last step can overshoot: at 16 ms a frame the trip ends after 160 ms, 10 ms too far.
    // Setting the exact target keeps the chain straight.
    if (travelTime <= 0) {
        x = targetX;
        y = targetY;
    }
}

void SendLink(EnemyChara_Core_Tama& link, int tx, int ty) {
    link.travelTime = kLinkTripMs;
    link.targetX = tx;
    link.targetY = ty;
    link.travelAngle = std::atan2(ty - link.y, tx - link.x);
    // Speed follows from distance, so all links arrive together. Link 9 covers about 499 px
    // between the poses, at some 3.3 px/ms.
    link.travelSpeed = std::hypot(tx - link.x, ty - link.y) / kLinkTripMs;
}

EnemyChara_Core_LaserTama::EnemyChara_Core_LaserTama(int startX, int startY, double beamAngle, Chara* shooter,
                                                     double segmentDamage)
    : BeamSegment(startX, startY, beamAngle, shooter, segmentDamage, &coreSegmentImage) {}

EnemyChara_Core_LaserMotoTama::EnemyChara_Core_LaserMotoTama(int startX, int startY, double beamAngle,
                                                             Chara& shooter)
    : BeamEmitter(startX, startY, beamAngle, &shooter, kCoreArmDelayMs, kCoreBeamRate, &coreLaserSound,
                  &coreEmitterImage) {}

BeamSegment* EnemyChara_Core_LaserMotoTama::MakeSegment(int px, int py, double segmentDamage) {
    // The segment takes the emitter's current angle and its owner, so it points the same way and
    // counts as the Core's.
    return new EnemyChara_Core_LaserTama(px, py, angle, owner.get(), segmentDamage);
}
