// Map collision of characters and projectiles.
#include "world/collision.h"

#include <algorithm>

#include "chara/chara.h"
#include "world/map.h"
#include "world/stage_state.h"

namespace {

// Sweeps a move from its previous to its new position against the map's rectangles, diamonds and
// no-entry zones, and answers point queries about the same obstacles. ResolveMapCollision runs
// CollideRects and CollideDiamonds over one shared x, y until neither moves it; both find where
// the move meets a grown edge through EdgeCrossing, which rests on SolveLinear2. CanStand restates
// their bounds as a yes or no test, so a change to how obstacles grow belongs in both. Shots are
// tested against the ungrown shapes.
constexpr double kEpsilon = 0.01;
// Must stay larger than kEpsilon: a character put 0.1 outside an edge is then beyond the crossing
// tolerance, so the next pass finds no crossing and the repeats can end.
constexpr double kStep = 0.1;  // how far outside an edge a pushed character is placed
constexpr double kSqrt2 = 1.4142135623731;

// Pushes the point out of the rectangle L..R x T..B it entered from outside.
void PushOutOfRect(double& x, double& y, double prevX, double prevY, double left, double top, double right,
                   double bottom) {
    double ix = 0, iy = 0;
    // The previous position picks the side to test. With left = 100, a move from (95, 50) to (103,
    // 54) crosses at (100, 52.5); x becomes 99.9 and y stays 54, which is the slide.
    if (prevX <= left && EdgeCrossing(1, 0, left, x, y, prevX, prevY, left, left, top, bottom, &ix, &iy))
        x = ix - kStep;
    else if (prevX >= right && EdgeCrossing(1, 0, right, x, y, prevX, prevY, right, right, top, bottom, &ix, &iy))
        x = ix + kStep;
    // Works with the x just corrected, so a move already pushed back beside the rectangle normally
    // no longer crosses its top or bottom and keeps its y.
    if (prevY <= top && EdgeCrossing(0, 1, top, x, y, prevX, prevY, left, right, top, top, &ix, &iy))
        y = iy - kStep;
    else if (prevY >= bottom && EdgeCrossing(0, 1, bottom, x, y, prevX, prevY, left, right, bottom, bottom, &ix, &iy))
        y = iy + kStep;
}

// The tolerance matters for a purely vertical or horizontal move, where low equals high and a
// rounding error in the crossing would otherwise reject it.
bool InRange(double value, double low, double high) { return low - kEpsilon <= value && value <= high + kEpsilon; }

// Edges belong to the obstacle, as the collision pushes whatever reaches them.
bool InGrownRect(double x, double y, double left, double top, double right, double bottom, double grown) {
    return left - grown <= x && x <= right + grown && top - grown <= y && y <= bottom + grown;
}

// The diamond's four edges moved outwards by grown px, as CollideDiamonds moves them.
bool InGrownDiamond(const MapBlock& block, double x, double y, double grown) {
    const int h = tileSize / 2;
    // dy - dx and dy + dx change by sqrt(2) for each px across a diagonal edge, so growing by 16
    // px shifts the limits by about 22.63.
    const double dx = x - block.x, dy = y - block.y, shift = grown * kSqrt2;
    return dy - dx >= -shift && dy + dx >= -shift && dy - dx <= 2.0 * block.height * h + shift &&
           dy + dx <= 2.0 * block.width * h + shift;
}

}  // namespace

int SolveLinear2(double a1, double b1, double c1, double a2, double b2, double c2, double* outX, double* outY) {
    const double det = a1 * b2 - b1 * a2;
    // Covers a move parallel to the edge and one of zero length, whose line has both coefficients
    // 0. The outputs are left untouched.
    if (det == 0) return -1;
    if (outX) *outX = (b2 * c1 - b1 * c2) / det;
    if (outY) *outY = (a1 * c2 - a2 * c1) / det;
    return 0;
}

int EdgeCrossing(double ea, double eb, double ec, double px, double py, double qx, double qy, double xMin,
                 double xMax, double yMin, double yMax, double* outX, double* outY) {
    double ix = 0, iy = 0;
    // The second equation is the line through P and Q, with (qy - py, px - qx) as its normal;
    // putting in either point satisfies it.
    if (SolveLinear2(ea, eb, ec, qy - py, px - qx, qy * (px - qx) + qx * (qy - py), &ix, &iy) != 0) return 0;
    if (!InRange(ix, std::min(px, qx), std::max(px, qx)) || !InRange(iy, std::min(py, qy), std::max(py, qy)) ||
        !InRange(ix, xMin, xMax) || !InRange(iy, yMin, yMax))
        return 0;
    if (outX) *outX = ix;
    if (outY) *outY = iy;
    return 1;
}

