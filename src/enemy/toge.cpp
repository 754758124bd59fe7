// The Toge.
#include "enemy/toge.h"

#include "chara/image_set.h"
#include "chara/motion.h"
#include "core/frame.h"
#include "enemy/enemy_steps.h"

// A small chaser that heads for its target and blinks between two cells, with walkTime as the
// clock of the blinking whether it moves or stands.
ImageSet* togeImage = nullptr;

namespace {
constexpr int kBlinkCycleMs = 600;  // 300 ms per cell
}  // namespace

void LoadTogeImage() { LoadImageOnce(&togeImage, "data\\toge.png", 2, 2, 1, 50, 50); }

EnemyChara_Toge::EnemyChara_Toge(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty) {
    hp = maxHp = 50;
    radius = 12;
    speed = 2;
    immovable = false;
    contactDamage = Hard() ? 8 : 5;
    LoadTogeImage();
}

void EnemyChara_Toge::Draw() {
    // Cell 0 shows for walkTime 0 to 299, cell 1 from 300 to 599.
    DrawSprite(walkTime >= kBlinkCycleMs / 2 ? 1 : 0, alpha, 0, 1, static_cast<int>(x), static_cast<int>(y),
               togeImage);
}

void EnemyChara_Toge::Update() {
    if (!EnemyFrameStart(*this)) return;
    if (state != chara_state::kNormal) return;
    walkTime += frameTime;
    // Subtracting keeps the remainder, so the rhythm does not drift: 590 plus a 16 ms frame gives
    // 606, which becomes 6.
    if (walkTime >= kBlinkCycleMs) walkTime -= kBlinkCycleMs;
    const Chara* target = ChaseTarget(*this);
    if (!target) return;
    // Inside the dead zone it stands, but keeps blinking: walkTime is not reset.
    const int toward = DirectionToward(*target, *this);
    if (toward != 5) MoveChara(*this, toward);
}
