// A harmless burst of light over the map: the Mage's blink and call and the
// ShieldSlime's block spark. It belongs to no side, hits nothing, is never
// cancelled nor stopped by walls, plays the cells of its picture once and
// leaves.
#pragma once

#include "chara/tama.h"

struct ImageSet;

class EnemyChara_FlashTama : public Tama {
public:
    // picture is the slot of a loaded picture (read when drawn: the end of a
    // mission empties it); cellMs is how long each cell shows.
    EnemyChara_FlashTama(double startX, double startY, ImageSet* const* picture, int cellMs);
    void Draw() override;
    void Move() override;  // removes the flash after its last cell
    double HitAngle(double, double) override { return 0; }

    ImageSet* const* picture;
    int cellMs;
    int& age = work;  // ms
};
