// The DarkDragon's projectiles: the falling flames of its breath, the wind
// blades of its swipe (HARD only), and its two lasers, red (from the mouth)
// and dark (the side fans). All of them are on the dragon's side.
#pragma once

#include "chara/tama.h"
#include "enemy/laser.h"

class EnemyChara;
struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* darkDragonImage;           // 200x200
extern ImageSet* darkDragonFireImage;       // 31x31
extern ImageSet* darkDragonRedEmitterImage; // 106x50
extern ImageSet* darkDragonRedSegmentImage; // 50x50
extern ImageSet* darkDragonDarkEmitterImage;
extern ImageSet* darkDragonDarkSegmentImage;
extern ImageSet* darkDragonWindImage;       // 32x32
extern SoundEffectEntry* darkDragonBreathSound;  // a breath starts
extern SoundEffectEntry* darkDragonRedSound;     // the red laser starts firing
extern SoundEffectEntry* darkDragonSlashSound;   // a dark swipe ends

// Loads the dragon's pictures (once; a missing one is fatal error 3) and
// registers its sounds (again on every call).
void LoadDarkDragonAssets();

// Falls at 0.5 px/ms from the mouth with a sideways speed between -0.8 and
// 1.2 px/ms that dies down by 0.001 px/ms every ms.
class EnemyChara_DarkDragon_FireTama : public Tama {
public:
    EnemyChara_DarkDragon_FireTama(double startX, double startY, EnemyChara& shooter);
    void Draw() override;
    void Move() override;
    double HitAngle(double, double) override;

    double velX, velY;  // px/ms
};

// Flies straight at 0.9 px/ms towards where its target stood when it was made.
class EnemyChara_DarkDragon_WindTama : public Tama {
public:
    EnemyChara_DarkDragon_WindTama(int startX, int startY, const Chara& target, Chara& shooter);
    void Draw() override;
    void Move() override;
    double HitAngle(double, double) override { return angle; }

    double angle;
    double shotSpeed = 0.9;  // px/ms
};

class EnemyChara_DarkDragon_RedLaserTama : public BeamSegment {
public:
    EnemyChara_DarkDragon_RedLaserTama(int startX, int startY, double beamAngle, Chara* shooter,
                                       double segmentDamage);
};

// Moto ("source"): the emitter a beam comes from.
// Arms 300 ms after creation; 0.02 damage per ms.
class EnemyChara_DarkDragon_RedLaserMotoTama : public BeamEmitter {
public:
    EnemyChara_DarkDragon_RedLaserMotoTama(int startX, int startY, double beamAngle, Chara& shooter);

protected:
    BeamSegment* MakeSegment(int px, int py, double segmentDamage) override;
};

class EnemyChara_DarkDragon_LaserTama : public BeamSegment {
public:
    EnemyChara_DarkDragon_LaserTama(int startX, int startY, double beamAngle, Chara* shooter, double segmentDamage);
};

// Moto ("source"): the emitter a beam comes from.
// Arms 450 ms after creation; 0.04 damage per ms; fires without a sound.
class EnemyChara_DarkDragon_LaserMotoTama : public BeamEmitter {
public:
    EnemyChara_DarkDragon_LaserMotoTama(int startX, int startY, double beamAngle, Chara& shooter);

protected:
    BeamSegment* MakeSegment(int px, int py, double segmentDamage) override;
};
