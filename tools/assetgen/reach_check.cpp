// The heroes' region is flooded on a grid of points where a hero may stand,
// with the collision's own rule: high blocks keep the whole circle out, low
// blocks (water, hedges) and no-entry zones the centre, a flyer passes over
// the low ones, and the centre stays inside the top and left edges.
#include "reach_check.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>

namespace {

constexpr int kHeroRadius = 10;   // both heroes and the friend
constexpr int kStep = 4;          // px between the grid's points
constexpr int kOpenBorder = 64;   // px of open floor kept past every obstacle
constexpr double kSqrt2 = 1.4142135623731;
constexpr double kEdge = 0.01;    // px: a point this close to an edge is on it

bool IsHigh(int kind) { return kind == 1 || kind == 4; }

// How the rule treats a kind: a walker must stand and be met by a hero; a
// flyer must float clear of high walls and be joined to the heroes by its
// own way of moving; the rest are only kept out of high blocks.
enum class Judge { kWalker, kFlyer, kOutOfHighBlocks, kSkip };

struct Kind {
    int radius;
    Judge judge;
};

const std::map<std::string, Kind, std::less<>> kKinds = {
    {"Player", {kHeroRadius, Judge::kWalker}},
    {"Friend", {kHeroRadius, Judge::kWalker}},
    // A hero's class word by CharaPut stands in for a counted side and may be
    // parked off the map on purpose, out of the slimes' chase.
    {"First", {0, Judge::kSkip}},
    {"SwordMan", {0, Judge::kSkip}},
    {"Scholar", {9, Judge::kWalker}},
    {"Slime", {7, Judge::kWalker}},
    {"RedSlime", {7, Judge::kWalker}},
    {"Toge", {12, Judge::kWalker}},
    {"Mage", {9, Judge::kWalker}},
    {"ShieldSlime", {9, Judge::kWalker}},
    // May rise on an island it cannot leave, fought across the water: only
    // kept out of high blocks, like the others that hold their ground.
    {"BigSlime", {0, Judge::kOutOfHighBlocks}},
    {"Bat", {8, Judge::kFlyer}},
    // Fires from where it is put, a ledge or a lane's end beyond the heroes' floor.
    {"TankSlime", {0, Judge::kOutOfHighBlocks}},
    // Blinks between the points of his arena, so only his start is judged.
    {"Sorcerer", {0, Judge::kOutOfHighBlocks}},
    // Stands still at the heart of its arena, met by shots through its pillars.
    {"Core", {0, Judge::kSkip}},
    // Flies its own path over the throne room, wider than any gap of it.
    {"DarkDragon", {0, Judge::kSkip}},
    {"HpRecovery", {14, Judge::kWalker}},
};

class Floor {
public:
    Floor(const MapShape& map, const std::vector<NoEntryRect>& zones) : map_(map), zones_(zones) {}

    // As the collision's CanStand: the obstacle's edges belong to it, unless
    // onEdgeIsOut lets a centre on a low block's or a zone's edge stand.
    bool CanStand(double x, double y, int radius, bool flies, bool onEdgeIsOut = false) const {
        if (x <= radius || y <= radius) return false;
        const double in = onEdgeIsOut ? kEdge : 0;
        if (!map_.blocks.empty())
            for (const NoEntryRect& z : zones_)
                if (z.x1 + in <= x && x <= z.x2 - in && z.y1 + in <= y && y <= z.y2 - in) return false;
        return !InBlock(x, y, radius, flies, false, in);
    }

    // In a block grown by radius (high ones only when highOnly, or for a
    // flyer); low ones shrunk by lowShrink.
    bool InBlock(double x, double y, int radius, bool flies, bool highOnly, double lowShrink = 0) const {
        const double half = map_.tileSize / 2.0;
        for (const MapShape::Block& b : map_.blocks) {
            const bool high = IsHigh(b.kind);
            if (!high && (flies || highOnly)) continue;
            const double g = high ? radius : -lowShrink;
            if (b.kind == 0 || b.kind == 1) {
                if (b.x - g <= x && x <= b.x + double(b.width) * map_.tileSize + g && b.y - g <= y &&
                    y <= b.y + double(b.height) * map_.tileSize + g)
                    return true;
            } else if (b.kind == 3 || b.kind == 4) {
                const double dx = x - b.x, dy = y - b.y, s = g * kSqrt2;
                if (dy - dx >= -s && dy + dx >= -s && dy - dx <= 2.0 * b.height * half + s &&
                    dy + dx <= 2.0 * b.width * half + s)
                    return true;
            }
        }
        return false;
    }

