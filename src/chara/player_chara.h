// The player side: the user's character and the friend share this base; the
// user's character is driven by the keys (UserControl), the friend by its AI
// (AutoControl). Both go through the same Act with a key table.
#pragma once

#include "chara/chara.h"
#include "core/frame.h"

struct ImageSet;
struct SoundEffectEntry;

// Sounds shared by every player-side character, registered by each construction.
extern SoundEffectEntry* warpSound;         // the friend starts warping
extern SoundEffectEntry* playerDeathSound;  // a knock-back ended with hp <= 0
extern SoundEffectEntry* playerHitSound;    // a player-side character took damage

class PlayerChara : public Chara {
public:
    // Fades while dying; at the end state 5 and, when counted, the mission
    // learns that a protected ally was lost.
    int Dying() override;
    // The friend's control: the warp to the user's character on A, thinking
    // every 15 ms (replaying autoKeys in between), then Act.
    void AutoControl() override;
    // One frame of movement and attacks for the given keys; supportKey 1 asks
    // for the support attack.
    virtual void Act(unsigned char keys[256], int supportKey) { (void)keys, (void)supportKey; }
    // The AI: fills out with the keys it wants pressed.
    virtual void Think(unsigned char out[256]) { (void)out; }
    // The user's character: Act with the frame's keys, never the support attack.
    virtual void UserControl();

    // The knock-back step with the player-side death sound.
    int PlayerKnockbackStep() { return KnockbackStep(playerDeathSound); }

    int thinkTime = 0;          // ms since the AI last thought
    double specialGauge = 100;  // 0-100
    double supportGauge = 100;  // 0-100
    KeyStates autoKeys = {};    // the AI's keys, replayed between thoughts

protected:
    // Sets the common fields and registers the three shared sounds; the
    // subclass then sets hp, maxHp, speed and radius.
    PlayerChara(int startX, int startY, int startDirection);

    // Adds perMs * frameTime to a gauge below 100, capped at 100.
    static void RefillGauge(double& gauge, double perMs);
    // The AI without prey: walks towards the user's character while it is at
    // least 50 px beyond that character's edge.
    void FollowUser(unsigned char out[256]) const;
    // The drawing of the dying fade (the middle cell of the facing's row),
    // of the dead (nothing) and of the warp; false in every other state.
    bool DrawDyingOrWarping(const ImageSet* walkSheet, const ImageSet* warpPicture) const;
};
