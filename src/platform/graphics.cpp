// The back buffer and the pictures. Every backend draws with the same code;
// the backend makes the renderer and decides where ScreenFlip puts the picture.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"
#include "platform/sprite.h"

namespace platform::detail {
namespace {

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

// Whether every pixel of the cell is fully opaque. Such a picture drawn at
// full alpha looks the same copied as blended, and a plain copy costs far less.
bool CellIsOpaque(const SDL_Surface* surface, const SDL_Rect& cell) {
    const Uint32 alpha = surface->format->Amask;
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = cell.x; x < cell.x + cell.w; ++x)
            if ((row[x] & alpha) != alpha) return false;
    }
    return true;
}

Picture MakePicture(const std::shared_ptr<Sheet>& sheet, const SDL_Rect& cell) {
    return Picture{sheet, cell, {}, CellIsOpaque(sheet->surface, cell), {}};
}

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

// Enough for every picture turned in a heavy frame; the least recently used goes first.
constexpr std::size_t kTurnedLimit = 256;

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

// As many as a map has floor layers.
constexpr std::size_t kSpareLayers = 2;

DrawState& TheDrawing() {
    static DrawState state;
    return state;
}

SDL_Texture* OpaqueTexture(Sheet& sheet) {
    if (sheet.opaque) return sheet.opaque;
    if (!sheet.surface) return sheet.texture;  // a made layer: opaque throughout
    SDL_Surface* copy = SDL_DuplicateSurface(sheet.surface);
    if (!copy) return sheet.texture;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) row[x] |= copy->format->Amask;
    }
    SDL_UnlockSurface(copy);
    sheet.opaque = SDL_CreateTextureFromSurface(TheMachine().renderer, copy);
    SDL_FreeSurface(copy);
    if (!sheet.opaque) return sheet.texture;
    SDL_SetTextureBlendMode(sheet.opaque, SDL_BLENDMODE_BLEND);
    return sheet.opaque;
}

