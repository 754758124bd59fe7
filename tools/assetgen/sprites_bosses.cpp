// The bosses: the Core, a mechanical eye in armour whose eye is its firing
// point 29 px above its centre; the DarkDragon, a horned black dragon seen
// from above with its mouth 80 px below its centre; and the Sorcerer
// ヴァルグ, hovering in his hooded robe with the orb of his staff 26 px right
// of and 30 px above his centre (where his charge glows) while he casts.
#include <cmath>

#include "pictures.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<Point> RegularPolygon(double cx, double cy, double r, int n, double turn) {
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) pts.push_back({cx + std::cos(turn + i * 2 * kPi / n) * r, cy + std::sin(turn + i * 2 * kPi / n) * r});
    return pts;
}

Canvas Core() {
    Canvas c(120, 120);
    Ramp steel = MakeRamp(0x707888), dark = MakeRamp(0x3a3c4c), brass = MakeRamp(0xd09838), red = MakeRamp(0xe02838);
    // Anchoring struts at the corners.
    for (int k = 0; k < 4; ++k) {
        double a = kPi / 4 + k * kPi / 2;
        double ca = std::cos(a), sa = std::sin(a);
        c.ShadedPolygon({{60 + ca * 30 - sa * 8, 66 + sa * 30 + ca * 8}, {60 + ca * 56 - sa * 5, 66 + sa * 50 + ca * 5},
                         {60 + ca * 56 + sa * 5, 66 + sa * 50 - ca * 5}, {60 + ca * 30 + sa * 8, 66 + sa * 30 - ca * 8}},
                        dark);
        c.ShadedEllipse(60 + ca * 52, 66 + sa * 47, 5, 5, brass);
    }
    // Armoured hull: an octagon of plates around a raised centre.
    c.ShadedPolygon(RegularPolygon(60, 66, 46, 8, kPi / 8), steel);
    c.ShadedPolygon(RegularPolygon(60, 66, 36, 8, kPi / 8), dark, 0.15);
    for (int k = 0; k < 8; ++k) {
        double a = kPi / 8 + k * kPi / 4;
        c.Line(60 + std::cos(a) * 36, 66 + std::sin(a) * 36, 60 + std::cos(a) * 46, 66 + std::sin(a) * 46, steel[0], 1.0);
        double b = a + kPi / 8;
        c.FillCircle(60 + std::cos(b) * 41, 66 + std::sin(b) * 41, 1.5, steel[3]);
    }
    // Vents and warning lights on the lower hull.
    for (int i = 0; i < 4; ++i) c.FillRect(44, 78 + i * 5, 32, 2, Hex(0x14101c));
    c.ShadedEllipse(38, 92, 3, 3, red, 0.3);
    c.ShadedEllipse(82, 92, 3, 3, red, 0.3);
    c.Line(30, 60, 44, 76, brass[1], 2.0);
    c.Line(90, 60, 76, 76, brass[1], 2.0);
    // The eye in its socket, hooded by armour plates.
    c.FillCircle(60, 31, 24, Hex(0x141020));
    c.ShadedEllipse(60, 31, 20, 20, Ramp{{Hex(0x807890), Hex(0xb8b4c8), Hex(0xe4e2ee), Hex(0xffffff)}}, 0.05);
    c.ShadedEllipse(60, 33, 10.5, 10.5, red, 0.1);
    c.EllipseRing(60, 33, 10.5, 10.5, 1.2, Hex(0x400818));
    c.FillCircle(60, 33, 4.5, Hex(0x100008));
    c.FillCircle(57, 29.5, 2.2, Hex(0xffffff));
    c.ShadedPolygon({{34, 24}, {44, 9}, {60, 4}, {76, 9}, {86, 24}, {76, 17}, {60, 14}, {44, 17}}, brass);
    c.ShadedPolygon({{36, 40}, {46, 50}, {60, 54}, {74, 50}, {84, 40}, {74, 46}, {60, 48}, {46, 46}}, steel);
    c.Outline();
    return c;
}

void Wing(Canvas& c, int side, const Ramp& membrane, const Ramp& bone) {
    auto X = [&](double dx) { return 100 + side * dx; };
    std::vector<Point> skin{{X(18), 78},  {X(60), 30},  {X(97), 22}, {X(88), 52},  {X(96), 72},
                            {X(80), 88},  {X(88), 108}, {X(66), 112}, {X(60), 130}, {X(22), 112}};
    c.ShadedPolygon(skin, membrane, side < 0 ? 0.1 : -0.05);
    c.Line(X(18), 80, X(60), 31, bone[2], 3.0);
    c.Line(X(60), 31, X(97), 22, bone[2], 2.2);
    for (Point tip : std::vector<Point>{{88, 52}, {80, 88}, {66, 112}})
        c.Line(X(60), 31, X(tip.x), tip.y, bone[1], 1.6);
    c.Line(X(60), 31, X(24), 110, bone[1], 1.4);
    c.ShadedPolygon({{X(57), 33}, {X(63), 24}, {X(66), 34}}, bone);  // wing claw
}

