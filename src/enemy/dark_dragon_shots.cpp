// The DarkDragon's flames, wind blades and lasers.
#include "enemy/dark_dragon_shots.h"

#include <cmath>

#include "chara/enemy_chara.h"
#include "chara/image_set.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "platform/platform.h"

// Gives the dragon's four kinds of shot their numbers, pictures and motion on top of two shared
// bases. Flames and wind blades are plain projectiles: SetShotFields sets how they hit, and each
// moves itself. The lasers only hand a delay, a damage rate, a sound and a picture to the shared
// emitter, which asks MakeSegment for every piece of its beam each armed frame. Pictures and
// sounds sit in global slots filled by LoadDarkDragonAssets; the lasers keep a slot's address and
// read it only when drawing or firing.
ImageSet* darkDragonImage = nullptr;
ImageSet* darkDragonFireImage = nullptr;
ImageSet* darkDragonRedEmitterImage = nullptr;
ImageSet* darkDragonRedSegmentImage = nullptr;
ImageSet* darkDragonDarkEmitterImage = nullptr;
ImageSet* darkDragonDarkSegmentImage = nullptr;
ImageSet* darkDragonWindImage = nullptr;
SoundEffectEntry* darkDragonBreathSound = nullptr;
SoundEffectEntry* darkDragonRedSound = nullptr;
SoundEffectEntry* darkDragonSlashSound = nullptr;

namespace {

constexpr double kFlameFall = 0.5;        // px/ms
// A flame that starts at 1.2 px/ms loses its sideways speed in 1200 ms, having drifted about 720
// px while falling 600.
constexpr double kFlameDrag = 0.001;      // px/ms lost per ms
constexpr int kRedArmDelayMs = 300;
// Multiplied by frameTime for each frame, so the damage does not depend on the frame rate: a 16 ms
// frame gives each red segment 0.32.
constexpr double kRedBeamRate = 0.02;     // damage per ms
constexpr int kDarkArmDelayMs = 450;
constexpr double kDarkBeamRate = 0.04;

// For flames and wind blades only; the lasers take their fields from the beam classes. Unlike a
// beam, these shots vanish on a hit and can be cancelled by other shots.
void SetShotFields(Tama& shot, double damage, int radius) {
    shot.damage = damage;
    shot.radius = radius;
    shot.knockback = 4;
    shot.vanishOnHit = true;
    shot.hitsCharas = true;
    shot.blockedByHigh = true;
    shot.blockedByLow = false;
    shot.cancelPower = 0;
    shot.uncancellable = false;
}

}  // namespace

// Every picture is a single cell, so the Draw methods here pass cell 0. The emitter pictures are
// 106 px wide, and half of that is the 53 px muzzle distance at which a beam starts.
void LoadDarkDragonAssets() {
    LoadImageOnce(&darkDragonImage, "data\\darkDragon.png", 1, 1, 1, 200, 200);
    LoadImageOnce(&darkDragonFireImage, "data\\darkDragon_fire.png", 1, 1, 1, 31, 31);
    LoadImageOnce(&darkDragonRedEmitterImage, "data\\darkDragon_laser_a_red.png", 1, 1, 1, 106, 50);
    LoadImageOnce(&darkDragonRedSegmentImage, "data\\darkDragon_laser_b_red.png", 1, 1, 1, 50, 50);
    LoadImageOnce(&darkDragonDarkEmitterImage, "data\\darkDragon_laser_a_dark.png", 1, 1, 1, 106, 50);
    LoadImageOnce(&darkDragonDarkSegmentImage, "data\\darkDragon_laser_b_dark.png", 1, 1, 1, 50, 50);
    LoadImageOnce(&darkDragonWindImage, "data\\darkDragon_tama.png", 1, 1, 1, 32, 32);
    RegisterSoundEffect(&darkDragonBreathSound, "data\\fire02.mp3", 100);
    RegisterSoundEffect(&darkDragonRedSound, "data\\fire00.wav", 100);
    RegisterSoundEffect(&darkDragonSlashSound, "data\\tm2_slash003.wav", 100);
}

