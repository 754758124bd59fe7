// The pick-ups: the HP recovery placed by the scripts, and the support stars
// that the support shots drop, each flying to the character it is meant for.
// Collecting any of them heals both the user's character and the friend.
#pragma once

#include "chara/item.h"

class Tama;
struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* hpRecoveryImage;
extern SoundEffectEntry* hpRecoverySound;

// Lies still; heals half the maximum HP of each living one of the two.
class HpRecovery : public Item {
public:
    // Registers the pick-up sound.
    HpRecovery(int startX, int startY);
    void Draw() override;
    void PickUp(PlayerChara* collector) override;
};

// Both kinds of star: drawn with the shared star picture, heal one hundredth
// of the maximum HP of each living one of the two, silently.
class SupportStar : public Item {
public:
    void Draw() override;
    void PickUp(PlayerChara* collector) override;

protected:
    SupportStar(int startX, int startY, bool collectedByPlayer, bool collectedByFriends);
    // 1 px/ms straight at the target, re-aimed every frame.
    void FlyTo(const PlayerChara& target);
};

// Flies to the user's character, the only one who collects it.
class SupportStar_Player : public SupportStar {
public:
    SupportStar_Player(int startX, int startY) : SupportStar(startX, startY, true, false) {}
    void Update() override;
};

// Mikata ("ally"): the friend.
// Flies to the friend, the only one who collects it. Once the friend slot is
// empty nobody could ever collect it, so it disappears.
class SupportStar_Mikata : public SupportStar {
public:
    SupportStar_Mikata(int startX, int startY) : SupportStar(startX, startY, false, true) {}
    void Update() override;
};

// Release a star at the support shot's truncated position, at the head of itemList.
void ReleaseSupportStarPlayer(const Tama& shot);
void ReleaseSupportStarMikata(const Tama& shot);