Canvas DarkDragon() {
    Canvas c(200, 200);
    Ramp scale = Ramp{{Hex(0x0c0a14), Hex(0x221c30), Hex(0x3a3050), Hex(0x6a5a88)}};
    Ramp membrane = Ramp{{Hex(0x140814), Hex(0x2e1030), Hex(0x4a1c48), Hex(0x7a3068)}};
    Ramp bone = MakeRamp(0xcab8a0);
    // Tail winding up to the top edge, with spikes.
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;
        double x = 100 + std::sin(t * 4.0) * 12 * t, y = 96 - t * 88;
        c.ShadedEllipse(x, y, 12 * (1 - t * 0.8), 8, scale);
        if (i % 6 == 3) c.ShadedPolygon({{x - 3, y + 2}, {x, y - 7}, {x + 3, y + 2}}, bone);
    }
    c.ShadedPolygon({{96, 12}, {100, 0}, {104, 12}}, bone);
    Wing(c, -1, membrane, bone);
    Wing(c, 1, membrane, bone);
    // Legs with claws.
    for (int side : {-1, 1})
        for (double ly : {84.0, 120.0}) {
            double lx = 100 + side * 26;
            c.ShadedEllipse(lx + side * 6, ly, 10, 7, scale);
            for (int k = -1; k <= 1; ++k)
                c.Line(lx + side * 14, ly + k * 3, lx + side * 19, ly + k * 4 + 2, bone[2], 1.4);
        }
    // Body with a ridge of spines.
    c.ShadedEllipse(100, 100, 28, 38, scale);
    c.ShadedEllipse(100, 100, 16, 30, scale, 0.1);
    for (int i = 0; i < 6; ++i) {
        double y = 72 + i * 10;
        c.ShadedPolygon({{95, y + 4}, {100, y - 5}, {105, y + 4}}, bone);
    }
    // Neck and head, facing down; the mouth is at the snout's tip.
    c.ShadedEllipse(100, 136, 12, 14, scale);
    for (int side : {-1, 1}) {
        double hx = 100 + side * 12;
        c.ShadedPolygon({{hx, 150}, {hx + side * 14, 136}, {hx + side * 30, 122}, {hx + side * 20, 134}, {hx + side * 6, 156}},
                        bone, side < 0 ? 0.1 : -0.05);
    }
    c.ShadedPolygon({{82, 150}, {118, 150}, {114, 168}, {106, 184}, {100, 187}, {94, 184}, {86, 168}}, scale, 0.08);
    c.ShadedPolygon({{88, 152}, {112, 152}, {100, 160}}, scale, 0.25);
    for (int side : {-1, 1}) {
        c.FillPolygon({{100 + side * 6.0, 162}, {100 + side * 14.0, 158}, {100 + side * 12.0, 164}}, Hex(0xff3020));
        c.Set(100 + side * 10, 161, Hex(0xfff0a0));
        c.FillRect(100 + side * 4 - (side < 0 ? 1 : 0), 180, 1, 2, Hex(0x000000));
        c.ShadedPolygon({{100 + side * 14.0, 156}, {100 + side * 20.0, 166}, {100 + side * 13.0, 164}}, bone);
    }
    c.Outline(0.5);
    c.Glow(100, 184, 8, Hex(0xff5020), 0.7);
    return c;
}

