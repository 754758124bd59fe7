// Enemy projectiles, beams and the Sorcerer's casting lights, all in warm
// colours (red, orange, purple) so that danger reads at once. Rotated ones
// point to the right.
#include <cmath>

#include "pictures.h"

namespace {

// This repeats the constant of the player shots; the unnamed namespace keeps the two from clashing
// at link time.
constexpr double kPi = 3.14159265358979323846;

// A round shot with a tail streaming to the left.
Canvas TailedBall(int size, double r, Rgba glow, const Ramp& body, Rgba tail, uint32_t seed) {
    Canvas c(size, size);
    // The ball sits right of the middle to leave room for its tail. With size 32 and r 10 its
    // centre is x = 19.5 and its right edge 29.5, so a larger r soon runs out of cell.
    double cx = size / 2.0 + r * 0.35, cy = size / 2.0;
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        double t = i / 14.0;
        // The tail runs from half a radius behind the centre towards x = 2, whatever the size. For
        // r = 10 it starts at 14.5 and the last disc lies near 2.9.
        double x = cx - r * 0.5 - t * (cx - r * 0.5 - 2);
        // Jitter is multiplied by t, so the tail is steady where it leaves the ball and wavers
        // more towards its end. The fixed seed gives the same shape on each run.
        double y = cy + rng.Range(-r * 0.35, r * 0.35) * t;
        c.SoftDisc(x, y, r * (1.0 - t * 0.75), WithAlpha(tail, static_cast<int>(200 * (1 - t))));
    }
    c.SoftDisc(cx, cy, r * 1.5, glow);
    c.ShadedEllipse(cx, cy, r, r, body, 0.15);
    c.FillEllipse(cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.25, WithAlpha(Hex(0xffffff), 220));
    return c;
}

Canvas SlimeGlob() {
    Canvas c = TailedBall(32, 10, WithAlpha(Hex(0xffa020), 90), MakeRamp(0xf0a028), Hex(0xe07018), 11);
    // The two loose drops go on before Outline so that it takes them in along with the ball.
    c.FillCircle(9, 21, 1.6, Hex(0xf0a028));
    c.FillCircle(7, 11, 1.2, Hex(0xf0a028));
    c.Outline(0.4, 160);
    return c;
}

Canvas RedSlimeShot() {
    Canvas c = TailedBall(32, 9.5, WithAlpha(Hex(0xff3050), 110), MakeRamp(0xf03848), Hex(0xc02070), 12);
    // The glow is placed by hand near the centre TailedBall works out for r = 9.5, about x = 19.3.
    // If the radius or size changes, move it as well.
    c.Glow(19, 16, 5, Hex(0xffe0a0), 0.9);
    return c;
}

Canvas WindBlade() {
    Canvas c(32, 32);
    for (int i = 0; i <= 80; ++i) {
        double t = i / 80.0;
        // The arc covers 2.5 radians centred on angle 0, so the blade bulges right, to about x =
        // 22. The pale core is shifted one pixel outward, which puts the bright edge on the
        // leading side.
        double a = -1.25 + 2.5 * t;
        double w = 3.6 * std::sin(t * kPi);
        double x = 9 + std::cos(a) * 13, y = 16 + std::sin(a) * 13;
        c.FillCircle(x, y, w + 0.6, WithAlpha(Hex(0x7a30c0), 200));
        c.FillCircle(x + std::cos(a), y + std::sin(a), w * 0.45 + 0.2, Hex(0xf0b0ff));
    }
    for (int k = 0; k < 3; ++k) c.Line(4, 10 + k * 6, 13, 12 + k * 4, WithAlpha(Hex(0xb070f0), 130), 1.0);
    return c;
}

