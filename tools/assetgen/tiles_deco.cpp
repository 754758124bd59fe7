// Tile strips for the three chapter lands (floor, high wall, high diamond, low
// wall, low diamond), the map decorations and the story overlays.
#include <cmath>
#include <functional>

#include "pictures.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTile = 32;

// Smooth value noise that repeats every 32 px, so floors tile without seams.
class TileNoise {
public:
    TileNoise(uint32_t seed, int cells) : cells_(cells), v_(static_cast<size_t>(cells) * cells) {
        Rng rng(seed);
        for (double& v : v_) v = rng.Unit();
    }
    double At(double x, double y) const {
        double step = static_cast<double>(kTile) / cells_;
        double gx = x / step, gy = y / step;
        int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
        double tx = gx - x0, ty = gy - y0;
        tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
        auto g = [&](int i, int j) { return v_[static_cast<size_t>(((j % cells_) + cells_) % cells_) * cells_ + ((i % cells_) + cells_) % cells_]; };
        double a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * tx;
        double b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    }

private:
    int cells_;
    std::vector<double> v_;
};

// Picks one of the ramp's shades from a 0-1 value with light dithering.
Rgba Pick(const Ramp& r, double v, int x, int y, int lo = 0, int hi = 3, double dither = 0.6) {
    double s = lo + v * (hi - lo) + (Bayer(x, y) - 0.5) * dither;
    return r[std::clamp(static_cast<int>(std::floor(s + 0.5)), lo, hi)];
}

Canvas Tile(const std::function<Rgba(int, int)>& f) {
    Canvas c(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) c.Set(x, y, f(x, y));
    return c;
}

// Draws on a tile at every wrapped copy of a position so shapes cross the edges seamlessly.
void Wrapped(const std::function<void(double, double)>& draw, double x, double y) {
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) draw(x + ox * kTile, y + oy * kTile);
}

Canvas Diamond(const Canvas& texture, double edgeLight) {
    Canvas c(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double d = std::abs(x + 0.5 - 16) + std::abs(y + 0.5 - 16);
            if (d > 16) continue;
            Rgba col = texture.Get(x, y);
            if (d > 14.6) col = (y < 16) ? Scale(col, 1.0 + edgeLight) : Scale(col, 1.0 - edgeLight);
            c.Set(x, y, col);
        }
    return c;
}

Canvas Foliage(uint32_t seed, uint32_t base) {
    Ramp leaf = MakeRamp(base);
    Canvas c = Tile([&](int, int) { return leaf[0]; });
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        double x = rng.Range(0, 32), y = rng.Range(0, 32), r = rng.Range(5, 8);
        Wrapped([&](double px, double py) { c.ShadedEllipse(px, py, r, r * 0.9, leaf); }, x, y);
    }
    return c;
}

Canvas Water(uint32_t seed, const Ramp& r) {
    TileNoise n(seed, 4);
    // Two close shades: the darkest is left to the bank's shadow at the pool's edge.
    Canvas c = Tile([&](int x, int y) { return Pick(r, n.At(x, y), x, y, 1, 2, 0.35); });
    Rng rng(seed + 1);
    for (int i = 0; i < 5; ++i) {
        int x = rng.Int(0, 31), y = rng.Int(0, 31), len = rng.Int(3, 6);
        for (int k = 0; k < len; ++k) c.Set((x + k) % kTile, y, r[3]);
    }
    return c;
}

Canvas Bricks(const Ramp& r, uint32_t seed) {
    TileNoise n(seed, 8);
    return Tile([&](int x, int y) {
        int row = y / 8, off = (row % 2) * 8;
        int bx = (x + off) % 16, by = y % 8;
        if (by == 7 || bx == 15) return r[0];
        if (by == 0 || bx == 0) return r[3];
        return Pick(r, 0.4 + n.At(x, y) * 0.5, x, y, 1, 3);
    });
}

