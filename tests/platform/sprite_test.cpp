// Sprites drawn straight into the back buffer must give exactly the pixels of
// SDL's own software blits, which they stand in for.
#include "platform/sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using platform::detail::Sprite;

constexpr int kW = 64, kH = 48;

// Owns the SDL surface and frees it on destruction, so pass it by reference: a copy would free the
// same surface twice.
struct Surface {
    SDL_Surface* s;
    explicit Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    // Pitch counts bytes and may exceed w * 4, so the row offset is added to a byte pointer before
    // the cast to pixels.
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch); }
};

// Every alpha from 0 to 255 many times over, in runs and alone.
void Fill(const Surface& picture, std::mt19937& random, bool white) {
    for (int y = 0; y < picture.s->h; ++y)
        for (int x = 0; x < picture.s->w; ++x) {
            // The later rules win: at x = 2, y = 6 alpha is 255, but at x = 2, y = 5 the whole row
            // is see-through and alpha is 0.
            std::uint32_t alpha = random() & 255;
            if (x % 9 < 3) alpha = 255;
            if (y % 5 == 0) alpha = 0;
            picture.Row(y)[x] = alpha << 24 | (white ? 0xFFFFFFu : (random() & 0xFFFFFFu));
        }
}

TEST(SpriteTest, DrawsTheSamePixelsAsSdlsBlitsClippedAtEveryEdge) {
    struct Case {
        const char* what;
        bool white;
        std::uint32_t tint;  // 0: drawn plain
    } cases[] = {
        {"plain", false, 0}, {"tinted", true, 0x30C0F0}, {"tinted white", true, 0xFFFFFF}, {"tinted black", true, 0x000000},
    };
    // Wholly inside, then cut at left and top, then at right and bottom (40 + 64 passes 64), then
    // one column left (x = -63), then one row left (y = 47).
    const SDL_Point places[] = {{10, 8}, {-20, -9}, {40, 30}, {-63, 0}, {0, 47}};
    std::mt19937 random(7);
    for (const Case& c : cases)
        for (const SDL_Point& at : places) {
            Surface picture(kW, kH), ours(kW, kH), theirs(kW, kH);
            Fill(picture, random, c.white);
            // Both targets start from the same noise, so a pixel the draw should not touch shows
            // up as a difference if either side writes it.
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) ours.Row(y)[x] = theirs.Row(y)[x] = static_cast<std::uint32_t>(random());

            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.s);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.s);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            if (c.tint) SDL_SetTextureColorMod(texture, c.tint >> 16 & 255, c.tint >> 8 & 255, c.tint & 255);
            const SDL_Rect dst{at.x, at.y, kW, kH};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
            // SDL may queue render commands; the flush gets them into theirs.s before its pixels
            // are compared.
            SDL_RenderFlush(renderer);
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);

            const Sprite sprite(picture.Row(0), kW, kH, picture.s->pitch);
            EXPECT_EQ(sprite.AllWhite(), c.white);
            if (c.tint)
                sprite.DrawTinted(ours.s, at.x, at.y, c.tint);
            else
                sprite.Draw(ours.s, at.x, at.y);
            // Counted rather than expected pixel by pixel, so a failing case reports once instead
            // of up to 3072 times.
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) differing += ours.Row(y)[x] != theirs.Row(y)[x];
            EXPECT_EQ(differing, 0) << c.what << " at " << at.x << "," << at.y;
        }
}

}  // namespace
