// The story backgrounds of the campaign's places (640x480, opaque), in the
// style of the first four: dithered skies and light, shaded stone, flat
// silhouettes far off. The middle of the upper half is what the portraits and
// the message box leave in view, so each place puts its sight there.
#include <algorithm>
#include <cmath>

#include "scene_brushes.h"

namespace {

constexpr int kW = kSceneW, kH = kSceneH;

// Mortar lines over a wall: courses `row` px high, joints every `col` px,
// every other course shifted by half a block.
void Blocks(Canvas& c, int x0, int y0, int w, int h, int row, int col, Rgba mortar) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const int course = (y - y0) / row;
            const bool joint = (y - y0) % row == 0 || (x - x0 + (course % 2) * col / 2) % col == 0;
            if (joint && c.Get(x, y).a) c.Set(x, y, mortar);
        }
}

// A round column lit from one side: vertical bands of its ramp, a capital and
// a base, and two flutes.
void Column(Canvas& c, double x, double top, double bottom, double w, const Ramp& ramp, bool lightRight) {
    for (int i = 0; i < static_cast<int>(w); ++i) {
        double u = (i + 0.5) / w;  // 0 at the left edge
        if (lightRight) u = 1 - u;
        int level = u < 0.12 ? 2 : (u < 0.4 ? 3 : (u < 0.7 ? 2 : (u < 0.9 ? 1 : 0)));
        for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) {
            // Dither the band edges so the turn of the column reads as round.
            int l = level;
            if (Bayer(static_cast<int>(x) + i, y) > 0.75 && level > 0 && u > 0.5) --l;
            c.Set(static_cast<int>(x - w / 2) + i, y, ramp[l]);
        }
    }
    for (double f : {0.3, 0.62}) c.Line(x - w / 2 + w * f, top + 6, x - w / 2 + w * f, bottom - 6, ramp[1], 1.0);
    c.ShadedPolygon({{x - w * 0.7, top}, {x + w * 0.7, top}, {x + w * 0.6, top + w * 0.3}, {x - w * 0.6, top + w * 0.3}}, ramp);
    c.ShadedPolygon({{x - w * 0.65, bottom - w * 0.3}, {x + w * 0.65, bottom - w * 0.3}, {x + w * 0.75, bottom}, {x - w * 0.75, bottom}}, ramp);
}

// An arch band: two posts from `base` up to `spring` and a half ellipse over
// them, `thick` px wide, as shaded voussoirs.
void Arch(Canvas& c, double cx, double base, double spring, double half, double rise, double thick, const Ramp& ramp) {
    const int n = 15;
    for (int i = 0; i < n; ++i) {
        const double a0 = kPi + i * kPi / n, a1 = a0 + kPi / n;
        c.ShadedPolygon({{cx + std::cos(a0) * (half + thick), spring + std::sin(a0) * (rise + thick)},
                         {cx + std::cos(a1) * (half + thick), spring + std::sin(a1) * (rise + thick)},
                         {cx + std::cos(a1) * half, spring + std::sin(a1) * rise},
                         {cx + std::cos(a0) * half, spring + std::sin(a0) * rise}},
                        ramp, 0.1);
    }
    c.ShadedPolygon({{cx - half - thick, spring}, {cx - half, spring}, {cx - half, base}, {cx - half - thick, base}}, ramp);
    c.ShadedPolygon({{cx + half, spring}, {cx + half + thick, spring}, {cx + half + thick, base}, {cx + half, base}}, ramp, -0.1);
}

// A torch on a bracket with its flame and its warm light around it.
void Torch(Canvas& c, double x, double y, double s) {
    c.ShadedPolygon({{x - 3 * s, y}, {x + 3 * s, y}, {x + 2 * s, y + 14 * s}, {x - 2 * s, y + 14 * s}}, MakeRamp(0x5a4030));
    c.FillPolygon({{x - 5 * s, y}, {x, y - 16 * s}, {x + 5 * s, y}}, Hex(0xe85818));
    c.FillPolygon({{x - 3 * s, y}, {x, y - 10 * s}, {x + 3 * s, y}}, Hex(0xffc040));
    c.Glow(x, y - 6 * s, 70 * s, Hex(0xff9a40), 0.7);
}

