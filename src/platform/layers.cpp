// Opaque layers the program makes: a picture composed over another, and a
// cell tiled over a map's floor, whose textures are kept for the next map.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/graphics_internal.h"

namespace platform::detail {
namespace {

// As many as a map has floor layers.
constexpr std::size_t kSpareLayers = 2;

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

void DropSpareLayers() {
    for (SDL_Texture* texture : TheDrawing().spareLayers) SDL_DestroyTexture(texture);
    TheDrawing().spareLayers.clear();
}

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

}  // namespace platform::detail

using namespace platform::detail;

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