std::shared_ptr<Sheet> LoadSheet(const char* path) {
    if (!TheMachine().renderer || !path) return nullptr;
    // PNG only, the one format the game ships: anything else is a missing
    // picture, and never reaches the other loaders' content sniffing.
    SDL_RWops* file = SDL_RWFromFile(NativePath(path).c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* loaded = IMG_isPNG(file) ? IMG_LoadPNG_RW(file) : nullptr;
    SDL_RWclose(file);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    auto sheet = std::make_shared<Sheet>();
    sheet->surface = argb;
    sheet->texture = SDL_CreateTextureFromSurface(TheMachine().renderer, argb);
    if (!sheet->texture) return nullptr;
    SDL_SetTextureBlendMode(sheet->texture, SDL_BLENDMODE_BLEND);
    return sheet;
}

Picture* Find(int handle) {
    auto it = TheDrawing().pictures.find(handle);
    return it == TheDrawing().pictures.end() ? nullptr : &it->second;
}

// Clears the back buffer if a ClearDrawScreen is still waiting; every drawing calls this first.
void FlushClear() {
    DrawState& drawing = TheDrawing();
    SDL_Renderer* r = TheMachine().renderer;
    if (!drawing.clearPending || !r) return;
    drawing.clearPending = false;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

Uint8 BlendAlpha() { return TheDrawing().blendMode == kBlendAlpha ? static_cast<Uint8>(TheDrawing().blendParam) : 255; }

// Releases one turned copy of either list; returns the next one.
std::list<TurnedCopy>::iterator DropTurnedCopy(std::list<TurnedCopy>& list, std::list<TurnedCopy>::iterator it) {
    if (it->texture) SDL_DestroyTexture(it->texture);
    TheDrawing().turnedIndex.erase(it->key);
    return list.erase(it);
}

void DropTurnedCopies(int handle) {
    for (auto* list : {&TheDrawing().fresh, &TheDrawing().turned})
        for (auto it = list->begin(); it != list->end();)
            it = handle == 0 || it->key.handle == handle ? DropTurnedCopy(*list, it) : std::next(it);
}

void DropSpareLayers() {
    for (SDL_Texture* texture : TheDrawing().spareLayers) SDL_DestroyTexture(texture);
    TheDrawing().spareLayers.clear();
}

// At the end of a frame: the fresh copies made before the previous frame were
// not drawn since (a later draw would have kept them).
void DropStaleTurnedCopies() {
    DrawState& drawing = TheDrawing();
    while (!drawing.fresh.empty() && drawing.fresh.back().madeIn < drawing.frame - 1)
        DropTurnedCopy(drawing.fresh, std::prev(drawing.fresh.end()));
}

// The pixels SDL's software rotation gives, found by comparing with
// SDL_RenderCopyEx pixel by pixel (the turned-picture test keeps checking it):
// - the picture is first scaled to whole pixels (the size truncated), taking
//   source pixel (i * step + step / 2) >> 16 with step = (size << 16) / scaled;
// - it is turned about the centre of the upright scaled rectangle, whose
//   corner is truncated to whole pixels: a target pixel centre at d from that
//   centre samples the scaled pixel floor(R^-1 d + size / 2 - 1/2);
// - only what falls inside the turned extent, truncated to whole pixels and
//   centred with its corner rounded, is drawn;
// - quarter turns are exact (no sine left over from pi's rounding);
// - a mirrored picture is mirrored once scaled.
struct TurnRule {
    double c, s;      // of the angle
    float w, h;       // the scaled size as SDL is given it
    int ws, hs;       // the whole-pixel scaled size
    int stepX, stepY; // source pixels per scaled pixel, 16.16
};

// One pixel in the 32.32 fixed point a turned copy is sampled in.
constexpr double kFixedOne = 4294967296.0;

TurnRule RuleFor(const Picture& picture, const TurnedKey& key) {
    TurnRule rule{};
    rule.c = std::cos(key.angle);
    rule.s = std::sin(key.angle);
    if (std::abs(rule.c) < 1e-12) rule.c = 0;
    if (std::abs(rule.s) < 1e-12) rule.s = 0;
    rule.w = static_cast<float>(picture.cell.w * key.scale);
    rule.h = static_cast<float>(picture.cell.h * key.scale);
    rule.ws = static_cast<int>(rule.w);
    rule.hs = static_cast<int>(rule.h);
    if (rule.ws > 0 && rule.hs > 0) {
        rule.stepX = (picture.cell.w << 16) / rule.ws;
        rule.stepY = (picture.cell.h << 16) / rule.hs;
    }
    return rule;
}

// Makes the turned copy: the pixels from the upright scaled picture's
// truncated corner (left, top) on that SDL would draw, in a new picture just
// big enough to hold them.
bool MakeTurnedCopy(const Picture& picture, const TurnedKey& key, TurnedCopy& copy) {
    copy = TurnedCopy{key, nullptr, nullptr, 0, 0};
    const SDL_Surface* src = picture.sheet->surface;
    if (!src) return false;
    const TurnRule rule = RuleFor(picture, key);
    if (rule.ws <= 0 || rule.hs <= 0) return true;  // scaled to nothing: nothing shows
    const double halfW = rule.w / 2.0, halfH = rule.h / 2.0;
    // SDL turns into a picture of the turned extent truncated to whole pixels,
    // centred on the same centre with its corner rounded: what falls outside
    // it is cut off (the last column of a slightly turned picture, say).
    const int boxW = static_cast<int>(rule.ws * std::abs(rule.c) + rule.hs * std::abs(rule.s));
    const int boxH = static_cast<int>(rule.ws * std::abs(rule.s) + rule.hs * std::abs(rule.c));
    if (boxW <= 0 || boxH <= 0) return true;
    const int x0 = static_cast<int>(std::floor(halfW - boxW / 2.0 + 0.5));
    const int y0 = static_cast<int>(std::floor(halfH - boxH / 2.0 + 0.5));
    // The scaled pixel each target pixel samples, or -1 outside: worked out once
    // into a scratch grid, then cut to the rows and columns that show.
    // Only the span of each row that can show is written, and read back.
    // (Grown, never shrunk: growing again would clear it all again.)
    std::vector<Uint32>& pixels = TheDrawing().turnScratch;
    if (pixels.size() < static_cast<std::size_t>(boxW) * boxH) pixels.resize(static_cast<std::size_t>(boxW) * boxH);
    std::vector<int>& spans = TheDrawing().turnSpans;
    if (spans.size() < static_cast<std::size_t>(boxH) * 2) spans.resize(static_cast<std::size_t>(boxH) * 2);
    int minX = boxW, maxX = -1, minY = boxH, maxY = -1;
    const Uint32 forceOpaque = key.transparent ? 0 : src->format->Amask;
    // The source column and row of each scaled pixel, looked up per target pixel.
    std::vector<int>& columns = TheDrawing().turnColumns;
    std::vector<const Uint32*>& rows = TheDrawing().turnRows;
    columns.resize(static_cast<std::size_t>(rule.ws));
    rows.resize(static_cast<std::size_t>(rule.hs));
    for (int q = 0; q < rule.ws; ++q) {
        const int mx = key.flip ? rule.ws - 1 - q : q;
        columns[static_cast<std::size_t>(q)] = picture.cell.x + ((mx * rule.stepX + rule.stepX / 2) >> 16);
    }
    for (int q = 0; q < rule.hs; ++q)
        rows[static_cast<std::size_t>(q)] = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(src->pixels) + (picture.cell.y + ((q * rule.stepY + rule.stepY / 2) >> 16)) * src->pitch);
    for (int y = 0; y < boxH; ++y) {
        spans[2 * static_cast<std::size_t>(y)] = spans[2 * static_cast<std::size_t>(y) + 1] = -1;  // none, until found
        const double dy = y0 + y + 0.5 - halfH;
        const double baseU = dy * rule.s + halfW - 0.5, baseV = dy * rule.c + halfH - 0.5;
        // The columns whose samples can fall inside, from the two pairs of
        // bounds solved for dx, widened by a pixel: each is still checked.
        double from = -1e9, to = 1e9;
        auto narrow = [&](double slope, double base, int size) {
            if (slope == 0) {
                if (base < 0 || base >= size) to = from - 1;
                return;
            }
            const double a = -base / slope, b = (size - base) / slope;
            from = std::max(from, std::min(a, b));
            to = std::min(to, std::max(a, b));
        };
        narrow(rule.c, baseU, rule.ws);
        narrow(-rule.s, baseV, rule.hs);
        if (to < from) continue;
        const int first = std::max(0, static_cast<int>(std::floor(from + halfW - 0.5 - x0)) - 1);
        const int last = std::min(boxW - 1, static_cast<int>(std::ceil(to + halfW - 0.5 - x0)) + 1);
        Uint32* out = &pixels[static_cast<std::size_t>(y) * boxW];
        // Stepped along the row in 32.32 fixed point: exact for quarter turns,
        // and a 2^-32 step error never moves a sample across a pixel in a box.
        const double startX = x0 + first + 0.5 - halfW;
        // (Truncated, not rounded: the 2^-32 between the two never shows.)
        std::int64_t u = static_cast<std::int64_t>((startX * rule.c + baseU) * kFixedOne);
        std::int64_t v = static_cast<std::int64_t>((-startX * rule.s + baseV) * kFixedOne);
        const auto du = static_cast<std::int64_t>(rule.c * kFixedOne), dv = static_cast<std::int64_t>(-rule.s * kFixedOne);
        auto inside = [&](int x) {
            const auto qx = static_cast<std::uint32_t>((u + du * (x - first)) >> 32);
            const auto qy = static_cast<std::uint32_t>((v + dv * (x - first)) >> 32);
            return qx < static_cast<std::uint32_t>(rule.ws) && qy < static_cast<std::uint32_t>(rule.hs);
        };
        // The samples inside the picture are one run of the row: find its ends,
        // then copy without checking each pixel.
        int shownFrom = first, shownTo = last;
        while (shownFrom <= last && !inside(shownFrom)) ++shownFrom;
        while (shownTo >= shownFrom && !inside(shownTo)) --shownTo;
        if (shownFrom > shownTo) continue;
        u += du * (shownFrom - first);
        v += dv * (shownFrom - first);
        for (int x = shownFrom; x <= shownTo; ++x, u += du, v += dv)
            out[x] = rows[static_cast<std::size_t>(v >> 32)][columns[static_cast<std::size_t>(u >> 32)]] | forceOpaque;
        spans[2 * static_cast<std::size_t>(y)] = shownFrom;
        spans[2 * static_cast<std::size_t>(y) + 1] = shownTo;
        minX = std::min(minX, shownFrom);
        maxX = std::max(maxX, shownTo);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0) return true;
    copy.left = x0 + minX;
    copy.top = y0 + minY;
    for (int y = minY; y <= maxY; ++y) {  // the spans from the sprite's own left edge
        spans[2 * static_cast<std::size_t>(y)] -= minX;
        spans[2 * static_cast<std::size_t>(y) + 1] -= minX;
    }
    copy.sprite = std::make_shared<Sprite>(&pixels[static_cast<std::size_t>(minY) * boxW + minX], maxX - minX + 1,
                                           maxY - minY + 1, boxW * static_cast<int>(sizeof(Uint32)), &spans[2 * static_cast<std::size_t>(minY)]);
    return true;
}

// The copy as a texture, for drawing through SDL; made once.
SDL_Texture* TextureOf(TurnedCopy& copy) {
    if (copy.texture) return copy.texture;
    const Sprite& sprite = *copy.sprite;
    SDL_Texture* texture = SDL_CreateTexture(TheMachine().renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, sprite.Width(), sprite.Height());
    if (!texture) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(sprite.Width()) * sprite.Height(), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), sprite.Width(), sprite.Height(), 32,
                                                              sprite.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        sprite.CopyTo(surface, 0, 0);
        SDL_FreeSurface(surface);
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), sprite.Width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    copy.texture = texture;
    return texture;
}