// ヴァルグ as his portrait shows him: silver hair under a black hood lined
// with violet, pale skin, red eyes, a black robe opening on violet, a gold
// clasp, and a dark staff with a violet orb. Pose 0 stands with the staff
// grounded; 1 lifts the staff and holds the other hand out to cast; 2 raises
// both arms to call. Hovering: his shadow lies apart from his hem.
Canvas Sorcerer(int pose) {
    Canvas c(96, 96);
    const Ramp skin = MakeRamp(0xdcc8c4), hair = MakeRamp(0xb8c2dc), black = MakeRamp(0x3a3048),
               violet = MakeRamp(0x7a3ab0), gold = MakeRamp(0xd8b040), wood = MakeRamp(0x4a3a48),
               orb = MakeRamp(0xb070f0);
    const double lift = pose == 0 ? 0 : 4;  // the staff's lift, px
    // The staff behind his near hand.
    c.Line(74, 88 - lift, 74, 24 - lift, wood[1], 3.2);
    c.Line(73.5, 86 - lift, 73.5, 26 - lift, wood[2], 1.2);
    c.ShadedEllipse(74, 25 - lift, 2.5, 2, wood, 0.2);  // the knot under the orb
    // Back of the hood and the robe, flaring to a ragged hem.
    c.ShadedEllipse(48, 26, 16, 17, black, 0.05);
    c.ShadedPolygon({{35, 38}, {61, 38}, {66, 56}, {72, 82}, {66, 86}, {60, 83}, {54, 87}, {48, 84}, {42, 87},
                     {36, 83}, {30, 86}, {24, 82}, {30, 56}},
                    black);
    c.ShadedPolygon({{44, 44}, {52, 44}, {58, 84}, {54, 87}, {48, 84}, {42, 87}, {38, 84}}, violet);
    c.ShadedPolygon({{46.5, 46}, {49.5, 46}, {52, 84}, {48, 84}, {44, 84}}, black, 0.1);
    for (double hx : {30.0, 42.0, 54.0, 66.0}) c.Line(hx, 60, hx + (hx - 48) * 0.15, 80, black[1], 1.0);
    // The far arm: hanging, held out to cast, or raised to call.
    const Point farHand = pose == 0 ? Point{30, 66} : pose == 1 ? Point{22, 50} : Point{22, 22};
    c.Line(36, 44, farHand.x + 2, farHand.y - 4, black[1], 7.5);
    c.Line(35, 44, farHand.x + 2.5, farHand.y - 5, black[2], 4.0);
    c.ShadedPolygon({{farHand.x - 4, farHand.y - 7}, {farHand.x + 6, farHand.y - 9}, {farHand.x + 5, farHand.y - 1},
                     {farHand.x - 3, farHand.y}},
                    violet);
    c.ShadedEllipse(farHand.x + 1, farHand.y, 3, 3, skin, 0.2);
    // The near arm on the staff.
    const double handY = pose == 2 ? 36 : pose == 1 ? 44 : 54;
    c.Line(60, 44, 72, handY - 4, black[1], 7.0);
    c.Line(60, 43, 71, handY - 5, black[2], 3.5);
    c.ShadedPolygon({{67, handY - 8}, {77, handY - 7}, {76, handY + 1}, {68, handY}}, violet);
    c.ShadedEllipse(74, handY + 1, 3, 3, skin, 0.2);
    // Shoulders of the mantle, the clasp.
    c.ShadedEllipse(38, 42, 8, 5, black, 0.1);
    c.ShadedEllipse(58, 42, 8, 5, black, 0.1);
    c.ShadedEllipse(48, 43, 3, 3, gold, 0.1);
    // The face in the hood's opening, framed by silver hair.
    c.ShadedEllipse(48, 30, 9.5, 11, violet, 0.05);
    c.ShadedEllipse(48, 31, 7.5, 9, skin, 0.3);
    c.ShadedPolygon({{38, 22}, {58, 22}, {57, 28}, {54, 25}, {51, 29}, {48, 25}, {45, 29}, {42, 25}, {39, 28}}, hair);
    c.ShadedPolygon({{38, 24}, {41, 24}, {41, 40}, {38, 43}}, hair);
    c.ShadedPolygon({{55, 24}, {58, 24}, {58, 43}, {55, 40}}, hair);
    c.ShadedPolygon({{33, 26}, {38, 12}, {48, 9}, {58, 12}, {63, 26}, {57, 18}, {48, 16}, {39, 18}}, black, 0.1);
    // Sharp red eyes under a straight brow, a thin mouth.
    for (int side : {-1, 1}) {
        const int ex = 48 + side * 3 - (side < 0 ? 1 : 0);
        c.FillRect(ex - (side < 0 ? 1 : 0), 29, 2, 1, Hex(0x1c1424));
        c.Set(ex, 30, Hex(0xd02030));
        c.Set(ex + side, 30, Hex(0xff6060));
    }
    c.FillRect(47, 35, 3, 1, skin[0]);
    c.Outline();
    // The orb on top of the staff, with its own light.
    c.ShadedEllipse(74, 18 - lift, 5.5, 5.5, orb, 0.15);
    c.Set(72, static_cast<int>(16 - lift), Hex(0xffffff));
    c.Glow(74, 18 - lift, 10, Hex(0xa060f0, 200), pose == 0 ? 0.6 : 1.0);
    Canvas out(96, 96);
    out.FillEllipse(48, 91, 19, 3.5, Rgba{20, 12, 30, 90});
    out.Blit(c, 0, 0);
    return out;
}

}  // namespace

void AddBossPictures(PictureList& out) {
    out.push_back({"core.png", Core()});
    out.push_back({"darkDragon.png", DarkDragon()});
    out.push_back({"sorcerer.png", Row({Sorcerer(0), Sorcerer(1), Sorcerer(2)})});
}
