// The steps every enemy update shares.
#include "enemy/enemy_steps.h"

#include "chara/enemy_chara.h"
#include "chara/motion.h"

// Gives enemy updates their common opening, walking step and choice of target. The previous
// position is saved before anything moves the enemy, and nothing touches it after Dying, which may
// delete it.
int EnemyFrameStart(EnemyChara& enemy, bool slides) {
    enemy.prevX = enemy.x;
    enemy.prevY = enemy.y;
    if (enemy.state == chara_state::kKnockedBack) {
        enemy.EnemyKnockbackStep(slides);
        return 0;
    }
    if (enemy.state == chara_state::kDying) {
        enemy.Dying();
        return 0;
    }
    return 1;
}

void StepToward(EnemyChara& enemy, const Chara& target) {
    const int toward = DirectionToward(target, enemy);
    if (toward == 5) {
        enemy.walkTime = 0;
        return;
    }
    MoveChara(enemy, toward);
}

Chara* ChaseTarget(const EnemyChara& enemy) { return NearestPlayerSide(enemy.x, enemy.y, -1); }

int StandingCell(int direction) {
    const int row = DirectionRow(direction);
    // With three cells to a row, row 2 gives cell 7; a negative row counts as row 0.
    return (row < 0 ? 0 : row) * 3 + 1;
}
