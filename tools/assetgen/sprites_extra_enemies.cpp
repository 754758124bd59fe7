// The enemies added to the original cast, in the slimes' language (32 px
// cells, four-shade ramps, a dark outline and a soft ground shadow): the
// hooded Mage with its orb and the burst of its blink, the Bat flapping high
// over its own shadow, and the blue ShieldSlime with its guard up and knocked
// aside, with the spark of a blocked shot.
#include <cmath>

#include "pictures.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kShadow{20, 12, 30, 90};

Canvas OnShadow(const Canvas& figure, double cx, double cy, double rx, double ry) {
    Canvas out(figure.W(), figure.H());
    out.FillEllipse(cx, cy, rx, ry, kShadow);
    out.Blit(figure, 0, 0);
    return out;
}

// The staff: a crooked stick with a glowing stone at its head.
void Staff(Canvas& c, double x, double top, double bottom) {
    c.Line(x, top + 2, x + 0.6, bottom, Hex(0x5a3418), 1.6);
    c.Line(x - 0.4, top + 3, x, bottom - 2, Hex(0x8a5a30), 0.7);
    c.SoftDisc(x, top, 4.5, WithAlpha(Hex(0xff60e0), 120));
    c.ShadedEllipse(x, top, 2.2, 2.2, MakeRamp(0xe060f0), 0.3);
}

Canvas MageCell(const Facing& d, int frame) {
    Canvas c(32, 32);
    const Ramp robe = MakeRamp(0x7a48c0), hood = MakeRamp(0x5a3296), gold = MakeRamp(0xf0c030);
    const double cx = 16, sway = frame == 0 ? -1.0 : (frame == 2 ? 1.0 : 0.0);
    const bool back = d.fy < 0, side = d.fy == 0;
    // The staff is held on the right of the figure as seen, or ahead when it looks sideways.
    const double staffX = side ? cx + d.fx * 7.5 : (back ? cx - 7.5 : cx + 7.5);
    if (back) Staff(c, staffX, 5 + std::abs(sway) * 0.5, 27);
    // Robe to the ground, its hem swinging with the step.
    c.ShadedPolygon({{cx - 4.5, 12}, {cx + 4.5, 12}, {cx + 8.5 + sway, 27.5}, {cx - 8.5 + sway, 27.5}}, robe, 0.05);
    c.Line(cx - 8 + sway, 26.5, cx + 8 + sway, 26.5, gold[2], 1.0);
    if (!back) c.Line(cx + d.fx * 2, 14, cx + d.fx * 2 + sway * 0.5, 26, gold[1], 1.0);
    c.FillRect(static_cast<int>(cx - 5), 18, 10, 1, gold[1]);
    // Sleeves; the staff hand rests on the staff.
    c.ShadedEllipse(cx - 6, 17, 2.4, 3.6, robe);
    c.ShadedEllipse(cx + 6, 17, 2.4, 3.6, robe);
    if (!back) Staff(c, staffX, 5 + std::abs(sway) * 0.5, 27);
    if (!back) c.ShadedEllipse(staffX - (staffX > cx ? 0.5 : -0.5), 17.5, 1.6, 1.6, MakeRamp(0xe8c0a0), 0.2);
    // The hood, its point falling behind, and the shadow inside it with two glowing eyes.
    const double tipX = cx - (side ? d.fx * 5.5 : 2.5);
    c.ShadedPolygon({{cx - 5, 8}, {tipX, 1.5}, {cx + 4, 6}}, hood, 0.05);
    c.ShadedEllipse(cx, 10, 6.2, 5.6, hood, 0.05);
    if (!back) {
        const double faceX = cx + d.fx * 2.2;
        c.FillEllipse(faceX, 11.2, side ? 2.6 : 3.8, 3.2, Hex(0x180a26));
        const Rgba eye = Hex(0xffe060);
        if (side) {
            c.Set(static_cast<int>(faceX + d.fx * 0.8), 11, eye);
        } else {
            c.Set(static_cast<int>(faceX - 1.8), 11, eye);
            c.Set(static_cast<int>(faceX + 1.2), 11, eye);
        }
    }
    c.Outline();
    return OnShadow(c, 16, 28, 8, 2.2);
}

// The orb: a slow ball of violet fire in a ring of sparks; cell 1 swells.
Canvas MageOrb(int cell) {
    Canvas c(32, 32);
    const double r = cell == 0 ? 6.5 : 7.5;
    c.SoftDisc(16, 16, r * 2.0, WithAlpha(Hex(0xc030e0), 110));
    c.ShadedEllipse(16, 16, r, r, Ramp{{Hex(0x50106c), Hex(0xa028c8), Hex(0xe060f0), Hex(0xffd0ff)}}, 0.15);
    c.EllipseRing(16, 16, r + 0.5, r + 0.5, 1.0, Hex(0x300840));
    c.FillCircle(14, 14, r * 0.35, Hex(0xfff0ff));
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3 + cell * kPi / 6;
        c.FillCircle(16 + std::cos(a) * (r + 4), 16 + std::sin(a) * (r + 4), 1.1, Hex(0xffa0f8));
    }
    return c;
}