// Draws the picture turned by angle (radians, clockwise) and scaled, centred on (x, y).
int DrawTurned(int handle, int x, int y, double scale, double angle, bool flip, int transparent) {
    Picture* picture = Find(handle);
    if (!picture || !TheMachine().renderer || scale <= 0) return -1;
    const TurnedKey key{handle, transparent ? 1 : 0, flip, angle, scale};
    DrawState& drawing = TheDrawing();
    auto& turned = drawing.turned;
    std::list<TurnedCopy>::iterator at;
    if (auto found = drawing.turnedIndex.find(key); found != drawing.turnedIndex.end()) {
        at = found->second;
        // Drawn again in the frame it was made (the segments of a beam) it stays fresh.
        if (at->kept || at->madeIn != drawing.frame) {
            turned.splice(turned.begin(), at->kept ? turned : drawing.fresh, at);
            at->kept = true;
            if (turned.size() > kTurnedLimit) DropTurnedCopy(turned, std::prev(turned.end()));
        }
    } else {
        TurnedCopy made;
        if (!MakeTurnedCopy(*picture, key, made)) return -1;
        made.madeIn = drawing.frame;
        drawing.fresh.push_front(std::move(made));
        at = drawing.fresh.begin();
        drawing.turnedIndex[key] = at;
    }
    TurnedCopy& copy = *at;
    if (!copy.sprite) return 0;
    // The corner SDL would truncate the upright scaled picture's to.
    const float w = static_cast<float>(picture->cell.w * scale), h = static_cast<float>(picture->cell.h * scale);
    const int left = static_cast<int>(static_cast<float>(x) - w / 2.0f) + copy.left;
    const int top = static_cast<int>(static_cast<float>(y) - h / 2.0f) + copy.top;
    const Uint8 alpha = BlendAlpha();
    if (alpha == 255) {
        if (SDL_Surface* canvas = CanvasNow()) {
            copy.sprite->Draw(canvas, left, top);
            return 0;
        }
    }
    SDL_Texture* texture = TextureOf(copy);
    if (!texture) return -1;
    FlushClear();
    SDL_SetTextureAlphaMod(texture, alpha);
    const SDL_Rect dst{left, top, copy.sprite->Width(), copy.sprite->Height()};
    SDL_RenderCopy(TheMachine().renderer, texture, nullptr, &dst);
    return 0;
}

