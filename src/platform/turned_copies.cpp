// Turned and scaled pictures: each angle and scale worked out once into a
// copy of SDL's own rotation, kept while frames keep drawing it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <vector>

#include "platform/graphics_internal.h"

namespace platform::detail {
namespace {

// Enough for every picture turned in a heavy frame; the least recently used goes first.
constexpr std::size_t kTurnedLimit = 256;

// Releases one turned copy of either list; returns the next one.
std::list<TurnedCopy>::iterator DropTurnedCopy(std::list<TurnedCopy>& list, std::list<TurnedCopy>::iterator it) {
    if (it->texture) SDL_DestroyTexture(it->texture);
    TheDrawing().turnedIndex.erase(it->key);
    return list.erase(it);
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

}  // namespace

void DropTurnedCopies(int handle) {
    for (auto* list : {&TheDrawing().fresh, &TheDrawing().turned})
        for (auto it = list->begin(); it != list->end();)
            it = handle == 0 || it->key.handle == handle ? DropTurnedCopy(*list, it) : std::next(it);
}

void DropStaleTurnedCopies() {
    DrawState& drawing = TheDrawing();
    while (!drawing.fresh.empty() && drawing.fresh.back().madeIn < drawing.frame - 1)
        DropTurnedCopy(drawing.fresh, std::prev(drawing.fresh.end()));
}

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

int TurnedCopyCount() { return static_cast<int>(TheDrawing().fresh.size() + TheDrawing().turned.size()); }

}  // namespace platform::detail
