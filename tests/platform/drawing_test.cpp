// Drawing on the headless backend, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace {

using fixtures::Headless;
std::uint32_t DrawPixel(int x, int y) { return platform::Headless().DrawPixel(x, y); }
std::uint32_t PresentedPixel(int x, int y) { return platform::Headless().PresentedPixel(x, y); }

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kClear = 0x00000000;

// A w x h picture coloured by quadrant function.
std::vector<std::uint32_t> Pixels(int w, int h, std::uint32_t (*colour)(int x, int y, int w, int h)) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(colour(x, y, w, h));
    return out;
}

using DrawingTest = Headless;

TEST_F(DrawingTest, FilledBoxCoversX1ToX2MinusOne) {
    DrawBox(10, 20, 30, 40, GetColor(255, 0, 0), 1);
    struct Case {
        int x, y;
        std::uint32_t colour;
    } cases[] = {{10, 20, 0xFF0000}, {29, 39, 0xFF0000}, {30, 39, 0}, {29, 40, 0}, {9, 20, 0}, {10, 19, 0}};
    for (const Case& c : cases) EXPECT_EQ(DrawPixel(c.x, c.y), c.colour) << c.x << "," << c.y;

    DrawBox(0, 0, 640, 480, GetColor(0, 0, 255), 1);
    EXPECT_EQ(DrawPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(DrawPixel(639, 479), 0x0000FFu);
}

TEST_F(DrawingTest, OutlineBoxDrawsOnlyTheBorder) {
    DrawBox(10, 10, 20, 20, GetColor(0, 255, 0), 0);
    for (auto [x, y] : {std::pair{10, 10}, {19, 10}, {10, 19}, {19, 19}, {15, 10}, {10, 15}})
        EXPECT_EQ(DrawPixel(x, y), 0x00FF00u) << x << "," << y;
    for (auto [x, y] : {std::pair{15, 15}, {20, 10}, {10, 20}, {11, 11}})
        EXPECT_EQ(DrawPixel(x, y), 0u) << x << "," << y;
}

TEST_F(DrawingTest, AlphaBlendHalvesAWhiteBoxOverBlack) {
    ASSERT_EQ(SetDrawBlendMode(kBlendAlpha, 128), 0);
    DrawBox(0, 0, 10, 10, GetColor(255, 255, 255), 1);
    std::uint32_t p = DrawPixel(5, 5);
    EXPECT_NEAR(static_cast<int>(p & 255), 128, 1);
    EXPECT_EQ(p >> 16, p & 255);
    EXPECT_NE(SetDrawBlendMode(7, 255), 0);
}

TEST_F(DrawingTest, RotationByHalfPiTurnsClockwise) {
    // Red top-left quadrant on blue; turned clockwise it is the top-right quadrant.
    auto png = fixtures::Png(10, 10, Pixels(10, 10, [](int x, int y, int, int) {
                                 return (x < 5 && y < 5) ? kRed : kBlue;
                             }));
    int handle = LoadGraph(dir.Write("quad.png", png).c_str());
    ASSERT_NE(handle, -1);
    DrawRotaGraph(100, 100, 1.0, M_PI / 2, handle, 1);
    EXPECT_EQ(DrawPixel(102, 97), 0xFF0000u);
    EXPECT_EQ(DrawPixel(97, 97), 0x0000FFu);
    EXPECT_EQ(DrawPixel(97, 102), 0x0000FFu);

    ClearDrawScreen();
    DrawRotaGraph(100, 100, 2.0, 0.0, handle, 1);  // scaled about the centre: 90..109
    EXPECT_EQ(DrawPixel(90, 90), 0xFF0000u);
    EXPECT_EQ(DrawPixel(109, 109), 0x0000FFu);
    EXPECT_EQ(DrawPixel(89, 89), 0u);
    EXPECT_EQ(DrawPixel(110, 110), 0u);
}

// A turned picture is made once and drawn again from a cache: each draw still
// takes its own blend alpha, mirroring and scale, and the corners stay see-through.
TEST_F(DrawingTest, TurnedPicturesDrawnAgainKeepTheirOwnAlphaMirrorAndScale) {
    auto png = fixtures::Png(10, 10, Pixels(10, 10, [](int x, int, int, int) { return x < 5 ? kRed : kBlue; }));
    int handle = LoadGraph(dir.Write("halves.png", png).c_str());
    ASSERT_NE(handle, -1);
    DrawBox(0, 0, 640, 480, GetColor(0, 255, 0), 1);
    DrawRotaGraph(100, 100, 1.0, M_PI / 4, handle, 1);
    EXPECT_EQ(DrawPixel(100, 94), 0xFF0000u) << "the red half turned up";
    EXPECT_EQ(DrawPixel(93, 93), 0x00FF00u) << "a corner of the turned square's box";

    SetDrawBlendMode(kBlendAlpha, 128);
    DrawRotaGraph(200, 100, 1.0, M_PI / 4, handle, 1);
    const std::uint32_t half = DrawPixel(200, 94);
    EXPECT_NEAR(static_cast<int>(half >> 16), 128, 1);
    EXPECT_NEAR(static_cast<int>(half >> 8 & 255), 127, 1);

    SetDrawBlendMode(kBlendNone, 255);
    DrawRotaGraph(300, 100, 1.0, M_PI / 4, handle, 1, 1);
    EXPECT_EQ(DrawPixel(300, 94), 0x0000FFu) << "mirrored: the blue half turned up";
    DrawRotaGraph(400, 100, 2.0, M_PI / 4, handle, 1);
    EXPECT_EQ(DrawPixel(400, 87), 0xFF0000u) << "scaled twice: the red half reaches further";
}

// Regression: a turned copy drawn under a blend alpha goes through SDL as a
// texture, which was filled by blending the copy over clear pixels: its half
// see-through pixels came out at half their colour, and drew darker than SDL's
// own rotation of the same picture.
TEST_F(DrawingTest, HalfSeeThroughPixelsKeepTheirColourInATurnedPictureUnderABlendAlpha) {
    auto png = fixtures::Png(10, 10, Pixels(10, 10, [](int, int, int, int) { return 0x80FF0000u; }));
    const int handle = LoadGraph(dir.Write("halfred.png", png).c_str());
    ASSERT_NE(handle, -1);
    SetDrawBlendMode(kBlendAlpha, 128);
    DrawRotaGraph(100, 100, 1.0, M_PI / 2, handle, 1);
    // Red at a quarter (128 of 255 twice) over black.
    EXPECT_NEAR(static_cast<int>(DrawPixel(100, 100) >> 16), 64, 2);
}

// Angles drawn in one frame only (a sweeping beam, many segments at one
// angle) are let go after the next frame; an angle drawn again in a later
// frame stays through frames that draw nothing turned, as under a pause.
TEST_F(DrawingTest, TurnedCopiesOfOneFrameGoButCopiesDrawnAgainStay) {
    auto png = fixtures::Png(10, 10, Pixels(10, 10, [](int x, int, int, int) { return x < 5 ? kRed : kBlue; }));
    const int handle = LoadGraph(dir.Write("halves.png", png).c_str());
    ASSERT_NE(handle, -1);
    auto frame = [&](std::initializer_list<double> angles) {
        ClearDrawScreen();
        for (double angle : angles)
            for (int segment = 0; segment < 3; ++segment) DrawRotaGraph(100 + 20 * segment, 100, 1.0, angle, handle, 1);
        ScreenFlip();
    };
    frame({0.5, 1.0});  // 1.0 is drawn every frame; 0.5, 0.6 and 0.7 once each
    frame({0.6, 1.0});
    EXPECT_EQ(platform::Headless().TurnedCopies(), 3) << "0.5 lasts through the frame after its own";
    frame({0.7, 1.0});
    EXPECT_EQ(platform::Headless().TurnedCopies(), 3) << "0.5 has gone";
    frame({});
    frame({});
    EXPECT_EQ(platform::Headless().TurnedCopies(), 1) << "only the angle drawn again is left";
    for (int i = 0; i < 100; ++i) frame({});
    EXPECT_EQ(platform::Headless().TurnedCopies(), 1);
}

TEST_F(DrawingTest, TurnGraphMirrorsLeftToRight) {
    auto png = fixtures::Png(8, 4, Pixels(8, 4, [](int x, int, int, int) { return x < 4 ? kRed : kBlue; }));
    int handle = LoadGraph(dir.Write("halves.png", png).c_str());
    ASSERT_NE(handle, -1);
    DrawGraph(0, 0, handle, 1);
    DrawTurnGraph(0, 10, handle, 1);
    EXPECT_EQ(DrawPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(DrawPixel(7, 0), 0x0000FFu);
    EXPECT_EQ(DrawPixel(0, 10), 0x0000FFu);
    EXPECT_EQ(DrawPixel(7, 10), 0xFF0000u);
}

TEST_F(DrawingTest, TransparencyUsesTheAlphaChannelOnlyWhenAsked) {
    // Left half fully transparent green, right half opaque red.
    auto png = fixtures::Png(4, 2, Pixels(4, 2, [](int x, int, int, int) { return x < 2 ? 0x0000FF00u : kRed; }));
    int handle = LoadGraph(dir.Write("alpha.png", png).c_str());
    ASSERT_NE(handle, -1);
    DrawBox(0, 0, 20, 20, GetColor(0, 0, 255), 1);
    DrawGraph(0, 0, handle, 1);
    EXPECT_EQ(DrawPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(DrawPixel(3, 0), 0xFF0000u);
    DrawGraph(0, 5, handle, 0);
    EXPECT_EQ(DrawPixel(0, 5), 0x00FF00u);

    // Blend alpha multiplies pictures too: half red over black.
    ClearDrawScreen();
    SetDrawBlendMode(kBlendAlpha, 128);
    DrawGraph(0, 0, handle, 0);
    EXPECT_NEAR(static_cast<int>(DrawPixel(3, 0) >> 16), 128, 1);
    EXPECT_NEAR(static_cast<int>(DrawPixel(0, 0) >> 8 & 255), 128, 1);
}

// Opaque cells are drawn as plain copies; that must never show where a cell
// has see-through pixels or where the blend alpha asks for a blend.
TEST_F(DrawingTest, OpaqueCellsCopyButSeeThroughCellsAndBlendAlphaStillBlend) {
    // Cell 0 opaque red; cell 1 red with one fully transparent pixel at its top left.
    auto png = fixtures::Png(4, 2, Pixels(4, 2, [](int x, int y, int, int) {
        return x == 2 && y == 0 ? kClear : kRed;
    }));
    int cells[2];
    ASSERT_EQ(LoadDivGraph(dir.Write("cells.png", png).c_str(), 2, 2, 1, 2, 2, cells), 0);
    DrawBox(0, 0, 20, 20, GetColor(0, 0, 255), 1);
    DrawGraph(0, 0, cells[0], 1);
    DrawGraph(4, 0, cells[1], 1);
    EXPECT_EQ(DrawPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(DrawPixel(4, 0), 0x0000FFu) << "the see-through pixel of cell 1";
    EXPECT_EQ(DrawPixel(5, 0), 0xFF0000u);

    SetDrawBlendMode(kBlendAlpha, 128);
    DrawGraph(0, 5, cells[0], 1);
    const std::uint32_t half = DrawPixel(0, 5);
    EXPECT_NEAR(static_cast<int>(half >> 16), 128, 1);
    EXPECT_NEAR(static_cast<int>(half & 255), 127, 1) << "the blue below shows through";
}

// The texture of a deleted tiled layer is filled again for the next layer of
// its size: the new layer shows its own tile everywhere, and a layer of
// another size is made afresh.
TEST_F(DrawingTest, ATiledLayerMadeAfterAnotherShowsOnlyItsOwnTile) {
    auto tile = [&](const char* name, std::uint32_t colour) {
        auto png = fixtures::Png(4, 4, std::vector<std::uint32_t>(16, colour));
        return LoadGraph(dir.Write(name, png).c_str());
    };
    const int red = tile("red.png", kRed), blue = tile("blue.png", kBlue), green = tile("green.png", kGreen);
    ASSERT_NE(DeleteGraph(MakeTiledGraph(red, 640, 480)), -1);
    struct Case {
        int tile, width, height;
        std::uint32_t colour;
    } cases[] = {{blue, 640, 480, 0x0000FFu}, {green, 320, 200, 0x00FF00u}};
    for (const Case& c : cases) {
        const int layer = MakeTiledGraph(c.tile, c.width, c.height);
        ASSERT_NE(layer, -1);
        ClearDrawScreen();
        DrawGraph(0, 0, layer, 0);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{c.width / 2, c.height / 2}, std::pair{c.width - 1, c.height - 1}})
            EXPECT_EQ(DrawPixel(x, y), c.colour) << c.width << "x" << c.height << " at " << x << "," << y;
        DeleteGraph(layer);
    }
}

// Opaque pictures are copied row by row into the canvas: each pixel lands
// where SDL's copy puts it, the part of a rectangle drawn included, and what
// hangs over an edge of the screen is cut off there.
TEST_F(DrawingTest, OpaqueCopiesPutEachPixelInPlaceUpToTheScreensEdges) {
    auto coded = [](int x, int y, int, int) { return 0xFF000000u | static_cast<std::uint32_t>(x * 16 + y); };
    const int handle = LoadGraph(dir.Write("coded.png", fixtures::Png(8, 6, Pixels(8, 6, coded))).c_str());
    ASSERT_NE(handle, -1);
    struct Case {
        int x, y;
    } cases[] = {{100, 50}, {-3, -2}, {636, 477}};
    for (const Case& c : cases) {
        ClearDrawScreen();
        DrawGraph(c.x, c.y, handle, 1);
        DrawRectGraph(c.x, c.y + 200, 2, 1, 4, 3, handle, 1);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const int px = c.x + x, py = c.y + y;
                if (px < 0 || py < 0 || px >= 640 || py >= 480) continue;
                EXPECT_EQ(DrawPixel(px, py), coded(x, y, 0, 0) & 0xFFFFFFu) << px << "," << py;
            }
        if (c.y + 200 < 480) {
            EXPECT_EQ(DrawPixel(c.x + 3, c.y + 201), coded(5, 2, 0, 0) & 0xFFFFFFu) << "the part's own pixels";
            EXPECT_EQ(DrawPixel(c.x + 4, c.y + 200), 0u) << "nothing right of the part";
        }
    }
}

// A composed layer stands in for the two draws it replaces: every pixel must
// come out the same, see-through pixels of the lower picture included.
TEST_F(DrawingTest, ComposedLayerMatchesDrawingBothPictures) {
    auto under = fixtures::Png(8, 6, Pixels(8, 6, [](int x, int y, int, int) {
        return (static_cast<std::uint32_t>(x * 30) << 24) | (static_cast<std::uint32_t>(x * 31) << 16) |
               static_cast<std::uint32_t>(y * 40 + 7);
    }));
    auto over = fixtures::Png(5, 4, Pixels(5, 4, [](int x, int y, int, int) {
        return (static_cast<std::uint32_t>(x * 60 + y * 5) << 24) | 0x00C08000u | static_cast<std::uint32_t>(y * 50);
    }));
    const int lower = LoadGraph(dir.Write("under.png", under).c_str());
    const int upper = LoadGraph(dir.Write("over.png", over).c_str());
    const int layer = ComposeGraph(lower, upper);
    ASSERT_NE(layer, -1);
    EXPECT_EQ(ComposeGraph(lower, -5), -1);
    int w = 0, h = 0;
    GetGraphSize(layer, &w, &h);
    EXPECT_EQ(w * 100 + h, 806);

    SetDrawBlendMode(kBlendAlpha, 255);  // as the menus draw
    DrawBox(0, 0, 40, 20, GetColor(90, 20, 200), 1);
    DrawGraph(0, 0, lower, 0);
    DrawGraph(0, 0, upper, 1);
    DrawGraph(20, 0, layer, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(DrawPixel(x, y), DrawPixel(20 + x, y)) << x << "," << y;
}

// ClearDrawScreen waits for the first drawing and is skipped under a plain
// copy of the whole screen; whatever comes first, the old frame never shows.
TEST_F(DrawingTest, AClearWaitsForTheFirstDrawingButAlwaysHappens) {
    // Left half opaque green, right half see-through red.
    auto full = fixtures::Png(640, 480, Pixels(640, 480, [](int x, int, int, int) { return x < 320 ? kGreen : 0x00FF0000u; }));
    const int screen = LoadGraph(dir.Write("full.png", full).c_str());
    ASSERT_NE(screen, -1);
    struct Case {
        const char* what;
        void (*draw)(int screen);
        std::uint32_t left, right;  // at (10, 300) and (600, 300)
    } cases[] = {
        {"nothing", [](int) {}, 0, 0},
        {"a small box", [](int) { DrawBox(0, 0, 5, 5, GetColor(255, 0, 0), 1); }, 0, 0},
        {"text", [](int) { printfDx("x"); }, 0, 0},
        {"the whole screen blended", [](int s) { DrawGraph(0, 0, s, 1); }, 0x00FF00, 0},
        {"the whole screen copied", [](int s) { DrawGraph(0, 0, s, 0); }, 0x00FF00, 0xFF0000},
    };
    for (const Case& c : cases) {
        DrawBox(0, 0, 640, 480, GetColor(0, 0, 255), 1);
        ScreenFlip();
        ClearDrawScreen();
        c.draw(screen);
        ScreenFlip();
        clsDx();
        EXPECT_EQ(PresentedPixel(10, 300), c.left) << c.what;
        EXPECT_EQ(PresentedPixel(600, 300), c.right) << c.what;
    }
}

TEST_F(DrawingTest, DivGraphNumbersCellsAcrossThenDown) {
    const std::uint32_t colours[6] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF500000, 0xFF600000};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) pixels.push_back(colours[(y / 2) * 3 + x / 2]);
    std::string file = dir.Write("sheet/cells.png", fixtures::Png(6, 4, pixels));
    std::string backslashed = dir.Path() + "\\sheet\\cells.png";
    int handles[6];
    ASSERT_EQ(LoadDivGraph(backslashed.c_str(), 6, 3, 2, 2, 2, handles), 0);
    for (int i = 0; i < 6; ++i) {
        int w = 0, h = 0;
        ASSERT_EQ(GetGraphSize(handles[i], &w, &h), 0);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 2);
        DrawGraph(i * 10, 0, handles[i], 0);
        EXPECT_EQ(DrawPixel(i * 10 + 1, 1), colours[i] & 0xFFFFFF) << "cell " << i;
    }
    // Deleting the first cell releases the whole set; no handle is left dangling.
    EXPECT_EQ(DeleteGraph(handles[0]), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(GetGraphSize(handles[i], nullptr, nullptr), -1);
    EXPECT_EQ(DrawGraph(0, 0, handles[3], 0), -1);
    EXPECT_EQ(LoadDivGraph(file.c_str(), 9, 3, 3, 2, 2, handles), -1);  // more rows than the picture has
    EXPECT_EQ(LoadGraph((dir.Path() + "/missing.png").c_str()), -1);
}

