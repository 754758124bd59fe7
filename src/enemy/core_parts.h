// The Core's projectiles: the ring shot, the chain link that the Core sends
// from point to point, and its laser (emitter and beam segment). All of them
// are on the Core's side.
#pragma once

#include "chara/tama.h"
#include "enemy/laser.h"
#include "enemy/tama_slot.h"

class EnemyChara;
struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* coreImage;          // the Core, 120x120
extern ImageSet* coreChargeImage;    // charge glow before a ring, 3 cells of 60x60
extern ImageSet* coreTamaImage;      // ring shots and chain links
extern ImageSet* coreEmitterImage;   // laser emitter, 106x50
extern ImageSet* coreSegmentImage;   // beam segment, 50x50
extern SoundEffectEntry* coreShotSound;   // a ring volley or a chain appears
extern SoundEffectEntry* coreLaserSound;  // a laser starts firing

// Loads the Core's pictures (once; a missing one is fatal error 3) and
// registers its sounds (again on every call).
void LoadCoreAssets();

// Flies straight from the Core's centre at 0.5 px/ms; knocks a character away
// from the shot's centre.
class EnemyChara_Core_NormalTama : public Tama {
public:
    // At the shooter's truncated position.
    EnemyChara_Core_NormalTama(Chara& shooter, double flightAngle);
    void Draw() override;
    void Move() override;
    double HitAngle(double hitX, double hitY) override;

    double angle;
    double shotSpeed = 0.5;  // px/ms

protected:
    EnemyChara_Core_NormalTama(int startX, int startY, Chara& shooter);
};

// A link of a chain: stands still until it is sent to a point, which it then
// reaches in 150 ms in a straight line.
class EnemyChara_Core_Tama : public EnemyChara_Core_NormalTama {
public:
    EnemyChara_Core_Tama(int startX, int startY, EnemyChara& shooter);
    void Move() override;
    void LeaveWorld() override;

    int travelTime = 0;  // ms left of the current trip
    int targetX = 0, targetY = 0;
    double travelAngle = 0;
    double travelSpeed = 0;  // px/ms
    TamaHook hook;           // empties the Core's slot that refers to it
};

// Starts a 150 ms trip of the link to (tx, ty).
void SendLink(EnemyChara_Core_Tama& link, int tx, int ty);

class EnemyChara_Core_LaserTama : public BeamSegment {
public:
    EnemyChara_Core_LaserTama(int startX, int startY, double beamAngle, Chara* shooter, double segmentDamage);
};

// Moto ("source"): the emitter a beam comes from.
// Arms 600 ms after creation; 0.02 damage per ms for the emitter and each segment.
class EnemyChara_Core_LaserMotoTama : public BeamEmitter {
public:
    EnemyChara_Core_LaserMotoTama(int startX, int startY, double beamAngle, Chara& shooter);

protected:
    BeamSegment* MakeSegment(int px, int py, double segmentDamage) override;
};