Canvas DragonFire() {
    Canvas c(31, 31);
    // Falling flame: round and hot at the bottom, licking upwards.
    c.SoftDisc(15.5, 19, 12, WithAlpha(Hex(0xff5020), 120));
    // The tongues end in a flat base from x = 7 to 24. The ellipse that follows spans exactly that
    // width one pixel lower and rounds it off; the orange layer repeats the trick from 10 to 21.
    c.FillPolygon({{7, 19}, {9, 8}, {12, 13}, {15, 2}, {18, 12}, {22, 7}, {24, 19}}, Hex(0xe83818));
    c.FillEllipse(15.5, 20, 8.5, 7.5, Hex(0xe83818));
    c.FillPolygon({{10, 20}, {12, 12}, {14, 15}, {16, 7}, {18, 15}, {20, 12}, {21, 20}}, Hex(0xff9a20));
    c.FillEllipse(15.5, 21, 5.5, 5, Hex(0xff9a20));
    c.FillEllipse(15.5, 22, 3, 3, Hex(0xfff0a0));
    c.Outline(0.35, 200);
    return c;
}

Canvas CoreShot() {
    Canvas c(30, 30);
    c.SoftDisc(15, 15, 14, WithAlpha(Hex(0xff2070), 110));
    c.ShadedEllipse(15, 15, 9, 9, Ramp{{Hex(0x60082c), Hex(0xc01850), Hex(0xff4a78), Hex(0xffd0e0)}}, 0.1);
    // Half a pixel wider than the ball, the ring straddles its edge and forms a dark rim.
    c.EllipseRing(15, 15, 9.5, 9.5, 1.3, Hex(0x3a1020));
    c.FillCircle(15, 15, 3, Hex(0xfff0f4));
    c.Outline(0.4);
    return c;
}

// Light gathering before a shot, one of three growing stages: sparks drawn
// in towards a hot centre. The picture is size px square.
struct ChargeLook {
    // Side of the square cell. It must leave room for the sparks: the radius at the last stage
    // plus 2 has to stay below size / 2 - 2.
    int size;
    double radius, growth;  // px of the centre at stage 0, and added per stage
    int sparks, moreSparks;  // at stage 0, and added per stage
    // The stage is added to this, so each stage scatters its sparks differently yet identically on
    // every run.
    uint32_t seed;
    // Plain colour numbers, turned into Rgba by Hex inside Charge. The callers fill the struct by
    // position, so reordering any field silently changes their pictures.
    uint32_t spark, haze, centre, glow;
};

Canvas Charge(const ChargeLook& look, int stage) {
    Canvas c(look.size, look.size);
    const double mid = look.size / 2.0, r = look.radius + stage * look.growth;
    Rng rng(look.seed + stage);
    for (int i = 0; i < look.sparks + stage * look.moreSparks; ++i) {
        // Sparks start between 2 px outside the centre and 2 px inside the cell edge. For
        // CoreCharge at stage 2, r is 20 and mid 30, leaving distances from 22 to 28. The angle is
        // drawn before the distance; swapping them would change the pictures.
        double a = rng.Range(0, 2 * kPi), d = rng.Range(r + 2, mid - 2);
        double x = mid + std::cos(a) * d, y = mid + std::sin(a) * d;
        // Each spark points 4 px inwards, so the closest ones end 2 px inside r. The discs that
        // follow cover those ends, which is why the sparks come first.
        c.Line(x, y, x - std::cos(a) * 4, y - std::sin(a) * 4, WithAlpha(Hex(look.spark), 220), 1.0);
    }
    c.SoftDisc(mid, mid, r * 1.8, WithAlpha(Hex(look.haze), 140));
    c.SoftDisc(mid, mid, r, WithAlpha(Hex(look.centre), 230));
    c.Glow(mid, mid, r * 0.9, Hex(look.glow), 1.2);
    return c;
}

// Radii come out as 8, 14 and 20 and spark counts as 10, 16 and 22 for stages 0 to 2, with seeds
// 40 to 42.
Canvas CoreCharge(int stage) { return Charge({60, 8, 6, 10, 6, 40, 0xff8050, 0xff2040, 0xff7040, 0xfff0c0}, stage); }

struct BeamColours {
    // Ordered from the axis outwards. BeamPiece uses outer twice, for the fading band and for the
    // dithered halo beyond it.
    Rgba core, mid, outer;
};