// Dithered light along a band (a ray of light), added over the picture.
void Ray(Canvas& c, const std::vector<Point>& shape, Rgba light, double strength) {
    Canvas mask(kW, kH);
    mask.FillPolygon(shape, Hex(0xffffff));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (mask.Get(x, y).a && Bayer(x, y) < strength) c.Add(x, y, WithAlpha(light, 60));
}

// A sun low over the land: its light, its disc, clouds and two ranges of hills
// in front of it.
struct Sun {
    double x, y, r, glowR;
    uint32_t disc, glow;
    double strength;
};
struct CloudSpot {
    double x, y, s;
    uint32_t light, shade;
};
struct Hills {
    double base, amp, freq, phase;
    uint32_t body, rim;
};
void LowSun(Canvas& c, const Sun& sun, const std::vector<CloudSpot>& clouds, const std::vector<Hills>& hills) {
    c.Glow(sun.x, sun.y + 8, sun.glowR, Hex(sun.glow), sun.strength);
    c.FillCircle(sun.x, sun.y, sun.r, Hex(sun.disc));
    for (const CloudSpot& k : clouds) Cloud(c, k.x, k.y, k.s, Hex(k.light), Hex(k.shade));
    for (const Hills& h : hills) Ridge(c, h.base, h.amp, h.freq, h.phase, Hex(h.body), Hex(h.rim));
}

// A few birds far off, in a loose line: `step` px apart, every other one `drop` px lower.
void Birds(Canvas& c, double x0, double y0, double step, double drop, int count, Rgba colour) {
    for (int i = 0; i < count; ++i) {
        const double x = x0 + i * step, y = y0 + (i % 2) * drop;
        c.FillPolygon({{x - 7, y - 2}, {x - 2, y}, {x, y - 1}, {x + 2, y}, {x + 7, y - 2}, {x, y + 2}}, colour);
    }
}

