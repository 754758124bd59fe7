/*
 * Draws into a row-major array of RGBA pixels with straight alpha and moves such arrays to and
 * from PNG through SDL. Shape methods work out which pixels they cover and pass them to Blend, Add
 * or Set, which ignore coordinates outside the canvas, so a shape may hang over an edge. Shaded
 * shapes turn an amount of light into one of four ramp colours, with the Bayer pattern breaking up
 * the borders. Filters that look at neighbours write to a copy and swap it in at the end. Text
 * goes through one font cache, which starts SDL_ttf on first use.
 */
#include "pixel_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Clamping comes first because the cast alone would wrap: 300 would become 44 instead of 255.
uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// Fonts opened on first use and closed when the generator ends.
class FontCache {
public:
    ~FontCache() {
        // Fonts have to be closed while SDL_ttf is still running, so this precedes TTF_Quit.
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
        if (started_) TTF_Quit();
    }
    // The cache keeps ownership, so callers must not close the font. Returns null if the library
    // or the font fails to open; failures are not stored, so the next call tries again.
    TTF_Font* Get(int size) {
        if (!started_) {
            if (TTF_Init() != 0) return nullptr;
            started_ = true;
        }
        auto it = fonts_.find(size);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(kFontPath, size);
        if (!font) {
            std::fprintf(stderr, "assetgen: cannot open font %s: %s\n", kFontPath, TTF_GetError());
            return nullptr;
        }
        fonts_[size] = font;
        return font;
    }

private:
    bool started_ = false;
    std::map<int, TTF_Font*> fonts_;
};

FontCache& Fonts() {
    static FontCache cache;
    return cache;
}

// Light from the top left and a little towards the viewer.
constexpr double kLx = -0.55, kLy = -0.65, kLz = 0.52;

// Rounds light from 0 to 1 onto levels 0 to 3, shifted by the dither. Light 0.5 gives 1.5 plus
// -0.23 to 0.20, so pixels split between levels 1 and 2, while 1/3 gives a flat 1.
int ShadeLevel(double lightness, int x, int y) {
    double v = lightness * 3.0 + (Bayer(x, y) - 0.5) * 0.45;
    return std::clamp(static_cast<int>(std::floor(v + 0.5)), 0, 3);
}

}  // namespace

Rgba Hex(uint32_t rgb, int alpha) {
    return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                static_cast<uint8_t>(std::clamp(alpha, 0, 255))};
}

Rgba Mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return Rgba{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
                Clamp8(a.a + (b.a - a.a) * t)};
}

// Channels saturate one by one, so a factor above 1 can shift the hue of bright colours.
Rgba Scale(Rgba c, double f) { return Rgba{Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a}; }

Rgba WithAlpha(Rgba c, int alpha) {
    c.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    return c;
}

// For a red channel of 176, the shadow is 176 * 0.42 = 74, moved a quarter of the way to 32, so
// 64; the highlight is 225 moved 0.3 of the way to 255, so 234.
Ramp MakeRamp(uint32_t base) {
    Rgba b = Hex(base);
    Ramp r;
    r.c[0] = Mix(Scale(b, 0.42), Hex(0x201038), 0.25);
    r.c[1] = Mix(Scale(b, 0.70), Hex(0x302050), 0.10);
    r.c[2] = b;
    r.c[3] = Mix(Scale(b, 1.28), Hex(0xfff4c0), 0.30);
    return r;
}

// A state of zero would stay zero for good, which is why the constructor replaces a zero seed.
// Changing a shift changes every picture that uses random numbers.
uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the upper 24 bits and divides by 2^24, so the result stays below 1.
double Rng::Unit() { return (Next() >> 8) / 16777216.0; }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
// Needs hi >= lo: with hi = lo - 1 the modulus would be zero. Int(-1, 1) takes the remainder by 3
// and yields -1, 0 or 1.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

double Bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The mask repeats the tile every 4 pixels and also works for negative coordinates.
    return m[y & 3][x & 3] / 16.0;
}

Canvas::Canvas(int w, int h, Rgba fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

// Clear outside the canvas, so filters can look past the border without a check.
Rgba Canvas::Get(int x, int y) const { return Inside(x, y) ? px_[static_cast<size_t>(y) * w_ + x] : kClear; }

void Canvas::Set(int x, int y, Rgba c) {
    if (Inside(x, y)) px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgba c) {
    if (!Inside(x, y) || c.a == 0) return;
    Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Colours are not premultiplied, so each is weighted by its alpha and divided by the total,
    // which cannot be zero as c.a is not. Black at alpha 140 over an opaque 200 gives 200 * 0.45 =
    // 90.
    double sa = c.a / 255.0, da = d.a / 255.0;
    double oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t dd) { return Clamp8((s * sa + dd * da * (1 - sa)) / oa); };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Clamp8(oa * 255)};
}

void Canvas::Add(int x, int y, Rgba c) {
    if (!Inside(x, y) || c.a == 0) return;
    Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    double k = c.a / 255.0;
    // Taking the larger alpha lets light show on clear pixels too.
    d = Rgba{Clamp8(d.r + c.r * k), Clamp8(d.g + c.g * k), Clamp8(d.b + c.b * k), std::max(d.a, c.a)};
}

