// The steps every enemy update shares: the frame start with its knock-back
// and death fade, and the walk towards the nearest player-side character.
#pragma once

class Chara;
class EnemyChara;

// The start of every enemy update: stores the previous position; while
// knocked back it takes the knock-back step (sliding unless slides is false;
// the death sound when it ends with hp <= 0); while dying it takes one fade
// step, and the last one deletes the enemy. Returns 1 when the enemy's own
// states are to run this frame, 0 when its frame is over (the enemy may be
// gone then: do not touch it).
int EnemyFrameStart(EnemyChara& enemy, bool slides = true);

// One walking step towards the target with the target's radius as dead zone;
// inside it walkTime is reset and the enemy stands. The facing never changes:
// an enemy always shows the facing it was placed with.
void StepToward(EnemyChara& enemy, const Chara& target);

// The nearest player-side character at any distance (at worst the user's
// character; null only when there is none).
Chara* ChaseTarget(const EnemyChara& enemy);

// The walking-sheet cell a still (not walking) enemy shows: the middle frame
// of its facing's row; a facing without a row shows the downward row.
int StandingCell(int direction);
