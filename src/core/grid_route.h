// Walking routes over a grid of square cells laid on the map from its top
// left corner: the shortest way from one point to another through the cells
// a walker may stand in. The walker decides which cells are open; the
// autoplay walks the user's character by it, an escort follows a hero by it.
#pragma once

#include <functional>
#include <vector>

struct PathPoint {
    double x = 0, y = 0;  // world px
};

struct RouteGrid {
    int columns = 0, rows = 0;
    int cellPx = 16;
};

// Every point of the straight walk from a to b, at most stepPx apart and b
// included, is open (a itself is not asked).
bool OpenAlong(PathPoint a, PathPoint b, double stepPx, const std::function<bool(PathPoint)>& open);

// The cell centres of a shortest route from start to goal, start excluded,
// ending in the goal itself when its cell is reached or, when it cannot be,
// in the reachable cell nearest to it; empty when start and goal share a cell
// or nothing around start is open. A* with eight neighbours and no cutting of
// corners; open(centre) is asked once per cell at most. The start cell counts
// as open: the walker stands there, perhaps pressed against an edge.
std::vector<PathPoint> FindGridRoute(const RouteGrid& grid, PathPoint start, PathPoint goal,
                                     const std::function<bool(PathPoint)>& open);