// How a pool's edge is drawn: the bank's shades (darkest is the outline), and
// the liquid's rim where it meets the bank on the lit side (foam, or the glow
// of lava).
struct Shore {
    Ramp bank;
    Rgba rim;
};

// Water and lava lie below the ground. A map draws every cell of a low block
// alone (no cell knows its neighbours), so each cell carries a whole shore: on
// the upper left, where the bank's slope faces away from the top-left light, a
// dark outline and the bank's shadow on the liquid; on the lower right a lit
// bank edge and a rim of foam or glow; the bank is 2 px wide, and its stones
// bulge up to 4 px into the liquid here and there. Inside a block the seams
// read as low lips, and the block's outer edge as its shore. Diamonds get the
// same along their slants.
Canvas Pool(const Canvas& liquid, const Shore& shore, bool diamond, uint32_t seed) {
    TileNoise wobble(seed, 8);
    Canvas c(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const double px = x + 0.5 - 16, py = y + 0.5 - 16;
            double edge;  // px from the cell's outer edge, inwards
            if (diamond) {
                edge = 16 - (std::abs(px) + std::abs(py));
                if (edge < 0) continue;
            } else {
                edge = 16 - std::max(std::abs(px), std::abs(py));
            }
            const bool shaded = px + py < 0;  // the upper-left half of the rim
            const double bank = 2.0 + std::max(0.0, wobble.At(x, y) - 0.55) * 5.0;  // a stone here and there
            Rgba col = liquid.Get(x, y);
            if (edge < 1) {
                col = shaded ? shore.bank[0] : shore.bank[2];
            } else if (edge < bank) {
                col = Pick(shore.bank, shaded ? 0.25 + wobble.At(x * 3.0, y * 3.0) * 0.3 : 0.6 + wobble.At(x * 3.0, y * 3.0) * 0.4,
                           x, y, 1, 3, 0.5);
            } else if (shaded && edge < bank + 2.5) {
                col = Scale(col, 0.62);  // the bank's shadow on the liquid
            } else if (!shaded && edge < bank + 1) {
                col = Mix(col, shore.rim, 0.75);
            }
            c.Set(x, y, col);
        }
    return c;
}

Canvas Strip(const Canvas& floor, const Canvas& high, const Canvas& liquid, const Shore& shore, uint32_t seed) {
    return Row({floor, high, Diamond(high, 0.25), Pool(liquid, shore, false, seed), Pool(liquid, shore, true, seed + 1)});
}

// Grounds are calm and darker than what walks on them: two close shades with
// little noise, and accents darker than the ground, so that slimes and shots
// stand out.
Canvas FieldStrip() {
    Ramp grass = MakeRamp(0x3e6a34);
    TileNoise n(3, 4), fine(4, 16);
    Canvas floor = Tile([&](int x, int y) { return Pick(grass, 0.5 + n.At(x, y) * 0.35 + fine.At(x, y) * 0.1, x, y, 1, 2, 0.2); });
    Rng rng(9);
    for (int i = 0; i < 7; ++i) {  // tufts: a small dark "v"
        int x = rng.Int(0, 31), y = rng.Int(0, 31);
        floor.Set(x, y, grass[0]);
        floor.Set((x + 1) % kTile, (y + 1) % kTile, grass[0]);
        floor.Set((x + 2) % kTile, y, grass[0]);
    }
    Ramp water = MakeRamp(0x3a88d0);
    return Strip(floor, Foliage(15, 0x2e7a38), Water(21, water), {MakeRamp(0x6a5c40), Hex(0xd8f0ff)}, 23);
}

