// The player side's shots and effects, all in cool colours (blue, cyan, white);
// rotated ones point to the right. Also the warp, the recovery item and the star.
#include <cmath>

#include "pictures.h"

namespace {

// M_PI is not part of standard C++, so pi is spelled out; the unnamed namespace keeps this copy
// private to the file.
constexpr double kPi = 3.14159265358979323846;

// A glowing bolt along +x: tail fading to the left, bright head on the right.
void Bolt(Canvas& c, double cx, double cy, double len, double thick, Rgba glow, Rgba core) {
    // Both radius and alpha grow with t, so the glow starts at alpha 0 at the tail and reaches 70
    // at the head. For ShotZ the discs run from x = 4 to x = 28 and swell from radius 1.8 to 5.1.
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;  // 0 tail, 1 head
        double x = cx - len / 2 + len * t;
        double r = thick * (0.35 + 0.65 * t);
        c.SoftDisc(x, cy, r * 1.6, WithAlpha(glow, static_cast<int>(70 * t)));
    }
    // The widest point lies one thickness behind the nominal end and the tip 0.6 beyond it. In
    // ShotZ that is x = 24.8 and 29.9, which just fits the 32 px cell; a longer or thicker bolt
    // needs a new centre.
    std::vector<Point> body{{cx - len / 2, cy}, {cx + len / 2 - thick, cy - thick}, {cx + len / 2 + thick * 0.6, cy},
                            {cx + len / 2 - thick, cy + thick}};
    c.FillPolygon(body, glow);
    // The core starts a quarter length behind the centre and is under half as thick, so a rim of
    // the glow colour stays visible around it.
    std::vector<Point> inner{{cx - len / 4, cy}, {cx + len / 2 - thick, cy - thick * 0.45}, {cx + len / 2, cy},
                             {cx + len / 2 - thick, cy + thick * 0.45}};
    c.FillPolygon(inner, core);
}

Canvas ShotZ() {
    Canvas c(32, 32);
    Bolt(c, 16, 16, 24, 3.2, Hex(0x38b8ff), Hex(0xf0ffff));
    c.Glow(25, 16, 6, Hex(0x80e0ff), 0.8);
    return c;
}

Canvas ShotC() {
    Canvas c(32, 32);
    // The streaks start at (4,11), (6,16) and (8,21) and meet at (14,16). They come first because
    // the ball, whose left edge is at 8.5, has to cover their inner ends.
    for (int i = 0; i < 3; ++i) c.Line(4 + i * 2, 11 + i * 5, 14, 16, WithAlpha(Hex(0x6fd8ff), 110), 1.5);
    c.SoftDisc(17, 16, 14, WithAlpha(Hex(0x2a7aff), 120));
    c.ShadedEllipse(18, 16, 9.5, 9.5, Ramp{{Hex(0x1c3ca8), Hex(0x2f78f0), Hex(0x66c8ff), Hex(0xe8ffff)}}, 0.2);
    c.EllipseRing(18, 16, 11, 11, 1.2, WithAlpha(Hex(0xbff4ff), 200));
    c.FillEllipse(15.5, 13, 3, 2.4, Hex(0xffffff));
    for (int k = 0; k < 4; ++k) {
        // The extra quarter of pi puts the ticks on the diagonals. There they end at about x =
        // 27.9; on the axes the right one would touch the cell edge at 32.
        double a = k * kPi / 2 + kPi / 4;
        c.Line(18 + std::cos(a) * 11, 16 + std::sin(a) * 11, 18 + std::cos(a) * 14, 16 + std::sin(a) * 14,
               Hex(0xe8ffff), 1.0);
    }
    return c;
}

Canvas ShotC2() {
    Canvas c(32, 32);
    c.SoftDisc(14, 16, 8, WithAlpha(Hex(0x40c8ff), 110));
    c.FillPolygon({{6, 16}, {17, 11.5}, {24, 16}, {17, 20.5}}, Hex(0x2aa8f0));
    c.FillPolygon({{11, 16}, {18, 13.5}, {22, 16}, {18, 18.5}}, Hex(0xe8ffff));
    c.Glow(20, 16, 5, Hex(0xa0f0ff), 0.9);
    return c;
}

