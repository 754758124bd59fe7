// The flash of light.
#include "enemy/flash.h"

#include "chara/image_set.h"
#include "core/frame.h"
#include "world/world.h"

// Plays a picture's cells once by age, then removes itself: four cells of 60 ms end at 240 ms.
EnemyChara_FlashTama::EnemyChara_FlashTama(double startX, double startY, ImageSet* const* picture, int cellMs)
    : Tama(startX, startY, nullptr), picture(picture), cellMs(cellMs) {
    hitsCharas = false;
    blockedByHigh = false;
    blockedByLow = false;
    cancelPower = 0;
    uncancellable = true;
    age = 0;
}

void EnemyChara_FlashTama::Draw() {
    DrawSprite(age / cellMs, -1, 0, 1, static_cast<int>(x), static_cast<int>(y), *picture);
}

void EnemyChara_FlashTama::Move() {
    Tama::Move();
    age += frameTime;
    // The slot is tested first, because an emptied one has no cell count to read.
    if (!*picture || age >= (*picture)->cellCount * cellMs) RemoveFromWorld(this);
}
