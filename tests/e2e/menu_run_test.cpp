// The menu screens played through the runner: the title, the selection
// screens, the result screen with rank.dat and its unlocks, the ranking and
// the options with the key configuration and the written config.ini.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_run.h"
#include "menu/ranking.h"

namespace {

constexpr long kGreen = 0x00FF00, kYellow = 0xFFFF00;

// A one-message story: the run is cleared once Z is pressed on it.
const char* const kShortStory = "StartStory\nMes Blank おしまい\nEndStory\n";

std::unique_ptr<RankingData> ReadRanking(const GameDir& dir) {
    return LoadRanking((dir.Path() / "rank.dat").c_str());
}

// The title's ">>" stands left of the row the cursor is on.
int CursorPixels(const Picture& title, int row) {
    return title.Count(265, 250 + 20 * row, 293, 270 + 20 * row, colour::Green);
}

TEST(TitleMenu, CursorWrapsBothWaysAndExitEndsAtOnce) {
    GameDir dir;
    // Up from Start to Exit, Down back to Start, Up again and Z on Exit.
    const GameRunResult r =
        dir.Run(Presses({{2, "Up"}, {6, "Down"}, {10, "Up"}, {12, "Z"}}), 14, {{4, "up.png"}, {8, "down.png"}});
    EXPECT_EQ(r.status, 0) << r.err;
    const Picture up(dir.Path() / "up.png"), down(dir.Path() / "down.png");
    EXPECT_GT(CursorPixels(up, 3), 20);
    EXPECT_EQ(CursorPixels(up, 0), 0);
    EXPECT_GT(CursorPixels(down, 0), 20);
    EXPECT_EQ(CursorPixels(down, 3), 0);
    for (int row = 0; row < 4; ++row) {
        const char* items[] = {"Start", "Record", "Option", "Exit"};
        EXPECT_EQ(TextMismatch(down, 295, 250 + 20 * row, items[row], kGreen), 0) << items[row];
    }
    KeepCopy(dir, "down.png", "title.png");
}

TEST(TitleMenu, CancelKeepsTheTitleForHalfASecondThenEnds) {
    GameDir dir;
    const std::string keys = Presses({{2, "X"}});
    // About 30 frames of 16-17 ms after the press the program is still there...
    const GameRunResult early = dir.Run(keys, 27, {{10, "after.png"}});
    EXPECT_EQ(early.status, 125);
    const Picture after(dir.Path() / "after.png");
    EXPECT_GT(after.Count(295, 250, 380, 330, colour::Green), 100);
    EXPECT_EQ(CursorPixels(after, 0), 0);  // no cursor once chosen
    // ...and shortly after 500 ms it has ended normally.
    EXPECT_EQ(dir.Run(keys, 38).status, 0);
}

TEST(TitleMenu, ScreensKeepTheirCursorsWhenLeftAndEnteredAgain) {
    GameDir dir;
    // Start; HARD; back with X; Start again.
    const GameRunResult r = dir.Run(Presses({{1, "Z"}, {5, "Down"}, {9, "X"}, {13, "Z"}}) + "19 close\n", 30,
                                    {{11, "title.png"}, {16, "level.png"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(CursorPixels(Picture(dir.Path() / "title.png"), 0), 20);
    const Picture level(dir.Path() / "level.png");
    EXPECT_GT(level.Count(103, 200, 145, 240, colour::Green), 50);
    EXPECT_EQ(level.Count(103, 100, 145, 140, colour::Green), 0);
}

// Presses a sequence of keys four frames apart, starting at frame 1, so that
// every press meets the screen it is meant for; returns the key script.
std::string Steps(const std::vector<std::string>& keys) {
    std::vector<std::pair<int, std::string>> presses;
    for (std::size_t i = 0; i < keys.size(); ++i) presses.push_back({static_cast<int>(1 + 4 * i), keys[i]});
    return Presses(presses);
}
// The frame after step i (0-based), when its screen is shown.
constexpr int AfterStep(int i) { return 1 + 4 * i + 3; }

TEST(ResultMenu, ClearedStoryRunIsRankedWithTheOtherCharacterAsFriendAndUnlocksTheSkip) {
    GameDir dir;
    dir.WriteScript("data/test.sin", kShortStory);
    // Start, NORMAL, First; Z on the message; Z on the result; to Option;
    // down to the skip row, Right; leave with X; Record.
    const std::vector<std::string> steps = {"Z", "Z", "Z", "Z", "Z", "Down", "Down", "Z", "Down", "Down", "Down",
                                            "Right", "X", "Up", "Z", "Right", "Down"};
    const GameRunResult r = dir.Run(Steps(steps) + "75 close\n", 90,
                                     {{AfterStep(3), "result.png"}, {AfterStep(7), "option.png"},
                                      {AfterStep(11), "skip.png"}, {AfterStep(14), "ranking.png"},
                                      {AfterStep(16), "ranking_locked.png"}});
    ASSERT_EQ(r.status, 0) << r.err;

    const Picture result(dir.Path() / "result.png");
    EXPECT_EQ(TextMismatch(result, 332, 100, "NORMAL", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 125, "ファースト", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 150, "コマンド", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 175, "00'00\"000", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 200, "1", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 225, "0", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 60, 335, "・一部シーンのスキップが選択可能になりました", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 10, 10, "結果発表", kYellow, 40, true), 0);
    KeepCopy(dir, "result.png", "result.png");

    const auto ranking = ReadRanking(dir);
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->skipUnlocked, 1);
    EXPECT_EQ(ranking->hardClearFirst + ranking->hardClearSwordMan, 0);
    for (int list = 0; list < kRankLists; ++list) {
        const std::size_t expected = list == RankListIndex(Difficulty::Normal, 0, 1) ? 1 : 0;
        ASSERT_EQ(ranking->lists[list].size(), expected) << list;
    }
    const RankEntry& entry = ranking->lists[RankListIndex(Difficulty::Normal, 0, 1)].front();
    EXPECT_EQ(entry.version, "1.02");
    EXPECT_EQ(entry.time, 0);  // a story has no mission time
    EXPECT_EQ(entry.continues, 0);
    EXPECT_EQ(entry.date.year, 2026);

    // The story-skip row is offered now, and X saves like "戻る".
    EXPECT_EQ(TextMismatch(Picture(dir.Path() / "option.png"), 78, 141, "セリフシーンのスキップ：", kGreen), 0);
    const Picture skip(dir.Path() / "skip.png");
    EXPECT_EQ(TextMismatch(skip, 365, 141, "する", kGreen), 0);
    EXPECT_EQ(TextMismatch(skip, 45, 141, ">>", kGreen), 0);
    EXPECT_NE(dir.Read("config.ini").find("autoStorySkip=1\r\n"), std::string::npos);
    KeepCopy(dir, "skip.png", "option_unlocked.png");

    // The ranking opens on NORMAL, First with SwordMan: the list of this run.
    const Picture list(dir.Path() / "ranking.png");
    EXPECT_EQ(TextMismatch(list, 45, 177, " 1.  2026/01/01 00:00:00    00'00\"000     --", kGreen), 0);
    EXPECT_EQ(TextMismatch(list, 45, 199, " 2.  --", kGreen), 0);
    KeepCopy(dir, "ranking.png", "ranking_entry.png");

    // Without the friend selection Right stops at the player column and the
    // friend follows the player.
    const Picture locked(dir.Path() / "ranking_locked.png");
    EXPECT_EQ(TextMismatch(locked, 165, 65, "↑", kGreen), 0);
    EXPECT_EQ(TextMismatch(locked, 125, 85, "コマンド", kGreen), 0);
    EXPECT_EQ(TextMismatch(locked, 245, 85, "ファースト", kGreen), 0);
}

TEST(ResultMenu, TwoHardClearsUnlockTheFriendSelectionAndTheRankingFriendColumn) {
    GameDir dir;
    dir.Write("data/test.sin", "");  // an empty script is cleared at once
    const std::vector<std::string> steps = {
        "Z", "Down", "Z", "Z",          // 0-3: HARD with First: cleared
        "Z",                            // 4: result -> title
        "Z", "Down", "Z", "Down", "Z",  // 5-9: HARD with SwordMan: cleared, friend selection unlocked
        "Z",                            // 10: result -> title
        "Down", "Z", "Right", "Right",  // 11-14: Record; to the friend column, not beyond
        "Up",                           // 15: friend First
        "X", "Up", "Z", "Z", "Z",       // 16-20: title, Start, NORMAL, First: the friend selection
        "Down", "Z",                    // 21-22: no friend: cleared
        "Z"};                           // 23: result -> title
    const GameRunResult r = dir.Run(Steps(steps) + "110 close\n", 130,
                                    {{AfterStep(3), "first.png"}, {AfterStep(8), "player.png"},
                                     {AfterStep(9), "second.png"}, {AfterStep(14), "ranking.png"},
                                     {AfterStep(15), "ranking_friend.png"}, {AfterStep(20), "friend.png"},
                                     {AfterStep(22), "alone.png"}});
    ASSERT_EQ(r.status, 0) << r.err;

    const auto ranking = ReadRanking(dir);
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->hardClearFirst, 1);
    EXPECT_EQ(ranking->hardClearSwordMan, 1);
    EXPECT_EQ(ranking->lists[RankListIndex(Difficulty::Hard, 0, 1)].size(), 1u);
    EXPECT_EQ(ranking->lists[RankListIndex(Difficulty::Hard, 1, 0)].size(), 1u);
    EXPECT_EQ(ranking->lists[RankListIndex(Difficulty::Normal, 0, 2)].size(), 1u);

    // The first HARD clear unlocks the skip only; the second the friends.
    const Picture first(dir.Path() / "first.png"), second(dir.Path() / "second.png");
    EXPECT_EQ(TextMismatch(first, 60, 335, "・一部シーンのスキップが選択可能になりました", kGreen), 0);
    EXPECT_EQ(TextMismatch(second, 60, 360, "・味方キャラの選択が可能になりました", kGreen), 0);
    EXPECT_EQ(TextMismatch(second, 332, 100, "HARD", kGreen), 0);
    EXPECT_EQ(TextMismatch(second, 332, 125, "コマンド", kGreen), 0);
    EXPECT_EQ(TextMismatch(second, 332, 150, "ファースト", kGreen), 0);

    // The ranking's cursor reaches the friend column, whose value can now change.
    const Picture column(dir.Path() / "ranking.png"), changed(dir.Path() / "ranking_friend.png");
    EXPECT_EQ(TextMismatch(column, 285, 65, "↑", kGreen), 0);
    EXPECT_EQ(TextMismatch(column, 285, 105, "↓", kGreen), 0);
    EXPECT_EQ(TextMismatch(column, 245, 85, "コマンド", kGreen), 0);
    EXPECT_EQ(TextMismatch(changed, 245, 85, "ファースト", kGreen), 0);

    // The friend selection opens on the other character; the third row is no friend.
    const Picture mikata(dir.Path() / "friend.png");
    EXPECT_EQ(TextMismatch(mikata, 10, 10, "味方キャラ選択", kYellow, 40, true), 0);
    EXPECT_GT(mikata.Count(103, 250, 140, 290, colour::Green), 50);
    EXPECT_EQ(mikata.Count(103, 100, 140, 140, colour::Green), 0);
    EXPECT_EQ(TextMismatch(Picture(dir.Path() / "alone.png"), 332, 150, "なし", kGreen), 0);

    KeepCopy(dir, "player.png", "player.png");
    KeepCopy(dir, "second.png", "result_unlock.png");
    KeepCopy(dir, "ranking.png", "ranking.png");
    KeepCopy(dir, "friend.png", "friend.png");
}

TEST(RankingFile, DamagedFileStopsTheGameAtStart) {
    GameDir dir;
    dir.Write("rank.dat", "not a ranking\r\n");
    const GameRunResult r = dir.Run("", 30);
    EXPECT_EQ(r.status, 11);
    EXPECT_EQ(r.err, "ErrorNo.11: ランキングデータの読み込みに失敗しました。\nrank.dat\n");
    EXPECT_EQ(dir.Read("rank.dat"), "not a ranking\r\n");
}

std::string ConfigText(int windowMode, int music, int sound, int keyZ) {
    return "[Config]\r\nwindowMode=" + std::to_string(windowMode) +
           "\r\nfpsDrawMode=0\r\nmidiMode=1\r\ninputMode=-1\r\n\r\n[Option]\r\nvolumeMusic=" +
           std::to_string(music) + "\r\nvolumeSound=" + std::to_string(sound) +
           "\r\nautoStorySkip=0\r\n\r\n[GamePad]\r\nkeyZ=" + std::to_string(keyZ) +
           "\r\nkeyX=64\r\nkeyA=16\r\nkeyS=32\r\nkeyESC=4096\r\n";
}

// Title: Down, Down, Z opens the Option screen from frame 6 on.
const std::string kToOption = Presses({{1, "Down"}, {3, "Down"}, {5, "Z"}});

bool BarFilledAt(const Picture& p, int x, int barTop) { return colour::Green(p.Pixel(x, barTop + 8)); }

class OptionRuns : public ::testing::Test {
protected:
    GameDir dir_;
};

TEST_F(OptionRuns, SettingsAndPadButtonAreAppliedAndWrittenInTheFixedLayout) {
    dir_.Write("config.ini", "windowMode=1\r\nfpsMode=0\r\nvolumeMusic=150\r\nvolumeSound=100\r\n");
    // Screen mode 1 -> -1 -> 1 -> 0; music slider (from 0) two steps up and two
    // down; sound volume ten steps down; Down skips the locked story-skip row;
    // the key configuration takes pad buttons 2 and 5 for Z; leave by "戻る";
    // then pad button 5 decides on the title.
    const std::string keys = kToOption + Presses({{9, "Right"}, {11, "Left"}, {13, "Left"}, {17, "Down"}}) +
                             Hold(21, 26, "Right") + Hold(29, 34, "Left") + Presses({{37, "Down"}}) +
                             Hold(41, 50, "Left") + Presses({{53, "Down"}, {57, "Down"}, {61, "Z"}}) +
                             Hold(65, 66, "Pad2 Pad5") + Presses({{71, "Up"}, {75, "Z"}, {79, "Down"}, {83, "Z"}}) +
                             Presses({{87, "Up"}, {89, "Up"}, {91, "Pad5"}}) + "97 close\n";
    const GameRunResult r = dir_.Run(keys, 120,
                                     {{15, "mode.png"}, {19, "empty.png"}, {28, "music.png"}, {52, "sound.png"},
                                      {55, "defaults_row.png"}, {69, "keys.png"}, {94, "level.png"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir_.Read("config.ini"), ConfigText(0, 0, 90, 256));

    EXPECT_EQ(TextMismatch(Picture(dir_.Path() / "mode.png"), 265, 65, "フルスクリーン", kGreen), 0);
    const Picture empty(dir_.Path() / "empty.png"), music(dir_.Path() / "music.png");
    EXPECT_FALSE(BarFilledAt(empty, 268, 99));
    EXPECT_TRUE(BarFilledAt(music, 271, 99));  // two steps of 255/85 px
    EXPECT_FALSE(BarFilledAt(music, 273, 99));
    const Picture sound(dir_.Path() / "sound.png");
    EXPECT_TRUE(BarFilledAt(sound, 355, 121));  // volume 90 fills up to x 356
    EXPECT_FALSE(BarFilledAt(sound, 357, 121));
    const Picture row(dir_.Path() / "defaults_row.png");
    EXPECT_EQ(TextMismatch(row, 45, 173, ">>", kGreen), 0);
    EXPECT_EQ(row.Count(78, 141, 360, 170, colour::Green), 0);  // no story-skip row while locked
    const Picture keyConfig(dir_.Path() / "keys.png");
    EXPECT_EQ(TextMismatch(keyConfig, 385, 65, "：　　5キー", kGreen), 0);
    EXPECT_EQ(TextMismatch(keyConfig, 385, 87, "：　　3キー", kGreen), 0);
    EXPECT_EQ(TextMismatch(Picture(dir_.Path() / "level.png"), 10, 10, "難易度選択", kYellow, 40, true), 0);

    for (const char* keep : {"sound.png", "keys.png", "level.png"}) KeepCopy(dir_, keep, std::string("option_") + keep);
}

TEST_F(OptionRuns, FirstMusicStepAboveSilenceIsVolume171AndXSavesLikeBack) {
    dir_.Write("config.ini", "volumeMusic=0\r\nkeyZ=256\r\nkeyZ=128\r\n");
    // Held for three frames (about 50 ms) the slider moves exactly once.
    const std::string keys = kToOption + Presses({{9, "Down"}}) + Hold(13, 15, "Right") + Presses({{19, "X"}}) +
                             "23 close\n";
    ASSERT_EQ(dir_.Run(keys, 40).status, 0);
    EXPECT_EQ(dir_.Read("config.ini"), ConfigText(-1, 171, 255, 128));
}

TEST_F(OptionRuns, DefaultsRestoreScreenModeAndVolumesButKeepThePadButtons) {
    dir_.Write("config.ini", "windowMode=1\r\nvolumeMusic=200\r\nvolumeSound=3\r\nkeyZ=256\r\n");
    const std::string keys = kToOption + Presses({{9, "Down"}, {11, "Down"}, {13, "Down"}, {15, "Z"}}) +
                             Presses({{19, "Down"}, {21, "Down"}, {23, "Z"}}) + "27 close\n";
    ASSERT_EQ(dir_.Run(keys, 40, {{17, "defaults.png"}}).status, 0);
    EXPECT_EQ(dir_.Read("config.ini"), ConfigText(-1, 255, 255, 256));
    const Picture shot(dir_.Path() / "defaults.png");
    EXPECT_EQ(TextMismatch(shot, 265, 65, "起動時に毎回聞く", kGreen), 0);
    EXPECT_TRUE(BarFilledAt(shot, 520, 99));
    EXPECT_TRUE(BarFilledAt(shot, 520, 121));
    KeepCopy(dir_, "defaults.png", "option.png");
}

}  // namespace
