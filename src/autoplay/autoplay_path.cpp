// A* over square cells of the map, eight neighbours, no cutting of corners.
#include "autoplay/autoplay_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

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

struct Grid {
    int columns = 0, rows = 0;
    int Index(int column, int row) const { return row * columns + column; }
    PathPoint Centre(int index) const {
        return {(index % columns) * kCellPx + kCellPx / 2.0, (index / columns) * kCellPx + kCellPx / 2.0};
    }
    int CellOf(PathPoint p) const {
        const int column = std::clamp(static_cast<int>(p.x) / kCellPx, 0, columns - 1);
        const int row = std::clamp(static_cast<int>(p.y) / kCellPx, 0, rows - 1);
        return Index(column, row);
    }
};

Grid GridAround(const PlayView& view, PathPoint start, PathPoint goal) {
    const double right = std::max({start.x, goal.x, view.ObstaclesRight()});
    const double bottom = std::max({start.y, goal.y, view.ObstaclesBottom()});
    return {static_cast<int>(right + kMarginPx) / kCellPx + 1, static_cast<int>(bottom + kMarginPx) / kCellPx + 1};
}

// Octile distance in cells, the exact cost on an open grid.
double Estimate(int a, int b, int columns) {
    const int dx = std::abs(a % columns - b % columns), dy = std::abs(a / columns - b / columns);
    return std::max(dx, dy) + (std::numbers::sqrt2 - 1) * std::min(dx, dy);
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
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = static_cast<int>(length / (kCellPx / 2.0)) + 1;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (!Walkable(view, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, radius)) return false;
    }
    return true;
}

std::vector<PathPoint> FindPath(const PlayView& view, PathPoint start, PathPoint goal, int radius) {
    const Grid grid = GridAround(view, start, goal);
    const int cells = grid.columns * grid.rows;
    const int from = grid.CellOf(start), to = grid.CellOf(goal);
    if (from == to) return {};

    enum : unsigned char { kUnknown, kOpen, kBlocked };
    std::vector<unsigned char> walk(cells, kUnknown);
    auto open = [&](int cell) {
        if (walk[cell] == kUnknown) {
            const PathPoint c = grid.Centre(cell);
            walk[cell] = Walkable(view, c.x, c.y, radius) ? kOpen : kBlocked;
        }
        return walk[cell] == kOpen;
    };
    // The start cell counts as open: the character stands there, perhaps
    // pressed against an edge.
    walk[from] = kOpen;

    std::vector<double> cost(cells, -1);
    std::vector<int> cameFrom(cells, -1);
    using Entry = std::pair<double, int>;  // estimated total, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    cost[from] = 0;
    frontier.push({Estimate(from, to, grid.columns), from});
    int best = from;
    double bestEstimate = Estimate(from, to, grid.columns);
    while (!frontier.empty()) {
        const auto [total, cell] = frontier.top();
        frontier.pop();
        if (total > cost[cell] + Estimate(cell, to, grid.columns) + 1e-9) continue;  // stale entry
        if (cell == to) {
            best = to;
            break;
        }
        const double left = Estimate(cell, to, grid.columns);
        if (left < bestEstimate) bestEstimate = left, best = cell;
        const int column = cell % grid.columns, row = cell / grid.columns;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx, r = row + dy;
                if ((dx == 0 && dy == 0) || c < 0 || r < 0 || c >= grid.columns || r >= grid.rows) continue;
                const int next = grid.Index(c, r);
                if (!open(next)) continue;
                if (dx != 0 && dy != 0 && (!open(grid.Index(column + dx, row)) || !open(grid.Index(column, row + dy))))
                    continue;
                const double step = (dx != 0 && dy != 0) ? std::numbers::sqrt2 : 1.0;
                if (cost[next] >= 0 && cost[next] <= cost[cell] + step) continue;
                cost[next] = cost[cell] + step;
                cameFrom[next] = cell;
                frontier.push({cost[next] + Estimate(next, to, grid.columns), next});
            }
    }
    std::vector<PathPoint> route;
    for (int cell = best; cell != from && cell != -1; cell = cameFrom[cell]) route.push_back(grid.Centre(cell));
    std::reverse(route.begin(), route.end());
    if (best == to && !route.empty()) route.back() = goal;
    return route;
}