// The great hall under the ruins: columns in rows, the arch of the far wall
// and the torn-open mana spring glowing in its basin.
Canvas RuinsHall() {
    Canvas c(kW, kH);
    const Ramp stone = MakeRamp(0x5c5e78), floor = MakeRamp(0x4a4c62);
    const int ground = 296;  // the foot of the far wall; the spring sits on it, above the message box
    c.VerticalGradient(0, kH, Hex(0x0e1020), Hex(0x24283a), 8);
    c.FillRect(0, 70, kW, ground - 70, stone[1]);
    Blocks(c, 0, 70, kW, ground - 70, 22, 48, stone[0]);
    c.FillRect(240, 140, 160, ground - 140, Hex(0x0a0c16));
    c.FillEllipse(320, 142, 80, 66, Hex(0x0a0c16));
    Arch(c, 320, ground, 142, 80, 66, 18, stone);
    // The vault: a dark band with ribs, torn open over the spring.
    c.VerticalGradient(0, 70, Hex(0x080810), Hex(0x161826), 4);
    for (int k = 0; k < 6; ++k) c.Line(k * 128, 70, 320, -40, stone[0], 6.0);
    c.FillPolygon({{286, 0}, {360, 0}, {348, 22}, {330, 30}, {300, 18}}, Hex(0x8ad0e0));
    Ray(c, {{290, 0}, {356, 0}, {400, ground}, {240, ground}}, Hex(0x9af0ff), 0.25);
    // The floor, in slabs towards the far arch.
    c.VerticalGradient(ground, kH, floor[1], floor[0], 5);
    for (int k = -6; k <= 6; ++k) c.Line(320 + k * 22, ground, 320 + k * 130, kH, floor[0], 1.0);
    for (double y = ground + 6; y < kH; y += (y - ground + 20) * 0.35) c.Line(0, y, kW, y, floor[0], 1.0);
    // Columns: the nearer, the larger; lit from the spring in the middle.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 2; k >= 0; --k) {
            const double w = 30 + k * 18, x = 320 + side * (150 + k * 64 + k * k * 10);
            Column(c, x, 40 - k * 30, ground + k * 40, w, stone, side < 0);
        }
    // Age: cracks in the wall, moss at its foot, fallen blocks on the floor.
    Rng age(17);
    for (int i = 0; i < 7; ++i) {
        double x = age.Range(20, 620), y = age.Range(80, 200);
        for (int k = 0; k < 5; ++k) {
            const double nx = x + age.Range(-8, 8), ny = y + age.Range(8, 16);
            c.Line(x, y, nx, ny, stone[0], 1.0);
            x = nx, y = ny;
        }
    }
    for (int i = 0; i < 40; ++i) c.FillEllipse(age.Range(0, kW), ground - age.Range(0, 10), age.Range(3, 9), age.Range(2, 4), Hex(0x3a5a48));
    for (int i = 0; i < 9; ++i) {
        const double x = (i % 2 ? 470 : 40) + age.Range(0, 130), y = age.Range(ground + 30, kH - 10), r = age.Range(8, 18);
        c.ShadedPolygon({{x - r, y}, {x - r * 0.7, y - r * 0.8}, {x + r * 0.8, y - r * 0.9}, {x + r, y}}, stone);
    }
    // The spring: a stone basin, the water glowing from below, light rising.
    const double sy = ground + 12;
    c.ShadedEllipse(320, sy + 6, 140, 36, stone, 0.1);
    c.FillEllipse(320, sy, 122, 27, Hex(0x1a8a94));
    c.FillEllipse(320, sy - 1, 100, 21, Hex(0x30c8c8));
    c.FillEllipse(320, sy - 2, 62, 12, Hex(0x80f4e8));
    for (int k = 0; k < 3; ++k) c.EllipseRing(320, sy - 1, 36 + k * 24, 7 + k * 5, 1.0, Hex(0xc8fff4));
    Ray(c, {{270, sy}, {370, sy}, {350, 40}, {290, 40}}, Hex(0x60fff0), 0.45);
    c.Glow(320, sy - 10, 240, Hex(0x30d0c8), 0.55);
    c.Glow(320, sy - 2, 90, Hex(0xb0fff4), 0.6);
    Rng rng(31);
    for (int i = 0; i < 70; ++i) {
        const double x = 320 + rng.Range(-1, 1) * rng.Range(10, 150), y = rng.Range(60, sy);
        c.FillRect(static_cast<int>(x), static_cast<int>(y), 2, 2, Mix(Hex(0x80fff0), Hex(0xffffff), rng.Unit()));
    }
    return c;
}