// Draws a picture (or the part of it, in the picture's own coordinates) into
// dst (float rect) with rotation in degrees clockwise.
int DrawPicture(int handle, const SDL_FRect& dst, double degrees, bool flip, int transparent,
                const SDL_Rect* part = nullptr) {
    Picture* picture = Find(handle);
    if (!picture || !TheMachine().renderer) return -1;
    SDL_Rect from = picture->cell;
    if (part) from = SDL_Rect{from.x + part->x, from.y + part->y, part->w, part->h};
    const Uint8 alpha = BlendAlpha();
    // A see-through picture drawn upright, unmirrored, at its own size and at
    // full alpha: its runs go straight into the canvas, at the corner SDL's
    // software renderer would truncate dst to.
    if (alpha == 255 && degrees == 0.0 && !flip && !part && transparent && !picture->opaque &&
        picture->sheet->surface && dst.w == from.w && dst.h == from.h) {
        if (SDL_Surface* canvas = CanvasNow()) {
            if (!picture->upright) {
                const SDL_Surface* sheet = picture->sheet->surface;
                const auto* first = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet->pixels) +
                                                                    from.y * sheet->pitch) + from.x;
                picture->upright = std::make_shared<Sprite>(first, from.w, from.h, sheet->pitch);
            }
            picture->upright->Draw(canvas, static_cast<int>(dst.x), static_cast<int>(dst.y));
            return 0;
        }
    }
    SDL_Texture* texture = transparent ? picture->sheet->texture : OpaqueTexture(*picture->sheet);
    // An opaque, upright picture at full alpha is a plain copy. Turned ones
    // keep blending: their corners outside the picture must stay see-through.
    const bool copy = alpha == 255 && degrees == 0.0 && (picture->opaque || !transparent);
    if (copy && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= kScreenWidth && dst.y + dst.h >= kScreenHeight &&
        dst.w == from.w && dst.h == from.h)
        TheDrawing().clearPending = false;  // every pixel is about to be replaced
    // An opaque picture at its own size copied row by row into the canvas:
    // SDL copies a large picture with stores that bypass the cache, and every
    // picture drawn over the floor afterwards read the canvas back from memory.
    if (copy && picture->opaque && !flip && dst.w == from.w && dst.h == from.h) {
        const Sheet& sheet = *picture->sheet;
        const Uint32* pixels = sheet.surface ? static_cast<const Uint32*>(sheet.surface->pixels) : sheet.layerPixels;
        const int pitch = sheet.surface ? sheet.surface->pitch : sheet.layerPitch;
        SDL_Surface* canvas = pixels ? CanvasNow() : nullptr;
        if (canvas) {
            const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
            const int left = std::max(0, -x), right = std::min(from.w, canvas->w - x);
            for (int row = std::max(0, -y), end = std::min(from.h, canvas->h - y); row < end && left < right; ++row)
                std::memcpy(static_cast<Uint8*>(canvas->pixels) + (y + row) * canvas->pitch + (x + left) * 4,
                            reinterpret_cast<const Uint8*>(pixels) + (from.y + row) * pitch + (from.x + left) * 4,
                            static_cast<std::size_t>(right - left) * 4);
            return 0;
        }
    }
    FlushClear();
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_FPoint centre{dst.w / 2.0f, dst.h / 2.0f};
    SDL_RenderCopyExF(TheMachine().renderer, texture, &from, &dst, degrees, &centre,
                      flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return 0;
}