Canvas Warp() {
    Canvas c(32, 32);
    c.SoftDisc(16, 16, 15, WithAlpha(Hex(0x3070ff), 140));
    for (int arm = 0; arm < 3; ++arm)
        for (int i = 0; i < 60; ++i) {
            double t = i / 60.0;
            // Arms sit a third of a turn apart and each winds through about 4.2 radians while
            // moving outward from radius 2 to nearly 14. As t stays below 1, the dot radius 1.6 -
            // t never drops under 0.6.
            double a = arm * 2 * kPi / 3 + t * 4.2;
            double r = 2 + t * 12;
            c.FillCircle(16 + std::cos(a) * r, 16 + std::sin(a) * r * 0.9, 1.6 - t, Mix(Hex(0xffffff), Hex(0x52c0ff), t));
        }
    c.Glow(16, 16, 9, Hex(0xe0ffff), 1.0);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 7}, {26, 9}, {24, 26}, {7, 24}}) {
        c.Set(x, y, Hex(0xffffff));
        c.Set(x - 1, y, Hex(0x9ae0ff)), c.Set(x + 1, y, Hex(0x9ae0ff));
        c.Set(x, y - 1, Hex(0x9ae0ff)), c.Set(x, y + 1, Hex(0x9ae0ff));
    }
    return c;
}

Canvas RecoveryItem() {
    // The flask gets its own canvas so that Outline works on the flask alone. The ground shadow
    // goes onto the second canvas first, and the finished flask is laid over it.
    Canvas f(32, 32);
    // A stoppered flask of green healing tonic with a white cross.
    f.ShadedEllipse(16, 19.5, 9.5, 9, MakeRamp(0x3fd070), 0.1);
    f.FillRect(13, 6, 6, 6, Hex(0xcfe8f0));
    f.FillRect(12, 4, 8, 3, Hex(0x9a6a3a));
    // Both bars of the cross share the centre (16, 20); move or resize them together.
    f.FillRect(14, 15, 4, 10, Hex(0xffffff));
    f.FillRect(11, 18, 10, 4, Hex(0xffffff));
    f.FillEllipse(12, 15, 2, 2.5, WithAlpha(Hex(0xffffff), 200));
    f.Outline();
    Canvas c(32, 32);
    c.FillEllipse(16, 29, 8, 2, Rgba{20, 12, 30, 90});
    c.Blit(f, 0, 0);
    return c;
}

Canvas SupportOrb() {
    Canvas c(120, 120);
    // A translucent draining field: a soft sphere with a bright rim and swirling streaks.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            // Distance is taken from pixel centres and scaled so that 1.0 is the rim at 52 px, the
            // same radius as the first ring below. Change the two together.
            double d = std::hypot(x + 0.5 - 60, y + 0.5 - 60) / 52.0;
            if (d > 1.0) continue;
            // The cube keeps the middle thin and thickens only near the rim: alpha is 60 at the
            // centre, about 71 halfway out and 150 at the edge.
            double a = 60 + 90 * d * d * d;
            Rgba col = Mix(Hex(0x1a6cd8), Hex(0x6ff0ff), d);
            // Inside d = 0.9 the Bayer pattern drops some pixels to 80% of their alpha, for
            // example 48 instead of 60, which gives a grain. The outer tenth skips this and stays
            // even.
            if (Bayer(x, y) < 0.5 || d > 0.9) c.Set(x, y, WithAlpha(col, static_cast<int>(a)));
            else c.Set(x, y, WithAlpha(col, static_cast<int>(a * 0.8)));
        }
    c.EllipseRing(60, 60, 52, 52, 2.2, WithAlpha(Hex(0xc8ffff), 230));
    c.EllipseRing(60, 60, 49, 49, 1.0, WithAlpha(Hex(0x58c8ff), 180));
    for (int arm = 0; arm < 5; ++arm)
        for (int i = 0; i < 80; ++i) {
            double t = i / 80.0;
            double ang = arm * 2 * kPi / 5 + t * 3.0;
            // The streaks end near radius 45.6 with dots of about 0.6, so they stop short of the
            // inner ring at 49.
            double r = 10 + t * 36;
            c.FillCircle(60 + std::cos(ang) * r, 60 + std::sin(ang) * r, 1.8 * (1 - t) + 0.6,
                         WithAlpha(Hex(0xe0ffff), static_cast<int>(200 * (1 - t * 0.6))));
        }
    c.Glow(60, 60, 22, Hex(0xb0f8ff), 0.9);
    c.FillEllipse(44, 40, 7, 4, WithAlpha(Hex(0xffffff), 120));
    return c;
}

Canvas SupportStar() {
    Canvas c(16, 16);
    std::vector<Point> star;
    for (int k = 0; k < 10; ++k) {
        // Starting at -90 degrees puts the first tip at the top, since y grows downwards. Ten
        // steps of 36 degrees alternate between radius 7 and 3, which makes five tips.
        double a = -kPi / 2 + k * kPi / 5;
        double r = (k % 2 == 0) ? 7.0 : 3.0;
        // The half pixel in y balances the star in its cell: the top tip lands at 1.5 and the
        // lower tips near 14.2, leaving similar room for the outline at both ends.
        star.push_back({8 + std::cos(a) * r, 8.5 + std::sin(a) * r});
    }
    c.ShadedPolygon(star, Ramp{{Hex(0x3aa0d0), Hex(0x8ae0ff), Hex(0xdcfbff), Hex(0xffffff)}}, 0.1);
    c.Outline(0.35);
    return c;
}