Canvas RuinsStrip() {
    Ramp stone = MakeRamp(0x6a6458), moss = MakeRamp(0x4a6a38);
    TileNoise n(31, 8);
    Canvas floor = Tile([&](int x, int y) {
        int sx = x % 16, sy = y % 16;
        if (sx == 15 || sy == 15) return stone[0];
        if (n.At(x * 2.0 + 7, y * 2.0) > 0.82) return moss[1];
        return Pick(stone, 0.4 + n.At(x, y) * 0.4 + (sx == 0 || sy == 0 ? 0.2 : 0), x, y, 1, 2, 0.3);
    });
    floor.Line(3, 4, 8, 9, stone[0], 1.0);
    floor.Line(20, 22, 23, 27, stone[0], 1.0);
    Canvas wall = Bricks(MakeRamp(0x8a8270), 33);
    for (int i = 0; i < 5; ++i) wall.Set(3 + i * 6, (i * 11) % 32, moss[2]);
    return Strip(floor, wall, Water(35, MakeRamp(0x3a8078)), {MakeRamp(0x8a8270), Hex(0xc8ece0)}, 37);
}

// The castle's floor of alternating flags and its dark brick walls, shared by
// its halls and its flooded cisterns.
Canvas CastleFloor() {
    Ramp stone = MakeRamp(0x4c4458);
    TileNoise n(41, 8);
    return Tile([&](int x, int y) {
        int sx = x % 16, sy = y % 16;
        if (sx == 15 || sy == 15) return stone[0];
        bool alt = ((x / 16) + (y / 16)) % 2 == 1;
        return Pick(stone, (alt ? 0.35 : 0.5) + n.At(x, y) * 0.25, x, y, 1, 2);
    });
}

Canvas CastleWall() { return Bricks(MakeRamp(0x3a3048), 43); }

Canvas CastleStrip() {
    TileNoise lava(45, 4);
    Ramp hot{{Hex(0x601008), Hex(0xc83010), Hex(0xff7a18), Hex(0xffd860)}};
    Canvas low = Tile([&](int x, int y) {
        double v = lava.At(x, y);
        if (v < 0.3) return Hex(0x2a1410);
        return Pick(hot, (v - 0.3) / 0.7, x, y, 1, 3);
    });
    // Cooled black crust for the bank, the lava glowing yellow where it meets it.
    return Strip(CastleFloor(), CastleWall(), low, {MakeRamp(0x3a3038), Hex(0xffe890)}, 47);
}

// Under the castle the low blocks are still, dark water between stone lips,
// not the halls' fire trenches.
Canvas CisternStrip() {
    return Strip(CastleFloor(), CastleWall(), Water(49, MakeRamp(0x2a5878)), {MakeRamp(0x4c4458), Hex(0xa8c8e0)}, 51);
}

Canvas Tree() {
    Canvas f(64, 96);
    Ramp bark = MakeRamp(0x7a5030), leaf = MakeRamp(0x3e9040);
    f.ShadedPolygon({{26, 92}, {28, 56}, {36, 56}, {38, 92}}, bark);
    f.ShadedPolygon({{24, 92}, {30, 84}, {27, 93}}, bark);
    f.ShadedPolygon({{40, 92}, {34, 84}, {37, 93}}, bark);
    Rng rng(51);
    f.ShadedEllipse(32, 40, 28, 30, leaf);
    for (int i = 0; i < 16; ++i) {
        double a = rng.Range(0, 2 * kPi), d = rng.Range(6, 20);
        f.ShadedEllipse(32 + std::cos(a) * d, 38 + std::sin(a) * d * 1.1, rng.Range(7, 11), rng.Range(6, 10), leaf,
                        -std::sin(a) * 0.15 - std::cos(a) * 0.1);
    }
    f.Outline();
    Canvas c(64, 96);
    c.FillEllipse(32, 92, 20, 4, Rgba{20, 12, 30, 90});
    c.Blit(f, 0, 0);
    return c;
}

