// Drawing the floor and the blocks of the map for the current camera.
#include <algorithm>

#include "core/fatal.h"
#include "platform/platform.h"
#include "world/camera.h"
#include "world/map.h"

namespace {

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

bool OnScreen(long long sx, long long sy, int t) { return sx + t >= 0 && sx <= 640 && sy + t >= 0 && sy <= 480; }

long long PosMod(long long a, long long b) { return a - FloorDiv(a, b) * b; }

// The floor from the two tiled layers: the inner cell where the world is at or
// right of and below the origin, the outer cell in the band left of and above
// it, nothing further out. The same pixels as the tile by tile drawing below,
// in at most three copies instead of some 300 (32 px tiles).
bool DrawFloorLayers(int t, int cx, int cy) {
    if (floorLayers[0] == -1 || floorLayers[1] == -1) return false;
    // Screen columns and rows: where the floor starts, and where the inner cell starts.
    const long long gridX = 320 - static_cast<long long>(cx), gridY = 240 - static_cast<long long>(cy);
    const long long xa = std::clamp(gridX - (320 / t + 1) * static_cast<long long>(t), 0LL, 640LL);
    const long long ya = std::clamp(gridY - (240 / t + 1) * static_cast<long long>(t), 0LL, 480LL);
    const long long xb = std::clamp(gridX, xa, 640LL), yb = std::clamp(gridY, ya, 480LL);
    auto part = [&](int layer, long long x0, long long y0, long long x1, long long y1) {
        if (x1 <= x0 || y1 <= y0) return;
        DrawRectGraph(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(PosMod(x0 - gridX, t)),
                      static_cast<int>(PosMod(y0 - gridY, t)), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0),
                      floorLayers[layer], 0);
    };
    part(1, xa, ya, 640, yb);  // the band above the origin
    part(1, xa, yb, xb, 480);  // the band left of it
    part(0, xb, yb, 640, 480);
    return true;
}

void DrawFloor(int t, int cx, int cy) {
    if (DrawFloorLayers(t, cx, cy)) return;
    // The grid is aligned to world multiples of t; it starts one screen half
    // left of and above the origin and is drawn only where it meets the view.
    const long long col0 = -(320 / t + 1) * static_cast<long long>(t);
    const long long row0 = -(240 / t + 1) * static_cast<long long>(t);
    const long long firstCol = std::max(col0, CeilDiv(static_cast<long long>(cx) - 320 - t, t) * t);
    const long long firstRow = std::max(row0, CeilDiv(static_cast<long long>(cy) - 240 - t, t) * t);
    for (long long wx = firstCol; wx - cx + 320 <= 640; wx += t) {
        for (long long wy = firstRow; wy - cy + 240 <= 480; wy += t) {
            const int cell = (wx >= 0 && wy >= 0) ? 0 : 1;
            DrawGraph(static_cast<int>(wx - cx + 320), static_cast<int>(wy - cy + 240), tileImages[cell], 0);
        }
    }
}

void DrawRectBlock(const MapBlock& block, int cell, int t, int cx, int cy) {
    const long long sx0 = static_cast<long long>(block.x) - cx + 320;
    const long long sy0 = static_cast<long long>(block.y) - cy + 240;
    // Only the cells that meet the view.
    const long long jFirst = std::max(0LL, CeilDiv(-t - sx0, t));
    const long long jLast = std::min(static_cast<long long>(block.width) - 1, FloorDiv(640 - sx0, t));
    const long long kFirst = std::max(0LL, CeilDiv(-t - sy0, t));
    const long long kLast = std::min(static_cast<long long>(block.height) - 1, FloorDiv(480 - sy0, t));
    for (long long j = jFirst; j <= jLast; ++j)
        for (long long k = kFirst; k <= kLast; ++k)
            DrawGraph(static_cast<int>(sx0 + j * t), static_cast<int>(sy0 + k * t), tileImages[cell], 1);
}

// Cell (j, k) of a diamond has its top-left corner at (j - k - 1) * h, (j + k) * h
// from the block's origin. Only the cells that meet the view are visited, in
// the same order as the whole block (j outer, k inner), all in 64 bits so that
// blocks up to INT_MAX cells on a side neither stall a frame nor overflow.
void DrawDiamondBlock(const MapBlock& block, int cell, int t, int cx, int cy) {
    const long long h = t / 2;
    const long long sx0 = static_cast<long long>(block.x) - h - cx + 320;
    const long long sy0 = static_cast<long long>(block.y) - cy + 240;
    const long long width = block.width, height = block.height;
    if (width <= 0 || height <= 0) return;
    if (h == 0) {  // a 1-px tile: every cell lands on the same spot
        if (OnScreen(sx0 + h, sy0, t)) DrawGraph(static_cast<int>(sx0 + h), static_cast<int>(sy0), tileImages[cell], 1);
        return;
    }
    // The visible ranges of j - k and j + k.
    const long long vFirst = CeilDiv(-t - sx0, h), vLast = FloorDiv(640 - sx0, h);
    const long long uFirst = CeilDiv(-t - sy0, h), uLast = FloorDiv(480 - sy0, h);
    const long long jFirst = std::max(0LL, FloorDiv(uFirst + vFirst, 2));
    const long long jLast = std::min(width - 1, CeilDiv(uLast + vLast, 2));
    for (long long j = jFirst; j <= jLast; ++j) {
        const long long kFirst = std::max({0LL, uFirst - j, j - vLast});
        const long long kLast = std::min({height - 1, uLast - j, j - vFirst});
        for (long long k = kFirst; k <= kLast; ++k)
            DrawGraph(static_cast<int>(sx0 + (j - k) * h), static_cast<int>(sy0 + (j + k) * h), tileImages[cell], 1);
    }
}

}  // namespace

void DrawMap() {
    SetBlendOrDie(kBlendAlpha, 255);
    const int t = tileSize;
    if (t < 1) return;
    const int cx = CameraX(), cy = CameraY();
    DrawFloor(t, cx, cy);
    for (const MapBlock& block : mapBlocks) {
        switch (block.kind) {
            case block_kind::kLowRect: DrawRectBlock(block, 3, t, cx, cy); break;
            case block_kind::kHighRect: DrawRectBlock(block, 1, t, cx, cy); break;
            case block_kind::kLowDiamond: DrawDiamondBlock(block, 4, t, cx, cy); break;
            case block_kind::kHighDiamond: DrawDiamondBlock(block, 2, t, cx, cy); break;
            default: break;  // other kinds are never drawn
        }
    }
}
