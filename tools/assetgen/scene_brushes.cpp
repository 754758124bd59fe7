/*
 * Paints ridges, stars, clouds and trees straight onto the canvas passed in, and keeps no state
 * between calls. Later shapes cover earlier ones, both within a brush and from one call to the
 * next, so whatever is far away has to be painted first.
 */
#include "scene_brushes.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

// A ridge line from a few sines; everything below it is filled, with a lit rim.
void Ridge(Canvas& c, double base, double amp, double freq, double phase, Rgba body, Rgba rim, int detail) {
    for (int x = 0; x < c.W(); ++x) {
        double y = base;
        // Wave k has k times the frequency and 1/k of the height, so at detail 3 the line strays
        // at most amp * (1 + 1/2 + 1/3), about 1.83 amp, from base.
        for (int k = 1; k <= detail; ++k) y -= amp / k * std::sin(x * freq * k + phase * k + k * 1.7);
        int top = static_cast<int>(y);
        for (int yy = std::max(0, top); yy < c.H(); ++yy) c.Set(x, yy, yy < top + 2 ? rim : body);
    }
}

void Stars(Canvas& c, uint32_t seed, int count, int maxY) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        int x = rng.Int(0, c.W() - 1), y = rng.Int(0, maxY);
        Rgba s = Mix(Hex(0x8090c0), Hex(0xffffff), rng.Unit());
        c.Set(x, y, s);
        if (rng.Unit() < 0.12) c.Set(x + 1, y, s), c.Set(x - 1, y, s), c.Set(x, y - 1, s), c.Set(x, y + 1, s);
    }
}

void Cloud(Canvas& c, double x, double y, double s, Rgba light, Rgba shade) {
    c.FillEllipse(x, y + 4 * s, 46 * s, 12 * s, shade);
    for (auto [dx, dy, r] : std::vector<std::tuple<double, double, double>>{{-28, 0, 16}, {-6, -8, 22}, {20, -2, 17}, {38, 4, 11}})
        c.FillEllipse(x + dx * s, y + dy * s, r * s, r * s * 0.8, light);
}

void Pine(Canvas& c, double x, double ground, double h, Rgba col) {
    c.FillRect(static_cast<int>(x - 2), static_cast<int>(ground - h * 0.2), 4, static_cast<int>(h * 0.2), col);
    // The tiers start 0.2 h apart but are 0.32 h tall, so they overlap; the last ends 0.92 h below
    // the tip and leaves 0.08 h of trunk in sight.
    for (int k = 0; k < 4; ++k) {
        double top = ground - h + k * h * 0.2, w = h * (0.18 + k * 0.08);
        c.FillPolygon({{x, top}, {x + w, top + h * 0.32}, {x - w, top + h * 0.32}}, col);
    }
}

void RoundTree(Canvas& c, double x, double ground, double r, const Ramp& leaf, const Ramp& bark) {
    c.ShadedPolygon({{x - 4, ground}, {x - 3, ground - r * 1.3}, {x + 3, ground - r * 1.3}, {x + 4, ground}}, bark);
    c.ShadedEllipse(x, ground - r * 1.6, r, r * 0.9, leaf);
    c.ShadedEllipse(x - r * 0.5, ground - r * 1.4, r * 0.6, r * 0.5, leaf, 0.05);
    c.ShadedEllipse(x + r * 0.45, ground - r * 1.9, r * 0.55, r * 0.5, leaf, 0.15);
}

