// The SwordMan's attacks: projectiles that stay where they were made for a
// fixed lifetime (their age in ms is kept in Tama::work). The slash and the
// spin damage what they touch in the first frame they touch anything, then
// never again; neither is stopped by walls. The support field is the First's
// support orb standing still, twice as large, for 600 ms.
#pragma once

#include "chara/first_shots.h"
#include "chara/tama.h"

struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* swordManSlashImage;
extern ImageSet* swordManSpinImage;
extern SoundEffectEntry* swordManSlashSound;        // a slash is swung
extern SoundEffectEntry* swordManSpinSound;         // a spin starts
extern SoundEffectEntry* swordManSlashImpactSound;  // a slash hits
extern SoundEffectEntry* swordManSpinImpactSound;   // a spin hits

// The pictures (load once, a missing one is fatal error 3) and the sounds
// (registered again on every call) of the slash and the spin.
void LoadSwordManShotAssets();

// 20 px in front of the SwordMan along its facing, 150 ms.
class PlayerChara_SwordMan_TamaZ : public Tama {
public:
    // (startX, startY) is the SwordMan's truncated position.
    PlayerChara_SwordMan_TamaZ(int startX, int startY, double facingAngle, Chara* shooter);
    void Draw() override;
    void Move() override;
    void OnHit() override;
    double HitAngle(double, double) override { return angle; }

    double angle;
    int& age = work;  // ms
};

// Around the SwordMan, 300 ms; knocks characters away from its centre.
class PlayerChara_SwordMan_TamaC : public Tama {
public:
    PlayerChara_SwordMan_TamaC(int startX, int startY, double facingAngle, Chara* shooter);
    void Draw() override;
    void Move() override;
    void OnHit() override;
    double HitAngle(double hitX, double hitY) override;

    double angle;
    int& age = work;  // ms
};

// The support field: the orb's hits every 15 ms and its stars, but radius 100,
// motionless, gone after 600 ms.
class PlayerChara_SwordMan_SupportTama : public PlayerChara_First_SupportTama {
public:
    // Plays the launch sound.
    PlayerChara_SwordMan_SupportTama(int startX, int startY, double facingAngle, Chara* shooter);
    void Draw() override;
    void Move() override;

    int age = 0;  // ms (the orb's free int is its re-hit delay)
};
