// Motion, direction and targeting routines shared by every world object.
// Direction codes follow the numeric keypad: 8 up, 2 down, 4 left, 6 right,
// 7 9 1 3 the diagonals, 5 none. Angles are radians, 0 right, pi/2 down.
// Every step is scaled by frameTime (ms), so speeds are px per ms.
#pragma once

#include "core/keypad.h"

class Chara;
class EnemyChara;

// Moves speed * factor * frameTime px in the direction (diagonals divide each
// axis by the square root of 2); 5 and other codes do nothing.
void MoveInDirection(double& x, double& y, int direction, double speed, double factor);
// A character's walking step at its speed (tenths of a px per ms), codes 1-9.
void MoveChara(Chara& chara, int direction);
// Walks by the arrow entries of keys (> 0 = down) at speed * 0.1 px/ms. 0 when
// no direction results (nothing stored, no motion); else stores the code in
// *outDirection (when given) and returns 1.
int MoveByKeys(const unsigned char keys[256], int* outDirection, int speed, double& x, double& y);
// frameTime px along the angle (1 px per ms).
void MoveAlongAngle(double angle, double& x, double& y);
// Sprite-sheet row of a facing: 2 0, 1 1, 4 2, 7 3, 6 4, 3 5, 8 6, 9 7, else -1.
int DirectionRow(int direction);
// The direction code from the mover towards the target.
int DirectionByAngle(const Chara& target, const Chara& mover);
// The code the mover must walk to approach the target, with the target's
// radius as a dead zone on each axis.
int DirectionToward(const Chara& target, const Chara& mover);
// The nearest enemy not dying within range px; a negative range starts from
// the first listed enemy (dying or not) with its distance as the bound.
EnemyChara* NearestEnemy(double x, double y, double range);
// The nearest player-side character (the user's, the friend, charaList)
// within range px; a negative range always yields at least the user's character.
Chara* NearestPlayerSide(double x, double y, double range);
// Turns angle towards the nearest target by at most turnRate radians per call,
// then moves speed * frameTime px along it.
void HomeOnEnemy(double speed, double turnRate, double range, double& angle, double& x, double& y);
void HomeOnPlayerSide(double speed, double turnRate, double range, double& angle, double& x, double& y);
int CirclesOverlap(double x1, double y1, double x2, double y2, double r1, double r2);