TEST_F(DrawingTest, FlipPresentsThePictureWithTheDebugText) {
    DrawBox(0, 0, 640, 480, GetColor(0, 0, 255), 1);
    printfDx("ErrorNo.%d", 3);
    ScreenFlip();
    EXPECT_EQ(PresentedPixel(600, 400), 0x0000FFu);
    int textPixels = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) textPixels += PresentedPixel(x, y) == 0xFFFFFFu;
    EXPECT_GT(textPixels, 20);
    EXPECT_EQ(DrawPixel(600, 400), 0x0000FFu);

    std::string shot = dir.Path() + "/shot.png";
    ASSERT_TRUE(platform::Headless().SavePresented(shot));
    int handle = LoadGraph(shot.c_str());
    ASSERT_NE(handle, -1);
    ClearDrawScreen();
    DrawGraph(0, 0, handle, 0);
    EXPECT_EQ(DrawPixel(600, 400), 0x0000FFu);
}

TEST_F(DrawingTest, TextIsMeasuredAndDrawnInItsColour) {
    int font = CreateFontToHandle(nullptr, 20, -1);
    ASSERT_NE(font, -1);
    // The Japanese face sets full-width letters on a square of the font size.
    EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "%s", "あい"), 40);
    EXPECT_GT(GetDrawFormatStringWidth("[%.1f]", 60.0), 0);
    DrawFormatStringToHandle(10, 10, GetColor(0, 255, 0), font, "%d", 8);
    int green = 0;
    for (int y = 10; y < 32; ++y)
        for (int x = 10; x < 24; ++x) green += DrawPixel(x, y) == 0x00FF00u;
    EXPECT_GT(green, 5);
    EXPECT_EQ(DeleteFontToHandle(font), 0);
    EXPECT_EQ(DrawStringToHandle(0, 0, "x", 0, font), -1);
}