// A crescent cut opening to the left, centred in a square, pointing right.
void Crescent(Canvas& c, double cx, double cy, double r, double width, double spanDeg, Rgba edge, Rgba core) {
    int n = 90;
    double span = spanDeg * kPi / 180;
    for (int i = 0; i <= n; ++i) {
        double t = i / static_cast<double>(n);
        // The full span is split evenly around angle 0, so the bulge faces right whatever span is
        // passed.
        double a = -span / 2 + span * t;
        // Width follows half a sine wave, zero at both tips and full in the middle. The constants
        // added to the radii below keep a fine point where the width vanishes.
        double taper = std::sin(t * kPi);
        double w = width * taper;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        c.FillCircle(x, y, w * 0.75 + 0.4, WithAlpha(edge, 160));
        c.FillCircle(x + std::cos(a) * w * 0.2, y + std::sin(a) * w * 0.2, w * 0.35 + 0.3, core);
    }
}

Canvas Slash() {
    Canvas c(60, 60);
    Crescent(c, 22, 30, 24, 7, 130, Hex(0x48b8ff), Hex(0xf4ffff));
    Crescent(c, 20, 30, 18, 3, 100, Hex(0x8ee4ff), Hex(0xd8f8ff));
    for (int k = 0; k < 5; ++k) {
        // Angles run from -0.8 to 0.8, within the outer crescent's half span of about 1.13
        // radians, so no tick strays past its tips.
        double a = -0.8 + k * 0.4;
        c.Line(22 + std::cos(a) * 27, 30 + std::sin(a) * 27, 22 + std::cos(a) * 29.5, 30 + std::sin(a) * 29.5,
               Hex(0xffffff), 1.0);
    }
    return c;
}

Canvas Spin() {
    Canvas c(150, 150);
    c.SoftDisc(75, 75, 74, WithAlpha(Hex(0x3aa0ff), 50));
    // Three sweeping cuts around the whole circle with a bright leading edge.
    for (int blade = 0; blade < 3; ++blade)
        for (int i = 0; i <= 160; ++i) {
            double t = i / 160.0;
            // A blade sweeps 2.1 radians and the next starts 2.094 further on, so the three just
            // close the circle. A shorter sweep would leave gaps.
            double a = blade * 2 * kPi / 3 + t * 2.1;
            // The path bulges from 62 to 70 at mid sweep while the dots widen towards the end.
            // Together they reach about 73 px, inside the 75 px half size.
            double r = 62 + 8 * std::sin(t * kPi);
            double w = 1.0 + 7.0 * t * t;
            double x = 75 + std::cos(a) * r, y = 75 + std::sin(a) * r;
            // At t = 1 the alphas come to 200 and 255; the second is already at the top of the
            // range.
            c.FillCircle(x, y, w, WithAlpha(Hex(0x5ac8ff), static_cast<int>(60 + 140 * t)));
            c.FillCircle(x, y, w * 0.45, WithAlpha(Hex(0xf0ffff), static_cast<int>(80 + 175 * t)));
        }
    c.EllipseRing(75, 75, 48, 48, 1.5, WithAlpha(Hex(0xa0e8ff), 120));
    for (int k = 0; k < 16; ++k) {
        double a = k * kPi / 8 + 0.2;
        c.Line(75 + std::cos(a) * 36, 75 + std::sin(a) * 36, 75 + std::cos(a + 0.25) * 44, 75 + std::sin(a + 0.25) * 44,
               WithAlpha(Hex(0xe8ffff), 150), 1.0);
    }
    return c;
}

}  // namespace

// Pictures are appended and nothing already in the list is cleared. None of the painters here uses
// random numbers or arguments, so their order affects only the order of the list.
void AddHeroShotPictures(PictureList& out) {
    out.push_back({"First_tama_z.png", ShotZ()});
    out.push_back({"First_tama_c.png", ShotC()});
    out.push_back({"First_tama_c2.png", ShotC2()});
    out.push_back({"warp.png", Warp()});
    out.push_back({"item.png", RecoveryItem()});
    out.push_back({"supportAtk.png", SupportOrb()});
    out.push_back({"supportAtkStar.png", SupportStar()});
    out.push_back({"swordMan_tama.png", Slash()});
    out.push_back({"swordMan_tama_c_new.png", Spin()});
}
