// The game in English through the runner's --lang en: the title, the help
// card of a mission, the pause menu and the result screen, beside the same
// run in Japanese, the runner's default; and the English story of
// data/en/, played where it is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game_run.h"

namespace {

constexpr long kGreen = 0x00FF00, kYellow = 0xFFFF00;
constexpr int kMenuFont = 15;  // the pause menu's text size

// Title "Start", NORMAL, First.
const std::string kStartGame = Presses({{1, "Z"}, {5, "Z"}, {9, "Z"}});
const std::vector<std::string> kEnglish = {"--lang", "en"};

// The keys card of the first mission stands here.
constexpr int kCardX0 = 406, kCardY0 = 84, kCardX1 = 630, kCardY1 = 244;

// In English too the game plays the test's own data/test.sin, not the
// English story; data/en/ keeps its pictures.
const std::vector<std::string> kOwnMainScripts = {"test.sin", "en/test.sin"};

int Differences(const Picture& a, const Picture& b, bool insideCard) {
    int n = 0;
    for (int y = 0; y < 460; ++y)  // above the play time, which differs by the runs' speeds
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= kCardX0 && x < kCardX1 && y >= kCardY0 && y < kCardY1;
            if (inside == insideCard && a.Pixel(x, y) != b.Pixel(x, y)) ++n;
        }
    return n;
}

TEST(English, TitleHelpCardAndPauseMenu) {
    GameDir dir(kOwnMainScripts);
    dir.WriteScript("data/test.sin",
                    "FriendChara Nothing\n"
                    "StartMission data\\maps\\field01_deco.txt\n"
                    "CharaPut Player 640 720 8\n"
                    "SetMiniGraph data\\story\\help_keys.png 406 84 14000\n"
                    "Stop\n"
                    "EndMission\n");
    const std::string keys = kStartGame + Presses({{80, "Esc"}});
    const GameRunResult ja = dir.Run(keys, 100, {{1, "title_ja.png"}, {70, "play_ja.png"}});
    ASSERT_EQ(ja.status, 125) << ja.err;
    const GameRunResult en =
        dir.Run(keys, 100, {{1, "title_en.png"}, {70, "play_en.png"}, {95, "pause_en.png"}}, kEnglish);
    ASSERT_EQ(en.status, 125) << en.err;
    KeepCopy(dir, "play_en.png", "english_play.png");
    KeepCopy(dir, "pause_en.png", "english_pause.png");

    // The title's menu is English in both.
    const Picture titleJa(dir.Path() / "title_ja.png"), titleEn(dir.Path() / "title_en.png");
    EXPECT_EQ(TextMismatch(titleEn, 295, 250, "Start", kGreen), 0);
    EXPECT_EQ(Differences(titleJa, titleEn, false) + Differences(titleJa, titleEn, true), 0);

    // The same play; only the card's text differs.
    const Picture playJa(dir.Path() / "play_ja.png"), playEn(dir.Path() / "play_en.png");
    EXPECT_EQ(Differences(playJa, playEn, false), 0);
    EXPECT_GT(Differences(playJa, playEn, true), 200) << "the keys card is not the English one";

    const Picture pause(dir.Path() / "pause_en.png");
    EXPECT_EQ(TextMismatch(pause, 257, 192, "  PAUSE", kYellow, kMenuFont), 0);
    const char* items[] = {"Continue", "Back to Title", "Quit Game"};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(TextMismatch(pause, 257, 217 + 25 * row, items[row], kGreen, kMenuFont), 0) << items[row];
}

TEST(English, ResultScreen) {
    GameDir dir(kOwnMainScripts);
    dir.WriteScript("data/test.sin", "StartStory\nMes Blank おしまい\nEndStory\n");
    const GameRunResult r =
        dir.Run(Presses({{1, "Z"}, {5, "Z"}, {9, "Z"}, {13, "Z"}}) + "30 close\n", 40, {{16, "result.png"}}, kEnglish);
    ASSERT_EQ(r.status, 0) << r.err;
    KeepCopy(dir, "result.png", "english_result.png");
    const Picture result(dir.Path() / "result.png");
    EXPECT_EQ(TextMismatch(result, 10, 10, "Results", kYellow, 40, true), 0);
    const char* labels[] = {"Difficulty", "Hero", "Friend", "Time", "Rank", "Continues"};
    for (int row = 0; row < 6; ++row)  // right-aligned at x 308
        EXPECT_EQ(TextMismatch(result, 308 - TextWidth(labels[row], 20), 100 + 25 * row, labels[row], kGreen), 0)
            << labels[row];
    EXPECT_EQ(TextMismatch(result, 332, 125, "First", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 332, 150, "Command", kGreen), 0);
    EXPECT_EQ(TextMismatch(result, 60, 335, "• You can now skip some story scenes:", kGreen), 0);
}

