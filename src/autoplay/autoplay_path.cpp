// The autoplay's routes: the grid search over what the view shows walkable.
#include "autoplay/autoplay_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "script/play_view.h"

namespace {

constexpr int kCellPx = 16;
// Room kept around the blocks, the start and the goal (the floor is endless
// to the right and downwards), px.
constexpr int kMarginPx = 160;
// A character's centre stays this far from low blocks and zones, px: the
// collision stops it at their edge, and a route along the edge would stall.
constexpr double kEdgePaddingPx = 6;
constexpr int kRingSamples = 8;

RouteGrid GridAround(const PlayView& view, PathPoint start, PathPoint goal) {
    const double right = std::max({start.x, goal.x, view.ObstaclesRight()});
    const double bottom = std::max({start.y, goal.y, view.ObstaclesBottom()});
    return {static_cast<int>(right + kMarginPx) / kCellPx + 1, static_cast<int>(bottom + kMarginPx) / kCellPx + 1, kCellPx};
}

}  // namespace

bool Walkable(const PlayView& view, double x, double y, int radius) {
    if (!view.CanStand(x, y, radius)) return false;
    // The padding: kept off the edges and zones, the centre out of low
    // blocks, and a ring of points around the body out of high ones.
    if (x <= radius + kEdgePaddingPx || y <= radius + kEdgePaddingPx) return false;
    if (view.InNoEntryZone(x, y, kEdgePaddingPx) || view.LowObstacleAt(x, y)) return false;
    if (view.HighObstacleAt(x, y)) return false;
    const double ring = radius + kEdgePaddingPx;
    for (int i = 0; i < kRingSamples; ++i) {
        const double angle = i * 2 * std::numbers::pi / kRingSamples;
        if (view.HighObstacleAt(x + ring * std::cos(angle), y + ring * std::sin(angle))) return false;
    }
    return true;
}

bool ClearWalk(const PlayView& view, PathPoint a, PathPoint b, int radius) {
    return OpenAlong(a, b, kCellPx / 2.0, [&view, radius](PathPoint p) { return Walkable(view, p.x, p.y, radius); });
}

std::vector<PathPoint> FindPath(const PlayView& view, PathPoint start, PathPoint goal, int radius) {
    return FindGridRoute(GridAround(view, start, goal), start, goal,
                         [&view, radius](PathPoint p) { return Walkable(view, p.x, p.y, radius); });
}