// GetRand(2000) yields 0 to 2000: 0 gives -0.8, 800 gives 0 and 2000 gives 1.2, so more flames
// drift right than left.
EnemyChara_DarkDragon_FireTama::EnemyChara_DarkDragon_FireTama(double startX, double startY, EnemyChara& shooter)
    : Tama(startX, startY, &shooter), velX(GetRand(2000) * 0.001 - 0.8), velY(kFlameFall) {
    SetShotFields(*this, shooter.Hard() ? 4 : 2, 13);
}

void EnemyChara_DarkDragon_FireTama::Draw() {
    DrawSprite(0, -1, 0, 1, static_cast<int>(x), static_cast<int>(y), darkDragonFireImage);
}

// Stores the previous position before changing x and y. The step uses the speed from before this
// frame's drag, and velY stays constant, so a 16 ms frame drops the flame 8 px.
void EnemyChara_DarkDragon_FireTama::Move() {
    prevX = x;
    prevY = y;
    x += frameTime * velX;
    y += frameTime * velY;
    // The sideways speed dies down, then jitters around 0 by at most one step.
    if (velX > 0)
        velX -= frameTime * kFlameDrag;
    else
        velX += frameTime * kFlameDrag;
}

// velY stays at 0.5, so the angle always points downward: about 23 degrees at velX 1.2 and 90
// degrees at velX 0.
double EnemyChara_DarkDragon_FireTama::HitAngle(double, double) { return std::atan2(velY, velX); }

// The angle is worked out once and the target is not kept, so the blade neither homes in nor
// depends on the target staying alive.
EnemyChara_DarkDragon_WindTama::EnemyChara_DarkDragon_WindTama(int startX, int startY, const Chara& target,
                                                               Chara& shooter)
    : Tama(startX, startY, &shooter), angle(std::atan2(target.y - startY, target.x - startX)) {
    SetShotFields(*this, 10, 15);
}

void EnemyChara_DarkDragon_WindTama::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), darkDragonWindImage);
}

void EnemyChara_DarkDragon_WindTama::Move() { Fly(angle, shotSpeed); }

// Adds no fields on purpose: the segments' free list serves only blocks of exactly
// sizeof(BeamSegment), and a larger class would fall back to the heap.
EnemyChara_DarkDragon_RedLaserTama::EnemyChara_DarkDragon_RedLaserTama(int startX, int startY, double beamAngle,
                                                                       Chara* shooter, double segmentDamage)
    : BeamSegment(startX, startY, beamAngle, shooter, segmentDamage, &darkDragonRedSegmentImage) {}

EnemyChara_DarkDragon_RedLaserMotoTama::EnemyChara_DarkDragon_RedLaserMotoTama(int startX, int startY,
                                                                               double beamAngle, Chara& shooter)
    : BeamEmitter(startX, startY, beamAngle, &shooter, kRedArmDelayMs, kRedBeamRate, &darkDragonRedSound,
                  &darkDragonRedEmitterImage) {}

// Called up to 50 times a frame, and BuildBeam links each result into the world, so it must return
// a new segment. Reading the current angle makes the whole beam turn with its emitter.
BeamSegment* EnemyChara_DarkDragon_RedLaserMotoTama::MakeSegment(int px, int py, double segmentDamage) {
    return new EnemyChara_DarkDragon_RedLaserTama(px, py, angle, owner.get(), segmentDamage);
}

EnemyChara_DarkDragon_LaserTama::EnemyChara_DarkDragon_LaserTama(int startX, int startY, double beamAngle,
                                                                 Chara* shooter, double segmentDamage)
    : BeamSegment(startX, startY, beamAngle, shooter, segmentDamage, &darkDragonDarkSegmentImage) {}

// The null sound is allowed: the emitter tests for it before playing.
EnemyChara_DarkDragon_LaserMotoTama::EnemyChara_DarkDragon_LaserMotoTama(int startX, int startY, double beamAngle,
                                                                         Chara& shooter)
    : BeamEmitter(startX, startY, beamAngle, &shooter, kDarkArmDelayMs, kDarkBeamRate, nullptr,
                  &darkDragonDarkEmitterImage) {}

BeamSegment* EnemyChara_DarkDragon_LaserMotoTama::MakeSegment(int px, int py, double segmentDamage) {
    return new EnemyChara_DarkDragon_LaserTama(px, py, angle, owner.get(), segmentDamage);
}
