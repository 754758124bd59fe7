// Slimes that squash and stretch as they hop, the big slime, the spiked ball and
// the tank slime, which shoots to the left.
#include <cmath>

#include "pictures.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Half-width and half-height of the body ellipse, in pixels.
struct BlobShape {
    double rx, ry;
};
// Frame 1 rests, frame 0 squashes flat, frame 2 stretches tall.
BlobShape SlimeShape(int frame, double rest) {
    // Each pose scales the resting radius. For rest 10.5, frame 0 gives 12.18 by 6.93, frame 2
    // gives 9.03 by 10.29, and any other frame falls through to 10.5 by 8.19.
    if (frame == 0) return {rest * 1.16, rest * 0.66};
    if (frame == 2) return {rest * 0.86, rest * 0.98};
    return {rest, rest * 0.78};
}

// x, y is the centre and w, h are radii. The iris and pupil sit a little below the centre, yet the
// iris ends at 0.95 h, so it stays within the white. The glint goes on last, up and to the left.
void Eye(Canvas& c, double x, double y, double w, double h, Rgba iris) {
    c.FillEllipse(x, y, w, h, Hex(0xffffff));
    c.FillEllipse(x, y + h * 0.25, w * 0.7, h * 0.7, iris);
    c.FillEllipse(x, y + h * 0.3, w * 0.4, h * 0.45, Hex(0x100818));
    c.Set(static_cast<int>(x - w * 0.3), static_cast<int>(y - h * 0.2), Hex(0xffffff));
}

Canvas SlimeCell(const Ramp& body, bool angry, const Facing& d, int frame) {
    Canvas c(32, 32);
    BlobShape s = SlimeShape(frame, 10.5);
    // Deriving the centre from the ground line keeps the underside at 27.5 while the height
    // changes: cy is 20.57 squashed, 19.31 at rest and 17.21 stretched.
    double ground = 27.5, cx = 16, cy = ground - s.ry;
    c.ShadedEllipse(cx, cy - s.ry * 0.55, s.rx * 0.42, s.ry * 0.62, body, 0.05);  // the drop's tip
    c.ShadedEllipse(cx, cy, s.rx, s.ry, body);
    c.FillEllipse(cx - s.rx * 0.45, cy - s.ry * 0.45, 2.4, 1.6, WithAlpha(Hex(0xffffff), 230));
    c.Set(static_cast<int>(cx + s.rx * 0.2), static_cast<int>(cy - s.ry * 0.6), Hex(0xffffff));
    if (angry) {
        // Horn heights scale with s.ry while their x offsets are fixed, so they rise and sink with
        // the body. In the tall frame the tips reach y 1.26, close to the top of the cell.
        c.FillPolygon({{cx - 4, cy - s.ry * 0.9}, {cx - 1.5, cy - s.ry * 1.55}, {cx - 0.5, cy - s.ry * 0.8}}, Hex(0xffe0a0));
        c.FillPolygon({{cx + 4, cy - s.ry * 0.9}, {cx + 1.5, cy - s.ry * 1.55}, {cx + 0.5, cy - s.ry * 0.8}}, Hex(0xffe0a0));
    }
    // A negative fy means the slime looks away, so the face is left out.
    if (d.fy >= 0) {
        double ex = cx + d.fx * 4.5, ey = cy + 0.5;
        // Half the distance between the eyes: widest from the front, narrowest in profile and in
        // between on the diagonals.
        double gap = d.fx == 0 ? 3.2 : (d.fy == 0 ? 2.2 : 2.8);
        Rgba iris = angry ? Hex(0xffd040) : Hex(0x2a6030);
        Eye(c, ex - gap, ey, 1.6, 2.2, iris);
        Eye(c, ex + gap, ey, 1.6, 2.2, iris);
        if (angry) {
            c.Line(ex - gap - 2, ey - 3.5, ex - gap + 1.5, ey - 2.2, Hex(0x300810), 1.0);
            c.Line(ex + gap + 2, ey - 3.5, ex + gap - 1.5, ey - 2.2, Hex(0x300810), 1.0);
        }
        // Views from behind are already excluded, so this drops the mouth in pure profile only.
        if (d.fx == 0 || d.fy > 0) c.Line(ex - 1, ey + 3.2, ex + 1, ey + 3.2, body[0], 1.0);
    }
    // The outline is made while c holds the figure alone. The shadow goes on a second canvas first
    // and the figure over it, so the shadow gets no outline of its own.
    c.Outline();
    Canvas out(32, 32);
    out.FillEllipse(16, 28.5, s.rx * 0.9, 2.2, Rgba{20, 12, 30, 90});
    out.Blit(c, 0, 0);
    return out;
}

