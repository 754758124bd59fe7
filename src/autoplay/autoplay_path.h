// Walking routes for the autoplay: a search over a grid laid on the map, kept
// clear of the blocks (high ones stop a character's whole circle, low ones its
// centre), the no-entry zones and the map's top and left edges.
#pragma once

#include <vector>

#include "core/grid_route.h"

class PlayView;

// 1 when a character of the radius (px) can stand with its centre at (x, y).
bool Walkable(const PlayView& view, double x, double y, int radius);
// 1 when every point of the straight walk from a to b is walkable.
bool ClearWalk(const PlayView& view, PathPoint a, PathPoint b, int radius);
// The cell centres of a shortest route from start to goal, start excluded,
// ending in the goal's cell or, when it cannot be reached, in the reachable
// cell nearest to it; empty when start and goal share a cell or nothing
// around start is walkable.
std::vector<PathPoint> FindPath(const PlayView& view, PathPoint start, PathPoint goal, int radius);