// A beam piece: a horizontal band whose pattern repeats every 20 px, phased from
// the cell centre, so pieces laid 20 px apart join without a seam.
Canvas BeamPiece(const BeamColours& col, double halfWidth) {
    Canvas c(50, 50);
    for (int x = 0; x < 50; ++x) {
        // In C++ the remainder of a negative number is negative, so 20 is added before the second
        // %. At x = 0, -25 % 20 is -5, which becomes 15, the same phase as at x = 20.
        int phase = ((x - 25) % 20 + 20) % 20;
        // One full wave per 20 px period: 0 at phase 0, 1 at phase 5 and -1 at phase 15.
        double pulse = std::sin(phase * 2 * kPi / 20);
        for (int y = 0; y < 50; ++y) {
            double dy = std::abs(y + 0.5 - 25);
            // Widths are half heights measured from y = 25. With halfWidth 13 and pulse 1 the core
            // reaches 4.7, the middle 9.65 and the outer band 14, so the bands swell and shrink
            // together.
            double coreW = halfWidth * 0.3 + pulse * 0.8, midW = halfWidth * 0.65 + pulse * 1.2;
            if (dy <= coreW) c.Set(x, y, col.core);
            else if (dy <= midW) c.Set(x, y, col.mid);
            else if (dy <= halfWidth + pulse) {
                // t runs from 0 to 1 across the outer band, taking alpha from 230 down to 69. The
                // lower limit of 1.0 keeps the divisor positive for very thin beams.
                double t = (dy - midW) / std::max(1.0, halfWidth + pulse - midW);
                c.Set(x, y, WithAlpha(col.outer, static_cast<int>(230 * (1 - t * 0.7))));
            } else if (dy <= halfWidth + 5) {
                double t = (dy - halfWidth) / 5.0;
                // Bayer is given the phase rather than x, so the halo's dither repeats with the
                // rest of the pattern whatever its own period is. Where the pulse is negative, t
                // can fall below 0 next to the band, and the halo is at its densest there.
                if (Bayer(phase, y) > t) c.Set(x, y, WithAlpha(col.outer, 90));
            }
        }
    }
    return c;
}

Canvas CoreEmitter() {
    Canvas c(106, 50);
    Ramp armour = MakeRamp(0x6a7080), dark = MakeRamp(0x383848), brass = MakeRamp(0xc89838);
    c.ShadedPolygon({{12, 14}, {62, 10}, {70, 25}, {62, 40}, {12, 36}, {6, 25}}, armour);
    c.ShadedPolygon({{60, 17}, {96, 19}, {96, 31}, {60, 33}}, dark, 0.1);
    c.ShadedPolygon({{88, 14}, {100, 15}, {100, 35}, {88, 36}}, armour, 0.1);
    // Ribs stand at x = 20, 29, 38 and 47. They precede the brass boss, which spans 29 to 43 and
    // covers the middle of the third.
    for (int i = 0; i < 4; ++i) c.Line(20 + i * 9, 15, 20 + i * 9, 35, armour[0], 1.0);
    c.ShadedEllipse(36, 25, 7, 7, brass);
    c.FillCircle(36, 25, 3, Hex(0x200810));
    // Outline comes before the muzzle light so that the red haze gets no border. The muzzle sits
    // on y = 25, the axis that BeamPiece uses too.
    c.Outline();
    c.SoftDisc(101, 25, 9, WithAlpha(Hex(0xff2050), 200));
    c.FillEllipse(101, 25, 3, 6, Hex(0xffd0dc));
    return c;
}

Canvas DragonRedEmitter() {
    Canvas c(106, 50);
    // A burning focus of the dragon's breath, its flame streaming back.
    Rng rng(5);
    for (int i = 0; i < 30; ++i) {
        double t = i / 30.0;
        // Puffs run left from x = 96 to about 19, shrinking from radius 13 to 3 as alpha falls
        // from 200 to 6.
        c.SoftDisc(96 - t * 80, 25 + rng.Range(-4, 4) * t, 13 * (1 - t * 0.8), WithAlpha(Hex(0xe83010), static_cast<int>(200 * (1 - t))));
    }
    // The three lights shift right as they get smaller and paler, from 92 to 95 to 97, which puts
    // the hottest spot at the front.
    c.SoftDisc(92, 25, 16, WithAlpha(Hex(0xff6020), 230));
    c.SoftDisc(95, 25, 9, Hex(0xffc040));
    c.Glow(97, 25, 8, Hex(0xfff8d0), 1.2);
    return c;
}