Canvas BigSlimeCell(int frame) {
    Canvas c(150, 150);
    BlobShape s = SlimeShape(frame, 54);
    double ground = 132, cx = 75, cy = ground - s.ry;
    Ramp body = MakeRamp(0x58c848);
    c.ShadedEllipse(cx, cy - s.ry * 0.6, s.rx * 0.35, s.ry * 0.55, body, 0.05);
    c.ShadedEllipse(cx, cy, s.rx, s.ry, body);
    // Bubbles drifting in the jelly.
    Rng rng(77);
    // The generator restarts from the same seed on every call, so each frame draws the same angles
    // and distances, and the bubbles stretch with the jelly instead of jumping about. Adding or
    // reordering a draw moves the later bubbles. With r at most 0.75, even the flattest frame
    // leaves 8.9 pixels to the edge, more than the largest bubble radius of 5.
    for (int i = 0; i < 9; ++i) {
        double a = rng.Range(0, 2 * kPi), r = rng.Range(0.2, 0.75);
        double bx = cx + std::cos(a) * s.rx * r, by = cy + std::sin(a) * s.ry * r;
        double br = rng.Range(2, 5);
        c.EllipseRing(bx, by, br, br, 1.0, WithAlpha(body[3], 170));
        c.Set(static_cast<int>(bx - br * 0.4), static_cast<int>(by - br * 0.4), Hex(0xffffff));
    }
    c.FillEllipse(cx - s.rx * 0.5, cy - s.ry * 0.5, 10, 6, WithAlpha(Hex(0xffffff), 200));
    c.FillEllipse(cx - s.rx * 0.3, cy - s.ry * 0.72, 3, 2, WithAlpha(Hex(0xffffff), 220));
    // Crown.
    double top = cy - s.ry * 0.98 - 6;
    // The points hang from top, which follows the body's height, but their offsets are fixed, so
    // the crown rides up and down without being squashed itself.
    std::vector<Point> crown{{cx - 17, top + 16}, {cx - 19, top - 2}, {cx - 9, top + 7}, {cx, top - 8},
                             {cx + 9, top + 7},   {cx + 19, top - 2}, {cx + 17, top + 16}};
    c.ShadedPolygon(crown, MakeRamp(0xf0c030), 0.1);
    c.FillRect(static_cast<int>(cx - 17), static_cast<int>(top + 12), 34, 3, Hex(0xb07818));
    c.ShadedEllipse(cx, top + 8, 3, 3, MakeRamp(0xe03050), 0.2);
    c.ShadedEllipse(cx - 11, top + 10, 2, 2, MakeRamp(0x3070e0), 0.2);
    c.ShadedEllipse(cx + 11, top + 10, 2, 2, MakeRamp(0x3070e0), 0.2);
    // Face.
    double ey = cy + 2;
    Eye(c, cx - 17, ey, 7, 9, Hex(0x3a7a30));
    Eye(c, cx + 17, ey, 7, 9, Hex(0x3a7a30));
    c.Line(cx - 26, ey - 13, cx - 10, ey - 9, Hex(0x1c3a18), 2.5);
    c.Line(cx + 26, ey - 13, cx + 10, ey - 9, Hex(0x1c3a18), 2.5);
    // The face keeps its pixel size in all frames. The mouth reaches at most cy + 27, in the tall
    // frame, and cy + 25 when squashed, where s.ry is still 35.64. The tongue and fangs must
    // follow it, as they are painted on top.
    c.FillEllipse(cx, ey + 17, 11, 6 + (frame == 2 ? 2 : 0), Hex(0x2a1020));
    c.FillEllipse(cx, ey + 20, 6, 2.5, Hex(0xe05070));
    c.FillPolygon({{cx - 8, ey + 12.5}, {cx - 5, ey + 12.5}, {cx - 6.5, ey + 16}}, Hex(0xffffff));
    c.FillPolygon({{cx + 5, ey + 12.5}, {cx + 8, ey + 12.5}, {cx + 6.5, ey + 16}}, Hex(0xffffff));
    c.Outline();
    Canvas out(150, 150);
    out.FillEllipse(75, 134, s.rx * 0.92, 7, Rgba{20, 12, 30, 90});
    out.Blit(c, 0, 0);
    return out;
}