TEST(English, MissingCatalogueLeavesTheGameInJapanese) {
    GameDir dir({"test.sin", "en/test.sin", "locale"});  // the generated data without its catalogues
    dir.WriteScript("data/test.sin", "StartStory\nMes Blank おしまい\nEndStory\n");
    const GameRunResult r =
        dir.Run(Presses({{1, "Z"}, {5, "Z"}, {9, "Z"}, {13, "Z"}}) + "30 close\n", 40, {{16, "result.png"}}, kEnglish);
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture result(dir.Path() / "result.png");
    EXPECT_EQ(TextMismatch(result, 10, 10, "結果発表", kYellow, 40, true), 0);
    EXPECT_EQ(TextMismatch(result, 332, 125, "ファースト", kGreen), 0);
}

// Two missions, the second in a script of its own with a scene over the
// stage and a caption, in Japanese and as its English mirror.
std::string TwoMissions(const std::string& words, const std::string& second) {
    return "StartStory\nMes Blank " + words + "\nEndStory\n"
           "StartMission data\\maps\\field01_deco.txt\n"
           "CharaPut Player 640 720 8\nCharaPut Friend 690 750 8\n"
           "EnemyPut Slime 560 520 2\nEnemyPut RedSlime 640 480 2\n"
           "NextZyouken AllDefeat\nStop\nEndMission\n"
           "GoSub " + second + "\n";
}

std::string SecondMission(const std::string& name, const std::string& words, const std::string& caption) {
    return "StartMission data\\maps\\field01_deco.txt\n"
           "CharaPut Player 640 720 8\nCharaPut Friend 690 750 8\n"
           "EnemyPut Slime 440 640 6\nEnemyPut Slime 840 640 4\n"
           "StartStory\nBackGraphSet Game\nMes L " + name + " " + words + "\nEndStory\n"
           "Caption " + name + " data\\story\\faces\\elder_normal.png 1500 " + caption + "\n"
           "NextZyouken AllDefeat\nStop\nEndMission\nReturn\n";
}

class EnglishStory : public ::testing::Test {
protected:
    EnglishStory() : dir_({"test.sin", "en"}) {  // data/en/ is the test's own
        dir_.WriteScript("data/test.sin", TwoMissions("二つの任務へ。", "data\\second.sin"));
        dir_.WriteScript("data/second.sin", SecondMission("長老", "気をつけるのじゃ。", "来るぞ"));
        dir_.WriteScript("data/en/test.sin", TwoMissions("Two_missions_ahead.", "data\\en\\second.sin"));
        dir_.WriteScript("data/en/second.sin", SecondMission("The_Elder", "Take_care,_you_two.", "Here_they_come!"));
    }

    // The first message's box, with the title, NORMAL and First chosen.
    Picture FirstMessage(const std::vector<std::string>& args) const {
        const GameRunResult r = dir_.Run(Presses({{1, "Z"}, {5, "Z"}, {9, "Z"}}), 14, {{13, "message.png"}}, args);
        EXPECT_EQ(r.status, 125) << r.err;
        return Picture(dir_.Path() / "message.png");
    }

    GameDir dir_;
};

TEST_F(EnglishStory, PlaysTheEnglishMirrorWithTheJapaneseMissionTimes) {
    const GameRunResult ja = dir_.Run("", 60000, {}, {"--autoplay"});
    ASSERT_EQ(ja.status, 0) << ja.out << ja.err;
    std::filesystem::remove(dir_.Path() / "rank.dat");  // so that the English run ranks first too
    const GameRunResult en = dir_.Run("", 60000, {}, {"--autoplay", "--lang", "en"});
    ASSERT_EQ(en.status, 0) << en.out << en.err;
    EXPECT_EQ(en.out, ja.out);
    EXPECT_NE(ja.out.find("mission data\\maps\\field01_deco.txt clear"), std::string::npos) << ja.out;
    EXPECT_EQ(std::count(ja.out.begin(), ja.out.end(), '\n'), 3) << ja.out;  // two missions and the end

    // The English text, its underscores shown as spaces.
    const Picture shot = FirstMessage(kEnglish);
    KeepCopy(dir_, "message.png", "english_story.png");
    EXPECT_EQ(TextMismatch(shot, 50, 340, "Two missions ahead.", 0xFFFFFF), 0);
}

TEST_F(EnglishStory, FallsBackToTheJapaneseStoryWithoutTheEnglishMainScript) {
    std::filesystem::remove(dir_.Path() / "data/en/test.sin");
    EXPECT_EQ(TextMismatch(FirstMessage(kEnglish), 50, 340, "二つの任務へ。", 0xFFFFFF), 0);
    // And Japanese plays its own story whatever data/en/ holds.
    std::filesystem::copy_file(dir_.Path() / "data/en/second.sin", dir_.Path() / "data/en/test.sin");
    EXPECT_EQ(TextMismatch(FirstMessage({}), 50, 340, "二つの任務へ。", 0xFFFFFF), 0);
}

}  // namespace