// Draws a picture at its own size with its top left corner at (x, y).
int DrawUnscaled(int x, int y, int handle, bool flip, int transparent) {
    Picture* picture = Find(handle);
    if (!picture) return -1;
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(picture->cell.w),
                  static_cast<float>(picture->cell.h)};
    return DrawPicture(handle, dst, 0.0, flip, transparent);
}

}  // namespace

namespace {

// On a software output, draws into our own canvas: the pixels of a streaming
// texture of the output, which SDL's software renderer hands out where it
// keeps them, so that presenting copies nothing more than before and turned
// pictures and texts can be drawn into the pixels directly. False (and
// nothing made) where that does not hold.
bool OpenCanvas(Machine& m) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m.output, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    SDL_Texture* texture = SDL_CreateTexture(m.output, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             kScreenWidth, kScreenHeight);
    if (!texture) return false;
    void* pixels = nullptr;
    void* again = nullptr;
    int pitch = 0, pitchAgain = 0;
    bool kept = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (kept) {
        SDL_UnlockTexture(texture);
        // The pixels must stay where they are, or the canvas would draw into nothing.
        kept = SDL_LockTexture(texture, nullptr, &again, &pitchAgain) == 0 && again == pixels && pitchAgain == pitch;
        if (again) SDL_UnlockTexture(texture);
    }
    SDL_Surface* canvas = kept ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, kScreenWidth, kScreenHeight, 32, pitch,
                                                                   SDL_PIXELFORMAT_ARGB8888)
                               : nullptr;
    SDL_Renderer* drawer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    if (!drawer) {
        if (canvas) SDL_FreeSurface(canvas);
        SDL_DestroyTexture(texture);
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    m.backBuffer = texture;
    m.canvas = canvas;
    m.renderer = drawer;
    return true;
}

}  // namespace

bool InitGraphics() {
    Machine& m = TheMachine();
    IMG_Init(IMG_INIT_PNG);
    m.output = ActiveBackend().OpenOutput();
    if (!m.output) return false;
    if (!OpenCanvas(m)) {
        m.renderer = m.output;
        m.backBuffer = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth,
                                         kScreenHeight);
        if (!m.backBuffer) return false;
        SDL_SetRenderTarget(m.renderer, m.backBuffer);
    }
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    // Room for turning the largest shots (a 150 px picture turned is 212 px
    // square), made now rather than in the frame that first turns one.
    TheDrawing().turnScratch.resize(kTurnScratchPixels);
    TheDrawing().turnSpans.resize(kTurnScratchRows * 2);
    return true;
}

