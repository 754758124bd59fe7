/*
 * Splits a picture into runs once, in the constructor, then replays those runs onto 32-bit
 * surfaces. A run ends where pixels change between see-through, partly clear and opaque, and the
 * visible pixels are packed into one array. Draw, DrawTinted and CopyTo each pass Walk a small
 * function; Walk cuts the runs to the target first, so those functions do no bounds checks. The
 * drawing methods only read the sprite.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <cstring>

namespace platform::detail {

Sprite::Sprite(const Uint32* pixels, int w, int h, int pitch, const int* spans) : w_(w), h_(h) {
    auto rowOf = [&](int y) { return reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) + y * pitch); };
    auto fromOf = [&](int y) { return spans ? std::max(0, spans[2 * y]) : 0; };
    // The + 1 turns the inclusive span end into an exclusive one. A span whose end lies before its
    // start gives a row without runs.
    auto endOf = [&](int y) { return spans ? std::min(w, spans[2 * y + 1] + 1) : w; };
    // Counted first, so that the pixels are stored without growing again and again.
    std::size_t shown = 0;
    for (int y = 0; y < h; ++y) {
        const Uint32* row = rowOf(y);
        for (int x = fromOf(y), end = endOf(y); x < end; ++x) shown += (row[x] >> 24) != 0;
    }
    pixels_.reserve(shown);
    rowRuns_.reserve(static_cast<std::size_t>(h) + 1);
    // Ands together the visible pixels: one cleared colour bit in one of them is enough to make
    // allWhite_ false. A picture with nothing visible stays white.
    Uint32 colours = 0xFFFFFF;
    for (int y = 0; y < h; ++y) {
        // Pushed for empty rows too: such a row has the same index as the next one, so Walk finds
        // no runs in it.
        rowRuns_.push_back(static_cast<int>(runs_.size()));
        const Uint32* row = rowOf(y);
        const int end = endOf(y);
        for (int x = fromOf(y); x < end;) {
            const Uint32 alpha = row[x] >> 24;
            if (alpha == 0) {
                ++x;
                continue;
            }
            const bool opaque = alpha == 255;
            const int start = x;
            while (x < end && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) colours &= row[x++];
            runs_.push_back(Run{static_cast<short>(start), static_cast<short>(x - start), opaque,
                                static_cast<int>(pixels_.size())});
            pixels_.insert(pixels_.end(), row + start, row + x);
        }
    }
    rowRuns_.push_back(static_cast<int>(runs_.size()));
    allWhite_ = (colours & 0xFFFFFF) == 0xFFFFFF;
}

// Calls blend(target pixels, sprite pixels, count, opaque) for each run, cut to the target.
template <class Blend>
void Sprite::Walk(SDL_Surface* target, int x, int y, Blend blend) const {
    const int fromRow = std::max(0, -y), toRow = std::min(h_, target->h - y);
    for (int row = fromRow; row < toRow; ++row) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + (y + row) * target->pitch);
        for (int r = rowRuns_[row]; r < rowRuns_[row + 1]; ++r) {
            const Run& run = runs_[static_cast<std::size_t>(r)];
            int from = x + run.x, count = run.length, skip = 0;
            if (from < 0) {
                skip = -from;
                from = 0;
            }
            // With x = -5, a run at 2 of length 10 starts at -3: skip is 3, from becomes 0 and at
            // most 7 pixels remain. A run wholly outside gives zero or less.
            count = std::min(count - skip, target->w - from);
            if (count <= 0) continue;
            blend(out + from, &pixels_[static_cast<std::size_t>(run.first + skip)], count, run.opaque);
        }
    }
}

void Sprite::Draw(SDL_Surface* target, int x, int y) const {
    Walk(target, x, y, [](Uint32* out, const Uint32* in, int count, bool opaque) {
        if (opaque) {
            std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof(Uint32));
            return;
        }
        // SDL's per-pixel alpha blit: each channel, and the alpha from 255,
        // as (source * a >> 8) + (target * (255 - a) >> 8). Two channels at a
        // time, 16 bits apart: no product reaches the next one.
        for (int i = 0; i < count; ++i) {
            const Uint32 s = in[i], d = out[i];
            const Uint32 a = s >> 24, keep = 255 - a;
            // The mask after the shift drops the fraction bits that red leaves above blue. With a
            // = 128, red 200 over 100 gives 100 + 49 = 149.
            const Uint32 redBlue = (((s & 0xFF00FFu) * a) >> 8 & 0xFF00FFu) + (((d & 0xFF00FFu) * keep) >> 8 & 0xFF00FFu);
            // 0xFF0000 puts 255 in the place of the source alpha, since it is multiplied by a as
            // well. At a = 128 an opaque target ends with alpha 127 + 126 = 253.
            const Uint32 alphaGreen = (((s >> 8 & 0xFFu) | 0xFF0000u) * a >> 8 & 0xFF00FFu) +
                                      (((d >> 8 & 0xFF00FFu) * keep) >> 8 & 0xFF00FFu);
            out[i] = alphaGreen << 8 | redBlue;
        }
    });
}

void Sprite::CopyTo(SDL_Surface* target, int x, int y) const {
    Walk(target, x, y, [](Uint32* out, const Uint32* in, int count, bool) {
        std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof(Uint32));
    });
}

// Except under white, only the alpha of the sprite's pixels is used, so callers check AllWhite
// first; other colours would be lost.
void Sprite::DrawTinted(SDL_Surface* target, int x, int y, Uint32 colour) const {
    // Under white SDL modulates nothing and takes its plain blit.
    if ((colour & 0xFFFFFF) == 0xFFFFFF) return Draw(target, x, y);
    // White pixels modulated: the colour itself.
    const Uint32 red = colour >> 16 & 255, green = colour >> 8 & 255, blue = colour & 255;
    Walk(target, x, y, [&](Uint32* out, const Uint32* in, int count, bool opaque) {
        if (opaque) {
            std::fill(out, out + count, 0xFF000000u | red << 16 | green << 8 | blue);
            return;
        }
        // SDL's general modulating blit: each channel as source * a / 255 +
        // target * (255 - a) / 255, the alpha as a + target alpha * (255 - a) / 255.
        for (int i = 0; i < count; ++i) {
            const Uint32 d = out[i];
            const Uint32 a = in[i] >> 24, keep = 255 - a;
            // Each quotient is rounded down by itself; a single division of the sum could come out
            // one higher.
            const Uint32 r = red * a / 255 + (d >> 16 & 255) * keep / 255;
            const Uint32 g = green * a / 255 + (d >> 8 & 255) * keep / 255;
            const Uint32 b = blue * a / 255 + (d & 255) * keep / 255;
            // Unlike in Draw, an opaque target stays opaque: a = 128 gives 128 + 127 = 255.
            const Uint32 alpha = a + (d >> 24) * keep / 255;
            out[i] = alpha << 24 | r << 16 | g << 8 | b;
        }
    });
}

}  // namespace platform::detail