int CollideRects(double& x, double& y, int radius, int margin, double prevX, double prevY, bool flies) {
    const double startX = x, startY = y;
    const double grown = radius + margin;
    // A plain clamp, independent of the previous position: with grown = 16, any x up to 16 becomes
    // 16.1. Flyers are held too.
    if (x - grown <= 0) x = grown + kStep;
    if (y - grown <= 0) y = grown + kStep;
    for (const MapBlock& block : mapBlocks) {
        if ((block.kind == block_kind::kLowRect && !flies) || block.kind == block_kind::kHighRect) {
            // Growing by the radius turns the circle test into a point test of the centre. Low
            // blocks leave the radius out, so a character may overlap them until its centre
            // reaches the edge.
            const double g = block.kind == block_kind::kLowRect ? margin : grown;
            const double left = block.x - g, top = block.y - g;
            const double right = block.x + static_cast<double>(block.width) * tileSize + g;
            const double bottom = block.y + static_cast<double>(block.height) * tileSize + g;
            PushOutOfRect(x, y, prevX, prevY, left, top, right, bottom);
        }
        // The no-entry zones are tested after every block, whatever its kind.
        for (const NotEnterZoneRect* zone = Stage().notEnterZoneList.get(); zone; zone = zone->next.get())
            PushOutOfRect(x, y, prevX, prevY, zone->x1 - margin, zone->y1 - margin, zone->x2 + margin,
                          zone->y2 + margin);
    }
    return x != startX || y != startY ? 1 : 0;
}

int CollideDiamonds(double& x, double& y, int radius, int margin, double prevX, double prevY, bool flies) {
    const double startX = x, startY = y;
    const int h = tileSize / 2;
    for (const MapBlock& block : mapBlocks) {
        double j = 0;
        if (block.kind == block_kind::kLowDiamond && !flies)
            j = margin / kSqrt2;
        else if (block.kind == block_kind::kHighDiamond)
            j = (radius + margin) / kSqrt2;
        else
            continue;
        const double bx = block.x, by = block.y;
        // From the top vertex (bx, by) the right vertex is at (bx + g, by + g), the left at (bx -
        // hh, by + hh) and the bottom at (bx + g - hh, by + g + hh).
        const double g = static_cast<double>(block.width) * h, hh = static_cast<double>(block.height) * h;
        // Measured from the previous position, so an edge is tested only if the move began
        // strictly outside it.
        const double dx = prevX - bx, dy = prevY - by;
        double ix = 0, iy = 0;

        // Edges of slope +1: the upper right and the lower left.
        if (dy < dx - 2 * j) {
            if (EdgeCrossing(-1, 1, by - bx - 2 * j, x, y, prevX, prevY, bx - 2 * j, bx + g + 2 * j, by - 2 * j,
                             by + g + 2 * j, &ix, &iy)) {
                // u is the position along the edge, kept from the move; s is the offset across it,
                // taken from the crossing. For a low diamond at (100, 100), margin 0, a move from
                // (130, 120) to (124, 128) gives u = 126 and s = 0, hence (126.1, 125.9).
                const double u = (x + y) / 2, s = (ix - iy) / 2;
                x = u + s + kStep;
                y = u - s - kStep;
            }
        } else if (dy > dx + 2 * hh + 2 * j) {
            if (EdgeCrossing(-1, 1, by - bx + 2 * hh + 2 * j, x, y, prevX, prevY, bx - hh - 2 * j, bx + g - hh + 2 * j,
                             by + hh - 2 * j, by + g + hh + 2 * j, &ix, &iy)) {
                const double u = (x + y) / 2, s = (ix - iy) / 2;
                x = u + s - kStep;
                y = u - s + kStep;
            }
        }
        // Edges of slope -1: the upper left and the lower right.
        if (dy < -dx - 2 * j) {
            if (EdgeCrossing(1, 1, bx + by - 2 * j, x, y, prevX, prevY, bx - hh - 2 * j, bx + 2 * j, by - 2 * j,
                             by + hh + 2 * j, &ix, &iy)) {
                // On this slope the roles swap: u comes from the crossing and s keeps the motion
                // along the edge.
                const double u = (ix + iy) / 2, s = (x - y) / 2;
                x = u + s - kStep;
                y = u - s - kStep;
            }
        } else if (dy > -dx + 2 * g + 2 * j) {
            if (EdgeCrossing(1, 1, bx + by + 2 * g + 2 * j, x, y, prevX, prevY, bx + g - hh - 2 * j, bx + g + 2 * j,
                             by + g - 2 * j, by + g + hh + 2 * j, &ix, &iy)) {
                const double u = (ix + iy) / 2, s = (x - y) / 2;
                x = u + s + kStep;
                y = u - s + kStep;
            }
        }
    }
    return x != startX || y != startY ? 1 : 0;
}

