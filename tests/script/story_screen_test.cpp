// The story screen by its pixels, and the overlays' life on screen.
#include "script/meirei.h"
#include "script_fixture.h"

namespace scripttest {
namespace {

constexpr std::uint32_t kBlue = 0x0000FF;

bool Bright(std::uint32_t c) { return (c >> 16 & 255) > 200 && (c >> 8 & 255) > 200 && (c & 255) > 200; }
bool Yellow(std::uint32_t c) { return (c >> 16 & 255) > 200 && (c >> 8 & 255) > 200 && (c & 255) < 100; }
int Red(std::uint32_t c) { return static_cast<int>(c >> 16 & 255); }

// Whether any presented pixel of [x0, x1) x [y0, y1) matches.
template <class Test>
bool AnyPixel(int x0, int y0, int x1, int y1, Test test) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(platform::Headless().PresentedPixel(x, y))) return true;
    return false;
}

// Bright pixels in the band of text line i of the message box.
bool LineShown(int i, bool (*test)(std::uint32_t) = Bright) { return AnyPixel(50, 340 + 23 * i, 300, 362 + 23 * i, test); }

class StoryScreenTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        WriteFile("back.png", SolidPng(640, 480, 0xFF0000FF));
    }
};

TEST_F(StoryScreenTest, BackgroundPortraitsNamesAndLinesAtTheirPlaces) {
    UseKeyScript({{1, {"X"}}});
    WriteFile("back.png", SolidPng(640, 480, 0xFF0000FF));
    WriteFile("l.png", SolidPng(20, 20, 0xFFFF0000));
    std::vector<std::uint32_t> halves(400);
    for (int i = 0; i < 400; ++i) halves[static_cast<std::size_t>(i)] = (i % 20) < 10 ? 0xFFFF0000 : 0xFF00FF00;
    WriteFile("r.png", fixtures::Png(20, 20, halves));
    WriteScript("s.sin",
                "StartStory BackGraphSet back.png TatieDraw L Off l.png TatieDraw R On r.png "
                "Mes Double 左 右 { 一行 二行 三行 }");
    ASSERT_EQ(RunScript("s.sin", &syori), RunState::Cleared);

    EXPECT_EQ(platform::Headless().PresentedPixel(0, 0), kBlue);
    EXPECT_EQ(platform::Headless().PresentedPixel(9, 0), kBlue);
    EXPECT_EQ(platform::Headless().PresentedPixel(10, 0), 0xFF0000u);
    EXPECT_EQ(platform::Headless().PresentedPixel(29, 19), 0xFF0000u);
    EXPECT_EQ(platform::Headless().PresentedPixel(30, 0), kBlue);
    // The right portrait ends at x 630 and is mirrored: green half first.
    EXPECT_EQ(platform::Headless().PresentedPixel(609, 0), kBlue);
    EXPECT_EQ(platform::Headless().PresentedPixel(610, 0), 0x00FF00u);
    EXPECT_EQ(platform::Headless().PresentedPixel(629, 0), 0xFF0000u);
    EXPECT_EQ(platform::Headless().PresentedPixel(630, 0), kBlue);

    // The box: black at alpha 150 over the blue, from (40, 330) to (598, 438).
    for (auto [x, y] : {std::pair{40, 330}, {598, 438}, {45, 435}}) {
        const std::uint32_t c = platform::Headless().PresentedPixel(x, y);
        EXPECT_NEAR(static_cast<int>(c & 255), 105, 2) << x << "," << y;
        EXPECT_EQ(c >> 8, 0u) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{39, 330}, {40, 329}, {599, 438}, {598, 439}})
        EXPECT_EQ(platform::Headless().PresentedPixel(x, y), kBlue) << x << "," << y;

    // Names above the box: the left one from x 50; the right one from 590 - w,
    // w being its width in the default font (the message font draws it wider).
    const int rightX = 590 - GetDrawFormatStringWidth("%s", "右");
    EXPECT_TRUE(AnyPixel(50, 300, 80, 326, Bright));
    EXPECT_TRUE(AnyPixel(rightX, 300, rightX + 20, 326, Bright));
    EXPECT_FALSE(AnyPixel(rightX + 22, 296, 640, 330, Bright));
    EXPECT_FALSE(AnyPixel(100, 296, rightX, 330, Bright));

    EXPECT_TRUE(LineShown(0));
    EXPECT_TRUE(LineShown(1));
    EXPECT_TRUE(LineShown(2));
    EXPECT_FALSE(AnyPixel(40, 409, 570, 439, Bright));  // left of the wait marker
}

TEST_F(StoryScreenTest, LinesBreakOnlyAtRealBackslashesAndEmptyPiecesMakeNoLine) {
    UseKeyScript({{1, {"X"}}});
    WriteFile("back.png", SolidPng(640, 480, 0xFF0000FF));
    // 表 ends in the backslash byte; the message stays one line.
    WriteFile("one.sin", "BackGraphSet back.png Mes L \x96\xbc \x95\x5c\x8e\xa6");
    ASSERT_EQ(RunScript("one.sin", &syori), RunState::Cleared);
    EXPECT_TRUE(LineShown(0));
    EXPECT_FALSE(LineShown(1));

    UseKeyScript({{1, {"X"}}});  // a new press: a key held on from the last run skips nothing
    WriteScript("two.sin", "BackGraphSet back.png Mes Blank a\\\\b");
    ASSERT_EQ(RunScript("two.sin", &syori), RunState::Cleared);
    EXPECT_TRUE(LineShown(0));
    EXPECT_TRUE(LineShown(1));
    EXPECT_FALSE(LineShown(2));
}

