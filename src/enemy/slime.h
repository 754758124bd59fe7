// The two basic enemies. A Slime walks up to the nearest player-side character
// and spits a short glob at it; a RedSlime fires an aimed shot from up to 200 px
// beyond its target's edge, at most every 750 ms. Both wind up for 375 ms and
// release the projectile 225 ms in; a knock-back interrupts them.
#pragma once

#include "chara/enemy_chara.h"
#include "chara/tama.h"

struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* slimeImage;
extern ImageSet* slimeTamaImage;
extern ImageSet* redSlimeImage;
extern ImageSet* redSlimeTamaImage;
extern SoundEffectEntry* slimeShotSound;
extern SoundEffectEntry* redSlimeShotSound;

// Loads the Slime's sheet and shot (once): a caster that calls slimes loads
// them as it is placed, not in the frame of its first call.
void LoadSlimePictures();

namespace slime_state {
constexpr int kWindUp = 2010;
constexpr int kRecovery = 2011;
}  // namespace slime_state

class EnemyChara_Slime : public EnemyChara {
public:
    EnemyChara_Slime(int startX, int startY, int startDirection, Difficulty difficulty);
    void Draw() override;
    void Update() override;
};

class EnemyChara_RedSlime : public EnemyChara {
public:
    EnemyChara_RedSlime(int startX, int startY, int startDirection, Difficulty difficulty);
    void Draw() override;
    void Update() override;

    int shotCooldown = 0;  // ms since the last attack began; runs in every state
};

// The Slime's glob: 0.16 px/ms, passes through every wall, gone after 150 ms.
class EnemyChara_Slime_Tama : public Tama {
public:
    // Aimed at the nearest player-side character.
    explicit EnemyChara_Slime_Tama(EnemyChara& shooter);
    void Draw() override;
    void Move() override;  // may remove the glob
    double HitAngle(double, double) override { return angle; }

    double angle = 0;
    int age = 0;  // ms
};

// The RedSlime's shot: flies until a character or a high wall stops it.
class EnemyChara_RedSlime_Tama : public Tama {
public:
    // Aimed at the nearest player-side character.
    explicit EnemyChara_RedSlime_Tama(EnemyChara& shooter);
    void Draw() override;
    void Move() override;
    double HitAngle(double, double) override { return angle; }

    double angle = 0;
    double shotSpeed;  // px/ms: 0.3 NORMAL, 0.6 HARD
};