Canvas TogeCell(int frame) {
    Canvas c(50, 50);
    // Frame 1 turns by 22.5 degrees, half the 45 degrees between spikes, so two alternating frames
    // read as rolling.
    double turn = frame * kPi / 8;
    Ramp steel = MakeRamp(0xa8a4c0), body = MakeRamp(0x6c4a98);
    for (int k = 0; k < 8; ++k) {
        double a = turn + k * kPi / 4;
        double ca = std::cos(a), sa = std::sin(a);
        // The tip lies at radius 21 and the base at radius 9, 4.2 to either side. For angle 0 that
        // is (46, 25), (34, 29.2) and (34, 20.8). The body of radius 12.5, drawn later, hides the
        // base.
        std::vector<Point> spike{{25 + ca * 21, 25 + sa * 21}, {25 + ca * 9 - sa * 4.2, 25 + sa * 9 + ca * 4.2},
                                 {25 + ca * 9 + sa * 4.2, 25 + sa * 9 - ca * 4.2}};
        c.ShadedPolygon(spike, steel);
        c.Line(25 + ca * 17, 25 + sa * 17, 25 + ca * 20.5, 25 + sa * 20.5, Hex(0xe04838), 1.4);
    }
    c.ShadedEllipse(25, 25, 12.5, 12.5, body);
    for (int k = 0; k < 6; ++k) {
        // The minus sign makes the studs turn against the spikes.
        double a = -turn + k * kPi / 3 + 0.3;
        c.FillCircle(25 + std::cos(a) * 9, 25 + std::sin(a) * 9, 1.0, body[3]);
    }
    // One eye that narrows on every other beat.
    double open = frame == 0 ? 4.2 : 2.0;
    c.FillEllipse(25, 26, 6, open, Hex(0xfff0d0));
    // The iris and pupil are capped at the eye's opening, so in the narrowed frame both shrink to
    // 2.0 and do not spill over the lids.
    c.FillEllipse(25, 26, 3, std::min(open, 3.2), Hex(0xe02020));
    c.FillEllipse(25, 26, 1.2, std::min(open, 2.4), Hex(0x200008));
    c.Line(18, 20.5 + (frame ? 2 : 0), 32, 20.5 + (frame ? 2 : 0), body[0], 1.4);
    c.Outline();
    Canvas out(50, 50);
    out.FillEllipse(25, 44, 12, 3, Rgba{20, 12, 30, 90});
    out.Blit(c, 0, 0);
    return out;
}