void Canvas::Fill(Rgba c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Tests the pixel's centre, hence the 0.5. A circle of radius 1.5 around a whole
            // coordinate fills 2x2 pixels: offsets (0.5, 0.5) lie inside, (1.5, 0.5) just outside.
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) Blend(x, y, c);
        }
}

void Canvas::EllipseRing(double cx, double cy, double rx, double ry, double thick, Rgba c) {
    for (int y = static_cast<int>(std::floor(cy - ry - 1)); y <= static_cast<int>(std::ceil(cy + ry + 1)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx - 1)); x <= static_cast<int>(std::ceil(cx + rx + 1)); ++x) {
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            double d = std::sqrt(u * u + v * v);
            // Scaling by the smaller radius turns the relative distance into pixels. This is exact
            // for a circle; on a stretched ellipse the ring grows thicker towards the long ends.
            double edge = std::abs(d - 1.0) * std::min(rx, ry);
            if (edge <= thick / 2) Blend(x, y, c);
        }
}

void Canvas::FillPolygon(const std::vector<Point>& pts, Rgba c) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex lying on the scan line once where the outline
            // passes through it, so crossings come in pairs. It also skips horizontal edges, which
            // would divide by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Fills between pairs of crossings, so areas the outline covers twice stay empty. The
        // right end is excluded: crossings at 256 and 274 fill 256 to 273, and shapes sharing an
        // edge do not overlap.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x < static_cast<int>(std::ceil(xs[i + 1] - 0.5)); ++x)
                Blend(x, y, c);
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, Rgba c, double thick) {
    double len = std::hypot(x1 - x0, y1 - y0);
    if (thick <= 1.0) {
        // At least one step, so a line of zero length still draws its pixel and the division by n
        // holds.
        int n = std::max(1, static_cast<int>(std::ceil(len)));
        int lastX = -99999, lastY = -99999;
        for (int i = 0; i <= n; ++i) {
            int x = static_cast<int>(std::floor(x0 + (x1 - x0) * i / n + 0.5));
            int y = static_cast<int>(std::floor(y0 + (y1 - y0) * i / n + 0.5));
            // Skips repeated pixels, which would otherwise blend a translucent colour twice.
            if (x != lastX || y != lastY) Blend(x, y, c);
            lastX = x, lastY = y;
        }
        return;
    }
    double r = thick / 2;
    int minX = static_cast<int>(std::floor(std::min(x0, x1) - r)), maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    int minY = static_cast<int>(std::floor(std::min(y0, y1) - r)), maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            double px = x + 0.5, py = y + 0.5;
            // Finds the nearest point on the segment; clamping t gives round ends, and zero length
            // gives a disc.
            double t = len > 0 ? ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / (len * len) : 0;
            t = std::clamp(t, 0.0, 1.0);
            double d = std::hypot(px - (x0 + t * (x1 - x0)), py - (y0 + t * (y1 - y0)));
            if (d <= r) Blend(x, y, c);
        }
}

void Canvas::ShadedEllipse(double cx, double cy, double rx, double ry, const Ramp& ramp, double lift) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            double r2 = u * u + v * v;
            if (r2 > 1.0) continue;
            double nz = std::sqrt(1.0 - r2);
            // Treats the ellipse as a ball whose surface normal is (u, v, nz). The centre gets
            // 0.52 * 0.75 + 0.32 = 0.71, the base shade; the side facing the light reaches 1 and
            // the far side falls to about 0.
            double light = (u * kLx + v * kLy + nz * kLz) * 0.75 + 0.32 + lift;
            Blend(x, y, ramp[ShadeLevel(std::clamp(light, 0.0, 1.0), x, y)]);
        }
}

void Canvas::ShadedPolygon(const std::vector<Point>& pts, const Ramp& ramp, double lift) {
    if (pts.size() < 3) return;
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // The polygon goes onto a mask first, so the shading can run over the plain bounding box. The
    // mask is as large as the whole canvas, which makes many small polygons costly.
    Canvas mask(w_, h_);
    mask.FillPolygon(pts, Rgba{255, 255, 255, 255});
    double span = std::max(1.0, (maxX - minX) + (maxY - minY));
    for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(h_ - 1, static_cast<int>(maxY) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(minX)); x <= std::min(w_ - 1, static_cast<int>(maxX) + 1); ++x) {
            if (mask.Get(x, y).a == 0) continue;
            double t = ((x - minX) + (y - minY)) / span;  // 0 at the top left
            // Runs from 0.95 at the box's top left to 0.15 at its bottom right, before lift.
            double light = 0.95 - t * 0.8 + lift;
            Blend(x, y, ramp[ShadeLevel(std::clamp(light, 0.0, 1.0), x, y)]);
        }
}

