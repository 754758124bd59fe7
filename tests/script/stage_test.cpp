// The stage loop, the clear and failure conditions, the pause and game-over
// menus, and the world-level operations of the mission commands.
#include <array>
#include <cstring>
#include <functional>

#include "core/fatal.h"
#include "script/meirei.h"
#include "script/script_context.h"
#include "script/story.h"
#include "support/world_fixture.h"

namespace worldtest {
namespace {

using StageLoopTest = StageTest;

// Bound once, before the tests run, so they rely on Stage() returning the same object across
// resets; the cases below mix both spellings freely.
StageState& stage = Stage();

// The frame services with a count of the frames that asked to be drawn.
class CountingSyori : public NormalSyori {
public:
    // The answer is 1 each time, so no frame is skipped and draws equals the number of times the
    // stage loop reached this question.
    int ShouldDraw() override {
        ++draws;
        return 1;
    }
    int draws = 0;
};

// A line's keys stay held until the next line replaces them, so an empty list is a release. {1,
// Esc}, {3, none}, {4, Esc} is a press lasting frames 1 and 2, then a second new press at 4.
platform::HeadlessOptions Keys(const std::vector<std::pair<int, std::vector<std::string>>>& lines) {
    platform::HeadlessOptions options;
    for (const auto& [frame, keys] : lines) options.keyScript.push_back({frame, keys, false});
    return options;
}

// One row of the table: setUp changes the prepared stage, then clear and miss are the exact
// results expected from the two condition checks.
struct Conditions {
    const char* name;
    std::function<void()> setUp;
    int clear, miss;
};

class ConditionTest : public StageLoopTest, public testing::WithParamInterface<Conditions> {};

// Both checks run for each case, so a row for a clear condition also proves that it does not trip
// the failure check, and the other way round.
TEST_P(ConditionTest, HoldExactlyWhenTheirStateIsReached) {
    // The player starts outside the zone, which spans 100 to 200 on both axes, so a zone case
    // holds only through what its own setUp does.
    stage.flagZone = {100, 100, 200, 200};
    PlacePlayer(0, 0);
    // This must come after PlacePlayer, because several of the setUp functions write through
    // Stage().playerChara.
    GetParam().setUp();
    EXPECT_EQ(TestNextZyouken(), GetParam().clear);
    EXPECT_EQ(TestMissZyouken(), GetParam().miss);
}

// The lambdas are only stored when the suite is registered and run later inside the test body,
// when a player exists. The last argument turns each name into part of the test's name, so names
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionTest,
    testing::Values(
        Conditions{"NothingEnabled", [] {}, 0, 0},
        Conditions{"AllDefeatWithoutEnemies", [] { stage.nextAllDefeat = true; }, 1, 0},
        Conditions{"AllDefeatWithAnEnemy", [] { stage.nextAllDefeat = true; StageTest::PlaceEnemy(0, 0); }, 0, 0},
        Conditions{"AllTargetDefeatAtZero", [] { stage.nextAllTargetDefeat = true; }, 1, 0},
        Conditions{"AllTargetDefeatWithOneLeft",
                   [] {
                       // The flag alone clears the stage in the case above, where the count is
                       // left at zero; here one remaining target holds it back.
                       stage.nextAllTargetDefeat = true;
                       stage.remainingTargets = 1;
                   },
                   0, 0},
        // The zone's edges belong to it.
        Conditions{"PlayerOnTheZoneEdge",
                   [] {
                       stage.nextGotoFragZone = true;
                       Stage().playerChara->x = 200.0;
                       Stage().playerChara->y = 150;
                   },
                   1, 0},
        Conditions{"PlayerJustBeyondTheEdge",
                   [] {
                       // Half a unit past the edge must already be outside. A comparison on
                       // truncated coordinates would turn 200.5 into 200 and wrongly count the
                       // player as inside.
                       stage.nextGotoFragZone = true;
                       Stage().playerChara->x = 200.5;
                       Stage().playerChara->y = 150;
                   },
                   0, 0},
        Conditions{"NoCountedAllyMatchesZeroAllies", [] { stage.nextAllTaketoFragZone = true; }, 1, 0},
        Conditions{"OneOfTwoAlliesInTheZone",
                   [] {
                       // The player at (150, 150) is the only counted ally inside, since the
                       // friend stands at (0, 0). One is not two, so the condition fails.
                       stage.nextAllTaketoFragZone = true;
                       stage.targetAllies = 2;
                       Stage().playerChara->counted = true;
                       Stage().playerChara->x = Stage().playerChara->y = 150;
                       StageTest::PlaceFriend(0, 0)->counted = true;
                   },
                   0, 0},
        Conditions{"BothAlliesInTheZone",
                   [] {
                       stage.nextAllTaketoFragZone = true;
                       stage.targetAllies = 2;
                       Stage().playerChara->counted = true;
                       Stage().playerChara->x = Stage().playerChara->y = 150;
                       // The second ally is neither player nor friend but a member of the
                       // character list, so reaching 2 of 2 proves that the list is counted along
                       // with the player.
                       TestPlayer* listed = new TestPlayer(120, 120, 2);
                       LinkChara(listed);
                       listed->counted = true;
                   },
                   1, 0},
        Conditions{"PlayerDead", [] { Stage().playerChara->state = chara_state::kDead; }, 0, 1},
        Conditions{"AllAlliesLost", [] { stage.missAllTargetDefeat = true; }, 0, 1},
        Conditions{"AlliesLeft", [] { stage.missAllTargetDefeat = true; stage.targetAllies = 1; }, 0, 0},
        Conditions{"AnAllyLost",
                   [] {
                       // Three allies are still left, so the result 1 can only come from
                       // targetAllyLost; the remaining count does not soften this condition.
                       stage.missTargetDefeat = true;
                       stage.targetAllyLost = true;
                       stage.targetAllies = 3;
                   },
                   0, 1},
        Conditions{"CountedEnemyInTheZone",
                   [] { stage.missTaketoFragZone = true; StageTest::PlaceEnemy(150, 150)->counted = true; }, 0, 1},
        Conditions{"UncountedEnemyInTheZone",
                   [] {
                       // The enemy stands at the same point as in the case above; only the missing
                       // counted mark makes the difference.
                       stage.missTaketoFragZone = true;
                       StageTest::PlaceEnemy(150, 150);
                   },
                   0, 0}),
    [](const testing::TestParamInfo<Conditions>& info) { return std::string(info.param.name); });

TEST_F(StageLoopTest, AStageWithoutEnemiesClearsInItsFirstDrawnFrame) {
    CountingSyori syori;
    // The global now points at a local object, so it has to be put back before the test returns.
    // The checks in between are EXPECT, which carry on after a failure, so the last line is still
    // reached.
    currentSyori = &syori;
    PlacePlayer(100, 100);
    stage.nextAllDefeat = true;
    EXPECT_EQ(RunStage(), StageResult::Cleared);
    EXPECT_EQ(syori.draws, 1);
    EXPECT_FALSE(playClockRunning);
    currentSyori = GetNormalSyori();
}

// With the enemy gone the clear condition holds in the same frame in which the player dies. The
// order of the checks decides the result, and failure has to win.
TEST_F(StageLoopTest, DeathInTheFrameOfAClearFailsTheMission) {
    TestPlayer* player = PlacePlayer(100, 100);
    TestEnemy* enemy = PlaceEnemy(500, 500);
    stage.nextAllDefeat = true;
    // Both fades end in the first frame.
    player->state = chara_state::kDying;
    player->deathTime = 10;
    enemy->state = chara_state::kDying;
    enemy->deathTime = 10;
    EXPECT_EQ(RunStage(), StageResult::Failed);
    // The empty list shows that the enemy really was removed too, so the clear condition had been
    // met and was overruled.
    EXPECT_EQ(Stage().enemyList, nullptr);
}

TEST_F(StageLoopTest, PauseMenuResumesAtTheNextFrameAndTheStageGoesOn) {
    // Frame 1 opens the menu; the Esc still held at frame 2 does not close it;
    // a new Esc at frame 4 resumes; Right then walks into the flag zone.
    ResetPlatform(Keys({{1, {"Esc"}}, {3, {}}, {4, {"Esc"}}, {5, {"Right"}}}));
    TestPlayer* player = PlacePlayer(100, 100, 6);
    // The left edge is 20 to the right of the player and y 100 is already inside, so only the walk
    // after the pause can clear the stage.
    stage.flagZone = {120, 0, 1000, 1000};
    stage.nextGotoFragZone = true;
    EXPECT_EQ(RunStage(), StageResult::Cleared);
    EXPECT_EQ(platform::Headless().Frame(), 6);  // two frames of walking
    EXPECT_GT(player->x, 120);
}

TEST_F(StageLoopTest, PauseMenuBackToTheMenuEndsTheStageAndStopsThePlayClock) {
    ResetPlatform(Keys({{1, {"Esc"}}, {2, {}}, {3, {"Down"}}, {4, {}}, {5, {"Z"}}}));
    PlacePlayer(100, 100);
    EXPECT_EQ(RunStage(), StageResult::BackToMenu);
    EXPECT_EQ(platform::Headless().Frame(), 5);
    EXPECT_GT(playTime, 0);  // only the stage frame before the pause counted
    EXPECT_LE(playTime, 17);
    EXPECT_FALSE(playClockRunning);
}

// Shared by both menus, which differ only in their result type. decidingFrame is the platform
// frame at which the menu must have returned, which catches a key that acts too early or too late.
template <class Result>
struct MenuKeys {
    const char* name;
    std::vector<std::pair<int, std::vector<std::string>>> keys;
    Result code;
    int decidingFrame;
};

using PauseKeys = MenuKeys<PauseResult>;
using GameOverKeys = MenuKeys<GameOverResult>;

class PauseMenuTest : public StageLoopTest, public testing::WithParamInterface<PauseKeys> {};

TEST_P(PauseMenuTest, ReturnsTheCodeOfTheChoiceMadeWithZ) {
    ResetPlatform(Keys(GetParam().keys));
    PlacePlayer(0, 0);
    frameProcessed = true;
    EXPECT_EQ(GetNormalSyori()->PauseMenu(), GetParam().code);
    EXPECT_EQ(platform::Headless().Frame(), GetParam().decidingFrame);
    // The menu leaves the play clock running whatever was chosen, even for BackToMenu. Stopping it
    // when the stage ends is left to RunStage, as the test before this table checks.
    EXPECT_TRUE(playClockRunning);
}

// DownStopsAtTheLastItem presses Down three times on three items: 0 to 1, 1 to 2, then stays at 2.
// Up gives 1, which is BackToMenu. If the selection wrapped, the third Down would reach 0, Up
// would stay there, and Z would resume.
INSTANTIATE_TEST_SUITE_P(
    Keys, PauseMenuTest,
    testing::Values(PauseKeys{"Continue", {{1, {"Z"}}}, PauseResult::Resume, 1},
                    PauseKeys{"Esc", {{1, {"Esc"}}}, PauseResult::Resume, 1},
                    PauseKeys{"UpOnTheFirstItemStays", {{1, {"Up"}}, {2, {"Z"}}}, PauseResult::Resume, 2},
                    PauseKeys{"DownStopsAtTheLastItem",
                              {{1, {"Down"}}, {2, {}}, {3, {"Down"}}, {4, {}}, {5, {"Down"}}, {6, {}}, {7, {"Up"}},
                               {8, {"Z"}}},
                              PauseResult::BackToMenu, 8},
                    PauseKeys{"OnlyZDecides", {{1, {"Down"}}, {2, {"X"}}, {3, {"A"}}, {4, {"Enter"}}, {5, {"Z"}}},
                              PauseResult::BackToMenu, 5}),
    [](const testing::TestParamInfo<PauseKeys>& info) { return std::string(info.param.name); });

TEST_F(StageLoopTest, PauseMenuQuitEndsTheProgramWithStatusZero) {
    ResetPlatform(Keys({{1, {"Down"}}, {2, {}}, {3, {"Down"}}, {4, {"Z"}}}));
    PlacePlayer(0, 0);
    // Choosing the third item ends the process, so the call runs in a child process and the other
    // tests go on. The empty pattern accepts any error output.
    EXPECT_EXIT(GetNormalSyori()->PauseMenu(), testing::ExitedWithCode(0), "");
}

TEST_F(StageLoopTest, PauseMenuDrawsItsBoxOverTheMap) {
    ResetPlatform(Keys({{1, {"Z"}}}));
    WriteTileStrip("tiles.png", 8, {0x00FF00, 0x00FF00, 0, 0, 0});
    WriteFile("map.txt", "0 tiles.png 8");
    // Without the green map the pixel checks below would say nothing about what the box covers, so
    // a failed load stops the test here.
    ASSERT_EQ(LoadMapFile("map.txt", ""), 0);
    PlacePlayer(0, 0);
    frameProcessed = true;
    GetNormalSyori()->PauseMenu();
    int yellow = 0;
    // Looks for text in pure yellow. One matching pixel is enough, so the test does not depend on
    // exact glyph shapes.
    for (int y = 192; y < 210; ++y)
        for (int x = 257; x < 400; ++x)
            if (platform::Headless().PresentedPixel(x, y) == 0xFFFF00u) ++yellow;
    EXPECT_GT(yellow, 0);
    // These two points lie ten pixels apart on one row: black inside the box, untouched green tile
    // outside. The left edge must therefore fall between them.
    EXPECT_EQ(platform::Headless().PresentedPixel(225, 185), 0u);
    EXPECT_EQ(platform::Headless().PresentedPixel(215, 185), 0x00FF00u);
}

class GameOverMenuTest : public StageLoopTest, public testing::WithParamInterface<GameOverKeys> {};

TEST_P(GameOverMenuTest, ReturnsTheCodeOfTheChoice) {
    ResetPlatform(Keys(GetParam().keys));
    PlacePlayer(0, 0);
    // The frame services object is shared between calls of GetNormalSyori, so a count left by
    // earlier use would break the exact 0 or 1 expected below.
    GetNormalSyori()->continueCount = 0;
    frameProcessed = true;
    EXPECT_EQ(GetNormalSyori()->GameOverMenu(), GetParam().code);
    EXPECT_EQ(platform::Headless().Frame(), GetParam().decidingFrame);
    EXPECT_EQ(GetNormalSyori()->continueCount, GetParam().code == GameOverResult::Continue ? 1 : 0);
}

// This menu has two items. Down, Down, Up gives 1, 1, 0 and so Continue; with wrapping it would
// end on item 1. Esc has its own code, Cancelled, so a caller testing only for BackToMenu would
// miss it.
INSTANTIATE_TEST_SUITE_P(
    Keys, GameOverMenuTest,
    testing::Values(GameOverKeys{"Continue", {{1, {"Z"}}}, GameOverResult::Continue, 1},
                    GameOverKeys{"BackToTheMenu", {{1, {"Down"}}, {2, {"Z"}}}, GameOverResult::BackToMenu, 2},
                    GameOverKeys{"EscIsLikeBackToTheMenu", {{1, {"Esc"}}}, GameOverResult::Cancelled, 1},
                    GameOverKeys{"DownStopsAtTheLastItem",
                                 {{1, {"Down"}}, {2, {}}, {3, {"Down"}}, {4, {}}, {5, {"Up"}}, {6, {"Z"}}},
                                 GameOverResult::Continue, 6}),
    [](const testing::TestParamInfo<GameOverKeys>& info) { return std::string(info.param.name); });

TEST_F(StageLoopTest, ThreeContinuesCountThree) {
    // One key script serves three menus in a row. The empty lines at frames 2 and 4 release Z, so
    // that each menu gets a new press of its own.
    ResetPlatform(Keys({{1, {"Z"}}, {2, {}}, {3, {"Z"}}, {4, {}}, {5, {"Z"}}}));
    PlacePlayer(0, 0);
    NormalSyori& syori = *GetNormalSyori();
    syori.continueCount = 0;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(syori.GameOverMenu(), GameOverResult::Continue);
    EXPECT_EQ(syori.continueCount, 3);
}

class MapChangeTest : public StageLoopTest {
protected:
    void SetUp() override {
        StageLoopTest::SetUp();
        WriteTileStrip("tiles.png", 8, {1, 2, 3, 4, 5});
        WritePicture("tree.png", 4, 4, 0xFFFFFFFF);
        // The old map has both a block file and a placed picture, while new.txt has neither, so
        // leftovers of the old map show up after the change.
        WriteFile("old.txt", "-1 blocks.txt gazoudata: tree.png 4 4 haiti: 1 1 0 end");
        WriteFile("blocks.txt", "1 1 0 0 1 1 tiles.png 8");
        WriteFile("new.txt", "0 tiles.png 8");
    }
};

TEST_F(MapChangeTest, ChangeMapKeepsThePlayerAndFriendButClearsTheRest) {
    LoadStageMap("old.txt");
    stage.AddNotEnterZone(1, 2);
    TestPlayer* player = PlacePlayer(300, 300);
    player->hp = 40;
    TestPlayer* friendOne = PlaceFriend(310, 300);
    TestEnemy* enemy = PlaceEnemy(400, 400);
    Fire(400, 400, enemy);
    // This one has the same type as the player and the friend but sits in the character list. It
    // must go, which shows that the slot decides who survives, not the type.
    LinkChara(new TestPlayer(0, 0, 2));
    miniGraphList = new MiniGraph{};
    // Makes sure there is a decoration to clear; otherwise the null check after the change would
    // pass without proving anything.
    ASSERT_NE(backDecorations, nullptr);

    ClearStageObjects("new.txt");
    EXPECT_EQ(Stage().enemyList, nullptr);
    EXPECT_EQ(Stage().tamaList, nullptr);
    EXPECT_EQ(Stage().charaList, nullptr);
    EXPECT_EQ(miniGraphList, nullptr);
    EXPECT_EQ(stage.notEnterZoneList, nullptr);
    EXPECT_EQ(backDecorations, nullptr);
    EXPECT_EQ(mapBlockCount, 0);
    // Comparing pointers shows that the very same object survives, not a new player with copied
    // values.
    EXPECT_EQ(Stage().playerChara, player);
    EXPECT_DOUBLE_EQ(player->hp, 40);
    EXPECT_DOUBLE_EQ(player->x, 300);
    EXPECT_EQ(Stage().friendChara, friendOne);
}

// The mission commands write the one stage state; the next StartMission
// clears its ten flags and counts and frees the zones with the old map, while
// the flag zone and targetHpDraw carry over.
TEST_F(MapChangeTest, StartMissionResetsTheFlagsAndCountsButKeepsTheFlagZone) {
    // Pointers to members let one loop set and another check the same fields. The tables are kept
    // by hand, so a flag added to StageState is covered only once it is listed here.
    constexpr bool StageState::*kFlagsClearedByStartMission[] = {
        &StageState::nextAllDefeat,         &StageState::nextAllTargetDefeat, &StageState::nextGotoFragZone,
        &StageState::nextAllTaketoFragZone, &StageState::missAllTargetDefeat, &StageState::missTargetDefeat,
        &StageState::missTaketoFragZone,    &StageState::targetAllyLost};
    constexpr int StageState::*kCountsClearedByStartMission[] = {&StageState::remainingTargets,
                                                                 &StageState::targetAllies};
    for (bool StageState::*flag : kFlagsClearedByStartMission) stage.*flag = true;
    for (int StageState::*count : kCountsClearedByStartMission) stage.*count = 1;
    ScriptContext context;
    // False sets the first corner and true the second, so the two commands together give the zone
    // (10, 20) to (30, 40).
    Meirei_SetFlagZone(false, 10, 20).Execute(context);
    Meirei_SetFlagZone(true, 30, 40).Execute(context);
    Meirei_NotEnterZone(1, 2, false).Execute(context);
    Meirei_NotEnterZone(3, 4, true).Execute(context);
    Meirei_NotEnterZone(5, 6, false).Execute(context);  // a point until its End
    Meirei_TargetHpDraw(false).Execute(context);
    ASSERT_NE(stage.notEnterZoneList, nullptr);
    // The newest zone is at the head of the list. These references point into the list, so they
    // must not be read after StartMission has freed the zones.
    const NotEnterZoneRect& newest = *stage.notEnterZoneList;
    EXPECT_EQ((std::array{newest.x1, newest.y1, newest.x2, newest.y2}), (std::array{5, 6, 5, 6}));
    ASSERT_NE(newest.next, nullptr);
    const NotEnterZoneRect& first = *newest.next;
    EXPECT_EQ((std::array{first.x1, first.y1, first.x2, first.y2}), (std::array{1, 2, 3, 4}));
    EXPECT_EQ(first.next, nullptr);

    Meirei_StartMission("new.txt").Execute(context);
    for (bool StageState::*flag : kFlagsClearedByStartMission) EXPECT_FALSE(stage.*flag);
    for (int StageState::*count : kCountsClearedByStartMission) EXPECT_EQ(stage.*count, 0);
    const FlagZone& zone = stage.flagZone;
    EXPECT_EQ((std::array{zone.x1, zone.y1, zone.x2, zone.y2}), (std::array{10, 20, 30, 40}));
    EXPECT_FALSE(stage.targetHpDraw);
    EXPECT_EQ(stage.notEnterZoneList, nullptr);
}

TEST_F(MapChangeTest, ClearWorldEmptiesEverySlotListAndPicture) {
    LoadStageMap("old.txt");
    ImageSet* slot = nullptr;
    // The loader is given the address of the local pointer, and ClearWorld is expected to null it
    // through that address. The variable must therefore outlive the call.
    LoadImageOnce(&slot, "tree.png", 1, 1, 1, 4, 4);
    PlacePlayer(0, 0);
    PlaceFriend(0, 0);
    TestEnemy* enemy = PlaceEnemy(0, 0);
    // Shot and owner are both destroyed by ClearWorld, so clearing must cope with a shot whose
    // shooter goes in the same sweep. The next shot does the same with the player as owner.
    TestShot* orphan = Fire(0, 0, enemy);
    Fire(0, 0, Stage().playerChara);
    LinkChara(new TestPlayer(0, 0, 2));
    ClearWorld();
    EXPECT_EQ(Stage().playerChara, nullptr);
    EXPECT_EQ(Stage().friendChara, nullptr);
    EXPECT_EQ(Stage().charaList, nullptr);
    EXPECT_EQ(Stage().enemyList, nullptr);
    EXPECT_EQ(Stage().tamaList, nullptr);
    EXPECT_EQ(imageSetList, nullptr);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(backDecorations, nullptr);  // their pictures went with the image sets
    EXPECT_EQ(mapBlockCount, 0);
    (void)orphan;
}

TEST_F(MapChangeTest, StageMapFallsBackToTheScriptDirectory) {
    std::filesystem::create_directory("story");
    std::filesystem::rename("new.txt", "story/new.txt");
    std::filesystem::rename("tiles.png", "story/tiles.png");
    // The directory is put in front of the file name as it stands, so it carries its own trailing
    // separator. The tile picture moved as well, so it too has to be found there.
    std::strcpy(scriptDir, "story\\");
    LoadStageMap("new.txt");
    EXPECT_EQ(tileSize, 8);
    // A map found in neither place is fatal: the child process must exit with status 4 and name
    // that number in its error output.
    EXPECT_EXIT(LoadStageMap("nowhere.txt"), testing::ExitedWithCode(4), "ErrorNo.4");
}

}  // namespace
}  // namespace worldtest
