// The tile map of a stage: an endless floor whose top-left corner is the world
// origin, with rectangular and diamond blocks from a map file, the tile strip
// and the decoration images.
#pragma once

#include <vector>

struct ImageSet;

// Block kinds; every other kind is loaded but neither drawn nor collided.
namespace block_kind {
constexpr int kLowRect = 0;      // stops a character's centre
constexpr int kHighRect = 1;     // stops a character's whole circle
constexpr int kLowDiamond = 3;
constexpr int kHighDiamond = 4;
}  // namespace block_kind

// x, y anchor the block: the top-left corner of a rectangle, the top vertex of
// a diamond (world px); width and height are counted in tiles.
struct MapBlock {
    int kind = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

struct MapDecoration {
    const ImageSet* image = nullptr;  // cell 0 is drawn; owned by imageSetList
    int x = 0, y = 0;                 // world position of the image's centre
    MapDecoration* next = nullptr;
};

extern int mapBlockCount;
extern std::vector<MapBlock> mapBlocks;  // mapBlockCount rows, in file order
extern int tileSize;                     // edge of a square tile, px
// Cells of the tile strip: 0 floor, 1 outside the map and high rectangles,
// 2 high diamonds, 3 low rectangles, 4 low diamonds.
extern int tileImages[5];
// The floor's two cells (inner, outer) tiled over a screen and one tile more
// each way, made with the tiles; -1 where the floor is drawn tile by tile.
extern int floorLayers[2];
extern MapDecoration* backDecorations;   // drawn before the world objects
extern MapDecoration* frontDecorations;  // drawn after them

// Bounds of the names of map files: a token, a directory part and a composed path.
constexpr int kMapTokenMax = 47;
constexpr int kMapDirMax = 59;
constexpr int kMapPathMax = 107;

// Reads a map file in the block or the decoration form: 0, or -1 when it
// cannot be opened. The files and pictures it names are looked for as
// written, under the map's directory, under scriptDir (the directory part of
// the script being run, backslash-terminated) and, for pictures, under
// "data\". A malformed file (a count below -1, missing rows, a tile size
// below 1) is fatal error 4; missing pictures are fatal error 3.
int LoadMapFile(const char* path, const char* scriptDir);
// Loads the 5-cell tile strip, trying the name as written, mapDir + name,
// scriptDir + name and "data\" + name; fatal error 3 if all fail.
void LoadTileImages(const char* mapDir, const char* scriptDir, const char* name);
// Frees the block table and deletes the tile images.
void ReleaseMap();
// Frees the decorations of both lists (their pictures stay registered).
void ReleaseDecorations();
// Floor and blocks for the current camera.
void DrawMap();

// The directory part of a backslash-separated path: every component but the
// last, each followed by a backslash; empty components are dropped.
void DirectoryPart(const char* path, char* out, int size);

// 1 when (px, py) lies inside the diamond block (edges included).
int InsideDiamond(const MapBlock& block, double px, double py);
