// The ShieldSlime: a blue slime behind a round shield. It creeps towards the
// nearest player-side character, turning its guard towards that character at
// a limited rate, and bashes what it touches. A shot that reaches it from the
// front (within 70 degrees of its guard) is turned away with a spark; from the
// flank or the back it hurts. A sword stroke or a special breaks the guard
// wherever it lands: for a while the slime stands dazed, its shield on the
// ground, and every hit hurts.
#pragma once

#include "chara/enemy_chara.h"

struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* shieldSlimeImage;
extern ImageSet* shieldSlimeOpenImage;  // the guard broken
extern ImageSet* guardSparkImage;
extern SoundEffectEntry* guardSound;

class EnemyChara_ShieldSlime : public EnemyChara {
public:
    EnemyChara_ShieldSlime(int startX, int startY, int startDirection, Difficulty difficulty);
    void Draw() override;
    void Update() override;
    bool TurnsAway(Tama& shot) override;
    std::optional<double> GuardAngle() const override;

    bool GuardUp() const { return openTime <= 0; }

    double guardAngle;     // radians; starts on the facing it was placed with
    int openTime = 0;      // ms the broken guard stays down
    const double turnRate; // rad/ms: 0.0015 NORMAL, 0.0025 HARD
    const int openMs;      // 2500 NORMAL, 1500 HARD
    const int bashDamage;  // contact damage with the guard up: 5 NORMAL, 8 HARD
};
