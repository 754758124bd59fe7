// Whole missions played from the title screen through the runner: pausing and
// going back to the title, dying and continuing from the mission's start, and
// a cleared fight that reaches the result screen and rank.dat.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "game_run.h"
#include "menu/ranking.h"

namespace {

constexpr long kGreen = 0x00FF00, kYellow = 0xFFFF00, kRed = 0xFF0000;
constexpr int kMenuFont = 15;  // the pause and game-over menus' text size

// Title "Start", NORMAL, First; the friend choice is locked on a fresh
// rank.dat, so the menus pick the SwordMan and the scripts override it.
const std::string kStartGame = Presses({{1, "Z"}, {5, "Z"}, {9, "Z"}});
// After the Z of frame 9 the wipe-in takes frames 10 to 23.
constexpr int kFirstStageFrame = 24;

// The play time is drawn right-aligned at the bottom right of the stage.
constexpr int kClockX0 = 560, kClockY0 = 460;

// Copies a screenshot to /tmp so that it can be looked at after the run.
void Keep(const GameDir& dir, const std::string& file) {
    std::error_code ignored;
    std::filesystem::copy_file(dir.Path() / file, std::filesystem::path("/tmp") / ("stage_e2e_" + file),
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

bool InClock(int x, int y) { return x >= kClockX0 && y >= kClockY0; }

// Pixels that differ between two screenshots, inside or outside the play-time corner.
int Differences(const Picture& a, const Picture& b, bool insideClock) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (InClock(x, y) == insideClock && a.Pixel(x, y) != b.Pixel(x, y)) ++n;
    return n;
}

// The most common colour of the first cell (32 x 32) of a character sheet, the
// black of its transparent parts left out.
long BodyColour(const char* sheet) {
    const Picture picture(std::filesystem::path(VANTREL_DATA_DIR) / sheet);
    std::map<long, int> counts;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (const long c = picture.Pixel(x, y); c > 0) ++counts[c];
    long best = -1;
    int bestCount = 0;
    for (const auto& [c, count] : counts)
        if (count > bestCount) best = c, bestCount = count;
    return best;
}

// Pixels of the colour in the 32 x 32 square centred on (x, y).
int ColourAround(const Picture& shot, int x, int y, long colour) {
    return shot.Count(x - 16, y - 16, x + 16, y + 16, [colour](long c) { return c == colour; });
}

// A First alone, a Slime far up the field and no clear condition: only the
// pause menu ends the stage.
TEST(PauseMenu, StopsThePlayClockAndBackToMenuReturnsToTheTitleWithoutResult) {
    GameDir dir;
    dir.WriteScript("data/test.sin",
                    "FriendChara Nothing\n"
                    "StartMission data\\maps\\field01_deco.txt\n"
                    "CharaPut Player 640 720 8\n"
                    "EnemyPut Slime 640 300 2\n"
                    "Stop\n"
                    "EndMission\n");
    // Esc at 80 opens the menu after that stage frame; about 3.3 s of
    // frames later Down, then Z on "メニューへ戻る".
    const GameRunResult r =
        dir.Run(kStartGame + Presses({{80, "Esc"}, {290, "Down"}, {300, "Z"}}), 350,
                {{70, "pause_play.png"}, {80, "pause_last_play.png"}, {85, "pause_open.png"},
                 {285, "pause_later.png"}, {292, "pause_down.png"}, {340, "pause_title.png"}});
    for (const char* f : {"pause_play.png", "pause_open.png", "pause_later.png", "pause_down.png", "pause_title.png"})
        Keep(dir, f);
    EXPECT_EQ(r.status, 125) << r.err;

    const Picture play(dir.Path() / "pause_play.png"), lastPlay(dir.Path() / "pause_last_play.png"),
        open(dir.Path() / "pause_open.png"), later(dir.Path() / "pause_later.png"),
        down(dir.Path() / "pause_down.png"), title(dir.Path() / "pause_title.png");
    ASSERT_TRUE(play.Loaded() && lastPlay.Loaded() && open.Loaded() && later.Loaded() && down.Loaded() &&
                title.Loaded());

    EXPECT_EQ(TextMismatch(open, 257, 192, "　ＰＡＵＳＥ", kYellow, kMenuFont), 0);
    const char* items[] = {"ゲームを続ける", "メニューへ戻る", "ゲームを終了する"};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(TextMismatch(later, 257, 217 + 25 * row, items[row], kGreen, kMenuFont), 0) << items[row];
    EXPECT_EQ(TextMismatch(later, 232, 217, ">>", kGreen, kMenuFont), 0);
    EXPECT_EQ(TextMismatch(down, 232, 242, ">>", kGreen, kMenuFont), 0);

    // The clock runs during play and shows, frozen, the time of the last
    // stage frame for as long as the menu is open.
    EXPECT_GT(open.Count(kClockX0, kClockY0, 640, 480, colour::White), 20) << "no play time drawn";
    EXPECT_GT(Differences(play, lastPlay, true), 0) << "the play time did not run before the pause";
    EXPECT_EQ(Differences(lastPlay, open, true), 0);
    EXPECT_EQ(Differences(open, later, true), 0) << "the play time ran while paused";

    EXPECT_EQ(TextMismatch(title, 295, 250, "Start", kGreen), 0) << "not back at the title";
    EXPECT_FALSE(dir.Exists("rank.dat")) << "a run left from the pause menu is not ranked";
}

// Six slimes round a First with no friend kill it within about 80 frames;
// the game-over menu's continue runs the mission from its StartMission again,
// and giving up after the second death ends the run with one continue.
TEST(GameOverMenu, ContinueRestartsTheMissionAndTheResultCountsIt) {
    GameDir dir;
    dir.WriteScript("data/test.sin",
                    "FriendChara Nothing\n"
                    "StartMission data\\maps\\field01_deco.txt\n"
                    "CharaPut Player 640 720 8\n"
                    "EnemyPut Slime 640 660 2\n"
                    "EnemyPut Slime 580 720 6\n"
                    "EnemyPut Slime 700 720 4\n"
                    "EnemyPut Slime 640 780 8\n"
                    "EnemyPut RedSlime 560 640 3\n"
                    "EnemyPut RedSlime 720 640 1\n"
                    "Stop\n"
                    "EndMission\n");
    // The First dies near frame 103; Z at 130 continues. The retry's way in
    // is 14 frames longer than the game's start (the wipe-out over the
    // failed stage), so frame f of the first attempt is frame f + shift of
    // the second, which dies near frame 238.
    constexpr int kRetryPress = 130;
    constexpr int kShift = kRetryPress - 9 + 14;
    constexpr int kMidFight = 60;
    constexpr int kGiveUpDown = kRetryPress + 150, kGiveUpZ = kGiveUpDown + 4;
    const GameRunResult r =
        dir.Run(kStartGame + Presses({{kRetryPress, "Z"}, {kGiveUpDown, "Down"}, {kGiveUpZ, "Z"}}), kGiveUpZ + 50,
                {{kFirstStageFrame, "retry_first_start.png"},
                 {kMidFight, "retry_first_fight.png"},
                 {kRetryPress - 5, "retry_game_over.png"},
                 {kFirstStageFrame + kShift, "retry_second_start.png"},
                 {kMidFight + kShift, "retry_second_fight.png"},
                 {kGiveUpZ - 2, "retry_give_up.png"},
                 {kGiveUpZ + 45, "retry_result.png"}});
    for (const char* f : {"retry_first_start.png", "retry_game_over.png", "retry_second_start.png",
                          "retry_second_fight.png", "retry_give_up.png", "retry_result.png"})
        Keep(dir, f);
    EXPECT_EQ(r.status, 125) << r.err;

    const Picture gameOver(dir.Path() / "retry_game_over.png");
    EXPECT_EQ(TextMismatch(gameOver, 257, 204, "　GAME OVER", kRed, kMenuFont), 0);
    EXPECT_EQ(TextMismatch(gameOver, 257, 229, "ゲームを続ける", kGreen, kMenuFont), 0);
    EXPECT_EQ(TextMismatch(gameOver, 257, 254, "メニューへ戻る", kGreen, kMenuFont), 0);
    EXPECT_EQ(TextMismatch(gameOver, 232, 229, ">>", kGreen, kMenuFont), 0);
    EXPECT_EQ(gameOver.Count(kClockX0, kClockY0, 640, 480, colour::White), 0) << "no play time under this menu";

    // The second attempt replays the first frame for frame: the same enemies
    // at their start positions and the First at full health; only the play
    // time, which a continue does not reset, differs.
    const Picture firstStart(dir.Path() / "retry_first_start.png"),
        secondStart(dir.Path() / "retry_second_start.png"), firstFight(dir.Path() / "retry_first_fight.png"),
        secondFight(dir.Path() / "retry_second_fight.png");
    ASSERT_TRUE(firstStart.Loaded() && secondStart.Loaded() && firstFight.Loaded() && secondFight.Loaded());
    const long slime = BodyColour("newSlime.png");
    // The Slime placed 60 px above the First stands 60 px above the view's centre.
    EXPECT_GT(ColourAround(secondStart, 320, 180, slime), 20) << "the Slime is not back at its start";
    EXPECT_EQ(Differences(firstStart, secondStart, false), 0);
    EXPECT_GT(Differences(firstStart, secondStart, true), 0) << "the play time was reset";
    EXPECT_EQ(Differences(firstFight, secondFight, false), 0);

    const Picture giveUp(dir.Path() / "retry_give_up.png");
    EXPECT_EQ(TextMismatch(giveUp, 257, 204, "　GAME OVER", kRed, kMenuFont), 0);
    EXPECT_EQ(TextMismatch(giveUp, 232, 254, ">>", kGreen, kMenuFont), 0);

    // A failed run: no time, no rank, one continue, nothing written.
    const Picture result(dir.Path() / "retry_result.png");
    EXPECT_EQ(TextMismatch(result, 332, 175, "--", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 200, "--", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 225, "1", kGreen), 0) << "continues";
    EXPECT_FALSE(dir.Exists("rank.dat"));
}

// The user's First holds Z and shoots up the field; a second First, set by
// the script, fights as the friend. All the slimes beaten, the result screen
// ranks the run and rank.dat records it.
TEST(ClearedMission, FirstWithFirstFriendBeatsTheSlimesAndTheRunIsRanked) {
    GameDir dir;
    dir.WriteScript("data/test.sin",
                    "FriendChara First\n"
                    "StartMission data\\maps\\field01_deco.txt\n"
                    "CharaPut Player 640 720 8\n"
                    "CharaPut Friend 690 750 8\n"
                    "EnemyPut Slime 640 560 2\n"
                    "EnemyPut Slime 580 600 2\n"
                    "EnemyPut Slime 700 600 2\n"
                    "EnemyPut RedSlime 540 520 2\n"
                    "EnemyPut RedSlime 740 520 2\n"
                    "NextZyouken AllDefeat\n"
                    "Stop\n"
                    "EndMission\n");
    // Z stays held to the end: a held key is no fresh press for the result screen.
    const GameRunResult r = dir.Run(kStartGame + "24 Z\n", 420,
                                    {{kFirstStageFrame, "clear_start.png"}, {40, "clear_fight.png"},
                                     {120, "clear_later.png"}, {410, "clear_result.png"}});
    for (const char* f : {"clear_start.png", "clear_fight.png", "clear_later.png", "clear_result.png"}) Keep(dir, f);
    EXPECT_EQ(r.status, 125) << r.err;

    // Both characters are Firsts, in blue: the player at the centre, the
    // friend 50 px right and 30 px down; no orange of a SwordMan.
    const Picture start(dir.Path() / "clear_start.png");
    const auto blue = [](long c) { return colour::B(c) > 180 && colour::R(c) < 120; };
    const auto orange = [](long c) {
        return colour::R(c) > 180 && colour::G(c) >= 90 && colour::G(c) <= 180 && colour::B(c) < 90;
    };
    EXPECT_GT(start.Count(295, 210, 345, 265, blue), 30);
    EXPECT_GT(start.Count(345, 240, 400, 300, blue), 30) << "the friend is not a First";
    EXPECT_EQ(start.Count(345, 240, 400, 300, orange), 0);
    EXPECT_GT(ColourAround(start, 320, 80, BodyColour("newSlime.png")), 20);
    EXPECT_GT(ColourAround(start, 220, 40, BodyColour("newRedSlime.png")), 20);

    ASSERT_TRUE(dir.Exists("rank.dat")) << "the mission was not cleared";
    EXPECT_FALSE(dir.Read("rank.dat").empty());
    const auto ranking = LoadRanking((dir.Path() / "rank.dat").c_str());
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->skipUnlocked, 1);
    // Ranked under the pair the menus chose: First with the SwordMan.
    const auto& list = ranking->lists[RankListIndex(Difficulty::Normal, 0, 1)];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].continues, 0);
    EXPECT_GT(list[0].time, 0);

    const Picture result(dir.Path() / "clear_result.png");
    const int t = list[0].time;
    char timeText[32];
    std::snprintf(timeText, sizeof timeText, "%.2d'%.2d\"%.3d", t / 60000, t % 60000 / 1000, t % 1000);
    EXPECT_EQ(TextMismatch(result, 332, 175, timeText, kGreen), 0) << timeText;
    EXPECT_EQ(TextMismatch(result, 332, 200, "1", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 225, "0", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 10, 10, "結果発表", kYellow, 40, true), 0);
}

}  // namespace