SDL_Surface* CanvasNow() {
    Machine& m = TheMachine();
    if (!m.canvas || m.renderer == m.output) return nullptr;  // not while ScreenFlip draws on the output
    FlushClear();
    SDL_RenderFlush(m.renderer);  // SDL's drawings wait in a queue until then
    return m.canvas;
}

int TurnedCopyCount() { return static_cast<int>(TheDrawing().fresh.size() + TheDrawing().turned.size()); }

void ReleasePictures() {
    DropTurnedCopies(0);
    TheDrawing().pictures.clear();
    DropSpareLayers();
}

void QuitGraphics() {
    Machine& m = TheMachine();
    ReleasePictures();
    if (m.canvas) {
        SDL_DestroyRenderer(m.renderer);
        SDL_FreeSurface(m.canvas);
    }
    if (m.backBuffer) SDL_DestroyTexture(m.backBuffer);
    m.backBuffer = nullptr;
    m.canvas = nullptr;
    ActiveBackend().CloseOutput();
    m.renderer = nullptr;
    m.output = nullptr;
    IMG_Quit();
}

}  // namespace platform::detail

using namespace platform::detail;

int SetDrawScreen(int) {
    Machine& m = TheMachine();
    if (m.renderer) SDL_SetRenderTarget(m.renderer, m.canvas ? nullptr : m.backBuffer);
    return 0;
}

int ClearDrawScreen() {
    SDL_Renderer* r = TheMachine().renderer;
    if (!r) return -1;
    ActiveBackend().DrawingBegins();
    TheDrawing().clearPending = true;
    return 0;
}

int ScreenFlip() {
    Machine& m = TheMachine();
    if (!m.renderer) return -1;
    Backend& backend = ActiveBackend();
    FlushClear();
    if (m.canvas) SDL_RenderFlush(m.renderer);
    SDL_Renderer* output = m.output;
    SDL_SetRenderTarget(output, backend.FrameTarget());
    SDL_SetTextureBlendMode(m.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(m.backBuffer, 255);
    SDL_RenderCopy(output, m.backBuffer, nullptr, nullptr);
    DrawState& drawing = TheDrawing();
    const int savedMode = drawing.blendMode, savedParam = drawing.blendParam;
    drawing.blendMode = kBlendNone;
    drawing.blendParam = 255;
    // The debug text goes onto the presented picture only, drawn by the
    // output (its strings are the only ones of the default font, so their
    // cached textures always belong to the output).
    SDL_Renderer* drawer = m.renderer;
    m.renderer = output;
    DrawDebugText();
    m.renderer = drawer;
    drawing.blendMode = savedMode;
    drawing.blendParam = savedParam;
    backend.Present();
    if (!m.canvas) SDL_SetRenderTarget(output, m.backBuffer);
    DropStaleTurnedCopies();
    ++drawing.frame;
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    if (mode != kBlendNone && mode != kBlendAlpha) return -1;
    TheDrawing().blendMode = mode;
    TheDrawing().blendParam = param < 0 ? 0 : param > 255 ? 255 : param;
    return 0;
}

unsigned GetColor(int red, int green, int blue) {
    return (static_cast<unsigned>(red & 255) << 16) | (static_cast<unsigned>(green & 255) << 8) |
           static_cast<unsigned>(blue & 255);
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned color, int fill) {
    SDL_Renderer* r = TheMachine().renderer;
    if (!r) return -1;
    if (x2 <= x1 || y2 <= y1) return 0;
    FlushClear();
    Uint8 alpha = BlendAlpha();
    SDL_SetRenderDrawBlendMode(r, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, (color >> 16) & 255, (color >> 8) & 255, color & 255, alpha);
    SDL_Rect box{x1, y1, x2 - x1, y2 - y1};
    if (fill)
        SDL_RenderFillRect(r, &box);
    else
        SDL_RenderDrawRect(r, &box);
    return 0;
}

int LoadGraph(const char* path) {
    auto sheet = LoadSheet(path);
    if (!sheet) return -1;
    int handle = TheDrawing().nextHandle++;
    TheDrawing().pictures[handle] = MakePicture(sheet, SDL_Rect{0, 0, sheet->surface->w, sheet->surface->h});
    return handle;
}

int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize, int* handles) {
    if (allNum <= 0 || xNum <= 0 || yNum <= 0 || xSize <= 0 || ySize <= 0 || !handles) return -1;
    auto sheet = LoadSheet(path);
    if (!sheet) return -1;
    // Cells past the picture's edge would draw nothing meaningful: refuse them.
    // In 64 bits: a cell size near INT_MAX times the count must not wrap to a fit.
    const long long rows = (allNum + static_cast<long long>(xNum) - 1) / xNum;
    if (static_cast<long long>(xNum) * xSize > sheet->surface->w || rows * ySize > sheet->surface->h) return -1;
    std::vector<int> made;
    for (int i = 0; i < allNum; ++i) {
        int handle = TheDrawing().nextHandle++;
        SDL_Rect cell{(i % xNum) * xSize, (i / xNum) * ySize, xSize, ySize};
        TheDrawing().pictures[handle] = MakePicture(sheet, cell);
        handles[i] = handle;
        made.push_back(handle);
    }
    made.erase(made.begin());
    TheDrawing().pictures[handles[0]].followers = std::move(made);
    return 0;
}