int ResolveMapCollision(double prevX, double prevY, double& x, double& y, int direction, int radius, bool flies) {
    // A character at rest is not pushed, even if it already overlaps an obstacle or the map edge.
    if (x == prevX && y == prevY) return 0;
    int changed = 0;
    const bool straight = direction == 2 || direction == 4 || direction == 6 || direction == 8;
    // A first pass with a 5 px smaller margin for the shape the move meets
    // first, then both shapes until nothing moves any more.
    if (straight)
        changed = CollideRects(x, y, radius, -5, prevX, prevY, flies);
    else
        changed = CollideDiamonds(x, y, radius, -5, prevX, prevY, flies);
    // Every pass sweeps from the same previous position to the latest corrected one, since a push
    // out of one obstacle may lead into another.
    for (int pass = 0; pass < kMaxCollisionRepeats; ++pass) {
        int moved = 0;
        if (straight) {
            moved |= CollideDiamonds(x, y, radius, 0, prevX, prevY, flies);
            moved |= CollideRects(x, y, radius, 0, prevX, prevY, flies);
        } else {
            moved |= CollideRects(x, y, radius, 0, prevX, prevY, flies);
            moved |= CollideDiamonds(x, y, radius, 0, prevX, prevY, flies);
        }
        // Stays 1 once any pass has moved the character, even if later pushes bring it back.
        changed |= moved;
        if (!moved) break;
    }
    return changed;
}

int ResolveCharaMapCollision(Chara& chara) {
    if (chara.state == chara_state::kWarping) return 0;
    // x and y are corrected in place, so prevX and prevY must still hold the position before the
    // move.
    return ResolveMapCollision(chara.prevX, chara.prevY, chara.x, chara.y, chara.direction, chara.radius,
                               chara.flies);
}

bool CanStand(double x, double y, int radius, double margin) {
    const double high = radius + margin;
    // Inclusive like the clamp in CollideRects: with radius 16 and margin 0, 16 is refused and the
    // 16.1 it produces is accepted.
    if (x <= high || y <= high) return false;
    // CollideRects tests the zones along with each block: a map without
    // blocks lets characters through them.
    if (!mapBlocks.empty())
        for (const NotEnterZoneRect* zone = Stage().notEnterZoneList.get(); zone; zone = zone->next.get())
            if (InGrownRect(x, y, zone->x1, zone->y1, zone->x2, zone->y2, margin)) return false;
    for (const MapBlock& block : mapBlocks) {
        const bool isHigh = block.kind == block_kind::kHighRect || block.kind == block_kind::kHighDiamond;
        const double grown = isHigh ? high : margin;
        switch (block.kind) {
            case block_kind::kLowRect:
            case block_kind::kHighRect:
                // The grown rectangle keeps square corners. With radius 16 and a high block's
                // corner at (100, 100), a centre at (88, 88) is refused although it is nearly 17
                // px from the corner.
                if (InGrownRect(x, y, block.x, block.y, block.x + static_cast<double>(block.width) * tileSize,
                                block.y + static_cast<double>(block.height) * tileSize, grown))
                    return false;
                break;
            case block_kind::kLowDiamond:
            case block_kind::kHighDiamond:
                if (InGrownDiamond(block, x, y, grown)) return false;
                break;
            default: break;
        }
    }
    return true;
}

double ObstaclesRight() {
    double right = 0;
    // The kind is not checked, so blocks that never collide count as well. Starting from 0 keeps
    // the result from going negative, and no radius or margin is added.
    for (const MapBlock& block : mapBlocks) right = std::max(right, block.x + static_cast<double>(block.width) * tileSize);
    for (const NotEnterZoneRect* zone = Stage().notEnterZoneList.get(); zone; zone = zone->next.get())
        right = std::max(right, static_cast<double>(zone->x2));
    return right;
}

double ObstaclesBottom() {
    double bottom = 0;
    for (const MapBlock& block : mapBlocks)
        bottom = std::max(bottom, block.y + static_cast<double>(block.height) * tileSize);
    for (const NotEnterZoneRect* zone = Stage().notEnterZoneList.get(); zone; zone = zone->next.get())
        bottom = std::max(bottom, static_cast<double>(zone->y2));
    return bottom;
}

// Tests only the given point, with no radius or path, and does not consult the no-entry zones.
// Overlapping blocks each add one.
int ShotHitsWall(double x, double y, bool blockedByHigh, bool blockedByLow) {
    int count = 0;
    if (blockedByHigh) {
        // The map edges act as high obstacles; a point at (0, 0) counts twice.
        if (x <= 0) ++count;
        if (y <= 0) ++count;
    }
    for (const MapBlock& block : mapBlocks) {
        switch (block.kind) {
            case block_kind::kLowRect:
            case block_kind::kHighRect:
                if ((block.kind == block_kind::kLowRect ? blockedByLow : blockedByHigh) && block.x <= x &&
                    x <= block.x + static_cast<double>(block.width) * tileSize && block.y <= y &&
                    y <= block.y + static_cast<double>(block.height) * tileSize)
                    ++count;
                break;
            case block_kind::kLowDiamond:
            case block_kind::kHighDiamond:
                if ((block.kind == block_kind::kLowDiamond ? blockedByLow : blockedByHigh) && InsideDiamond(block, x, y)) ++count;
                break;
            default: break;
        }
    }
    return count;
}