// The castle's flooded waterway: stone ribs of the vault running into the
// dark, narrow walks on both sides, torches and their light on the water.
Canvas Waterway() {
    Canvas c(kW, kH);
    const Ramp stone = MakeRamp(0x4a5a58), walk = MakeRamp(0x5a6058);
    const double vx = 320, vy = 210;  // where the tunnel vanishes
    c.Fill(Hex(0x0a1214));
    // Tunnel cross-section at depth scale s: walls at vx ± 300 s, water at vy + 270 s.
    const auto left = [&](double s) { return vx - 300 * s; };
    const auto right = [&](double s) { return vx + 300 * s; };
    const auto water = [&](double s) { return vy + 270 * s; };
    const auto spring = [&](double s) { return vy - 20 * s; };
    // Side walls and the vault, darker into the distance.
    c.FillPolygon({{0, 0}, {left(0.08), spring(0.08) - 24}, {left(0.08), water(0.08)}, {0, water(1.2)}}, Hex(0x1c2826));
    c.FillPolygon({{kW, 0}, {right(0.08), spring(0.08) - 24}, {right(0.08), water(0.08)}, {kW, water(1.2)}}, Hex(0x16201e));
    Blocks(c, 0, 0, kW, kH, 18, 40, Hex(0x0e1614));
    c.FillRect(static_cast<int>(left(0.08)), static_cast<int>(spring(0.08) - 24), static_cast<int>(600 * 0.08) + 1,
               static_cast<int>(water(0.08) - spring(0.08) + 24), Hex(0x04080a));
    // The water channel between the walks.
    c.FillPolygon({{vx - 16, water(0.08)}, {vx + 16, water(0.08)}, {vx + 200, kH}, {vx - 200, kH}}, Hex(0x12303a));
    c.FillPolygon({{left(0.08), water(0.08)}, {vx - 16, water(0.08)}, {vx - 200, kH}, {0, kH}, {0, water(1.2)}}, walk[1]);
    c.FillPolygon({{right(0.08), water(0.08)}, {vx + 16, water(0.08)}, {vx + 200, kH}, {kW, kH}, {kW, water(1.2)}}, walk[0]);
    c.Line(vx - 16, water(0.08), vx - 200, kH, walk[3], 3.0);
    c.Line(vx + 16, water(0.08), vx + 200, kH, walk[2], 3.0);
    // The ribs, far to near, with a torch on every other one.
    const double scales[] = {0.12, 0.18, 0.27, 0.4, 0.6, 0.92};
    for (int k = 0; k < 6; ++k) {
        const double s = scales[k];
        const Ramp rib{{Mix(stone[0], Hex(0x04080a), 0.6 - k * 0.1), Mix(stone[1], Hex(0x04080a), 0.6 - k * 0.1),
                        Mix(stone[2], Hex(0x04080a), 0.6 - k * 0.1), Mix(stone[3], Hex(0x04080a), 0.6 - k * 0.1)}};
        Arch(c, vx, water(s) + 4, spring(s), 300 * s, 190 * s, 36 * s, rib);
        if (k % 2 == 1) {
            Torch(c, left(s) + 10 * s, spring(s) + 60 * s, s * 1.6);
            Torch(c, right(s) - 10 * s, spring(s) + 60 * s, s * 1.6);
        }
    }
    // Ripples, and the torches' light broken on the water.
    Rng rng(44);
    for (int i = 0; i < 260; ++i) {
        const double y = rng.Range(water(0.1), kH), half = 16 + (y - water(0.08)) * 0.75;
        const double x = vx + rng.Range(-half, half), len = 3 + (y - vy) * 0.05;
        c.Line(x, y, x + len, y, rng.Unit() < 0.5 ? Hex(0x2a5a66) : Hex(0x1e4a54), 1.0);
    }
    for (int k = 1; k < 6; k += 2) {
        const double s = scales[k];
        for (double sx : {vx - 140 * s, vx + 140 * s})
            for (int i = 0; i < 6 + k * 3; ++i) {
                // Broken by the ripples: each streak shifted and shortened at random,
                // fading with the distance from the flame.
                const double y = water(s) + 6 + i * 5 * s * 2.4, len = (3 + rng.Range(0, 12) * s * 2) * (1.0 - i * 0.03);
                const double shift = rng.Range(-3, 3) * s * 2;
                c.Line(sx + shift - len / 2, y, sx + shift + len / 2, y, Mix(Hex(0xffc060), Hex(0x8a5030), i / (8.0 + k * 3)), 1.0);
            }
    }
    c.Glow(vx, water(0.08), 40, Hex(0x60a0a0), 0.4);
    return c;
}