namespace platform::detail {
namespace {

void ForceOpaque(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) row[x] |= surface->format->Amask;
    }
}

// A new picture of an opaque layer made by the program, owning `texture`.
// Only the texture is kept: a layer is large and is only ever copied, never
// turned or composed.
int AddLayer(SDL_Texture* texture, int width, int height, bool tiled = false) {
    auto sheet = std::make_shared<Sheet>();
    sheet->texture = texture;
    sheet->tiled = tiled;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const int handle = TheDrawing().nextHandle++;
    TheDrawing().pictures[handle] = Picture{sheet, SDL_Rect{0, 0, width, height}, {}, true, {}};
    return handle;
}

// A tiled layer being deleted that no other handle shares leaves its texture
// for the next one; the oldest spare goes to make room.
void KeepSpareLayer(Picture& picture) {
    Sheet& sheet = *picture.sheet;
    auto& spares = TheDrawing().spareLayers;
    if (!sheet.tiled || picture.sheet.use_count() != 1 || !sheet.texture) return;
    if (spares.size() >= kSpareLayers) {
        SDL_DestroyTexture(spares.front());
        spares.erase(spares.begin());
    }
    spares.push_back(sheet.texture);
    sheet.texture = nullptr;
}

// A spare texture of this size, now the caller's; or null, and the spares of
// other sizes are let go (a map of another size would not use them).
SDL_Texture* TakeSpareLayer(int width, int height) {
    auto& spares = TheDrawing().spareLayers;
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        int w = 0, h = 0;
        if (SDL_QueryTexture(*it, nullptr, nullptr, &w, &h) == 0 && w == width && h == height) {
            SDL_Texture* texture = *it;
            spares.erase(it);
            return texture;
        }
    }
    DropSpareLayers();
    return nullptr;
}

// Copies a picture's cell into `to` at (x, y) as DrawGraph without
// transparency draws it: the pixels as they are, the alpha forced opaque.
void BlitOpaque(const Picture& picture, SDL_Surface* to, int x = 0, int y = 0) {
    SDL_Surface* source = picture.sheet->surface;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect from = picture.cell;
    SDL_Rect at{x, y, from.w, from.h};
    SDL_BlitSurface(source, &from, to, &at);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);  // as loaded
    ForceOpaque(to);
}

// A new opaque layer of the program's own, width x height, whose pixels
// fill(surface) writes (false: failed). Its texture is a streaming one, so
// that on a canvas its pixels stay readable and it is drawn by row copies.
template <class Fill>
int MakeLayer(int width, int height, bool tiled, Fill fill) {
    SDL_Texture* texture = tiled ? TakeSpareLayer(width, height) : nullptr;
    if (!texture)
        texture = SDL_CreateTexture(TheMachine().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
    void* pixels = nullptr;
    int pitch = 0;
    bool filled = false;
    if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        if (SDL_Surface* layer =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888)) {
            filled = fill(layer);
            SDL_FreeSurface(layer);
        }
        SDL_UnlockTexture(texture);
    }
    if (!filled) {
        if (texture) SDL_DestroyTexture(texture);
        return -1;
    }
    const int handle = AddLayer(texture, width, height, tiled);
    // On the canvas's software renderer a streaming texture's pixels stay where they were handed out.
    if (TheMachine().canvas) {
        Sheet& sheet = *Find(handle)->sheet;
        sheet.layerPixels = static_cast<const Uint32*>(pixels);
        sheet.layerPitch = pitch;
    }
    return handle;
}

}  // namespace
}  // namespace platform::detail

