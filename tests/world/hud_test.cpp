// The HUD's bars and labels, the layers of the world drawing, and a picture
// of a whole stage.
#include <cstring>
#include <unistd.h>

#include "support/world_fixture.h"

namespace worldtest {
namespace {

using HudTest = StageTest;

// Colours are plain 0xRRGGBB without alpha, the form in which the pixels read back are compared.
constexpr std::uint32_t kBlue = 0x0000FF, kGreen = 0x00FF00, kCyan = 0x00FFFF, kRed = 0xFF0000;

std::uint32_t Pixel(int x, int y) { return platform::Headless().DrawPixel(x, y); }

TEST_F(HudTest, PercentLabelsAlignUnderOneHundredAndShowAnyHpLeftAsOne) {
    struct Case {
        double hp, maxHp;
        const char* label;
    };
    // Percentages are cut, not rounded: 9.99 gives 9 and 99.9 gives 99. The exception is health
    // above zero that would be cut to 0, so 0.4 shows as 1. Negative health and a maximum of 0
    // both show 0.
    const Case cases[] = {{0.4, 100, "  1%"}, {-5, 100, "  0%"}, {0, 100, "  0%"},   {9.99, 100, "  9%"},
                          {10, 100, " 10%"},  {50, 50, "100%"},  {99.9, 100, " 99%"}, {3, 0, "  0%"}};
    for (const Case& c : cases) {
        char label[16];
        FormatHudPercent(HudPercent(c.hp, c.maxHp), label, sizeof label);
        EXPECT_STREQ(label, c.label) << c.hp << "/" << c.maxHp;
    }
}

TEST_F(HudTest, BarsAreTwoPixelsPerPercentAndGaugesOnePixelPerPoint) {
    TestPlayer* player = PlacePlayer(100, 100);
    player->specialGauge = 50;
    DrawHud();
    EXPECT_EQ(Pixel(209, 11), kBlue);  // full health: 200 px from x 10
    EXPECT_NE(Pixel(210, 11), kBlue);
    // The gauge starts at x 31, so 50 points end at x 80 and the friend's 10 points below end at x
    // 40.
    EXPECT_EQ(Pixel(80, 31), kGreen);
    EXPECT_NE(Pixel(81, 31), kGreen);
    EXPECT_NE(Pixel(100, 46), kCyan);  // no friend row

    // Without clearing, the full bar of the first drawing would still be there and hide whether
    // the second one is empty.
    ClearDrawScreen();
    player->hp = -20;
    TestPlayer* friendOne = PlaceFriend(0, 0);
    friendOne->hp = 25;
    friendOne->supportGauge = 10;
    DrawHud();
    EXPECT_NE(Pixel(10, 11), kBlue);  // negative HP: an empty bar
    // 25 of 100 health is 50 px from x 10, which ends at x 59.
    EXPECT_EQ(Pixel(59, 46), kCyan);
    EXPECT_NE(Pixel(60, 46), kCyan);
    EXPECT_EQ(Pixel(40, 59), 0xFFFF00u);
    EXPECT_NE(Pixel(41, 59), 0xFFFF00u);
}

TEST_F(HudTest, TargetBarShowsTheCountedEnemyElseTheCountedAlly) {
    PlacePlayer(100, 100);
    // Uncounted enemies lie on both sides of the target in the list, so neither taking the first
    // nor taking the last would find it.
    TestEnemy* plain = PlaceEnemy(0, 0);
    TestEnemy* target = PlaceEnemy(0, 0);
    PlaceEnemy(0, 0);  // the head of the list, not counted
    target->counted = true;
    target->hp = 25;  // 50 %: 100 px growing leftwards from x 625
    Stage().remainingTargets = 1;
    DrawHud();
    EXPECT_EQ(Pixel(525, 11), kRed);
    EXPECT_NE(Pixel(524, 11), kRed);

    ClearDrawScreen();
    Stage().targetHpDraw = false;
    DrawHud();
    // x 600 lies inside the 100 px bar just checked, so it is red unless the bar is switched off.
    EXPECT_NE(Pixel(600, 11), kRed);

    ClearDrawScreen();
    Stage().targetHpDraw = true;
    // The enemy keeps its counted flag; the stage's counters alone move the bar to the ally.
    Stage().remainingTargets = 0;
    Stage().targetAllies = 1;
    TestPlayer* ally = new TestPlayer(0, 0, 2);
    LinkChara(ally);
    ally->counted = true;
    ally->hp = 10;  // 10 %: 20 px
    DrawHud();
    EXPECT_EQ(Pixel(605, 11), kRed);
    EXPECT_NE(Pixel(604, 11), kRed);
    (void)plain;
}

// The flags are set from the lowest priority to the highest and never taken back, so each step
// shows the new holder winning over those already counted.
TEST_F(HudTest, CountedCharaIsSoughtInTheListThenTheFriendThenThePlayer) {
    TestPlayer* player = PlacePlayer(0, 0);
    TestPlayer* friendOne = PlaceFriend(0, 0);
    EXPECT_EQ(FindCountedChara(), nullptr);
    player->counted = true;
    EXPECT_EQ(FindCountedChara(), player);
    friendOne->counted = true;
    EXPECT_EQ(FindCountedChara(), friendOne);
    TestPlayer* listed = new TestPlayer(0, 0, 2);
    LinkChara(listed);
    // Being in the list is not enough: an uncounted member is passed over and the friend is still
    // found.
    EXPECT_EQ(FindCountedChara(), friendOne);
    listed->counted = true;
    EXPECT_EQ(FindCountedChara(), listed);
}

TEST_F(HudTest, WorldLayersPutBackDecorationsUnderCharactersAndFrontOnesOver) {
    WritePicture("back.png", 40, 40, 0xFFFF0000);
    WritePicture("front.png", 6, 6, 0xFF00FF00);
    ImageSet* back = nullptr;
    ImageSet* front = nullptr;
    ASSERT_EQ(LoadImageSet(&back, "back.png", 1, 1, 1, 40, 40), 0);
    ASSERT_EQ(LoadImageSet(&front, "front.png", 1, 1, 1, 6, 6), 0);
    backDecorations = new MapDecoration{back, 100, 100, nullptr};
    frontDecorations = new MapDecoration{front, 100, 100, nullptr};
    // The view is centred on the player, so world (100, 100) is screen (320, 240) and the figure
    // at x 150 would appear at x 370.
    PlacePlayer(100, 100);  // a 20 px white box at the screen centre
    TestPlayer* hidden = new TestPlayer(150, 100, 2);
    hidden->colour = GetColor(0, 0, 255);
    LinkChara(hidden);

    DrawWorldObjects();
    // The samples step outwards from the centre: 0 px is within the 6 px front picture, 6 px is
    // past it but within the player's box of radius 10, and 15 px is past the box, where the back
    // picture shows.
    EXPECT_EQ(Pixel(320, 240), kGreen);
    EXPECT_EQ(Pixel(326, 240), 0xFFFFFFu);
    EXPECT_EQ(Pixel(335, 240), kRed);
    EXPECT_NE(Pixel(370, 240), kBlue);  // charaList members are never drawn

    ClearDrawScreen();
    DrawDecorations();
    // The same pixel was white while the player's box covered it.
    EXPECT_EQ(Pixel(326, 240), kRed);  // decorations alone
    EXPECT_EQ(Pixel(320, 240), kGreen);
}

// A character drawn with a real walking sheet.
class SheetChara : public TestPlayer {
public:
    // Keeps the address of the caller's pointer and reads it at each drawing, so that variable
    // must outlive the character. Two characters may share one sheet this way.
    SheetChara(int x, int y, int direction, ImageSet** sheet) : TestPlayer(x, y, direction), sheet_(sheet) {}
    // Passes the world position on unchanged, whereas TestPlayer::Draw works out the screen
    // position itself.
    void Draw() override { DrawWalkingChara(static_cast<int>(x), static_cast<int>(y), direction, walkTime, *sheet_); }

private:
    ImageSet** sheet_;
};

TEST_F(HudTest, StagePictureWithBlocksDecorationsCharactersAndHud) {
    const std::filesystem::path data = std::filesystem::path(VANTREL_DATA_ROOT) / "data";
    if (!std::filesystem::exists(data / "tiles" / "field.png")) GTEST_SKIP() << "no generated data";
    // The link lets the data names in the files below resolve from the temporary folder. Removing
    // that folder later deletes the link itself, not the data it points to.
    std::filesystem::create_directory_symlink(data, "data");
    // The leading 5 is the number of block rows that follow, each with kind, x, y, width and
    // height; the tile picture and its cell size of 32 come last.
    WriteFile("stage.txt",
              "5\n1 64 64 2 3\n0 240 40 3 1\n4 420 60 2 2\n3 200 260 2 1\n1 -64 -64 1 1\ndata\\tiles\\field.png 32\n");
    WriteFile("deco.txt",
              "-1 stage.txt gazoudata: data\\deco\\tree.png 64 96 haiti: 330 230 1 "
              "gazoudata: data\\deco\\rock.png 48 40 haiti: 250 170 0 end");
    // Only the decoration file is loaded by name; it names stage.txt itself, so both must be
    // written before this.
    ASSERT_EQ(LoadMapFile("deco.txt", ""), 0);

    ImageSet* firstSheet = nullptr;
    ImageSet* slimeSheet = nullptr;
    LoadImageOnce(&firstSheet, "data\\newFirst.png", 24, 6, 4, 32, 32);
    LoadImageOnce(&slimeSheet, "data\\newSlime.png", 24, 6, 4, 32, 32);
    Stage().playerChara = new SheetChara(260, 180, 6, &firstSheet);
    Stage().playerChara->hp = 63;
    Stage().playerChara->specialGauge = 70;
    Stage().friendChara = new SheetChara(200, 200, 3, &firstSheet);
    Stage().friendChara->hp = 40;
    Stage().friendChara->supportGauge = 35;
    SheetChara* slime = new SheetChara(360, 140, 2, &slimeSheet);  // an enemy-like figure
    LinkChara(slime);
    TestEnemy* target = PlaceEnemy(380, 210);
    target->counted = true;
    target->hp = 30;
    Stage().remainingTargets = 1;

    ClearDrawScreen();
    DrawMap();
    DrawWorldObjects();
    // DrawWorldObjects leaves out members of the character list, so the slime is drawn by hand,
    // before the HUD so that the bars stay on top.
    slime->Draw();
    DrawHud();
    // The checks below read the presented picture, so the flip has to come first.
    ScreenFlip();
    // This path lies outside the temporary folder, so the picture is still there to look at after
    // TearDown.
    EXPECT_TRUE(platform::Headless().SavePresented("/tmp/world_stage.png"));
    // 63 % health fills x 10 to 135, and the target's 30 of 50 is 60 %, or 120 px from x 505 to
    // 624, so both sampled points lie well inside their bars.
    EXPECT_EQ(platform::Headless().PresentedPixel(12, 12), kBlue);
    EXPECT_EQ(platform::Headless().PresentedPixel(600, 11), kRed);
}

}  // namespace
}  // namespace worldtest