Canvas DragonDarkEmitter() {
    Canvas c(106, 50);
    c.SoftDisc(80, 25, 22, WithAlpha(Hex(0x8020c0), 130));
    Ramp crystal = Ramp{{Hex(0x140820), Hex(0x3a1860), Hex(0x7a38b0), Hex(0xd8a0ff)}};
    c.ShadedPolygon({{40, 25}, {70, 13}, {102, 25}, {70, 37}}, crystal);
    c.Line(44, 25, 100, 25, Hex(0xd8a0ff), 1.0);
    // The two side shards mirror each other about y = 25, so matching y values add up to 50. Edit
    // them as a pair.
    c.ShadedPolygon({{58, 10}, {70, 4}, {76, 14}}, crystal);
    c.ShadedPolygon({{58, 40}, {70, 46}, {76, 36}}, crystal);
    c.Outline(0.3);
    c.Glow(100, 25, 7, Hex(0xffc0ff), 1.0);
    return c;
}

Canvas Missile() {
    Canvas c(32, 17);
    c.SoftDisc(4, 8.5, 5, WithAlpha(Hex(0xff9020), 200));
    c.FillPolygon({{1, 8.5}, {7, 6}, {7, 11}}, Hex(0xffe080));
    c.ShadedPolygon({{7, 5}, {22, 5}, {22, 12}, {7, 12}}, MakeRamp(0x8a8c98));
    c.ShadedPolygon({{22, 5}, {27, 6}, {31, 8.5}, {27, 11}, {22, 12}}, MakeRamp(0xe03828), 0.1);
    // The fins mirror about the axis at 8.5, half the 17 px height: y values 5 and 1 answer to 12
    // and 16.
    c.FillPolygon({{8, 5}, {12, 1}, {14, 5}}, Hex(0xf0a028));
    c.FillPolygon({{8, 12}, {12, 16}, {14, 12}}, Hex(0xf0a028));
    c.Outline(0.35);
    return c;
}

// The heavy shell: a blazing ball 50 px in radius with its flames trailing right.
Canvas HeavyShell() {
    Canvas c(300, 200);
    Rng rng(21);
    for (int i = 0; i < 60; ++i) {
        double t = i / 60.0;
        // Unlike TailedBall, this tail runs towards +x. The last puff lies near x = 288 with a
        // radius of about 10, so it just fits the 300 px width.
        double x = 150 + t * 140, y = 100 + rng.Range(-30, 30) * t;
        c.SoftDisc(x, y, 48 * (1 - t * 0.8), WithAlpha(Mix(Hex(0xff8020), Hex(0xa01818), t), static_cast<int>(160 * (1 - t))));
    }
    c.SoftDisc(150, 100, 70, WithAlpha(Hex(0xff4020), 150));
    c.ShadedEllipse(150, 100, 50, 50, Ramp{{Hex(0xa01c10), Hex(0xe84818), Hex(0xff9a28), Hex(0xfff0a0)}}, 0.2);
    for (int k = 0; k < 10; ++k) {
        double a = rng.Range(0, 2 * kPi);
        // At most 38 px out with a radius of at most 10, the hot spots reach 48 px and stay within
        // the 50 px ball.
        double d = rng.Range(10, 38);
        c.SoftDisc(150 + std::cos(a) * d, 100 + std::sin(a) * d, rng.Range(5, 10), WithAlpha(Hex(0xffe080), 160));
    }
    c.Glow(140, 92, 26, Hex(0xffffe0), 1.0);
    return c;
}

