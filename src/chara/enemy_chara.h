// The enemy side. A constructor never links the enemy: its creator links it
// with LinkEnemy at the moment it is to appear.
#pragma once

#include "chara/chara.h"
#include "core/difficulty.h"

struct SoundEffectEntry;

// The death sound shared by every enemy, registered by each construction.
extern SoundEffectEntry* enemyDeathSound;

class EnemyChara : public Chara {
public:
    // Fades while dying; at the end a counted enemy lowers remainingTargets and
    // the enemy is removed from the world (leaving enemyList). Returns 1 then.
    int Dying() override;
    // Default: stores the previous position.
    void Update() override;

    // The knock-back step with the enemy death sound; larger enemies pass
    // slides = false and stand still while knocked back.
    int EnemyKnockbackStep(bool slides = true) { return KnockbackStep(enemyDeathSound, slides); }
    EnemyChara* NextEnemy() const { return static_cast<EnemyChara*>(next); }

    // HARD raises damage and HP and adds attacks; fixed when the enemy is made.
    bool Hard() const { return difficulty == Difficulty::Hard; }

    int attackTime = 0;  // countdown of the subclasses' attack states, ms
    const Difficulty difficulty;  // the run's, handed over by whoever made the enemy

protected:
    EnemyChara(int startX, int startY, int startDirection, Difficulty difficulty);
};
