// The props of the three lands, for the maps' decoration files: four or more for
// each of the field, the ruins and the castle. Flat ones (crops, carpets, a
// worn mosaic) are meant for the layer under the characters, standing ones for
// the layer over them. Drawn like the tree and the rock: shaded from the top
// left, outlined, on a soft ground shadow.
#include <cmath>

#include "pictures.h"

namespace {

const Rgba kGroundShadow{20, 12, 30, 90};

// A standing prop: the figure outlined over its ground shadow.
Canvas Standing(const Canvas& figure, double shadowY, double shadowRx, double shadowRy = 3) {
    Canvas f = figure;
    f.Outline();
    Canvas c(figure.W(), figure.H());
    c.FillEllipse(figure.W() / 2.0, shadowY, shadowRx, shadowRy, kGroundShadow);
    c.Blit(f, 0, 0);
    return c;
}

// --- the field ---

Canvas Fence() {
    Canvas f(64, 40);
    Ramp wood = MakeRamp(0x9a6a3a);
    for (int x : {6, 30, 54}) {
        f.ShadedPolygon({{x - 3.0, 8}, {x + 3.0, 8}, {x + 3.0, 36}, {x - 3.0, 36}}, wood, 0.05);
        f.ShadedPolygon({{x - 3.0, 8}, {x + 0.0, 4}, {x + 3.0, 8}}, wood, 0.2);
    }
    f.ShadedPolygon({{1, 13}, {63, 13}, {63, 18}, {1, 18}}, wood, 0.1);
    f.ShadedPolygon({{1, 25}, {63, 25}, {63, 30}, {1, 30}}, wood, 0.0);
    for (int x : {14, 44}) f.Line(x, 14, x + 5, 14, wood[1], 1.0);  // grain
    f.Line(20, 27, 26, 27, wood[1], 1.0);
    return Standing(f, 36, 30, 3);
}

Canvas Crops() {
    Canvas c(64, 48);
    Ramp soil = MakeRamp(0x6a4a2a), leaf = MakeRamp(0x5a9a38), wheat = MakeRamp(0xd0a840);
    c.ShadedPolygon({{4, 6}, {60, 6}, {62, 44}, {2, 44}}, soil, -0.05);
    for (int row = 0; row < 3; ++row) {
        double y = 13 + row * 12;
        c.Line(4, y + 4, 60, y + 4, soil[0], 2.0);  // the furrow
        for (int k = 0; k < 6; ++k) {
            double x = 9 + k * 9.5;
            if (row == 1) {  // a row of wheat between two of greens
                c.Line(x, y + 3, x - 1, y - 5, wheat[1], 1.0);
                c.Line(x + 2, y + 3, x + 3, y - 4, wheat[1], 1.0);
                c.ShadedEllipse(x - 1, y - 6, 1.6, 2.6, wheat);
                c.ShadedEllipse(x + 3, y - 5, 1.6, 2.6, wheat);
            } else {
                c.ShadedEllipse(x, y, 4, 3, leaf);
                c.ShadedEllipse(x + 1, y - 1, 2, 1.5, leaf, 0.2);
            }
        }
    }
    c.Outline();
    return c;
}

Canvas Well() {
    Canvas f(64, 80);
    Ramp stone = MakeRamp(0x9a96a0), wood = MakeRamp(0x8a5a30), roof = MakeRamp(0xa84a30), water = MakeRamp(0x3a78c0);
    // The roof on two posts, the windlass and the rope.
    f.ShadedPolygon({{13, 22}, {17, 22}, {17, 62}, {13, 62}}, wood);
    f.ShadedPolygon({{47, 22}, {51, 22}, {51, 62}, {47, 62}}, wood);
    f.ShadedPolygon({{4, 24}, {32, 4}, {60, 24}, {54, 26}, {32, 10}, {10, 26}}, roof, 0.1);
    for (int k = 0; k < 4; ++k) f.Line(12 + k * 6, 21 - k * 4, 14 + k * 6, 24 - k * 4, roof[1], 1.0);
    f.Line(16, 33, 48, 33, wood[1], 2.0);
    f.Line(32, 34, 32, 48, Hex(0xd8c8a0), 1.0);
    f.ShadedPolygon({{28, 46}, {36, 46}, {35, 53}, {29, 53}}, wood, 0.1);
    // The stone ring, its dark water seen over the near rim.
    f.ShadedEllipse(32, 60, 26, 10, stone);
    f.FillEllipse(32, 59, 19, 6, water[0]);
    f.FillEllipse(34, 60, 10, 3, water[1]);
    f.ShadedPolygon({{6, 60}, {58, 60}, {58, 72}, {6, 72}}, stone, -0.05);
    f.ShadedEllipse(32, 72, 26, 6, stone, -0.1);
    for (int k = 0; k < 5; ++k) f.Line(10 + k * 11, 62, 10 + k * 11, 74, stone[0], 1.0);
    f.Line(6, 66, 58, 66, stone[1], 1.0);
    return Standing(f, 76, 28, 3);
}

Canvas Signpost() {
    Canvas f(48, 64);
    Ramp wood = MakeRamp(0xa87a48), post = MakeRamp(0x7a5030);
    f.ShadedPolygon({{21, 10}, {27, 10}, {27, 60}, {21, 60}}, post);
    f.ShadedPolygon({{4, 14}, {38, 14}, {45, 20}, {38, 26}, {4, 26}}, wood, 0.1);  // points on
    f.ShadedPolygon({{44, 30}, {10, 30}, {3, 36}, {10, 42}, {44, 42}}, wood, 0.0);  // points back
    for (int x = 8; x < 36; x += 5) f.Line(x, 19, x + 3, 19, wood[0], 1.0);  // carved letters
    for (int x = 14; x < 40; x += 5) f.Line(x, 36, x + 3, 36, wood[0], 1.0);
    f.ShadedEllipse(22, 58, 5, 2.5, MakeRamp(0x4e8a38));  // a tuft at the foot
    return Standing(f, 60, 10, 2.5);
}

Canvas Haystack() {
    Canvas f(56, 48);
    Ramp hay = MakeRamp(0xd8b048);
    f.ShadedEllipse(28, 40, 25, 34, hay);  // a dome on a flat foot
    for (int y = 43; y < 48; ++y)
        for (int x = 0; x < 56; ++x) f.Set(x, y, kClear);
    Rng rng(71);
    for (int i = 0; i < 24; ++i) {
        double x = rng.Range(8, 48), y = rng.Range(12, 38);
        f.Line(x, y, x + rng.Range(-3, 3), y + rng.Range(3, 6), i % 3 ? hay[1] : hay[3], 1.0);
    }
    f.Line(5, 30, 51, 30, Hex(0x8a5a30), 1.0);  // the binding
    return Standing(f, 43, 25, 3);
}

// --- the ruins ---

Canvas Statue() {
    Canvas f(48, 96);
    Ramp stone = MakeRamp(0xb0a890), moss = MakeRamp(0x5a8a40);
    f.ShadedPolygon({{6, 80}, {42, 80}, {44, 94}, {4, 94}}, stone, -0.05);       // the plinth
    f.ShadedPolygon({{13, 36}, {35, 36}, {38, 80}, {10, 80}}, stone, 0.05);       // the robe
    f.ShadedPolygon({{14, 26}, {34, 26}, {36, 38}, {12, 38}}, stone, 0.1);        // the shoulders
    f.ShadedEllipse(24, 18, 7, 8, stone, 0.1);                                     // the hooded head
    f.ShadedPolygon({{16, 14}, {24, 6}, {32, 14}, {31, 22}, {17, 22}}, stone, 0.15);
    f.ShadedPolygon({{30, 30}, {40, 44}, {37, 47}, {28, 36}}, stone, 0.05);       // an arm holding a staff
    f.Line(39, 12, 39, 80, stone[1], 2.0);
    f.ShadedEllipse(39, 11, 3, 3, stone, 0.2);
    for (int k = 0; k < 4; ++k) f.Line(17 + k * 5, 42, 15 + k * 6, 78, stone[1], 1.0);  // folds
    f.Line(20, 50, 24, 60, stone[0], 1.0);  // a crack
    f.Line(24, 60, 22, 68, stone[0], 1.0);
    f.ShadedEllipse(10, 82, 5, 3, moss);
    f.ShadedEllipse(30, 27, 4, 2, moss);
    return Standing(f, 93, 20, 3);
}

Canvas Tablet() {
    Canvas f(40, 56);
    Ramp stone = MakeRamp(0x8a8678);
    f.ShadedPolygon({{6, 12}, {12, 4}, {28, 4}, {34, 12}, {34, 50}, {6, 50}}, stone, 0.05);
    f.ShadedPolygon({{3, 48}, {37, 48}, {38, 54}, {2, 54}}, stone, -0.1);
    for (int row = 0; row < 6; ++row)  // worn script
        for (int k = 0; k < 4; ++k) {
            double x = 10 + k * 6, y = 14 + row * 5.5;
            if ((row * 3 + k) % 5 == 4) continue;
            f.Line(x, y, x + 3, y, stone[0], 1.0);
            if ((row + k) % 2) f.Line(x + 1, y - 1, x + 1, y + 1, stone[0], 1.0);
        }
    f.Line(30, 8, 26, 20, stone[0], 1.0);  // a crack from the top
    f.ShadedEllipse(8, 48, 4, 2.5, MakeRamp(0x5a8a40));
    return Standing(f, 54, 18, 2.5);
}

Canvas BrokenColumn() {
    Canvas f(64, 64);
    Ramp stone = MakeRamp(0xb8ae98);
    f.ShadedPolygon({{6, 50}, {36, 50}, {38, 60}, {4, 60}}, stone, -0.05);           // the base
    f.ShadedPolygon({{10, 20}, {32, 20}, {32, 51}, {10, 51}}, stone, 0.05);          // the stump
    f.ShadedPolygon({{10, 20}, {15, 14}, {20, 19}, {26, 11}, {32, 20}}, stone, 0.2); // the break
    for (int k = 0; k < 3; ++k) f.Line(15 + k * 6, 21, 15 + k * 6, 49, stone[1], 1.0);
    // A fallen drum of the shaft lies beside it.
    f.ShadedPolygon({{36, 46}, {58, 46}, {58, 60}, {36, 60}}, stone, 0.0);
    f.ShadedEllipse(58, 53, 4, 7, stone, 0.15);
    for (int k = 0; k < 3; ++k) f.Line(38, 49 + k * 4, 56, 49 + k * 4, stone[1], 1.0);
    f.ShadedEllipse(9, 52, 5, 3, MakeRamp(0x5a8a40));
    f.ShadedEllipse(44, 45, 4, 2, MakeRamp(0x5a8a40));
    return Standing(f, 60, 28, 3);
}

Canvas Brazier() {
    Canvas f(40, 64);
    Ramp bronze = MakeRamp(0x8a6a38);
    f.ShadedPolygon({{12, 60}, {28, 60}, {24, 54}, {16, 54}}, bronze);   // the foot
    f.ShadedPolygon({{18, 34}, {22, 34}, {23, 55}, {17, 55}}, bronze);   // the stem
    f.ShadedPolygon({{4, 26}, {36, 26}, {30, 36}, {10, 36}}, bronze, 0.1);  // the bowl
    f.Line(5, 27, 35, 27, bronze[3], 1.0);
    f.FillPolygon({{7, 27}, {10, 14}, {14, 19}, {19, 3}, {23, 16}, {27, 10}, {33, 27}}, Hex(0xe84818));
    f.FillPolygon({{11, 27}, {15, 16}, {19, 10}, {23, 18}, {28, 27}}, Hex(0xffa428));
    f.FillEllipse(19, 23, 4, 3.5, Hex(0xfff0a0));
    f.Outline(0.35);
    Canvas c(40, 64);
    c.Glow(20, 20, 19, Hex(0xff9a40), 0.5);
    c.FillEllipse(20, 61, 11, 2, kGroundShadow);
    c.Blit(f, 0, 0);
    return c;
}

Canvas Mosaic() {
    Canvas c(96, 96);
    Ramp tile = MakeRamp(0xb0a080), blue = MakeRamp(0x3a5a98), red = MakeRamp(0xa04030);
    Rng rng(83);
    for (int y = 0; y < 96; y += 3)
        for (int x = 0; x < 96; x += 3) {
            const double dx = x + 1 - 48.0, dy = y + 1 - 48.0, d = std::hypot(dx, dy);
            if (d > 44 - rng.Range(0, 10)) continue;  // broken away at the rim
            if (rng.Unit() < 0.04) continue;         // a lost stone here and there
            // A red star in a blue ring, eight blue rays out to a blue border.
            const double a = std::atan2(dy, dx), star = 8 + 4 * std::fabs(std::cos(a * 4));
            const bool ray = std::fabs(std::sin(a * 4)) < 12 / std::max(d, 1.0) && d > 18 && d < 34;
            const Ramp& r = d < star ? red : (d >= 15 && d < 19) || ray || (d >= 34 && d < 40) ? blue : tile;
            c.FillRect(x, y, 2, 2, r[2 - (rng.Unit() < 0.25) + (rng.Unit() < 0.1)]);
            c.FillRect(x + 2, y, 1, 3, tile[0]);
            c.FillRect(x, y + 2, 3, 1, tile[0]);
        }
    return c;
}

// --- the castle ---

Canvas Banner() {
    Canvas f(40, 96);
    Ramp iron = MakeRamp(0x5a5668), cloth = MakeRamp(0xa02030), gold = MakeRamp(0xd8a830);
    f.ShadedPolygon({{18, 4}, {22, 4}, {22, 90}, {18, 90}}, iron);                 // the pole
    f.ShadedPolygon({{12, 86}, {28, 86}, {30, 94}, {10, 94}}, iron);               // its foot
    f.ShadedEllipse(20, 4, 3, 3, gold, 0.2);
    f.ShadedPolygon({{4, 10}, {36, 10}, {36, 12}, {4, 12}}, iron, 0.1);            // the crossbar
    f.ShadedPolygon({{6, 12}, {34, 12}, {34, 58}, {20, 50}, {6, 58}}, cloth, 0.05);  // the cloth, swallow-tailed
    f.Line(7, 14, 7, 55, gold[2], 1.0);
    f.Line(33, 14, 33, 55, gold[2], 1.0);
    // The crest: a crowned shield in gold.
    f.ShadedPolygon({{14, 24}, {26, 24}, {26, 34}, {20, 40}, {14, 34}}, gold, 0.1);
    f.FillPolygon({{14, 22}, {16, 17}, {18, 21}, {20, 16}, {22, 21}, {24, 17}, {26, 22}}, gold[2]);
    f.Line(20, 26, 20, 36, cloth[1], 1.0);
    f.Line(16, 30, 24, 30, cloth[1], 1.0);
    return Standing(f, 93, 12, 2.5);
}

Canvas ArmourStand() {
    Canvas f(40, 80);
    Ramp steel = MakeRamp(0x9aa0b0), wood = MakeRamp(0x6a4a2a), plume = MakeRamp(0xa02030);
    f.ShadedPolygon({{19, 20}, {21, 20}, {21, 74}, {19, 74}}, wood);               // the stand
    f.ShadedPolygon({{8, 72}, {32, 72}, {34, 78}, {6, 78}}, wood);
    f.ShadedPolygon({{12, 26}, {28, 26}, {30, 34}, {27, 52}, {13, 52}, {10, 34}}, steel, 0.1);  // the breastplate
    f.ShadedEllipse(9, 29, 5, 4, steel, 0.1);                                      // the pauldrons
    f.ShadedEllipse(31, 29, 5, 4, steel, -0.05);
    f.ShadedPolygon({{13, 52}, {27, 52}, {29, 60}, {11, 60}}, steel, -0.05);       // the tasset
    f.ShadedEllipse(20, 15, 7, 8, steel, 0.15);                                    // the helm
    f.Line(15, 16, 25, 16, steel[0], 1.0);                                          // its visor slit
    f.ShadedEllipse(20, 6, 3, 5, plume, 0.1);
    f.Line(20, 30, 20, 50, steel[3], 1.0);
    return Standing(f, 77, 15, 2.5);
}

Canvas Carpet() {
    Canvas c(64, 96);
    Ramp cloth = MakeRamp(0x8a1a28), gold = MakeRamp(0xd8a830);
    c.ShadedPolygon({{4, 2}, {60, 2}, {60, 94}, {4, 94}}, cloth, -0.1);
    c.FillRect(8, 6, 48, 1, gold[2]);
    c.FillRect(8, 89, 48, 1, gold[2]);
    c.FillRect(8, 6, 1, 84, gold[2]);
    c.FillRect(55, 6, 1, 84, gold[2]);
    for (int y = 14; y < 88; y += 12) {  // a line of diamonds down the middle
        c.FillPolygon({{32, y - 4.0}, {36, y + 0.0}, {32, y + 4.0}, {28, y + 0.0}}, gold[1]);
        c.Set(32, y, gold[3]);
    }
    for (int x = 6; x < 60; x += 3) c.Line(x, 94, x, 95, gold[1], 1.0);  // the fringe
    for (int x = 6; x < 60; x += 3) c.Line(x, 0, x, 1, gold[1], 1.0);
    c.Outline();
    return c;
}

Canvas Throne() {
    Canvas f(64, 88);
    Ramp stone = MakeRamp(0x3a3048), gold = MakeRamp(0xd8a830), cloth = MakeRamp(0x6a1a8a);
    f.ShadedPolygon({{14, 6}, {32, 0}, {50, 6}, {50, 56}, {14, 56}}, stone, 0.1);     // the tall back
    f.ShadedPolygon({{20, 10}, {32, 6}, {44, 10}, {44, 50}, {20, 50}}, cloth, 0.05);  // its cushion
    f.ShadedPolygon({{8, 50}, {56, 50}, {56, 62}, {8, 62}}, stone, 0.0);               // the seat
    f.ShadedPolygon({{14, 52}, {50, 52}, {50, 58}, {14, 58}}, cloth, 0.1);
    f.ShadedPolygon({{4, 40}, {14, 40}, {14, 76}, {4, 76}}, stone, 0.05);              // the arms
    f.ShadedPolygon({{50, 40}, {60, 40}, {60, 76}, {50, 76}}, stone, -0.05);
    f.ShadedPolygon({{10, 62}, {54, 62}, {54, 76}, {10, 76}}, stone, -0.1);
    f.ShadedPolygon({{0, 76}, {64, 76}, {62, 86}, {2, 86}}, stone, -0.05);             // the dais
    f.Line(2, 78, 62, 78, gold[2], 1.0);
    f.ShadedEllipse(9, 39, 4, 3, gold, 0.2);
    f.ShadedEllipse(55, 39, 4, 3, gold, 0.2);
    f.FillPolygon({{24, 4}, {27, -2}, {30, 3}, {32, -4}, {34, 3}, {37, -2}, {40, 4}}, gold[2]);
    f.ShadedEllipse(32, 24, 4, 5, gold, 0.2);  // the crest
    return Standing(f, 86, 30, 2.5);
}

}  // namespace

void AddPropPictures(PictureList& out) {
    out.push_back({"deco/fence.png", Fence()});
    out.push_back({"deco/crops.png", Crops()});
    out.push_back({"deco/well.png", Well()});
    out.push_back({"deco/signpost.png", Signpost()});
    out.push_back({"deco/haystack.png", Haystack()});
    out.push_back({"deco/statue.png", Statue()});
    out.push_back({"deco/tablet.png", Tablet()});
    out.push_back({"deco/broken_column.png", BrokenColumn()});
    out.push_back({"deco/brazier.png", Brazier()});
    out.push_back({"deco/mosaic.png", Mosaic()});
    out.push_back({"deco/banner.png", Banner()});
    out.push_back({"deco/armour_stand.png", ArmourStand()});
    out.push_back({"deco/carpet.png", Carpet()});
    out.push_back({"deco/throne.png", Throne()});
}
