// Reading map files: the block form and the decoration form.
#include <cstdio>
#include <cstring>

#include "chara/image_set.h"
#include "core/fatal.h"
#include "platform/platform.h"
#include "world/map.h"

int mapBlockCount = 0;
std::vector<MapBlock> mapBlocks;
int tileSize = 32;
int tileImages[5] = {-1, -1, -1, -1, -1};
int floorLayers[2] = {-1, -1};
MapDecoration* backDecorations = nullptr;
MapDecoration* frontDecorations = nullptr;

namespace {

// A decoration file may name another decoration file; this bounds the nesting
// so that a file naming itself ends with an error instead of recursing forever.
constexpr int kMaxMapNesting = 8;
constexpr int kLargestLayeredTile = 128;  // px; see LoadTileImages
int mapNesting = 0;

using Token = char[kMapTokenMax + 1];
using Path = char[kMapPathMax + 1];

// prefix + name into out; false when the result would be too long.
bool Compose(const char* prefix, const char* name, Path& out) {
    const int written = std::snprintf(out, sizeof out, "%s%s", prefix, name);
    return written >= 0 && written < static_cast<int>(sizeof out);
}

// Tries the candidate names in turn with load; true on the first success.
template <class Load>
bool TryNames(const char* const* prefixes, int count, const char* name, Load load) {
    for (int i = 0; i < count; ++i) {
        Path path;
        if (Compose(prefixes[i], name, path) && load(path)) return true;
    }
    return false;
}

[[noreturn]] void BadMapFile(const char* path) { ReportFatalError(4, fatal::kText, path); }

bool ReadInt(int handle, int& value) { return FileRead_scanf(handle, "%d", &value) == 1; }

// One white-space separated token; false at the end of the file. A token too
// long for the buffer is returned truncated to an empty string, so that it
// matches no keyword and names no file.
bool ReadToken(int handle, Token& token) {
    const int length = FileRead_word(handle, token, sizeof token);
    if (length == 0) return false;
    if (length < 0) token[0] = '\0';
    return true;
}

void PushDecoration(MapDecoration*& list, const ImageSet* image, int x, int y) {
    list = new MapDecoration{image, x, y, list};
}

void ReadBlockForm(int handle, const char* path, const char* mapDir, const char* scriptDir, int count) {
    std::vector<MapBlock> blocks;
    for (int i = 0; i < count; ++i) {
        MapBlock block;
        if (!ReadInt(handle, block.kind) || !ReadInt(handle, block.x) || !ReadInt(handle, block.y) ||
            !ReadInt(handle, block.width) || !ReadInt(handle, block.height))
            BadMapFile(path);
        blocks.push_back(block);
    }
    Token tileName;
    int size = 0;
    if (!ReadToken(handle, tileName) || tileName[0] == '\0' || !ReadInt(handle, size) || size < 1)
        BadMapFile(path);

    ReleaseMap();
    mapBlocks = std::move(blocks);
    mapBlockCount = count;
    tileSize = size;
    LoadTileImages(mapDir, scriptDir, tileName);
}

void ReadDecorationForm(int handle, const char* path, const char* mapDir, const char* scriptDir) {
    Token token;
    if (!ReadToken(handle, token) || token[0] == '\0') BadMapFile(path);
    const char* mapPrefixes[] = {"", mapDir, scriptDir};
    auto loadMap = [scriptDir](const char* name) { return LoadMapFile(name, scriptDir) == 0; };
    if (!TryNames(mapPrefixes, 3, token, loadMap))
        BadMapFile(token);

    const char* imagePrefixes[] = {"", mapDir, scriptDir, "data\\"};
    while (ReadToken(handle, token)) {
        if (std::strcmp(token, "gazoudata:") == 0) {
            int width = 0, height = 0;
            // The image name is read into the token buffer: an image named
            // "end" therefore ends the list right after it is loaded.
            if (!ReadToken(handle, token)) return;
            ReadInt(handle, width);
            ReadInt(handle, height);
            auto load = [&](const char* name) { return LoadImageSet(nullptr, name, 1, 1, 1, width, height) == 0; };
            if (token[0] == '\0' || !TryNames(imagePrefixes, 4, token, load))
                ReportFatalError(3, fatal::kImage, token);
        } else if (std::strcmp(token, "haiti:") == 0) {
            int x = 0, y = 0, layer = 0;
            if (!ReadInt(handle, x) || !ReadInt(handle, y) || !ReadInt(handle, layer)) return;
            // The most recently registered picture, whatever loaded it.
            if (imageSetList) PushDecoration(layer == 0 ? backDecorations : frontDecorations, imageSetList, x, y);
        }
        if (std::strcmp(token, "end") == 0) return;
    }
}

}  // namespace