// The blink: a burst of violet light that widens into a ring and fades.
Canvas BlinkBurst(int cell) {
    Canvas c(48, 48);
    const double t = cell / 3.0;
    const double ring = 6 + t * 15;
    const int fade = static_cast<int>(255 * (1.0 - t * 0.7));
    if (cell < 2) {
        // A column of light where the caster stands.
        c.SoftDisc(24, 24, 12 - cell * 4, WithAlpha(Hex(0xffd8ff), fade));
        c.FillEllipse(24, 20, 3.5 - cell * 1.5, 19 - cell * 4, WithAlpha(Hex(0xffe8ff), fade - 40));
    }
    c.EllipseRing(24, 24, ring, ring * 0.8, 2.6 - t, WithAlpha(Hex(0xd050ff), fade));
    c.EllipseRing(24, 24, ring - 2, ring * 0.8 - 2, 1.0, WithAlpha(Hex(0xffb0ff), fade));
    Rng rng(90 + cell);
    for (int k = 0; k < 8; ++k) {
        const double a = rng.Range(0, 2 * kPi), dist = ring * rng.Range(0.5, 1.2);
        const double sx = 24 + std::cos(a) * dist, sy = 24 + std::sin(a) * dist * 0.8;
        c.Line(sx - 1.5, sy, sx + 1.5, sy, WithAlpha(Hex(0xffffff), fade), 1.0);
        c.Line(sx, sy - 1.5, sx, sy + 1.5, WithAlpha(Hex(0xffffff), fade), 1.0);
    }
    return c;
}

// The Bat in three beats of its wings (up, level, down), its body high above
// the shadow it casts, so that it reads as flying over whatever lies below.
Canvas BatCell(int frame) {
    Canvas c(32, 32);
    const Ramp fur = MakeRamp(0x4a3a70), wing = MakeRamp(0x6e4a96);
    const double cx = 16, cy = 11 + (frame == 2 ? 1 : 0);
    const double lift = frame == 0 ? -7 : (frame == 1 ? 0 : 5);  // the wing tips' height
    for (int side : {-1, 1}) {
        std::vector<Point> w{{cx + side * 3, cy - 2},        {cx + side * 9, cy - 4 + lift * 0.6},
                             {cx + side * 14.5, cy - 1 + lift}, {cx + side * 12, cy + 3 + lift * 0.7},
                             {cx + side * 9, cy + 2 + lift * 0.4}, {cx + side * 6.5, cy + 4 + lift * 0.3},
                             {cx + side * 3, cy + 3}};
        c.ShadedPolygon(w, wing, 0.05);
        c.Line(cx + side * 3, cy - 1, cx + side * 14.5, cy - 1 + lift, wing[0], 1.0);
        c.Line(cx + side * 9, cy - 4 + lift * 0.6, cx + side * 9, cy + 2 + lift * 0.4, wing[0], 1.0);
    }
    c.ShadedEllipse(cx, cy + 1, 4.2, 5, fur, 0.05);
    c.FillPolygon({{cx - 3.6, cy - 2}, {cx - 2.6, cy - 7}, {cx - 1, cy - 3}}, fur[2]);
    c.FillPolygon({{cx + 3.6, cy - 2}, {cx + 2.6, cy - 7}, {cx + 1, cy - 3}}, fur[2]);
    c.Set(static_cast<int>(cx - 2), static_cast<int>(cy), Hex(0xff3040));
    c.Set(static_cast<int>(cx + 1), static_cast<int>(cy), Hex(0xff3040));
    c.Set(static_cast<int>(cx - 1), static_cast<int>(cy + 3), Hex(0xffffff));
    c.Set(static_cast<int>(cx), static_cast<int>(cy + 3), Hex(0xffffff));
    c.Outline();
    return OnShadow(c, 16, 28, 6 + (frame == 1 ? 1 : 0), 1.8);
}

// A round iron-rimmed shield seen from the facing: face on from the front,
// edge on from the side.
void Shield(Canvas& c, double x, double y, double rx, double ry) {
    c.ShadedEllipse(x, y, rx, ry, MakeRamp(0xa87848), 0.05);
    c.EllipseRing(x, y, rx, ry, 1.0, MakeRamp(0xb8b8cc)[2]);
    if (rx > 3) {
        c.Line(x - rx + 1, y, x + rx - 1, y, Hex(0x6a4428), 1.0);
        c.ShadedEllipse(x, y, 1.8, 1.8, MakeRamp(0xf0c030), 0.3);
    }
}

