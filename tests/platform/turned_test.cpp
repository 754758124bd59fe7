// Turned pictures against SDL's own rotation: DrawRotaGraph keeps turned
// copies of its own, and they must show what SDL_RenderCopyEx would draw.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace {

struct Picture {
    int w, h;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
};

// Every pixel a colour of its own, so that a pixel taken from the wrong place
// shows; with see-through and half see-through pixels when asked.
Picture Coded(int w, int h, bool seeThrough) {
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t alpha = 0xFF;
            if (seeThrough && (x + y) % 7 == 0) alpha = 0;
            if (seeThrough && (x * y) % 5 == 1) alpha = 0x80;
            p.pixels.push_back(alpha << 24 | static_cast<std::uint32_t>(x * 5) << 16 |
                               static_cast<std::uint32_t>(y * 5) << 8 | static_cast<std::uint32_t>((x * 7 + y * 3) & 255));
        }
    return p;
}

// SDL's own picture of the draw DrawRotaGraph(x, y, scale, angle, ...) makes,
// through SDL_RenderCopyExF on a software renderer of its own.
class SdlReference {
public:
    SdlReference() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~SdlReference() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void Draw(const Picture& p, int x, int y, double scale, double angle, bool flip) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(p.pixels.data()), p.w, p.h,
                                                                 32, p.w * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, source);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const float w = static_cast<float>(p.w * scale), h = static_cast<float>(p.h * scale);
        const SDL_FRect dst{x - w / 2.0f, y - h / 2.0f, w, h};
        const SDL_FPoint centre{w / 2.0f, h / 2.0f};
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle * 180 / M_PI, &centre,
                          flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(source);
    }
    std::uint32_t Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= 640 || y >= 480) return 0;
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                      y * surface_->pitch)[x] & 0xFFFFFF;
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

// The pixels of a where b has no equal at the same place or a neighbour.
template <class A, class B>
int Unmatched(A a, B b, int x0, int y0, int x1, int y1) {
    int unmatched = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) found = a(x, y) == b(x + dx, y + dy);
            unmatched += !found;
        }
    return unmatched;
}

using TurnedTest = fixtures::Headless;

TEST_F(TurnedTest, TurnedPicturesMatchSdlsRotationWithinOnePixel) {
    struct Shape {
        int w, h;
        bool seeThrough;
    } shapes[] = {{50, 50, false}, {51, 37, true}, {106, 50, true}};
    const double degrees[] = {0.3, 10, 30, 45, 90, 135, 180, 200, 270, 333, -17, -90};
    const double scales[] = {1, 0.5, 0.75, 1.3, 2};
    SdlReference sdl;
    auto ours = [](int x, int y) { return platform::Headless().PresentedPixel(x, y); };
    auto theirs = [&sdl](int x, int y) { return sdl.Pixel(x, y); };
    for (const Shape& shape : shapes) {
        const Picture picture = Coded(shape.w, shape.h, shape.seeThrough);
        const std::string file = dir.Write("p" + std::to_string(shape.w) + ".png",
                                           fixtures::Png(picture.w, picture.h, picture.pixels));
        const int handle = LoadGraph(file.c_str());
        ASSERT_NE(handle, -1);
        for (double deg : degrees)
            for (double scale : scales)
                for (bool flip : {false, true}) {
                    // Near the left edge too, where the truncated corner is negative.
                    const int x = flip ? 20 : 320, y = 240;
                    const double angle = deg * M_PI / 180;
                    ClearDrawScreen();
                    DrawRotaGraph(x, y, scale, angle, handle, 1, flip);
                    ScreenFlip();
                    sdl.Draw(picture, x, y, scale, angle, flip);
                    const int reach = static_cast<int>((shape.w + shape.h) * scale) + 4;
                    const int x0 = std::max(0, x - reach), x1 = std::min(640, x + reach);
                    const int y0 = std::max(0, y - reach), y1 = std::min(480, y + reach);
                    const std::string what = std::to_string(shape.w) + "x" + std::to_string(shape.h) + " at " +
                                             std::to_string(deg) + " deg, scale " + std::to_string(scale) +
                                             (flip ? ", mirrored" : "");
                    // SDL works in fixed point: where a sample falls on a pixel
                    // boundary it may round the other way, a few pixels in a picture.
                    const int allowed = std::max(3, static_cast<int>(shape.w * shape.h * scale * scale) / 50);
                    EXPECT_LE(Unmatched(ours, theirs, x0, y0, x1, y1), allowed) << "ours against SDL's: " << what;
                    EXPECT_LE(Unmatched(theirs, ours, x0, y0, x1, y1), allowed) << "SDL's against ours: " << what;
                }
    }
}

// Upright see-through pictures at their own size are drawn from runs of our
// own; they must be SDL's pixels exactly, odd sizes (a corner half a pixel off
// the grid) and corners off the screen's left and top edges included.
TEST_F(TurnedTest, UprightPicturesAreSdlsPixelsExactly) {
    SdlReference sdl;
    for (const auto& [w, h] : {std::pair{51, 37}, std::pair{106, 50}}) {
        const Picture picture = Coded(w, h, true);
        const std::string file = dir.Write(std::to_string(w) + "u.png", fixtures::Png(w, h, picture.pixels));
        const int handle = LoadGraph(file.c_str());
        ASSERT_NE(handle, -1);
        for (const auto& [x, y] : {std::pair{320, 240}, std::pair{20, 10}, std::pair{630, 470}}) {
            ClearDrawScreen();
            DrawRotaGraph(x, y, 1, 0, handle, 1, 0);
            ScreenFlip();
            sdl.Draw(picture, x, y, 1, 0, false);
            int differ = 0;
            for (int py = 0; py < 480; ++py)
                for (int px = 0; px < 640; ++px) differ += platform::Headless().PresentedPixel(px, py) != sdl.Pixel(px, py);
            EXPECT_EQ(differ, 0) << w << "x" << h << " at " << x << "," << y;
        }
    }
}

}  // namespace