// A line already drawn is measured from its rendering instead of being shaped
// again: the width must not change with that, in an upright or slanted face.
TEST_F(DrawingTest, ATextIsAsWideOnceDrawnAsBefore) {
    for (const bool italic : {false, true}) {
        const int font = CreateFontToHandle(nullptr, 20, -1, -1, -1, -1, italic ? 1 : 0);
        ASSERT_NE(font, -1);
        for (const char* text : {"結果発表", "0:01'23\"456", "fij /W", "順位\nコンテニュー回数", "1"}) {
            const int before = GetDrawFormatStringWidthToHandle(font, "%s", text);
            DrawFormatStringToHandle(10, 10, GetColor(0, 255, 0), font, "%s", text);
            EXPECT_GT(before, 0) << text;
            EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "%s", text), before) << text << (italic ? ", italic" : "");
        }
        DeleteFontToHandle(font);
    }
}

// Lines of ASCII alone are drawn through a second opening of the face: it
// must be bold or slanted like the first, or numbers would lose the style.
TEST_F(DrawingTest, NumbersKeepTheBoldOrSlantOfTheirFace) {
    auto drawn = [&](int thickness, int italic) {
        const int font = CreateFontToHandle(nullptr, 20, thickness, -1, -1, -1, italic);
        EXPECT_NE(font, -1);
        ClearDrawScreen();
        DrawFormatStringToHandle(10, 10, GetColor(255, 255, 255), font, "%s", "0123");
        std::vector<unsigned> pixels;
        for (int y = 10; y < 34; ++y)
            for (int x = 10; x < 60; ++x) pixels.push_back(DrawPixel(x, y));
        DeleteFontToHandle(font);
        return pixels;
    };
    const std::vector<unsigned> plain = drawn(-1, 0);
    EXPECT_NE(drawn(9, 0), plain) << "bold";
    EXPECT_NE(drawn(-1, 1), plain) << "italic";
    EXPECT_EQ(drawn(-1, 0), plain);
}

}  // namespace