// The ShieldSlime: a blue slime holding its shield up on the side it faces;
// open, the shield lies knocked to the ground and the slime is dazed.
Canvas ShieldSlimeCell(const Facing& d, int frame, bool open) {
    Canvas c(32, 32);
    const Ramp body = MakeRamp(0x4a86e0);
    const double squash = frame == 0 ? 1.1 : (frame == 2 ? 0.92 : 1.0);
    const double rx = 10 * squash, ry = 8.2 / squash, cx = 16, cy = 27.5 - ry;
    // Seen from the front it peeks over the rim of its shield.
    const double shieldX = cx + d.fx * 7.5, shieldY = cy + (d.fy > 0 ? 4.5 : 1.5 + d.fy * 2.5);
    const double shieldRx = d.fx == 0 ? 7 : (d.fy == 0 ? 2.6 : 5), shieldRy = d.fy > 0 ? 6 : 7.5;
    if (open) Shield(c, cx - 7.5, 26, 5.5, 2.4);  // on the ground beside it
    if (!open && d.fy < 0) Shield(c, shieldX, shieldY - 3, shieldRx, shieldRy);
    c.ShadedEllipse(cx, cy - ry * 0.55, rx * 0.42, ry * 0.62, body, 0.05);
    c.ShadedEllipse(cx, cy, rx, ry, body);
    c.FillEllipse(cx - rx * 0.45, cy - ry * 0.45, 2.4, 1.6, WithAlpha(Hex(0xffffff), 230));
    // An iron cap, so that the guard reads even from behind.
    c.ShadedEllipse(cx, cy - ry * 0.75, 5, 2.6, MakeRamp(0x9a9ab0), 0.1);
    if (d.fy >= 0 || open) {
        const double ex = cx + (open ? 0 : d.fx * 4.5), ey = cy + (open || d.fy <= 0 ? 0.5 : -2.5);
        const double gap = d.fx == 0 || open ? 3.2 : (d.fy == 0 ? 2.2 : 2.8);
        for (double side : {-1.0, 1.0}) {
            const double x = ex + side * gap;
            if (open) {  // dazed: crossed eyes
                c.Line(x - 1.2, ey - 1.2, x + 1.2, ey + 1.2, Hex(0x101830), 1.0);
                c.Line(x - 1.2, ey + 1.2, x + 1.2, ey - 1.2, Hex(0x101830), 1.0);
            } else {
                c.FillEllipse(x, ey, 1.6, 2.2, Hex(0xffffff));
                c.FillEllipse(x, ey + 0.5, 1.1, 1.5, Hex(0x101830));
                c.Line(x - side * 1.8, ey - 3.4, x + side * 1.4, ey - 2.4, Hex(0x101830), 1.0);  // a frown
            }
        }
    }
    if (open) {
        for (int k = 0; k < 3; ++k) {
            const double a = k * 2 * kPi / 3 + frame * 0.6;
            c.FillCircle(cx + std::cos(a) * 6, cy - ry - 2 + std::sin(a) * 1.5, 1.0, Hex(0xffe060));
        }
    } else if (d.fy >= 0) {
        Shield(c, shieldX, shieldY, shieldRx, shieldRy);
    }
    c.Outline();
    return OnShadow(c, 16, 28.5, rx * 0.9, 2.2);
}

// The spark of a blocked shot: a white star that bursts and scatters.
Canvas GuardSpark(int cell) {
    Canvas c(32, 32);
    const double reach = 5 + cell * 4;
    const int fade = 255 - cell * 70;
    c.SoftDisc(16, 16, 8 - cell * 2, WithAlpha(Hex(0xfff4c0), fade));
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + (k % 2) * 0.2;
        const double inner = cell * 3, outer = reach * (k % 2 ? 0.7 : 1.0);
        c.Line(16 + std::cos(a) * inner, 16 + std::sin(a) * inner, 16 + std::cos(a) * outer, 16 + std::sin(a) * outer,
               WithAlpha(k % 2 ? Hex(0xffc040) : Hex(0xffffff), fade), 1.2);
    }
    return c;
}

}  // namespace

void AddExtraEnemyPictures(PictureList& out) {
    out.push_back({"mage.png", WalkSheet(32, MageCell)});
    out.push_back({"mage_tama.png", Row({MageOrb(0), MageOrb(1)})});
    out.push_back({"blink.png", Row({BlinkBurst(0), BlinkBurst(1), BlinkBurst(2), BlinkBurst(3)})});
    out.push_back({"bat.png", Row({BatCell(0), BatCell(1), BatCell(2)})});
    out.push_back({"shieldSlime.png",
                   WalkSheet(32, [](const Facing& d, int f) { return ShieldSlimeCell(d, f, false); })});
    out.push_back({"shieldSlime_open.png",
                   WalkSheet(32, [](const Facing& d, int f) { return ShieldSlimeCell(d, f, true); })});
    out.push_back({"guard_spark.png", Row({GuardSpark(0), GuardSpark(1), GuardSpark(2)})});
}
