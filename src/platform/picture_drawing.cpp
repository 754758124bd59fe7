// Pictures drawn upright: straight into the canvas where that gives SDL's
// own pixels for less, else through the renderer.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/graphics_internal.h"

namespace platform::detail {
namespace {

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

// Draws a picture at its own size with its top left corner at (x, y).
int DrawUnscaled(int x, int y, int handle, bool flip, int transparent) {
    Picture* picture = Find(handle);
    if (!picture) return -1;
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(picture->cell.w),
                  static_cast<float>(picture->cell.h)};
    return DrawPicture(handle, dst, 0.0, flip, transparent);
}

}  // namespace

int DrawPicture(int handle, const SDL_FRect& dst, double degrees, bool flip, int transparent,
                const SDL_Rect* part) {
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

}  // namespace platform::detail

using namespace platform::detail;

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