void DirectoryPart(const char* path, char* out, int size) {
    if (size <= 0) return;
    out[0] = '\0';
    const char* lastSeparator = nullptr;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/') lastSeparator = c;
    if (!lastSeparator) return;

    int length = 0;
    const char* start = path;
    for (const char* c = path; c <= lastSeparator; ++c) {
        if (*c != '\\' && *c != '/') continue;
        const int componentLength = static_cast<int>(c - start);
        if (componentLength > 0) {
            // A directory part too long for the buffer is dropped as a whole.
            if (length + componentLength + 1 >= size) {
                out[0] = '\0';
                return;
            }
            std::memcpy(out + length, start, static_cast<std::size_t>(componentLength));
            length += componentLength;
            out[length++] = '\\';
            out[length] = '\0';
        }
        start = c + 1;
    }
}

int LoadMapFile(const char* path, const char* scriptDir) {
    const int handle = FileRead_open(path);
    if (handle == 0) return -1;
    char mapDir[kMapDirMax + 1];
    DirectoryPart(path, mapDir, sizeof mapDir);

    int count = 0;
    if (!ReadInt(handle, count) || count < -1) BadMapFile(path);
    if (count >= 0) {
        ReadBlockForm(handle, path, mapDir, scriptDir, count);
    } else {
        if (mapNesting >= kMaxMapNesting) BadMapFile(path);
        // Undone however the nested load ends, a fatal error caught by a harness included.
        struct Nested {
            Nested() { ++mapNesting; }
            ~Nested() { --mapNesting; }
        } nested;
        ReadDecorationForm(handle, path, mapDir, scriptDir);
    }
    FileRead_close(handle);
    return 0;
}

void LoadTileImages(const char* mapDir, const char* scriptDir, const char* name) {
    const char* prefixes[] = {"", mapDir, scriptDir, "data\\"};
    auto load = [](const char* candidate) {
        return LoadDivGraph(candidate, 5, 5, 1, tileSize, tileSize, tileImages) == 0;
    };
    if (!TryNames(prefixes, 4, name, load)) ReportFatalError(3, fatal::kImage, name);
    // Larger tiles would make layers of many megabytes for little gain.
    if (tileSize > kLargestLayeredTile) return;
    const int width = (640 / tileSize + 2) * tileSize, height = (480 / tileSize + 2) * tileSize;
    for (int cell : {0, 1}) floorLayers[cell] = MakeTiledGraph(tileImages[cell], width, height);
}

void ReleaseMap() {
    mapBlocks.clear();
    mapBlockCount = 0;
    for (int& image : tileImages) {
        if (image != -1) DeleteGraph(image);
        image = -1;
    }
    for (int& layer : floorLayers) {
        if (layer != -1) DeleteGraph(layer);
        layer = -1;
    }
}

void ReleaseDecorations() {
    for (MapDecoration** list : {&backDecorations, &frontDecorations}) {
        while (*list) {
            MapDecoration* decoration = *list;
            *list = decoration->next;
            delete decoration;
        }
    }
}

int InsideDiamond(const MapBlock& block, double px, double py) {
    const int h = tileSize / 2;
    const double dx = px - block.x, dy = py - block.y;
    return dy >= dx && dy >= -dx && dy <= dx + 2.0 * block.height * h && dy <= -dx + 2.0 * block.width * h ? 1 : 0;
}