// Painted from back to front at fixed coordinates: later shapes cover earlier ones, so the order
// of the blocks matters.
Canvas TankSlime() {
    Canvas c(150, 109);
    Ramp hull = MakeRamp(0x7a8494), tread = MakeRamp(0x3e3c48), slime = MakeRamp(0x4ac0b0), hazard = MakeRamp(0xf0a028);
    // Treads and wheels.
    c.ShadedPolygon({{26, 78}, {144, 78}, {148, 92}, {140, 104}, {30, 104}, {22, 92}}, tread);
    for (int i = 0; i < 7; ++i) {
        double x = 36 + i * 17;
        c.ShadedEllipse(x, 92, 6.5, 6.5, hull);
        c.FillCircle(x, 92, 2, tread[0]);
    }
    for (int i = 0; i < 24; ++i) c.Line(27 + i * 5, 79, 27 + i * 5, 82, tread[0], 1.0);
    // Hull with warning stripes.
    c.ShadedPolygon({{30, 56}, {140, 56}, {146, 80}, {24, 80}}, hull, 0.05);
    // The .0 keeps the sums double; an int sum inside the braces would be a narrowing conversion
    // and fail to compile. The gun, drawn next, covers the first stripe.
    for (int i = 0; i < 8; ++i) c.FillPolygon({{46.0 + i * 12, 66}, {52.0 + i * 12, 66}, {46.0 + i * 12, 74}, {40.0 + i * 12, 74}}, hazard[2]);
    c.Line(30, 57, 140, 57, hull[3], 1.0);
    // Main gun pointing left; its muzzle sits at the left edge.
    c.ShadedPolygon({{14, 64}, {56, 62}, {56, 78}, {14, 76}}, hull, 0.1);
    // Overlaps the barrel by two pixels, x 14 to 16, so no gap shows.
    c.ShadedPolygon({{2, 61}, {16, 60}, {16, 80}, {2, 79}}, tread, 0.2);
    c.FillEllipse(3, 70, 2, 6, Hex(0x100810));
    c.Line(18, 66, 54, 65, hull[3], 1.0);
    // Slime riding in the turret.
    c.ShadedEllipse(86, 44, 40, 28, slime);
    c.ShadedEllipse(86, 14, 12, 9, slime, 0.05);
    c.FillEllipse(68, 30, 8, 4.5, WithAlpha(Hex(0xffffff), 210));
    c.FillEllipse(73, 45, 6, 7, Hex(0xffffff));
    c.FillEllipse(95, 45, 6, 7, Hex(0xffffff));
    // The pupils sit two pixels left of the whites' centres, so the slime looks where the gun
    // points.
    c.FillEllipse(71, 47, 3.5, 4.5, Hex(0x200818));
    c.FillEllipse(93, 47, 3.5, 4.5, Hex(0x200818));
    c.Line(65, 35, 79, 39, Hex(0x10302c), 2.2);
    c.Line(101, 35, 89, 39, Hex(0x10302c), 2.2);
    c.Line(78, 59, 90, 58, Hex(0x10302c), 1.5);
    // Missile pod on the left shoulder.
    c.ShadedPolygon({{28, 24}, {52, 22}, {54, 44}, {28, 44}}, hull, 0.05);
    for (int i = 0; i < 3; ++i) {
        // Each missile starts four pixels left of the pod's edge at x 28; the next line paints its
        // first three pixels red as the nose.
        c.FillRect(24, 26 + i * 6, 8, 4, hazard[2]);
        c.FillRect(24, 26 + i * 6, 3, 4, Hex(0xe03828));
    }
    c.Outline();
    Canvas out(150, 109);
    out.FillEllipse(86, 104, 60, 5, Rgba{20, 12, 30, 90});
    out.Blit(c, 0, 0);
    return out;
}

}  // namespace

void AddEnemyPictures(PictureList& out) {
    Ramp green = MakeRamp(0x5cd04c), red = MakeRamp(0xe0403c);
    // The lambdas hold the ramps by reference, so they must not be kept beyond this function.
    out.push_back({"newSlime.png", WalkSheet(32, [&](const Facing& d, int f) { return SlimeCell(green, false, d, f); })});
    out.push_back({"newRedSlime.png", WalkSheet(32, [&](const Facing& d, int f) { return SlimeCell(red, true, d, f); })});
    out.push_back({"bigSlime.png", Row({BigSlimeCell(0), BigSlimeCell(1), BigSlimeCell(2)})});
    out.push_back({"toge.png", Row({TogeCell(0), TogeCell(1)})});
    out.push_back({"TankSlime.png", TankSlime()});
}