void Canvas::VerticalGradient(int y0, int y1, Rgba top, Rgba bottom, int steps) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w_; ++x) {
            double t = (y - y0) / std::max(1.0, static_cast<double>(y1 - y0 - 1));
            // Needs at least 2 steps because of the division. With 5 steps and t = 0.3 the sum is
            // 1.2 plus the dither, so 3 of 16 pixels take band 2 and the rest band 1. The last row
            // gets exactly the bottom colour.
            double q = std::floor(t * (steps - 1) + Bayer(x, y) * 0.999) / (steps - 1);
            Set(x, y, Mix(top, bottom, q));
        }
}

void Canvas::Glow(double cx, double cy, double r, Rgba c, double strength) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r) + 1; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d >= 1.0) continue;
            // Squared falloff: halfway out only a quarter of the strength is left.
            double k = (1.0 - d) * (1.0 - d) * strength;
            Add(x, y, WithAlpha(c, static_cast<int>(std::min(1.0, k) * c.a)));
        }
}

void Canvas::SoftDisc(double cx, double cy, double r, Rgba c) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r) + 1; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d >= 1.0) continue;
            // Fades more slowly than Glow, with three quarters of the alpha left halfway out.
            Blend(x, y, WithAlpha(c, static_cast<int>(c.a * (1.0 - d * d))));
        }
}

void Canvas::Outline(double darkness, int minAlpha) {
    // Writing to a copy keeps new outline pixels from spawning more, so each call grows the shape
    // by one pixel.
    std::vector<Rgba> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (Get(x, y).a >= minAlpha) continue;
            static const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            // The first solid neighbour in the order right, left, below, above sets the colour.
            for (const auto& o : d) {
                Rgba n = Get(x + o[0], y + o[1]);
                if (n.a >= minAlpha) {
                    Rgba dark = Mix(Scale(n, darkness), Hex(0x140c20), 0.45);
                    dark.a = 255;
                    out[static_cast<size_t>(y) * w_ + x] = dark;
                    break;
                }
            }
        }
    px_ = std::move(out);
}

void Canvas::InnerShadowRim(double factor) {
    std::vector<Rgba> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgba c = Get(x, y);
            if (c.a < 128) continue;
            // Pixels beyond the canvas count as clear, so a shape touching the right or bottom
            // border is darkened there too.
            if (Get(x + 1, y).a < 128 || Get(x, y + 1).a < 128) out[static_cast<size_t>(y) * w_ + x] = Scale(c, factor);
        }
    px_ = std::move(out);
}

void Canvas::Blit(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) Blend(dx + x, dy + y, src.Get(x, y));
}

void Canvas::BlitScaled(const Canvas& src, int dx, int dy, int scale) {
    // Each source pixel becomes a block of scale x scale; at scale 3, columns 0 to 2 read source
    // column 0.
    for (int y = 0; y < src.h_ * scale; ++y)
        for (int x = 0; x < src.w_ * scale; ++x) Blend(dx + x, dy + y, src.Get(x / scale, y / scale));
}

Canvas Canvas::MirrorX() const {
    Canvas m(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) m.Set(w_ - 1 - x, y, Get(x, y));
    return m;
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas c(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) c.Set(i, j, Get(x + i, y + j));
    return c;
}

Canvas RenderText(const std::string& utf8, int size) {
    TTF_Font* font = Fonts().Get(size);
    // Failures and empty text give one clear pixel, so callers get a canvas they can use, and Text
    // then returns a width of 1.
    if (!font || utf8.empty()) return Canvas(1, 1);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return Canvas(1, 1);
    // RGBA32 fixes the byte order in memory as r, g, b, a on any platform, which the * 4 + 3 below
    // relies on. Rows are stepped by pitch, as they may be padded.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return Canvas(1, 1);
    Canvas c(conv->w, conv->h);
    for (int y = 0; y < conv->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
        for (int x = 0; x < conv->w; ++x) c.Set(x, y, Rgba{255, 255, 255, row[x * 4 + 3]});
    }
    SDL_FreeSurface(conv);
    return c;
}

int Canvas::Text(const std::string& utf8, int x, int y, int size, Rgba c) {
    Canvas t = RenderText(utf8, size);
    for (int j = 0; j < t.H(); ++j)
        for (int i = 0; i < t.W(); ++i) {
            // Combines glyph coverage with the colour's alpha: 128 * 140 / 255 = 70.
            int a = t.Get(i, j).a * c.a / 255;
            if (a) Blend(x + i, y + j, WithAlpha(c, a));
        }
    return t.W();
}

bool Canvas::SavePng(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h_; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w_; ++x) {
            Rgba c = Get(x, y);
            // Fully transparent pixels are stored as zero so the bytes never depend
            // on leftover colour under them.
            if (c.a == 0) c = kClear;
            row[x * 4] = c.r, row[x * 4 + 1] = c.g, row[x * 4 + 2] = c.b, row[x * 4 + 3] = c.a;
        }
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return rc == 0;
}

bool Canvas::LoadPng(const std::string& path, Canvas& out) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return false;
    // Assigned only after decoding and conversion succeed, so a failed load leaves the caller's
    // canvas as it was.
    out = Canvas(conv->w, conv->h);
    for (int y = 0; y < conv->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
        for (int x = 0; x < conv->w; ++x) out.Set(x, y, Rgba{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(conv);
    return true;
}
