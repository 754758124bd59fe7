// Collision of characters and projectiles with the map: blocks, no-entry
// zones and the map's top and left edges. Characters are swept from their
// previous to their current position and placed just outside any obstacle edge
// they crossed, keeping the part of their motion along the edge (they slide).
#pragma once

class Chara;

// The upper bound of the repeat passes of ResolveMapCollision; when reached
// the character keeps the position of the last pass.
constexpr int kMaxCollisionRepeats = 32;

// Solves a1 X + b1 Y = c1, a2 X + b2 Y = c2; -1 when the lines are parallel, else 0.
int SolveLinear2(double a1, double b1, double c1, double a2, double b2, double c2, double* outX, double* outY);
// Intersects the edge line ea X + eb Y = ec with the line through P (the
// current position) and Q (the previous one); 1 when the crossing lies on the
// segment and inside the box (both within 0.01), with the crossing stored.
int EdgeCrossing(double ea, double eb, double ec, double px, double py, double qx, double qy, double xMin,
                 double xMax, double yMin, double yMax, double* outX, double* outY);
// Rectangles, no-entry zones and the map edges, grown by radius + margin (high)
// or margin (low); 1 when x or y changed. A flyer passes over the low ones.
int CollideRects(double& x, double& y, int radius, int margin, double prevX, double prevY, bool flies = false);
// Diamond blocks, likewise.
int CollideDiamonds(double& x, double& y, int radius, int margin, double prevX, double prevY, bool flies = false);
// The full collision of one character's move; 1 when the position was changed.
int ResolveMapCollision(double prevX, double prevY, double& x, double& y, int direction, int radius,
                        bool flies = false);
// The same on a character's own fields (a flyer passes over low blocks);
// nothing while it warps (state 100).
int ResolveCharaMapCollision(Chara& chara);
// 1 when a character of the radius (px) may stand with its centre at (x, y):
// the rule the collision above keeps, every obstacle grown by margin px. High
// blocks keep the whole circle out, low blocks and no-entry zones the centre,
// and the centre stays more than radius + margin inside the top and left edges.
bool CanStand(double x, double y, int radius, double margin = 0);
// The right and bottom ends of the map's blocks and no-entry zones, px (0
// without any): past them the floor is open.
double ObstaclesRight();
double ObstaclesBottom();
// The number of obstacles containing the point (0 = free).
int ShotHitsWall(double x, double y, bool blockedByHigh, bool blockedByLow);