    const MapShape& map() const { return map_; }
    const std::vector<NoEntryRect>& zones() const { return zones_; }

private:
    const MapShape& map_;
    const std::vector<NoEntryRect>& zones_;
};

// The grid points a character of the radius reaches from the start.
class Region {
public:
    Region(const Floor& floor, const std::vector<WorldPoint>& starts, int radius, bool flies, long extentX, long extentY)
        : cols_(static_cast<int>(extentX / kStep) + 2), rows_(static_cast<int>(extentY / kStep) + 2),
          in_(static_cast<size_t>(cols_) * rows_, false) {
        std::deque<std::pair<int, int>> open;
        auto visit = [&](int c, int r) {
            if (c < 0 || r < 0 || c >= cols_ || r >= rows_ || in_[Index(c, r)]) return;
            if (!floor.CanStand(c * kStep, r * kStep, radius, flies)) return;
            in_[Index(c, r)] = true;
            open.emplace_back(c, r);
        };
        for (const auto& [x, y] : starts)
            visit(static_cast<int>(std::lround(double(x) / kStep)), static_cast<int>(std::lround(double(y) / kStep)));
        while (!open.empty()) {
            const auto [c, r] = open.front();
            open.pop_front();
            visit(c + 1, r), visit(c - 1, r), visit(c, r + 1), visit(c, r - 1);
        }
    }

    // Whether a reached point lies within distance px of (x, y).
    bool Near(double x, double y, double distance) const {
        const int c0 = std::max(0, static_cast<int>(std::floor((x - distance) / kStep)));
        const int c1 = std::min(cols_ - 1, static_cast<int>(std::ceil((x + distance) / kStep)));
        const int r0 = std::max(0, static_cast<int>(std::floor((y - distance) / kStep)));
        const int r1 = std::min(rows_ - 1, static_cast<int>(std::ceil((y + distance) / kStep)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (in_[Index(c, r)] && std::hypot(c * kStep - x, r * kStep - y) <= distance) return true;
        return false;
    }

private:
    size_t Index(int c, int r) const { return static_cast<size_t>(r) * cols_ + c; }
    int cols_, rows_;
    std::vector<bool> in_;
};

}  // namespace

void CheckPlacements(const MapShape& map, const std::vector<NoEntryRect>& zones, const std::vector<WorldPoint>& heroes,
                     const std::vector<Placement>& placements, ProblemList& problems) {
    if (placements.empty()) return;
    const Floor floor(map, zones);
    long extentX = 0, extentY = 0;
    for (const MapShape::Block& b : map.blocks) {
        extentX = std::max(extentX, long(b.x) + long(b.width) * map.tileSize);
        extentY = std::max(extentY, long(b.y) + long(b.height) * map.tileSize);
    }
    for (const NoEntryRect& z : zones) extentX = std::max(extentX, z.x2), extentY = std::max(extentY, z.y2);
    for (const Placement& p : placements) extentX = std::max(extentX, p.x), extentY = std::max(extentY, p.y);
    for (const auto& [x, y] : heroes) extentX = std::max(extentX, x), extentY = std::max(extentY, y);
    extentX += kOpenBorder, extentY += kOpenBorder;
    std::optional<Region> walking, flying;
    for (const Placement& p : placements) {
        const auto kind = kKinds.find(p.word);
        if (kind == kKinds.end() || kind->second.judge == Judge::kSkip) continue;
        const auto [radius, judge] = kind->second;
        const std::string at = " at " + std::to_string(p.x) + " " + std::to_string(p.y);
        const std::string what = p.word + at;
        const double x = double(p.x), y = double(p.y);
        // An item is touched, never stood on: only its centre is kept out of high blocks.
        if (floor.InBlock(x, y, p.item || judge == Judge::kOutOfHighBlocks ? 0 : radius, true, true)) {
            problems.Add(p.file, p.line, what + " is inside a high block");
            continue;
        }
        if (judge == Judge::kOutOfHighBlocks || heroes.empty()) continue;
        if (judge == Judge::kFlyer) {
            if (!flying) flying.emplace(floor, heroes, radius, true, extentX, extentY);
            if (!flying->Near(x, y, kStep * kSqrt2))
                problems.Add(p.file, p.line, what + " is walled off from the heroes even to a flyer");
            continue;
        }
        if (!walking) walking.emplace(floor, heroes, kHeroRadius, false, extentX, extentY);
        // The collision pushes out only what crosses an edge from outside, and a
        // centre on the edge of a low block or zone counts as outside.
        if (!p.item && !floor.CanStand(x, y, radius, false, true)) {
            problems.Add(p.file, p.line, what + " stands in a low block, a no-entry zone or on the map's edge, where no walker can be");
            continue;
        }
        if (!walking->Near(x, y, kHeroRadius + radius))
            problems.Add(p.file, p.line, what + " is where no hero can reach" +
                                             (p.item ? std::string(" to pick it up") : std::string()));
    }
}
