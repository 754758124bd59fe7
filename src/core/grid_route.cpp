// Straight walks and A* over square cells, eight neighbours, no cutting of corners.
#include "core/grid_route.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

namespace {

// Cells are numbered row by row from the top left, so with 10 columns, column 3 of row 2 is cell
// 23. The index divisions rely on at least one column, which FindGridRoute checks before it builds
// this.
struct Cells {
    RouteGrid grid;
    int Index(int column, int row) const { return row * grid.columns + column; }
    PathPoint Centre(int index) const {
        const int cell = grid.cellPx;
        return {(index % grid.columns) * cell + cell / 2.0, (index / grid.columns) * cell + cell / 2.0};
    }
    // Points off the map land in the nearest border cell, so the result can index the per-cell
    // tables without a further check. With 16 px cells, x = 40 gives column 2, and x = -5 gives
    // column 0.
    int CellOf(PathPoint p) const {
        const int column = std::clamp(static_cast<int>(p.x) / grid.cellPx, 0, grid.columns - 1);
        const int row = std::clamp(static_cast<int>(p.y) / grid.cellPx, 0, grid.rows - 1);
        return Index(column, row);
    }
};

// Octile distance in cells, the exact cost on an open grid.
double Estimate(int a, int b, int columns) {
    // Five columns and two rows apart cost 5 + 0.414 * 2 = 5.83: two diagonal steps and three
    // straight ones.
    const int dx = std::abs(a % columns - b % columns), dy = std::abs(a / columns - b / columns);
    return std::max(dx, dy) + (std::numbers::sqrt2 - 1) * std::min(dx, dy);
}

}  // namespace

bool OpenAlong(PathPoint a, PathPoint b, double stepPx, const std::function<bool(PathPoint)>& open) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Rounding up by one keeps the spacing within stepPx: 40 px at 16 gives 3 steps of 13.3 px. A
    // walk of no length still has one step, so b is asked even then. stepPx must be above zero.
    const int steps = static_cast<int>(length / stepPx) + 1;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (!open({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return false;
    }
    return true;
}

std::vector<PathPoint> FindGridRoute(const RouteGrid& grid, PathPoint start, PathPoint goal,
                                     const std::function<bool(PathPoint)>& open) {
    if (grid.columns <= 0 || grid.rows <= 0 || grid.cellPx <= 0) return {};
    const Cells cellsOf{grid};
    const int cells = grid.columns * grid.rows;
    const int from = cellsOf.CellOf(start), to = cellsOf.CellOf(goal);
    if (from == to) return {};

    enum : unsigned char { kUnknown, kOpen, kBlocked };
    std::vector<unsigned char> walk(cells, kUnknown);
    auto isOpen = [&](int cell) {
        if (walk[cell] == kUnknown) walk[cell] = open(cellsOf.Centre(cell)) ? kOpen : kBlocked;
        return walk[cell] == kOpen;
    };
    // Set before the search, so open is not called for the start cell even when a diagonal step
    // passes beside it.
    walk[from] = kOpen;

    // A cost of -1 marks a cell not reached yet; any other value is the cheapest way found so far,
    // in cells.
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
        // The queue cannot lower an entry in place, so a cell reached more cheaply is pushed again
        // and its older, larger total is dropped here. The small margin keeps rounding from
        // rejecting a current entry.
        if (total > cost[cell] + Estimate(cell, to, grid.columns) + 1e-9) continue;  // stale entry
        if (cell == to) {
            best = to;
            break;
        }
        const double left = Estimate(cell, to, grid.columns);
        // Remembers the expanded cell with the lowest estimate to the goal, the route's end if the
        // frontier runs dry. On a tie the earlier cell stays.
        if (left < bestEstimate) bestEstimate = left, best = cell;
        const int column = cell % grid.columns, row = cell / grid.columns;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx, r = row + dy;
                if ((dx == 0 && dy == 0) || c < 0 || r < 0 || c >= grid.columns || r >= grid.rows) continue;
                const int next = cellsOf.Index(c, r);
                if (!isOpen(next)) continue;
                // A diagonal step needs both cells beside it open: from (2,2) to (3,3), both (3,2)
                // and (2,3).
                if (dx != 0 && dy != 0 &&
                    (!isOpen(cellsOf.Index(column + dx, row)) || !isOpen(cellsOf.Index(column, row + dy))))
                    continue;
                const double step = (dx != 0 && dy != 0) ? std::numbers::sqrt2 : 1.0;
                // Only a strictly cheaper way replaces the old one, so equal routes are not queued
                // again.
                if (cost[next] >= 0 && cost[next] <= cost[cell] + step) continue;
                cost[next] = cost[cell] + step;
                cameFrom[next] = cell;
                frontier.push({cost[next] + Estimate(next, to, grid.columns), next});
            }
    }
    std::vector<PathPoint> route;
    // Follows the links back from the end, hence the reversal below. When nothing better than the
    // start was found, the loop does not run and the route is empty.
    for (int cell = best; cell != from && cell != -1; cell = cameFrom[cell]) route.push_back(cellsOf.Centre(cell));
    std::reverse(route.begin(), route.end());
    if (best == to && !route.empty()) route.back() = goal;
    return route;
}
