// Direction codes follow the numeric keypad: 8 up, 2 down, 4 left, 6 right,
// 7 9 1 3 the diagonals, 5 none. Angles are radians, 0 right, pi/2 down.
// Shared by the characters' AI and whatever presses keys for a character.
#pragma once

// Sets the arrow entries of a synthetic key table for the direction (5: none).
void PressDirectionKeys(unsigned char keys[256], int direction);
double DirectionAngle(int direction);
// The code of the eight whose angle is nearest to the given one.
int DirectionOfAngle(double angle);
// The code of the direction nearest to the vector (y downwards).
int DirectionOfVector(double dx, double dy);