// Battlements at dusk: the parapet of the outer wall with its merlons, two
// towers with banners, and the sun going down over the land beyond.
Canvas CastleWall() {
    Canvas c(kW, kH);
    c.VerticalGradient(0, 300, Hex(0x24183e), Hex(0xf08a4a), 14);
    Stars(c, 21, 40, 90);
    LowSun(c, {360, 262, 34, 200, 0xffd080, 0xffa050, 0.7}, {{150, 120, 1.4, 0xd87a88, 0x8a4a78}, {520, 170, 1.0, 0xf0a080, 0x9a5070}},
           {{290, 22, 0.009, 1.0, 0x5a3a62, 0x8a5068}, {310, 14, 0.017, 3.0, 0x3a2a4a, 0x6a4060}});
    // The parapet in shadow with the sun behind it, rimmed with its light.
    const Ramp wall = MakeRamp(0x6a6080), roof = MakeRamp(0x8a3030);
    c.FillRect(0, 300, kW, 110, wall[1]);
    for (int x = 8; x < kW; x += 72) {
        c.FillRect(x, 262, 44, 40, wall[1]);
        c.FillRect(x, 262, 44, 2, Hex(0xf0b070));
        c.FillRect(x, 262, 2, 40, wall[2]);
    }
    c.FillRect(0, 300, kW, 2, Hex(0xe0a070));
    Blocks(c, 0, 302, kW, 108, 18, 36, wall[0]);
    // Towers at both ends, with cone roofs and banners in the wind.
    for (auto [x, w, top] : {std::tuple{110.0, 120.0, 110.0}, {560.0, 104.0, 150.0}}) {
        c.FillRect(static_cast<int>(x - w / 2), static_cast<int>(top), static_cast<int>(w), static_cast<int>(410 - top), wall[1]);
        Blocks(c, static_cast<int>(x - w / 2), static_cast<int>(top), static_cast<int>(w), static_cast<int>(410 - top), 18, 36, wall[0]);
        c.FillRect(static_cast<int>(x + w / 2 - 10), static_cast<int>(top), 10, static_cast<int>(410 - top), wall[0]);
        c.FillRect(static_cast<int>(x - w / 2), static_cast<int>(top), 3, static_cast<int>(410 - top), Hex(0xe0a070));
        c.ShadedPolygon({{x - w / 2 - 10, top}, {x, top - w * 0.9}, {x + w / 2 + 10, top}}, roof);
        c.FillRect(static_cast<int>(x - 5), static_cast<int>(top + 40), 10, 22, Hex(0xf0b040));  // a lit window
        c.Line(x, top - w * 0.9, x, top - w * 0.9 - 34, Hex(0x2a2030), 2.0);
        c.FillPolygon({{x, top - w * 0.9 - 34}, {x + 36, top - w * 0.9 - 28}, {x + 30, top - w * 0.9 - 22}, {x + 38, top - w * 0.9 - 16}, {x, top - w * 0.9 - 14}},
                      Hex(0x9a2a28));
    }
    // The wall walk in front, lit warm by a brazier.
    c.VerticalGradient(410, kH, Hex(0x5a4a58), Hex(0x3a2e3c), 5);
    for (int k = -8; k <= 8; ++k) c.Line(320 + k * 60, 410, 320 + k * 110, kH, Hex(0x2e2432), 1.0);
    for (int y : {420, 436, 458}) c.Line(0, y, kW, y, Hex(0x2e2432), 1.0);
    c.ShadedPolygon({{296, 420}, {344, 420}, {336, 446}, {304, 446}}, MakeRamp(0x4a4048));
    c.FillPolygon({{302, 420}, {312, 396}, {320, 408}, {328, 388}, {338, 420}}, Hex(0xf07020));
    c.FillPolygon({{310, 420}, {320, 400}, {330, 420}}, Hex(0xffd060));
    c.Glow(320, 410, 130, Hex(0xff9040), 0.5);
    Birds(c, 80, 70, 110, 30, 5, Hex(0x2a1a30));
    return c;
}

