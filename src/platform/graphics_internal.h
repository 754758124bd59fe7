// What the picture files share: the loaded pictures, the turned copies kept
// of them and the drawing state. Only the graphics sources include this.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"
#include "platform/sprite.h"

namespace platform::detail {

// One loaded file. Cells cut by LoadDivGraph share it.
struct Sheet {
    SDL_Surface* surface = nullptr;    // kept to make the opaque copy on demand; null for a made layer
    SDL_Texture* texture = nullptr;    // drawn with its alpha channel
    SDL_Texture* opaque = nullptr;     // alpha forced to 255, for draws without transparency
    bool tiled = false;                // a tiled layer: its texture can be filled again
    // Where a tiled layer's pixels stay readable (the software renderer's
    // own memory of a streaming texture); null for others.
    const Uint32* layerPixels = nullptr;
    int layerPitch = 0;
    ~Sheet() {
        if (opaque) SDL_DestroyTexture(opaque);
        if (texture) SDL_DestroyTexture(texture);
        if (surface) SDL_FreeSurface(surface);
    }
};

struct Picture {
    std::shared_ptr<Sheet> sheet;
    SDL_Rect cell;
    std::vector<int> followers;  // the first cell of a set owns the other cells' handles
    bool opaque = false;         // every pixel of the cell has alpha 255 (found at load)
    // The cell as runs, made when it is first drawn upright into a canvas.
    std::shared_ptr<Sprite> upright;
};

// A picture turned (and scaled) once, kept for the frames that draw it again:
// shots are drawn at a few angles many times a frame, and all segments of a
// beam share one angle. The key holds the exact angle and scale: a copy is the
// very picture SDL's own rotation would draw, not an approximation.
struct TurnedKey {
    int handle;
    int transparent;
    bool flip;
    double angle;  // radians, clockwise
    double scale;
    bool operator==(const TurnedKey&) const = default;
};

struct TurnedCopy {
    TurnedKey key;
    std::shared_ptr<Sprite> sprite;  // drawn straight into a canvas; null when nothing shows
    SDL_Texture* texture = nullptr;  // owned; made when first drawn through SDL
    int left = 0, top = 0;           // of the copy, from the truncated corner of the upright scaled picture
    int madeIn = 0;                  // the frame (ScreenFlip count) it was made in
    bool kept = false;               // drawn again in a later frame: among the kept copies
};

struct TurnedKeyHash {
    std::size_t operator()(const TurnedKey& k) const {
        std::uint64_t angleBits = 0, scaleBits = 0;
        std::memcpy(&angleBits, &k.angle, sizeof angleBits);
        std::memcpy(&scaleBits, &k.scale, sizeof scaleBits);
        const std::uint64_t mixed = angleBits * 0x9E3779B97F4A7C15ull ^ scaleBits * 0xC2B2AE3D27D4EB4Full ^
                                    static_cast<std::uint64_t>(k.handle) << 2 ^ static_cast<std::uint64_t>(k.transparent) << 1 ^
                                    static_cast<std::uint64_t>(k.flip);
        return static_cast<std::size_t>(mixed ^ mixed >> 29);
    }
};

// The box a turned copy is worked out in, kept from start-up.
constexpr std::size_t kTurnScratchPixels = 256 * 256;
constexpr std::size_t kTurnScratchRows = 256;

struct DrawState {
    int blendMode = kBlendNone;
    int blendParam = 255;
    // ClearDrawScreen is done at the next draw, and not at all when that draw
    // is a plain copy over the whole screen: a frame that starts with a full
    // background saves a pass over 1.2 MB.
    bool clearPending = false;
    std::unordered_map<int, Picture> pictures;
    int nextHandle = 1;  // handles are never reused, so a stale one stays invalid
    // Turned copies start among the fresh ones, and one not drawn again by
    // the end of the next frame goes: a sweeping beam or a turning emitter
    // draws each angle in one frame only, and keeping those until the limit
    // grew the heap by a few hundred KB a frame, each new page a page fault
    // (about 15 us here) in the heaviest frames of a boss. A copy drawn again
    // in a later frame is kept, and only the limit pushes it out.
    std::list<TurnedCopy> fresh;   // newest first
    std::list<TurnedCopy> turned;  // the kept ones, most recently used first
    std::unordered_map<TurnedKey, std::list<TurnedCopy>::iterator, TurnedKeyHash> turnedIndex;
    int frame = 0;  // ScreenFlips so far
    // Reused by every turned copy made: the box it is worked out in, and the
    // source column and row of each scaled pixel.
    std::vector<Uint32> turnScratch;
    std::vector<int> turnSpans;  // the first and last pixel of each row that shows; -1 for none
    std::vector<int> turnColumns;
    std::vector<const Uint32*> turnRows;
    // The textures of tiled layers deleted, for the next ones of the same
    // size: a map's two floor layers are 1.5 MB each, and giving them back
    // cost 0.3-0.4 ms of the frame that ends a stage, and taking new memory a
    // page fault for each of their pages in the frame that loads the next map.
    std::vector<SDL_Texture*> spareLayers;
};

inline DrawState& TheDrawing() {
    static DrawState state;
    return state;
}

inline Picture* Find(int handle) {
    auto it = TheDrawing().pictures.find(handle);
    return it == TheDrawing().pictures.end() ? nullptr : &it->second;
}

// The alpha every draw is multiplied by under the current blend mode.
inline Uint8 BlendAlpha() {
    return TheDrawing().blendMode == kBlendAlpha ? static_cast<Uint8>(TheDrawing().blendParam) : 255;
}

// Clears the back buffer if a ClearDrawScreen is still waiting; every drawing calls this first.
void FlushClear();

// Draws a picture (or the part of it, in the picture's own coordinates) into
// dst (float rect) with rotation in degrees clockwise.
int DrawPicture(int handle, const SDL_FRect& dst, double degrees, bool flip, int transparent,
                const SDL_Rect* part = nullptr);
// Draws the picture turned by angle (radians, clockwise) and scaled, centred on (x, y).
int DrawTurned(int handle, int x, int y, double scale, double angle, bool flip, int transparent);
// Releases the turned copies of one picture, or of all with handle 0.
void DropTurnedCopies(int handle);
// At the end of a frame: the fresh copies made before the previous frame were
// not drawn since (a later draw would have kept them).
void DropStaleTurnedCopies();

void DropSpareLayers();
// A tiled layer being deleted that no other handle shares leaves its texture
// for the next one; the oldest spare goes to make room.
void KeepSpareLayer(Picture& picture);

}  // namespace platform::detail