// The shell while it gathers: a smaller hot core in a ring of sparks, still harmless.
Canvas HeavyShellCharging() {
    // Canvas size and centre match HeavyShell, so one picture can replace the other without a
    // jump. The outer ring at 52 marks roughly where the full ball's edge will be.
    Canvas c(300, 200);
    Rng rng(22);
    c.EllipseRing(150, 100, 52, 52, 2.0, WithAlpha(Hex(0xff8030), 200));
    c.EllipseRing(150, 100, 44, 44, 1.0, WithAlpha(Hex(0xffc060), 140));
    for (int i = 0; i < 40; ++i) {
        // Sparks start 48 to 70 px out and run 8 px inwards, so they end at 40 or more, well clear
        // of the 24 px core.
        double a = rng.Range(0, 2 * kPi), d = rng.Range(48, 70);
        double x = 150 + std::cos(a) * d, y = 100 + std::sin(a) * d;
        c.Line(x, y, x - std::cos(a) * 8, y - std::sin(a) * 8, WithAlpha(Hex(0xffb050), 220), 1.5);
    }
    c.SoftDisc(150, 100, 40, WithAlpha(Hex(0xff5020), 150));
    c.ShadedEllipse(150, 100, 24, 24, Ramp{{Hex(0xa01c10), Hex(0xe84818), Hex(0xff9a28), Hex(0xfff0a0)}}, 0.25);
    c.Glow(150, 100, 18, Hex(0xffffe0), 1.0);
    return c;
}

// The Sorcerer's orb: a violet ball in a magenta haze.
Canvas SorcererOrb() {
    Canvas c(24, 24);
    c.SoftDisc(12, 12, 11.5, WithAlpha(Hex(0xd040c0), 120));
    c.ShadedEllipse(12, 12, 7, 7, Ramp{{Hex(0x3a0858), Hex(0x8020b0), Hex(0xc850f0), Hex(0xf8d0ff)}}, 0.1);
    c.EllipseRing(12, 12, 7.5, 7.5, 1.2, Hex(0x280838));
    c.FillCircle(10, 10, 2.2, Hex(0xfff0ff));
    return c;
}

// The bolt of his fan, pinker than his orbs: a magenta lance pointing right with a fading tail.
Canvas SorcererBolt() {
    Canvas c(32, 16);
    for (int i = 0; i < 12; ++i) {
        const double t = i / 12.0;
        // The tail fades from alpha 190 at x = 22 to about 15 near x = 3.7. The lance is painted
        // afterwards and covers its bright start.
        c.SoftDisc(22 - t * 20, 8, 5.5 * (1 - t * 0.7), WithAlpha(Hex(0xc03090), static_cast<int>(190 * (1 - t))));
    }
    c.FillPolygon({{12, 8}, {20, 4}, {30, 8}, {20, 12}}, Hex(0xe850c0));
    c.FillPolygon({{16, 8}, {21, 6}, {27, 8}, {21, 10}}, Hex(0xffd8f0));
    // The glow has to follow the outline; the other way round, Outline would work on the glow's
    // pixels too.
    c.Outline(0.35, 200);
    c.Glow(24, 8, 5, Hex(0xffe0ff), 0.9);
    return c;
}

