// The Toge: a spiked ball that rolls toward the nearest player-side character
// and hurts only by touching it. It blinks between its two cells every 300 ms,
// also while it stands still.
#pragma once

#include "chara/enemy_chara.h"

struct ImageSet;

extern ImageSet* togeImage;

// Loads the Toge's picture once; a missing picture is fatal error 3.
void LoadTogeImage();

class EnemyChara_Toge : public EnemyChara {
public:
    EnemyChara_Toge(int startX, int startY, int startDirection, Difficulty difficulty);
    void Draw() override;
    void Update() override;
};
