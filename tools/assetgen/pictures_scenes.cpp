// Story backgrounds (640x480, opaque) and the title pictures: the logo on a
// transparent layer over its own opaque backdrop.
#include <cmath>

#include "pictures.h"
#include "scene_brushes.h"

namespace {

// Many coordinates below are literals laid out for 640x480, so changing the size here would not
// move the drawing with it.
constexpr int kW = kSceneW, kH = kSceneH;

// Painted back to front; the sky gradient comes first because it overwrites every pixel. Grass and
// flowers draw on one generator with a fixed seed, so changing the number of blades also moves the
// flowers.
Canvas Field() {
    Canvas c(kW, kH);
    c.VerticalGradient(0, kH, Hex(0x5a9ae8), Hex(0xc8e4f8), 12);
    Cloud(c, 140, 70, 1.3, Hex(0xffffff), Hex(0xd8e4f4));
    Cloud(c, 470, 110, 1.0, Hex(0xffffff), Hex(0xd8e4f4));
    Cloud(c, 600, 40, 0.7, Hex(0xffffff), Hex(0xd8e4f4));
    Ridge(c, 250, 40, 0.006, 0.5, Hex(0x8aa8c8), Hex(0xa8c0dc));
    Ridge(c, 290, 22, 0.011, 2.0, Hex(0x5a9848), Hex(0x78b860));
    Ridge(c, 330, 12, 0.015, 4.0, Hex(0x4c8a3c), Hex(0x6aa850));
    Rng rng(7);
    for (int i = 0; i < 900; ++i) {
        int x = rng.Int(0, kW - 1), y = rng.Int(335, kH - 1);
        c.Line(x, y, x + rng.Int(-1, 1), y - 3, Hex(0x6cb054), 1.0);
    }
    // The darker shape under the lighter one leaves a border that widens towards the viewer, from
    // 10 pixels at y 330 to 50 at y 480.
    c.FillPolygon({{300, 330}, {340, 330}, {470, 480}, {170, 480}}, Hex(0xc8b080));
    c.FillPolygon({{310, 330}, {330, 330}, {420, 480}, {220, 480}}, Hex(0xd8c498));
    Ramp leaf = MakeRamp(0x3e8a3a), bark = MakeRamp(0x6a4a30);
    RoundTree(c, 70, 360, 44, leaf, bark);
    RoundTree(c, 560, 350, 38, leaf, bark);
    RoundTree(c, 610, 380, 30, leaf, bark);
    for (int i = 0; i < 60; ++i) {
        int x = rng.Int(0, kW - 1), y = rng.Int(360, kH - 1);
        c.FillCircle(x, y, 1.5, rng.Unit() < 0.5 ? Hex(0xf8f0a0) : Hex(0xf0a0c0));
    }
    return c;
}

Canvas Ruins() {
    Canvas c(kW, kH);
    c.VerticalGradient(0, kH, Hex(0x7a6a8a), Hex(0xf0c890), 10);
    c.Glow(480, 250, 90, Hex(0xffe0a0), 0.8);
    Ridge(c, 290, 25, 0.008, 1.0, Hex(0x6a6478), Hex(0x8a8090));
    Ridge(c, 340, 8, 0.02, 3.0, Hex(0x7a7060), Hex(0x9a8c74));
    Ramp stone = MakeRamp(0xb0a488);
    for (int k = 0; k < 5; ++k) {
        if (k == 2) continue;  // the arch stands there
        // Columns stand at x 60, 190, 450 and 580, with heights 200, 130, 150 and 200.
        double x = 60 + k * 130, h = (k % 2 == 0) ? 200 : 120 + k * 10;
        c.ShadedPolygon({{x - 18, 360}, {x - 18, 360 - h}, {x - 4, 350 - h}, {x + 18, 366 - h}, {x + 18, 360}}, stone);
        for (int i = 0; i < 3; ++i) c.Line(x - 9 + i * 9, 360 - h + 14, x - 9 + i * 9, 356, stone[1], 1.0);
        c.ShadedPolygon({{x - 26, 360}, {x + 26, 360}, {x + 26, 372}, {x - 26, 372}}, stone);
    }
    // A broken arch and fallen blocks.
    for (int i = 0; i < 26; ++i) {
        // Each step is 6 degrees, from the left end up over the top, as y grows downwards. Only 26
        // of the 30 steps in a half circle are drawn, which leaves the last 24 degrees open. Each
        // piece is shaded by itself, so they read as separate stones.
        double a0 = kPi + i * kPi / 30, a1 = a0 + kPi / 30;
        c.ShadedPolygon({{320 + std::cos(a0) * 64, 250 + std::sin(a0) * 74}, {320 + std::cos(a1) * 64, 250 + std::sin(a1) * 74},
                         {320 + std::cos(a1) * 46, 250 + std::sin(a1) * 56}, {320 + std::cos(a0) * 46, 250 + std::sin(a0) * 56}},
                        stone, 0.1);
    }
    c.ShadedPolygon({{256, 250}, {274, 250}, {274, 372}, {256, 372}}, stone);
    c.ShadedPolygon({{366, 250}, {384, 250}, {384, 300}, {376, 296}, {366, 310}}, stone);
    Rng rng(12);
    // Overwrites rows 372 and below, where the column bases end, so it has to come before the
    // blocks and green dots on the ground.
    c.VerticalGradient(372, kH, Hex(0x9a8c70), Hex(0x6a604c), 5);
    for (int i = 0; i < 14; ++i) {
        double x = rng.Range(0, kW), y = rng.Range(380, 470), s = rng.Range(8, 20);
        c.ShadedPolygon({{x - s, y}, {x - s * 0.8, y - s * 0.8}, {x + s * 0.9, y - s * 0.7}, {x + s, y}}, stone);
    }
    for (int i = 0; i < 40; ++i) c.FillCircle(rng.Range(0, kW), rng.Range(360, 470), rng.Range(2, 5), Hex(0x6a8a48));
    return c;
}

Canvas Castle() {
    Canvas c(kW, kH);
    c.VerticalGradient(0, kH, Hex(0x180820), Hex(0x802838), 10);
    Stars(c, 3, 120, 200);
    c.Glow(470, 110, 80, Hex(0xff6040), 0.6);
    c.FillCircle(470, 110, 44, Hex(0xe85a48));
    c.FillCircle(456, 98, 10, Hex(0xd04838));
    c.FillCircle(486, 124, 7, Hex(0xd04838));
    Rgba dark = Hex(0x120a18);
    Ridge(c, 360, 30, 0.01, 0.3, Hex(0x24142c), Hex(0x3a2040));
    c.FillPolygon({{150, 360}, {200, 250}, {420, 250}, {470, 360}}, dark);
    for (int k = 0; k < 5; ++k) {
        // Tops fall at y 150, 180, 90, 180 and 150. The height of 260 - top puts every foot at y
        // 260, ten rows below the hall's upper edge, so no gap shows between them.
        double x = 200 + k * 55, top = (k == 2) ? 90 : 150 + (k % 2) * 30;
        c.FillRect(static_cast<int>(x - 16), static_cast<int>(top), 32, static_cast<int>(260 - top), dark);
        c.FillPolygon({{x - 22, top}, {x, top - 50}, {x + 22, top}}, dark);
        for (int w = 0; w < 3; ++w) c.FillRect(static_cast<int>(x - 3), static_cast<int>(top + 20 + w * 28), 5, 9, Hex(0xf0a040));
    }
    for (int i = 0; i < 6; ++i) {
        double x = 120 + i * 70, y = 150 + (i % 3) * 30;
        c.FillPolygon({{x - 9, y - 3}, {x - 3, y}, {x, y - 2}, {x + 3, y}, {x + 9, y - 3}, {x, y + 3}}, dark);
    }
    c.VerticalGradient(400, kH, Hex(0x201018), Hex(0x0a0408), 5);
    Ridge(c, 420, 20, 0.02, 5.0, Hex(0x100810), Hex(0x301828));
    return c;
}

Canvas Camp() {
    Canvas c(kW, kH);
    c.VerticalGradient(0, kH, Hex(0x080c28), Hex(0x26305a), 10);
    Stars(c, 5, 260, 300);
    c.FillCircle(120, 80, 22, Hex(0xf0f0d8));
    // A disc in the sky's first gradient colour, shifted right and up, leaves a crescent at the
    // lower left. The two colours have to change together.
    c.FillCircle(130, 74, 20, Hex(0x080c28));
    Ridge(c, 300, 30, 0.009, 1.5, Hex(0x141c38), Hex(0x1e2846));
    for (int i = 0; i < 14; ++i) Pine(c, 20 + i * 48 + (i % 3) * 9, 330, 90 + (i % 4) * 18, Hex(0x0a1020));
    // Overwrites row 330 and below, so the firelight has to come later or it would be erased.
    c.VerticalGradient(330, kH, Hex(0x1a2a2a), Hex(0x0e1616), 5);
    // Firelight on the ground, a tent and the fire.
    c.Glow(330, 400, 200, Hex(0xff9a40), 0.55);
    c.ShadedPolygon({{440, 390}, {520, 280}, {600, 390}}, MakeRamp(0xa07a50), 0.1);
    c.FillPolygon({{505, 390}, {520, 320}, {535, 390}}, Hex(0x2a1a10));
    c.Line(520, 280, 520, 265, Hex(0x5a4030), 3.0);
    Ramp log = MakeRamp(0x7a5030);
    c.ShadedPolygon({{290, 420}, {370, 400}, {374, 410}, {294, 430}}, log);
    c.ShadedPolygon({{290, 402}, {372, 424}, {368, 434}, {286, 412}}, log);
    c.FillPolygon({{300, 414}, {310, 370}, {322, 390}, {330, 340}, {340, 386}, {352, 372}, {362, 414}}, Hex(0xe84818));
    c.FillPolygon({{312, 414}, {322, 384}, {331, 362}, {340, 388}, {350, 414}}, Hex(0xffa428));
    c.FillEllipse(331, 404, 10, 8, Hex(0xfff0a0));
    c.Glow(331, 390, 60, Hex(0xffc060), 0.7);
    Rng rng(8);
    for (int i = 0; i < 16; ++i) c.Set(rng.Int(300, 370), rng.Int(280, 360), Hex(0xffc060));
    for (int k = 0; k < 3; ++k) c.ShadedEllipse(200 + k * 28, 440 + (k % 2) * 6, 14, 8, MakeRamp(0x5a5660));
    return c;
}

void Backdrop(Canvas& c) {
    c.VerticalGradient(0, kH, Hex(0x100a30), Hex(0xd0684a), 14);
    Stars(c, 17, 160, 160);
    c.Glow(320, 330, 220, Hex(0xff9a50), 0.5);
    Ridge(c, 300, 50, 0.007, 0.8, Hex(0x3a2848), Hex(0x5a3a58));
    Rgba dark = Hex(0x1c1224);
    c.FillPolygon({{450, 480}, {486, 236}, {564, 236}, {600, 480}}, dark);
    for (int k = 0; k < 3; ++k) {
        // The 80 rows of each turret end at y 275 or 240, past the keep's upper edge at 236, so
        // the shapes join.
        double x = 490 + k * 35, top = k == 1 ? 160 : 195;
        c.FillRect(static_cast<int>(x - 9), static_cast<int>(top), 18, 80, dark);
        c.FillPolygon({{x - 13, top}, {x, top - 30}, {x + 13, top}}, dark);
        c.FillRect(static_cast<int>(x - 2), static_cast<int>(top + 14), 3, 6, Hex(0xf0a040));
    }
    Ridge(c, 360, 25, 0.012, 2.5, Hex(0x221830), Hex(0x3a2840));
    Ridge(c, 420, 15, 0.02, 4.2, Hex(0x120c1a), Hex(0x241a30));
    for (int i = 0; i < 8; ++i) Pine(c, 20 + i * 26, 430, 80 + (i % 3) * 20, Hex(0x0c0814));
    for (int i = 0; i < 6; ++i) Pine(c, 640 - 18 - i * 28, 440, 70 + (i % 2) * 24, Hex(0x0c0814));
}

Canvas TitleBack() {
    Canvas c(kW, kH);
    Backdrop(c);
    return c;
}

// The logo: "Vantrel" in gold with a dark rim, a shadow and a sword behind it.
Canvas TitleLogo() {
    Canvas c(kW, kH);
    // If the font cannot be opened this is a single clear pixel, and the picture shows the sword
    // and ornaments without letters.
    Canvas text = RenderText("Vantrel", 112);
    int tx = (kW - text.W()) / 2, ty = 56;
    // Sword laid behind the lettering.
    Ramp steel = MakeRamp(0xd0d8e8), gold = MakeRamp(0xe0b040);
    c.ShadedPolygon({{80, 128}, {540, 112}, {572, 120}, {540, 128}, {80, 138}}, steel, 0.1);
    c.ShadedPolygon({{62, 104}, {72, 104}, {76, 162}, {66, 162}}, gold);
    c.ShadedPolygon({{24, 126}, {64, 124}, {64, 140}, {24, 140}}, MakeRamp(0x6a3a28));
    c.ShadedEllipse(18, 133, 8, 8, gold, 0.1);
    // Done while the sword is alone on its layer, so the dark edge follows the sword only.
    c.Outline(0.3);
    Canvas mask(kW, kH);
    // Alpha above 110 counts as letter and the rest is dropped, which gives hard glyph edges.
    for (int y = 0; y < text.H(); ++y)
        for (int x = 0; x < text.W(); ++x)
            if (text.Get(x, y).a > 110) mask.Set(tx + x, ty + y, Hex(0xffffff));
    // Thicken the strokes by one pixel, then fill with a gold gradient lit from the top.
    Canvas bold = mask;
    // Reads one canvas and writes the other. In place, each new pixel would set its own right and
    // lower neighbours in turn and smear the strokes across the picture.
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x)
            if (mask.Get(x - 1, y).a || mask.Get(x, y - 1).a) bold.Set(x, y, Hex(0xffffff));
    int top = ty + 10, bottom = ty + text.H() - 10;
    Canvas fill(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!bold.Get(x, y).a) continue;
            double t = std::clamp((y - top) / static_cast<double>(bottom - top), 0.0, 1.0);
            Ramp g{{Hex(0xa04810), Hex(0xe08820), Hex(0xffd050), Hex(0xfff8d0)}};
            // Level 3 at the top falls to 0 at the bottom, dithered where bands meet. At t = 0.4
            // the sum is 2.04 plus -0.35 to 0.31, giving 1 or 2; at t = 1 it can fall below zero,
            // hence the clamp.
            int level = std::clamp(static_cast<int>(std::floor((1 - t) * 3.4 + (Bayer(x, y) - 0.5) * 0.7)), 0, 3);
            if (t > 0.48 && t < 0.56) level = 3;
            fill.Set(x, y, g[level]);
        }
    // Three passes give a rim 3 pixels wide. The colours they pick do not last, since the loop
    // below repaints every rim pixel outside the fill.
    Canvas rim = fill;
    rim.Outline(0.2);
    rim.Outline(0.0);
    rim.Outline(0.0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (rim.Get(x, y).a && !fill.Get(x, y).a) rim.Set(x, y, Hex(0x1a0c18));
    // Taken from the rim so that the shadow includes the border. Set writes each pixel once, which
    // keeps alpha at an even 140.
    Canvas shadow(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (rim.Get(x, y).a) shadow.Set(x + 5, y + 6, WithAlpha(Hex(0x000000), 140));
    Canvas out(kW, kH);
    // The shadow of the letters falls behind the sword, the letters in front of it.
    out.Blit(shadow, 0, 0);
    out.Blit(c, 0, 0);
    out.Blit(rim, 0, 0);
    // A few glints on the letters and an ornament line under them.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{tx + 20, ty + 24}, {tx + text.W() - 40, ty + 30}}) {
        out.Line(x - 8, y, x + 8, y, Hex(0xffffff), 1.0);
        out.Line(x, y - 8, x, y + 8, Hex(0xffffff), 1.0);
        out.Glow(x, y, 6, Hex(0xffffe0), 1.0);
    }
    out.Line(150, ty + text.H() + 12, 490, ty + text.H() + 12, Hex(0xe0b040), 2.0);
    // The decimals matter: Point holds doubles, and a computed int in these braces would be a
    // narrowing conversion that does not compile.
    out.FillPolygon({{320, ty + text.H() + 4.0}, {330, ty + text.H() + 12.0}, {320, ty + text.H() + 20.0}, {310, ty + text.H() + 12.0}},
                    Hex(0x62e4ff));
    return out;
}

}  // namespace

// Appends and keeps what the list already holds. Both title pictures have the same size, so the
// logo lines up when laid over the backdrop at the same position.
void AddScenePictures(PictureList& out) {
    out.push_back({"story/bg_field.png", Field()});
    out.push_back({"story/bg_ruins.png", Ruins()});
    out.push_back({"story/bg_castle.png", Castle()});
    out.push_back({"story/bg_camp.png", Camp()});
    AddPlacePictures(out);
    out.push_back({"title/titleBack.png", TitleBack()});
    out.push_back({"title/title.png", TitleLogo()});
}
