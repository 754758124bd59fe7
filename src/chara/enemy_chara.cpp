// The enemy base: the shared death sound, the default update and the death.
#include "chara/enemy_chara.h"

#include "chara/sound_effects.h"
#include "world/world.h"

SoundEffectEntry* enemyDeathSound = nullptr;

EnemyChara::EnemyChara(int startX, int startY, int startDirection, Difficulty difficulty)
    : Chara(startX, startY, startDirection), difficulty(difficulty) {
    RegisterSoundEffect(&enemyDeathSound, "data\\hit81.wav", 2);
}

void EnemyChara::Update() {
    prevX = x;
    prevY = y;
}

int EnemyChara::Dying() {
    if (FadeStep() == 0) return 0;
    if (counted) --Stage().remainingTargets;
    RemoveFromWorld(this);
    return 1;
}