Canvas Pillar() {
    Canvas f(48, 96);
    Ramp stone = MakeRamp(0xb8ae98);
    f.ShadedPolygon({{6, 84}, {42, 84}, {44, 94}, {4, 94}}, stone);
    f.ShadedPolygon({{11, 18}, {37, 18}, {37, 85}, {11, 85}}, stone, 0.05);
    for (int i = 0; i < 4; ++i) f.Line(15 + i * 6, 20, 15 + i * 6, 83, stone[1], 1.0);
    f.ShadedPolygon({{4, 6}, {44, 6}, {42, 18}, {6, 18}}, stone, 0.1);
    f.ShadedPolygon({{8, 2}, {40, 2}, {44, 7}, {4, 7}}, stone, 0.15);
    f.Line(26, 30, 22, 44, stone[0], 1.0);
    f.Line(22, 44, 25, 52, stone[0], 1.0);
    Ramp moss = MakeRamp(0x5a8a40);
    f.ShadedEllipse(12, 86, 5, 3, moss);
    f.ShadedEllipse(36, 12, 4, 2.5, moss);
    f.Outline();
    Canvas c(48, 96);
    c.FillEllipse(24, 93, 20, 3, Rgba{20, 12, 30, 90});
    c.Blit(f, 0, 0);
    return c;
}

Canvas Torch() {
    Canvas f(32, 64);
    Ramp iron = MakeRamp(0x5a5668);
    f.ShadedPolygon({{14, 26}, {18, 26}, {19, 58}, {13, 58}}, iron);
    f.ShadedPolygon({{9, 57}, {23, 57}, {25, 62}, {7, 62}}, iron);
    f.ShadedPolygon({{7, 20}, {25, 20}, {21, 27}, {11, 27}}, iron, 0.1);
    f.FillPolygon({{9, 21}, {11, 10}, {14, 14}, {16, 2}, {19, 13}, {21, 9}, {23, 21}}, Hex(0xe84818));
    f.FillPolygon({{12, 21}, {14, 13}, {16, 8}, {18, 14}, {20, 21}}, Hex(0xffa428));
    f.FillEllipse(16, 18, 2.5, 3, Hex(0xfff0a0));
    f.Outline(0.35);
    Canvas c(32, 64);
    c.Glow(16, 16, 15, Hex(0xff9a40), 0.5);
    c.FillEllipse(16, 62, 9, 2, Rgba{20, 12, 30, 90});
    c.Blit(f, 0, 0);
    return c;
}

Canvas Rock() {
    Canvas f(48, 40);
    Ramp stone = MakeRamp(0x8a8690);
    f.ShadedPolygon({{4, 34}, {6, 18}, {16, 7}, {30, 5}, {42, 14}, {45, 30}, {38, 37}, {12, 38}}, stone);
    f.ShadedPolygon({{28, 36}, {32, 22}, {44, 26}, {42, 35}}, stone, -0.15);
    f.Line(16, 12, 20, 22, stone[0], 1.0);
    f.Line(20, 22, 18, 30, stone[0], 1.0);
    f.ShadedEllipse(14, 10, 6, 3, MakeRamp(0x5a8a40));
    f.Outline();
    Canvas c(48, 40);
    c.FillEllipse(24, 37, 21, 3, Rgba{20, 12, 30, 90});
    c.Blit(f, 0, 0);
    return c;
}

Canvas Balloon(const std::string& mark, Rgba ink) {
    Canvas c(48, 48);
    c.FillEllipse(24, 21, 20, 17, Hex(0xffffff));
    c.FillPolygon({{14, 32}, {22, 36}, {9, 45}}, Hex(0xffffff));
    c.ShadedEllipse(24, 21, 18, 15, Ramp{{Hex(0xd8dce8), Hex(0xe8ecf4), Hex(0xffffff), Hex(0xffffff)}}, 0.2);
    Canvas glyph = RenderText(mark, 30);
    Canvas ink2(48, 48);
    for (int y = 0; y < glyph.H(); ++y)
        for (int x = 0; x < glyph.W(); ++x) {
            int a = glyph.Get(x, y).a;
            if (a > 90) ink2.Set(24 - glyph.W() / 2 + x, 21 - glyph.H() / 2 + y, ink);
        }
    // Thicken the glyph by one pixel for a bold mark.
    Canvas bold = ink2;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if (ink2.Get(x, y).a) bold.Set(x + 1, y, ink);
    c.Blit(bold, 0, 0);
    c.Outline(0.3);
    return c;
}

