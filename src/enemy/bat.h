// The Bat: a flyer. Only high walls stop it: it crosses low blocks and water.
// It weaves towards the nearest player-side character along a sine across
// its heading, hurts by touch alone, and after a touch wheels away for a
// moment before it comes again.
#pragma once

#include "chara/enemy_chara.h"

struct ImageSet;

extern ImageSet* batImage;

namespace bat_state {
constexpr int kWheel = 2010;  // flying away after a touch
}  // namespace bat_state

class EnemyChara_Bat : public EnemyChara {
public:
    EnemyChara_Bat(int startX, int startY, int startDirection, Difficulty difficulty);
    void Draw() override;
    void Update() override;

    double flySpeed;       // px/ms: 0.18 NORMAL, 0.24 HARD
    double weaveWidth;     // px either side of its heading: 18 NORMAL, 24 HARD
    double weave = 0;      // px it stands across its heading now
    int weaveTime = 0;     // ms along the weave's cycle
    double wheelAngle = 0; // where it flies while wheeling away, radians

private:
    // One step along the heading with the weave across it.
    void FlyAlong(double heading, double speedFactor);
};