// His rune circle on the ground, 96x96 with the circle at the foot of the cell:
// stage 0 faint, 1 brighter, 2 burning with a column of light rising from it.
Canvas SorcererCircle(int stage) {
    Canvas c(96, 96);
    // With a vertical radius of 13 around y = 82, the outer ring spans 69 to 95 and just fits the
    // 96 px cell.
    const double cx = 48, cy = 82;
    // Alpha is 140, 195 and 250 for stages 0 to 2. A fourth stage would give 305, beyond the 8-bit
    // range.
    const int a = 140 + stage * 55;
    const Rgba rim = WithAlpha(Hex(0xb060f0), a), rune = WithAlpha(Hex(0xe8b0ff), a);
    if (stage == 2) {
        for (int y = 20; y < 82; ++y) {
            const double t = (82.0 - y) / 62.0;
            for (int x = 28; x < 68; ++x) {
                const double w = 1 - std::abs(x + 0.5 - cx) / 20;
                // The column thins out by dithering, not by alpha: w falls from the axis to the
                // sides and 1 - t from the foot upwards. Halfway up, on the axis, the threshold is
                // about 0.49. It is drawn first so that the rings and runes lie over it.
                if (w > 0 && Bayer(x, y) < w * (1 - t)) c.Blend(x, y, WithAlpha(Hex(0xb070f0), 70));
            }
        }
    }
    c.EllipseRing(cx, cy, 40, 13, 1.6, rim);
    c.EllipseRing(cx, cy, 32, 10.5, 1.0, rim);
    for (int k = 0; k < 12; ++k) {
        const double t = k * 2 * kPi / 12;
        // Radii 36 and 11.8 place the twelve marks midway between the two rings.
        const double x = cx + std::cos(t) * 36, y = cy + std::sin(t) * 11.8;
        c.Line(x - 1.5, y - 1, x + 1.5, y + 1, rune, 1.0);
    }
    // Two triangles, flattened onto the ground.
    for (int tri = 0; tri < 2; ++tri)
        for (int k = 0; k < 3; ++k) {
            // The second triangle is turned by 60 degrees, which makes a six-pointed star. Each
            // side joins corners 120 degrees apart, and the corners stop just inside the inner
            // ring.
            const double t0 = tri * kPi / 3 + k * 2 * kPi / 3, t1 = t0 + 2 * kPi / 3;
            c.Line(cx + std::cos(t0) * 31, cy + std::sin(t0) * 10.2, cx + std::cos(t1) * 31, cy + std::sin(t1) * 10.2,
                   rim, 1.0);
        }
    if (stage > 0) c.Glow(cx, cy, 30 + stage * 8, Hex(0xa050f0, 160), 0.35 * stage);
    return c;
}

// The light gathering in his orb before a cast.
Canvas SorcererCharge(int stage) {
    // Stages 0 to 2 get radii 5, 9 and 13 and 8, 13 and 18 sparks. Seeds 60 to 62 stay apart from
    // the 40 to 42 of CoreCharge.
    return Charge({48, 5, 4, 8, 5, 60, 0xe090ff, 0xa030e0, 0xd060f0, 0xfff0ff}, stage);
}

}  // namespace

void AddShotPictures(PictureList& out) {
    out.push_back({"slime_tama.png", SlimeGlob()});
    out.push_back({"redSlime_tama.png", RedSlimeShot()});
    out.push_back({"darkDragon_tama.png", WindBlade()});
    out.push_back({"darkDragon_fire.png", DragonFire()});
    out.push_back({"core_tama.png", CoreShot()});
    // Stages are passed to Row in growing order, 0 to 2; the circle and the Sorcerer's charge
    // below follow the same order.
    out.push_back({"core_tame.png", Row({CoreCharge(0), CoreCharge(1), CoreCharge(2)})});
    out.push_back({"core_laser_a.png", CoreEmitter()});
    // The last argument is the beam's half width. Its halo adds 5 px, so 13 reaches 18 and the
    // dragon's 14 reaches 19 of the 25 px available on either side of the axis.
    out.push_back({"core_laser_b.png", BeamPiece({Hex(0xfff0f4), Hex(0xff3a70), Hex(0xb00838)}, 13)});
    out.push_back({"darkDragon_laser_a_red.png", DragonRedEmitter()});
    out.push_back({"darkDragon_laser_b_red.png", BeamPiece({Hex(0xfff4c0), Hex(0xff7a20), Hex(0xd02010)}, 14)});
    out.push_back({"darkDragon_laser_a_dark.png", DragonDarkEmitter()});
    out.push_back({"darkDragon_laser_b_dark.png", BeamPiece({Hex(0xf8d0ff), Hex(0x9a30e0), Hex(0x300850)}, 14)});
    out.push_back({"TankSlime_tama_b.png", Missile()});
    out.push_back({"TankSlime_big_tama.png", HeavyShell()});
    out.push_back({"TankSlime_big_tama_2.png", HeavyShellCharging()});
    out.push_back({"sorcerer_orb.png", SorcererOrb()});
    out.push_back({"sorcerer_bolt.png", SorcererBolt()});
    out.push_back({"sorcerer_circle.png", Row({SorcererCircle(0), SorcererCircle(1), SorcererCircle(2)})});
    out.push_back({"sorcerer_charge.png", Row({SorcererCharge(0), SorcererCharge(1), SorcererCharge(2)})});
}
