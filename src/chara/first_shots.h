// The First's projectiles: the normal shot (Z), the special shot (X) that
// bursts into eight homing fragments, and the support orb (S, as the friend)
// that swallows enemy shots and turns every hit into a support star. All of
// them are on the side of the character that fired them.
#pragma once

#include "chara/tama.h"

struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* firstShotImage;      // normal shot
extern ImageSet* firstSpecialImage;   // special shot
extern ImageSet* firstFragmentImage;  // fragment of the special shot
extern ImageSet* supportOrbImage;     // the support orb, shared with the SwordMan's support field
// The picture of both kinds of support star; filled by the player characters
// when they are built, read by the star items.
extern ImageSet* supportStarImage;

extern SoundEffectEntry* firstShotSound;           // a normal or special shot leaves
extern SoundEffectEntry* firstShotImpactSound;     // a normal shot hits
extern SoundEffectEntry* firstBurstSound;          // a special shot bursts
extern SoundEffectEntry* firstFragmentImpactSound;  // a fragment hits
extern SoundEffectEntry* supportStarSound;         // a support star is dropped
extern SoundEffectEntry* supportLaunchSound;       // a support orb is launched

// The pictures (load once, a missing one is fatal error 3) and the sounds
// (registered again on every call) of the normal and special shots.
void LoadFirstShotAssets();
// The same for the support orb and its stars; the star picture is loaded
// without the error check, only while its slot is empty.
void LoadSupportOrbAssets();

// Flies straight along angle at 1.4 px/ms.
class PlayerChara_First_TamaZ : public Tama {
public:
    PlayerChara_First_TamaZ(int startX, int startY, double flightAngle, Chara* shooter);
    void Draw() override;
    void Move() override;
    void OnHit() override;
    double HitAngle(double, double) override { return angle; }

    double angle;
};

// Flies straight at 1.2 px/ms; wherever it ends (a character, a wall, a
// cancelling shot) it bursts into eight fragments from its previous position,
// which lies outside the wall it touched. It breaks a raised guard.
class PlayerChara_First_TamaC : public Tama {
public:
    PlayerChara_First_TamaC(int startX, int startY, double flightAngle, Chara* shooter);
    void Draw() override;
    void Move() override;
    void OnHit() override;
    double HitAngle(double, double) override { return angle; }

    double angle;
};

// A fragment: flies 0.6 px/ms, turning at most 0.05 radians per frame towards
// the nearest enemy at any distance.
class PlayerChara_First_TamaC2 : public Tama {
public:
    PlayerChara_First_TamaC2(int startX, int startY, double flightAngle, Chara* shooter);
    void Draw() override;
    void Move() override;
    void OnHit() override;
    double HitAngle(double, double) override { return angle; }

    double angle;
};

// The support orb: 0.2 px/ms, never removed by hits; it hits again 15 ms
// after each hit and drops a star for every character hit and every enemy
// shot swallowed, alternating between the user's character and the friend.
class PlayerChara_First_SupportTama : public Tama {
public:
    // Plays the launch sound.
    PlayerChara_First_SupportTama(int startX, int startY, double flightAngle, Chara* shooter);
    void Draw() override;
    void Move() override;
    void OnHit() override;
    void OnHitChara() override { DropStar(); }
    void OnCancelShot() override { DropStar(); }
    double HitAngle(double, double) override { return angle; }

    double angle;
    int starMode = 1;  // 1: the next star prefers the user's character, 0: the friend
    int& rehitTime = work;  // ms until it hits characters again

protected:
    void DropStar();
};