// The throne hall: black pillars in rows, tall windows burning violet behind
// the throne on its dais, the carpet up the steps.
Canvas Throne() {
    Canvas c(kW, kH);
    const Ramp pillar = MakeRamp(0x3a3050), step = MakeRamp(0x3a3448);
    c.VerticalGradient(0, kH, Hex(0x08040e), Hex(0x1a1026), 8);
    c.FillRect(0, 40, kW, 290, Hex(0x1a1426));
    Blocks(c, 0, 40, kW, 290, 24, 56, Hex(0x100c18));
    // Three pointed windows of violet glass with dark leading.
    for (int k = -1; k <= 1; ++k) {
        const double x = 320 + k * 110, w = k == 0 ? 60 : 40, top = k == 0 ? 50 : 90, bottom = 250;
        const std::vector<Point> window{{x - w / 2, bottom}, {x - w / 2, top + w * 0.6}, {x, top}, {x + w / 2, top + w * 0.6}, {x + w / 2, bottom}};
        c.FillPolygon(window, Hex(0x8a40d8));
        c.FillPolygon({{x - w / 2 + 6, bottom - 6}, {x - w / 2 + 6, top + w * 0.7}, {x, top + 12}, {x + w / 2 - 6, top + w * 0.7}, {x + w / 2 - 6, bottom - 6}},
                      Hex(0xc890ff));
        c.Line(x, top + 8, x, bottom, Hex(0x1a1026), 3.0);
        for (double y = top + w * 0.6; y < bottom; y += 34) c.Line(x - w / 2, y, x + w / 2, y, Hex(0x1a1026), 2.0);
        Ray(c, {{x - w / 2, top + w * 0.6}, {x + w / 2, top + w * 0.6}, {x + w * 1.6, 470}, {x - w * 0.6, 470}}, Hex(0xb070ff), 0.3);
    }
    c.Glow(320, 160, 220, Hex(0x9050e0), 0.55);
    // Floor of dark polished tiles, the carpet and the steps of the dais.
    c.VerticalGradient(330, kH, Hex(0x1e1830), Hex(0x0c0814), 5);
    for (int k = -7; k <= 7; ++k) c.Line(320 + k * 40, 330, 320 + k * 120, kH, Hex(0x2a2040), 1.0);
    for (double y = 336; y < kH; y += (y - 310) * 0.3) c.Line(0, y, kW, y, Hex(0x2a2040), 1.0);
    c.FillPolygon({{296, 330}, {344, 330}, {400, kH}, {240, kH}}, Hex(0x6a1420));
    c.FillPolygon({{302, 330}, {338, 330}, {388, kH}, {252, kH}}, Hex(0x8a1c2a));
    for (int k = 0; k < 3; ++k) {
        const double w = 150 - k * 30, y = 330 - k * 16;
        c.ShadedPolygon({{320 - w, y - 16}, {320 + w, y - 16}, {320 + w + 8, y}, {320 - w - 8, y}}, step, 0.1 - k * 0.05);
        c.FillRect(static_cast<int>(320 - w), static_cast<int>(y - 16), static_cast<int>(2 * w), 2, Hex(0x9a70d0));
    }
    // The throne: a high back with spikes, violet trim, an empty seat.
    const Ramp throne = MakeRamp(0x2a2234);
    c.ShadedPolygon({{284, 284}, {284, 170}, {296, 150}, {306, 168}, {320, 120}, {334, 168}, {344, 150}, {356, 170}, {356, 284}}, throne, 0.1);
    c.FillPolygon({{300, 270}, {300, 180}, {320, 150}, {340, 180}, {340, 270}}, Hex(0x4a2070));
    c.Line(320, 160, 320, 266, Hex(0x8a50d0), 2.0);
    c.ShadedPolygon({{276, 284}, {364, 284}, {368, 300}, {272, 300}}, throne);
    c.ShadedPolygon({{270, 240}, {288, 240}, {288, 300}, {270, 300}}, throne);
    c.ShadedPolygon({{352, 240}, {370, 240}, {370, 300}, {352, 300}}, throne, -0.1);
    c.FillCircle(320, 140, 5, Hex(0xe0a0ff));
    c.Glow(320, 140, 30, Hex(0xc080ff), 0.9);
    // Pillars, black with a violet rim on the side of the windows.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 2; k >= 0; --k) {
            const double w = 28 + k * 20, x = 320 + side * (170 + k * 66 + k * k * 12);
            Column(c, x, 20 - k * 40, 330 + k * 50, w, pillar, side < 0);
            c.Line(x - side * w / 2, 20 - k * 40, x - side * w / 2, 330 + k * 50, Hex(0x9a60e0), 2.0);
        }
    return c;
}