// Deviation kept on purpose: names get a black edge all round, not only a
// shadow, so that they read over a light portrait. No white pixel of a name
// touches the untouched background.
TEST_F(StoryScreenTest, NamesHaveADarkEdgeAllRound) {
    UseKeyScript({{1, {"X"}}});
    constexpr std::uint32_t kGrey = 0x808080;
    WriteFile("grey.png", SolidPng(640, 480, 0xFF808080));
    WriteScript("s.sin", "BackGraphSet grey.png Mes L 名前 x");
    ASSERT_EQ(RunScript("s.sin", &syori), RunState::Cleared);
    int white = 0;
    for (int y = 296; y < 328; ++y)
        for (int x = 46; x < 100; ++x) {
            if (platform::Headless().PresentedPixel(x, y) != 0xFFFFFFu) continue;
            ++white;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                EXPECT_NE(platform::Headless().PresentedPixel(x + dx, y + dy), kGrey) << x << "," << y;
        }
    EXPECT_GT(white, 20);
}

TEST_F(StoryScreenTest, ChoiceModeHighlightsTheRowInYellowWithoutNames) {
    UseKeyScript({{1, {"X"}}, {2, {}}, {3, {"Z"}}});
    WriteScript("s.sin", "BackGraphSet back.png Mes L 名前 x Select { 一 二 } Case_1");
    ASSERT_EQ(RunScript("s.sin", &syori), RunState::Cleared);
    // Row 1 is the band 338..360 in white at alpha 120 over the box.
    EXPECT_NEAR(Red(platform::Headless().PresentedPixel(45, 338)), 120, 3);
    EXPECT_NEAR(Red(platform::Headless().PresentedPixel(45, 360)), 120, 3);
    EXPECT_EQ(Red(platform::Headless().PresentedPixel(45, 337)), 0);
    EXPECT_EQ(Red(platform::Headless().PresentedPixel(45, 361)), 0);
    EXPECT_TRUE(LineShown(0, Yellow));
    EXPECT_TRUE(LineShown(1, Yellow));
    EXPECT_FALSE(AnyPixel(40, 290, 600, 330, Bright));
}

TEST_F(StoryScreenTest, HideMesBoxShowsTheSceneWithoutTheBox) {
    UseKeyScript({{1, {"X"}}});
    WriteFile("back.png", SolidPng(640, 480, 0xFF0000FF));
    WriteScript("s.sin", "BackGraphSet back.png Mes L 名前 x HideMesBox");
    ASSERT_EQ(RunScript("s.sin", &syori), RunState::Cleared);
    EXPECT_EQ(platform::Headless().PresentedPixel(45, 335), kBlue);
    EXPECT_FALSE(AnyPixel(40, 296, 570, 440, Bright));  // left of the wait marker
}

// A screen that waits for the decision key says so with a blinking arrow at
// the bottom right of the box, also when the box is hidden; a choice has none.
TEST_F(StoryScreenTest, WaitMarkerBlinksUnderMessagesAndHiddenBoxesButNotChoices) {
    struct Case {
        const char* name;
        int boxVisible, highlight;
        bool marked;
    };
    const Case cases[] = {{"message", 1, 0, true}, {"hidden box", 0, 0, true}, {"choice", 1, 1, false}};
    const auto markerShown = [] { return AnyPixel(584, 426, 589, 429, Bright); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameForTest({});
        ScriptContext context;
        context.mesBoxVisible = c.boxVisible;
        context.backGraph = LoadGraph("back.png");
        scriptContext = &context;
        currentSyori = &syori;
        SleepMs(800 - GetNowCount() % 800);  // the start of a blink period
        DrawStoryScreen(c.highlight);
        ScreenFlip();
        EXPECT_EQ(markerShown(), c.marked);
        if (c.marked) {
            EXPECT_TRUE(AnyPixel(572, 420, 600, 434, [](std::uint32_t p) { return p == 0; }));  // its dark edge
            SleepMs(400);
            DrawStoryScreen(c.highlight);
            ScreenFlip();
            EXPECT_FALSE(markerShown());
        }
        scriptContext = nullptr;
    }
}

TEST_F(StoryScreenTest, OverlayExpiresAfterItsTimeAndCanBeShownAgain) {
    WriteFile("o.png", SolidPng(4, 4, 0xFFFFFFFF));
    auto command = std::make_unique<Meirei_SetMiniGraph>("o.png", 100, 50, 1000);
    ScriptContext context;
    command->Execute(context);
    frameTime = 16;
    for (int frame = 1; frame <= 62; ++frame) DrawMiniGraphs();  // 992 ms
    ASSERT_NE(miniGraphList, nullptr);
    ClearDrawScreen();
    DrawMiniGraphs();  // 1008 ms: drawn once more, then gone
    ScreenFlip();
    EXPECT_EQ(platform::Headless().PresentedPixel(100, 50), 0xFFFFFFu);
    EXPECT_EQ(miniGraphList, nullptr);

    // Shown again (a retried mission), and kept on screen after its command is gone.
    command->Execute(context);
    command->Execute(context);
    command.reset();
    ClearDrawScreen();
    DrawMiniGraphs();
    ScreenFlip();
    EXPECT_EQ(platform::Headless().PresentedPixel(103, 53), 0xFFFFFFu);
    ASSERT_NE(miniGraphList, nullptr);
    EXPECT_NE(miniGraphList->next, nullptr);
    ClearMiniGraphs();
    EXPECT_EQ(miniGraphList, nullptr);
}

}  // namespace
}  // namespace scripttest