Canvas MiniMap() {
    Canvas c(200, 150);
    Rng rng(61);
    TileNoise n(62, 8);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            double edge = std::min({x, y, 199 - x, 149 - y}) + n.At(x * 3.0, y * 3.0) * 5;
            if (edge < 3) continue;
            Ramp paper = MakeRamp(0xe8d4a4);
            Rgba col = Pick(paper, 0.55 + n.At(x, y) * 0.35 - (edge < 8 ? 0.3 : 0), x, y, 1, 3);
            c.Set(x, y, col);
        }
    Rgba ink = Hex(0x5a3a20);
    // Coast, river, mountains, woods, the path and the goal.
    for (int i = 0; i < 40; ++i) {
        double t = i / 40.0;
        c.Line(150 + std::sin(t * 9) * 6, 10 + t * 130, 150 + std::sin((t + 0.025) * 9) * 6, 10 + (t + 0.025) * 130, ink, 1.5);
    }
    for (int y = 10; y < 140; y += 6)
        for (int x = 160; x < 192; x += 8) c.Line(x, y + 3, x + 3, y + 2, WithAlpha(Hex(0x4a70a0), 200), 1.0);
    c.Line(100, 20, 110, 60, WithAlpha(Hex(0x4a70a0), 220), 2.0);
    c.Line(110, 60, 146, 80, WithAlpha(Hex(0x4a70a0), 220), 2.0);
    for (int k = 0; k < 4; ++k) {
        double x = 26 + k * 16, y = 30 + (k % 2) * 6;
        c.FillPolygon({{x - 8, y + 8}, {x, y - 6}, {x + 8, y + 8}}, Hex(0x9a7a50));
        c.Line(x - 8, y + 8, x, y - 6, ink, 1.2), c.Line(x, y - 6, x + 8, y + 8, ink, 1.2);
    }
    for (int k = 0; k < 9; ++k) {
        double x = rng.Range(30, 90), y = rng.Range(80, 125);
        c.FillCircle(x, y, 4, Hex(0x5a8a48));
        c.EllipseRing(x, y, 4, 4, 1.0, ink);
    }
    for (int i = 0; i < 12; ++i) {
        double t0 = i / 12.0, t1 = t0 + 0.04;
        auto px = [](double t) { return 24 + t * 100; };
        auto py = [](double t) { return 130 - t * 70 + std::sin(t * 7) * 12; };
        c.Line(px(t0), py(t0), px(t1), py(t1), Hex(0x9a2a20), 1.5);
    }
    c.Line(120, 52, 132, 64, Hex(0xc82020), 3.0);
    c.Line(132, 52, 120, 64, Hex(0xc82020), 3.0);
    c.EllipseRing(176, 128, 10, 10, 1.0, ink);
    c.FillPolygon({{176, 114}, {179, 128}, {176, 142}, {173, 128}}, ink);
    c.FillPolygon({{162, 128}, {176, 125}, {190, 128}, {176, 131}}, ink);
    return c;
}

}  // namespace

void AddTilePictures(PictureList& out) {
    out.push_back({"tiles/field.png", FieldStrip()});
    out.push_back({"tiles/ruins.png", RuinsStrip()});
    out.push_back({"tiles/castle.png", CastleStrip()});
    out.push_back({"tiles/cistern.png", CisternStrip()});
    out.push_back({"deco/tree.png", Tree()});
    out.push_back({"deco/pillar.png", Pillar()});
    out.push_back({"deco/torch.png", Torch()});
    out.push_back({"deco/rock.png", Rock()});
    out.push_back({"story/mini_exclaim.png", Balloon("!", Hex(0xe02828))});
    out.push_back({"story/mini_question.png", Balloon("?", Hex(0x2860d0))});
    out.push_back({"story/mini_map.png", MiniMap()});
}