// The village at dawn: a pale sky going gold at the horizon, the sun just up
// behind the hills, roofs catching its light, smoke from the chimneys.
Canvas Dawn() {
    Canvas c(kW, kH);
    c.VerticalGradient(0, 200, Hex(0x40508e), Hex(0xe8a0a8), 12);
    c.VerticalGradient(200, 300, Hex(0xe8a0a8), Hex(0xffe0a0), 8);
    LowSun(c, {320, 282, 40, 260, 0xfff0c0, 0xffc070, 0.6}, {{140, 90, 1.2, 0xffd0c0, 0xc08aa0}, {500, 130, 1.0, 0xffe0c8, 0xc890a8}},
           {{282, 20, 0.008, 0.4, 0x8a7aa0, 0xf0c0b0}, {312, 14, 0.014, 2.2, 0x5a7a5a, 0xe8c890}});
    // Houses: cream walls, red and brown roofs lit from the sun side, warm windows.
    const Ramp wall = MakeRamp(0xd8c8a8);
    const struct House {
        double x, ground, w, h;
        uint32_t roof;
    } houses[] = {{120, 340, 80, 44, 0xa04a30}, {236, 330, 64, 36, 0x8a5a3a}, {410, 332, 70, 40, 0xa04a30}, {520, 344, 90, 46, 0x7a5038}};
    for (const House& h : houses) {
        c.ShadedPolygon({{h.x - h.w / 2, h.ground - h.h}, {h.x + h.w / 2, h.ground - h.h}, {h.x + h.w / 2, h.ground}, {h.x - h.w / 2, h.ground}}, wall);
        const Ramp roof = MakeRamp(h.roof);
        c.ShadedPolygon({{h.x - h.w / 2 - 8, h.ground - h.h}, {h.x, h.ground - h.h - h.w * 0.45}, {h.x + h.w / 2 + 8, h.ground - h.h}}, roof, 0.1);
        c.Line(h.x, h.ground - h.h - h.w * 0.45, h.x + h.w / 2 + 8, h.ground - h.h, Hex(0xffd8a0), 1.0);
        c.FillRect(static_cast<int>(h.x + h.w * 0.2), static_cast<int>(h.ground - h.h - h.w * 0.4), 8, 18, roof[1]);  // chimney
        for (int k = 0; k < 4; ++k)
            c.SoftDisc(h.x + h.w * 0.2 + 4 + k * 7, h.ground - h.h - h.w * 0.45 - 6 - k * 12, 6 + k * 3, WithAlpha(Hex(0xf0e0e8), 140 - k * 28));
        c.FillRect(static_cast<int>(h.x - h.w * 0.3), static_cast<int>(h.ground - h.h * 0.65), 10, 10, Hex(0xffc860));
        c.FillRect(static_cast<int>(h.x + h.w * 0.1), static_cast<int>(h.ground - h.h * 0.65), 10, 10, Hex(0xffc860));
        c.FillRect(static_cast<int>(h.x - 6), static_cast<int>(h.ground - 18), 12, 18, roof[0]);  // door
    }
    // The field in front, the path home, trees and dew.
    c.VerticalGradient(346, kH, Hex(0x5a8a4a), Hex(0x3a6a3a), 5);
    c.FillPolygon({{300, 346}, {340, 346}, {470, kH}, {170, kH}}, Hex(0xc8a890));
    c.FillPolygon({{310, 346}, {330, 346}, {420, kH}, {220, kH}}, Hex(0xe0c0a0));
    const Ramp leaf = MakeRamp(0x4a7a44), bark = MakeRamp(0x6a4a30);
    RoundTree(c, 40, 380, 40, leaf, bark);
    RoundTree(c, 606, 372, 36, leaf, bark);
    Rng rng(9);
    for (int i = 0; i < 700; ++i) {
        const int x = rng.Int(0, kW - 1), y = rng.Int(350, kH - 1);
        c.Line(x, y, x + rng.Int(-1, 1), y - 3, Hex(0x6a9a54), 1.0);
    }
    for (int i = 0; i < 50; ++i) c.Set(rng.Int(0, kW - 1), rng.Int(352, kH - 1), Hex(0xfff8e0));
    Birds(c, 420, 60, 26, 14, 4, Hex(0x4a3a5a));
    return c;
}

}  // namespace

void AddPlacePictures(PictureList& out) {
    out.push_back({"story/bg_ruins_hall.png", RuinsHall()});
    out.push_back({"story/bg_waterway.png", Waterway()});
    out.push_back({"story/bg_castle_wall.png", CastleWall()});
    out.push_back({"story/bg_throne.png", Throne()});
    out.push_back({"story/bg_dawn.png", Dawn()});
}