int ComposeGraph(int under, int over) {
    const Picture* base = Find(under);
    const Picture* top = Find(over);
    if (!base || !top || !base->sheet->surface || !top->sheet->surface || !TheMachine().renderer) return -1;
    return MakeLayer(base->cell.w, base->cell.h, false, [&](SDL_Surface* layer) {
        // The same blits the software renderer makes: a copy with the alpha forced
        // opaque (as DrawGraph without transparency), then a per-pixel alpha blend.
        BlitOpaque(*base, layer);
        SDL_Surface* topSurface = top->sheet->surface;
        SDL_SetSurfaceBlendMode(topSurface, SDL_BLENDMODE_BLEND);
        SDL_Rect from = top->cell;
        SDL_Rect to{0, 0, top->cell.w, top->cell.h};
        SDL_BlitSurface(topSurface, &from, layer, &to);
        ForceOpaque(layer);  // blending may leave 254 in the alpha; a layer is opaque throughout
        return true;
    });
}

int MakeTiledGraph(int cell, int width, int height) {
    const Picture* tile = Find(cell);
    SDL_Renderer* renderer = TheMachine().renderer;
    if (!tile || !tile->sheet->surface || width <= 0 || height <= 0 || !renderer) return -1;
    // The cell made opaque once (as DrawGraph without transparency draws it),
    // then copied straight into the new picture's pixels: this runs in the
    // frame that loads a map, which has enough to do.
    SDL_Surface* opaqueTile = SDL_CreateRGBSurfaceWithFormat(0, tile->cell.w, tile->cell.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!opaqueTile) return -1;
    BlitOpaque(*tile, opaqueTile);
    SDL_SetSurfaceBlendMode(opaqueTile, SDL_BLENDMODE_NONE);

    const int handle = MakeLayer(width, height, true, [&](SDL_Surface* layer) {
        for (int y = 0; y < height; y += opaqueTile->h)
            for (int x = 0; x < width; x += opaqueTile->w) {
                SDL_Rect to{x, y, opaqueTile->w, opaqueTile->h};
                SDL_BlitSurface(opaqueTile, nullptr, layer, &to);
            }
        return true;
    });
    SDL_FreeSurface(opaqueTile);
    return handle;
}

int DrawRectGraph(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent) {
    Picture* picture = Find(handle);
    if (!picture) return -1;
    if (srcX < 0 || srcY < 0 || width <= 0 || height <= 0 || srcX + width > picture->cell.w ||
        srcY + height > picture->cell.h)
        return -1;
    const SDL_Rect part{srcX, srcY, width, height};
    const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                        static_cast<float>(height)};
    return DrawPicture(handle, dst, 0.0, false, transparent, &part);
}

int DeleteGraph(int handle) {
    Picture* picture = Find(handle);
    if (!picture) return -1;
    // The game deletes only the first cell of a set; that releases the whole set.
    for (int follower : picture->followers) {
        DropTurnedCopies(follower);
        TheDrawing().pictures.erase(follower);
    }
    DropTurnedCopies(handle);
    KeepSpareLayer(*picture);
    TheDrawing().pictures.erase(handle);
    return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
    Picture* picture = Find(handle);
    if (!picture) return -1;
    if (width) *width = picture->cell.w;
    if (height) *height = picture->cell.h;
    return 0;
}

int DrawGraph(int x, int y, int handle, int transparent) { return DrawUnscaled(x, y, handle, false, transparent); }

int DrawTurnGraph(int x, int y, int handle, int transparent) { return DrawUnscaled(x, y, handle, true, transparent); }

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int transparent, int turn) {
    Picture* picture = Find(handle);
    if (!picture) return -1;
    // Upright pictures go the plain way (a copy when opaque); turned ones through the cache.
    if (std::remainder(angle, 2.0 * M_PI) != 0.0) return DrawTurned(handle, x, y, scale, angle, turn != 0, transparent);
    float w = static_cast<float>(picture->cell.w * scale), h = static_cast<float>(picture->cell.h * scale);
    SDL_FRect dst{x - w / 2.0f, y - h / 2.0f, w, h};
    return DrawPicture(handle, dst, 0.0, turn != 0, transparent);
}

namespace platform::detail {

// Used by the text code: the alpha of the current blend mode.
Uint8 CurrentBlendAlpha() { return BlendAlpha(); }

void ClearIfPending() { FlushClear(); }

}  // namespace platform::detail
