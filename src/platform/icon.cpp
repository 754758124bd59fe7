// The window icon, drawn in code: a gold chevron on a deep blue disc.
#include <SDL.h>

#include <cmath>

#include "platform/internal.h"

namespace platform::detail {

SDL_Surface* CreateIconSurface() {
    constexpr int kSize = 32;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    SDL_LockSurface(icon);
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < kSize; ++x) {
            double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
            double r = std::sqrt(dx * dx + dy * dy);
            Uint32 colour = 0x00000000;  // transparent outside the disc
            if (r < 15.5) colour = r > 13.5 ? 0xFFE8C050 : 0xFF1C2C6C;  // gold rim, blue field
            // The chevron: two strokes meeting at the bottom centre.
            double across = std::fabs(dx);
            double strokeCentre = (22.0 - (y + 0.5)) * 0.5;  // |dx| of the stroke's centre line at this row
            if (y >= 7 && y <= 23 && std::fabs(across - strokeCentre) < 2.2) colour = 0xFFF4D670;
            row[x] = colour;
        }
    }
    SDL_UnlockSurface(icon);
    return icon;
}

}  // namespace platform::detail
