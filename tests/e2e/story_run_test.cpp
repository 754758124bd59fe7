// Story scripts played through the runner: the story screen's layout, the
// choice menu and its jump, the waits and effects, and the script errors that
// end the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game_run.h"
#include "platform/platform.h"

namespace {

// Title, NORMAL, First: the game starts in the frame after the third press.
const std::string kStartGame = Presses({{1, "Z"}, {3, "Z"}, {5, "Z"}});

const char* const kScene = R"(StartStory
BackGraphSet data\story\bg_field.png
TatieDraw L Off data\story\first_normal.png
TatieDraw R On data\story\command_normal.png
Mes Double ファースト コマンド {
一行目のせりふ
二行目のせりふ
三行目のせりふ
}
HideMesBox
Select {
右の道を行く
左の道を行く
引き返す
}
Case_1 BackGraphSet Game
Case_2 BackGraphSet data\story\none.png
Case_4 BackGraphSet Game
Case_3
Wait 300
EffectWait FadeOutWhite
PlaySound Wait data\warp02.wav
EndStory
)";

constexpr int kPortraitW = 220;

bool Dark(long shot, long under) {
    // Black at alpha 150 keeps 105/255 of what lies under it.
    for (int shift : {16, 8, 0}) {
        const int s = (shot >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        if (std::abs(s - u * 105 / 255) > 3) return false;
    }
    return true;
}

// The bounds and number of the pixels of a rectangle that pass a test of (x, y).
struct Extent {
    int left = 9999, right = -1, top = 9999, bottom = -1, count = 0;
};

template <class Test>
Extent Bounds(int x0, int y0, int x1, int y1, Test test) {
    Extent e;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(x, y)) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                ++e.count;
            }
    return e;
}

Extent Differences(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    return Bounds(x0, y0, x1, y1, [&](int x, int y) { return a.Pixel(x, y) != b.Pixel(x, y); });
}

Extent WhitePixels(const Picture& p, int x0, int y0, int x1, int y1) {
    return Bounds(x0, y0, x1, y1, [&](int x, int y) { return colour::White(p.Pixel(x, y)); });
}

std::string ShotName(int frame) { return std::string("s").append(std::to_string(frame)).append(".png"); }

long Grey(const Picture& p) { return colour::R(p.Pixel(320, 240)); }

// One run of the scene above, shared by the checks below; the keys: Mes,
// HideMesBox, then Down, Down and Z in the choice. The result screen shows
// from frame 157 on.
struct SceneRun {
    SceneRun() {
        dir.WriteScript("data/test.sin", kScene);
        const std::string keys = kStartGame + Presses({{11, "Z"}, {15, "Z"}, {19, "Down"}, {21, "Down"}, {25, "Z"}}) +
                                 "170 close\n";
        std::vector<std::pair<int, std::string>> shots;
        for (int frame : {9, 13, 17, 23, 35, 40, 48, 110, 120, 150, 165}) shots.push_back({frame, ShotName(frame)});
        run = dir.Run(keys, 400, shots);
        for (const char* keep : {"s9.png", "s17.png", "s23.png"}) KeepCopy(dir, keep, std::string("story_") + keep);
    }
    Picture Shot(int frame) const { return Picture(dir.Path() / ShotName(frame)); }

    GameDir dir;
    GameRunResult run;
};

void ChoosingTheThirdRowJumpsToItsCaseAndTheClearedRunIsRanked(const SceneRun& scene) {
    // Any other case would have ended the game with an error.
    EXPECT_EQ(scene.run.status, 0) << scene.run.err;
    EXPECT_TRUE(scene.dir.Exists("rank.dat"));
}

void BackgroundAndPortraitsAreDrawnInPlaceWithTheRightOneMirrored(const SceneRun& scene) {
    const Picture shot = scene.Shot(9);
    const Picture bg(VANTREL_DATA_DIR "/story/bg_field.png");
    const Picture left(VANTREL_DATA_DIR "/story/first_normal.png");
    const Picture right(VANTREL_DATA_DIR "/story/command_normal.png");
    ASSERT_TRUE(shot.Loaded() && bg.Loaded() && left.Loaded() && right.Loaded());
    for (auto [x, y] : {std::pair{320, 100}, {5, 5}, {635, 470}, {320, 470}})
        EXPECT_EQ(shot.Pixel(x, y), bg.Pixel(x, y));
    // Points inside the figures, where the portraits are opaque.
    for (auto [x, y] : {std::pair{130, 150}, {110, 280}, {60, 230}, {120, 60}})
        EXPECT_EQ(shot.Pixel(10 + x, y), left.Pixel(x, y)) << x << "," << y;
    int mirrored = 0, straight = 0;
    for (auto [x, y] : {std::pair{110, 150}, {50, 230}, {170, 230}, {100, 60}, {190, 180}}) {
        mirrored += shot.Pixel(630 - kPortraitW + (kPortraitW - 1 - x), y) == right.Pixel(x, y);
        straight += shot.Pixel(630 - kPortraitW + x, y) == right.Pixel(x, y);
    }
    EXPECT_EQ(mirrored, 5);
    EXPECT_LT(straight, 5);
}

void MessageBoxCoversItsRectangleOnly(const SceneRun& scene) {
    const Picture shot = scene.Shot(9);
    // The portraits run on under the box, so what lies under it is the same
    // scene with the box hidden (frame 13).
    const Picture under = scene.Shot(13);
    for (auto [x, y] : {std::pair{40, 330}, {598, 438}, {598, 330}, {40, 438}, {300, 425}})
        EXPECT_TRUE(Dark(shot.Pixel(x, y), under.Pixel(x, y))) << x << "," << y;
    for (auto [x, y] : {std::pair{39, 400}, {599, 400}, {300, 329}, {300, 439}})
        EXPECT_EQ(shot.Pixel(x, y), under.Pixel(x, y)) << x << "," << y;
}

void ThreeLinesStandAtTheirRowsInWhite(const SceneRun& scene) {
    const Picture shot = scene.Shot(9);
    for (int line = 0; line < 3; ++line) {
        const int top = 340 + 23 * line;
        const Extent e = WhitePixels(shot, 40, top - 3, 599, top + 20);
        EXPECT_GT(e.count, 40) << line;
        EXPECT_GE(e.top, top) << line;
        EXPECT_LE(e.top, top + 5) << line;
        EXPECT_GE(e.left, 50) << line;
        EXPECT_LE(e.left, 54) << line;
    }
    EXPECT_EQ(shot.Count(40, 409, 570, 439, colour::White), 0);  // left of the wait marker
}

void NamesStandLeftAndRightAboveTheBoxAndGoWithIt(const SceneRun& scene) {
    const Picture message = scene.Shot(9), hidden = scene.Shot(13), choice = scene.Shot(17);
    const Picture bg(VANTREL_DATA_DIR "/story/bg_field.png");
    // Without the box the scene is background and portraits only.
    EXPECT_EQ(hidden.Pixel(300, 425), bg.Pixel(300, 425));
    EXPECT_EQ(hidden.Count(40, 335, 570, 439, colour::White), bg.Count(40, 335, 570, 439, colour::White));
    const Extent leftName = Differences(message, hidden, 0, 290, 320, 330);
    EXPECT_GT(leftName.count, 40);
    EXPECT_GE(leftName.left, 50);
    EXPECT_LE(leftName.left, 54);
    EXPECT_GE(leftName.top, 300);
    EXPECT_LE(leftName.top, 306);
    // Right-aligned to 590 by the width in the default font.
    const int width = GetDrawFormatStringWidth("%s", "コマンド");
    const Extent rightName = Differences(message, hidden, 320, 290, 640, 330);
    EXPECT_GT(rightName.count, 40);
    EXPECT_GE(rightName.left, 590 - width);
    EXPECT_LE(rightName.left, 590 - width + 4);
    // A choice draws no names.
    EXPECT_EQ(Differences(choice, hidden, 0, 290, 640, 330).count, 0);
}

void ChoiceHighlightsItsRowAndDrawsTheTextYellow(const SceneRun& scene) {
    const Picture first = scene.Shot(17), third = scene.Shot(23);
    const auto bright = [](const Picture& p, int row) { return colour::R(p.Pixel(590, 315 + 23 * row + 12)); };
    EXPECT_GT(bright(first, 1), bright(first, 2) + 50);
    EXPECT_GT(bright(first, 1), bright(third, 1) + 50);
    EXPECT_GT(bright(third, 3), bright(first, 3) + 50);
    EXPECT_GT(first.Count(40, 335, 599, 409, colour::Yellow), 120);
    EXPECT_EQ(first.Count(40, 335, 599, 439, colour::White), 0);
}

void WaitFadeAndSoundTakeTheirTimeOnTheVirtualClock(const SceneRun& scene) {
    // The wait shows the empty stage (black) with the play time at the bottom right.
    EXPECT_EQ(scene.Shot(35).Pixel(320, 240), 0);
    EXPECT_GT(scene.Shot(35).Count(560, 460, 640, 480, colour::White), 4);
    EXPECT_EQ(scene.Shot(40).Pixel(320, 240), 0);
    // The white fade: 0.2 alpha levels per ms, 255 after about 80 frames.
    const long early = Grey(scene.Shot(48)), late = Grey(scene.Shot(110));
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 40);
    EXPECT_GT(late, 200);
    EXPECT_LT(late, 252);
    EXPECT_EQ(scene.Shot(120).Pixel(320, 240), 0xFFFFFF);
    // The sound plays for 0.6 s over the empty stage, then the result screen follows.
    EXPECT_EQ(scene.Shot(150).Pixel(320, 240), 0);
    EXPECT_GT(scene.Shot(165).Count(138, 95, 502, 250, colour::Green), 100);
}

// One run, checked from several sides.
TEST(StoryScene, PlaysThroughBoxNamesChoiceWaitFadeAndSound) {
    const SceneRun scene;
    const std::pair<const char*, void (*)(const SceneRun&)> checks[] = {
        {"ChoosingTheThirdRowJumpsToItsCaseAndTheClearedRunIsRanked",
         ChoosingTheThirdRowJumpsToItsCaseAndTheClearedRunIsRanked},
        {"BackgroundAndPortraitsAreDrawnInPlaceWithTheRightOneMirrored",
         BackgroundAndPortraitsAreDrawnInPlaceWithTheRightOneMirrored},
        {"MessageBoxCoversItsRectangleOnly",
         MessageBoxCoversItsRectangleOnly},
        {"ThreeLinesStandAtTheirRowsInWhite",
         ThreeLinesStandAtTheirRowsInWhite},
        {"NamesStandLeftAndRightAboveTheBoxAndGoWithIt",
         NamesStandLeftAndRightAboveTheBoxAndGoWithIt},
        {"ChoiceHighlightsItsRowAndDrawsTheTextYellow",
         ChoiceHighlightsItsRowAndDrawsTheTextYellow},
        {"WaitFadeAndSoundTakeTheirTimeOnTheVirtualClock",
         WaitFadeAndSoundTakeTheirTimeOnTheVirtualClock},
    };
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        check(scene);
    }
}

// Script faults end the game with their error number and message; stderr
// holds the same text as the blue error screen, the detail line after it.
TEST(StoryErrors, EndTheGameWithTheirNumberAndMessage) {
    struct Case {
        const char* script;
        int status;
        const char* expected;
    };
    const Case cases[] = {
        {"StartStory\nBackGraphSet data\\story\\no_such.png\nMes Blank x\n", 3,
         "ErrorNo.3: 画像の読み込みに失敗しました。\n"},
        // No detail line: the message is followed directly by nothing else.
        {"StartStory\nBackGraphSet Game\nMes Blank x\n", 7, "ErrorNo.7: 命令データに間違いがあります。\n"},
        {"Mes Blank x\nPlaySound Wait no_such.wav\n", 7,
         "ErrorNo.7: 命令データに間違いがあります。\nno_such.wav\n"},
        {"Mes Blank x\nCase_5\n", 7, "ErrorNo.7: 命令データに間違いがあります。\nCase_5\n"},
        {"Goto no_such.sin\n", 4, "ErrorNo.4: テキストデータの読み込みに失敗しました。\n"},
        // Regression: a script that jumps back into itself with no batch end
        // hung before its first frame, growing without bound with a command inside.
        {"Goto data\\test.sin\n", 7, "ErrorNo.7: 命令データに間違いがあります。\ndata\\test.sin\n"},
        {"Mes Blank x\nGoSub test.sin\n", 7, "ErrorNo.7: 命令データに間違いがあります。\ndata\\test.sin\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        GameDir dir;
        dir.WriteScript("data/test.sin", c.script);
        const GameRunResult r = dir.Run(kStartGame, 60);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.expected);
        EXPECT_FALSE(dir.Exists("rank.dat"));
    }
}

// Regressions for data files that hung the game, stalled its frames or ran
// into undefined behaviour: each game now reaches the frame limit or ends
// with the fatal error of the file.
TEST(HostileDataFiles, EndInTheirFatalErrorOrPlayOn) {
    struct Case {
        const char* name;
        const char* script;
        const char* file;  // written as data/hostile.*
        std::string bytes;
        int status;
    };
    const std::string mission = "FriendChara Nothing\nStartMission data\\hostile.txt\nCharaPut Player 100 100 8\nStop\nEndMission\n";
    const std::string junkWav("RIFF\0\0\0\0WAVEjunk\xf8\xff\xff\xff", 20);
    const Case cases[] = {
        // Every frame visited all 2 x 10^9 cells of the diamond.
        {"huge diamond block", mission.c_str(), "data/hostile.txt", "1 4 0 0 2 1000000000 data\\tiles\\field.png 32", 125},
        {"diamond of height 0", mission.c_str(), "data/hostile.txt", "1 4 0 0 1000000000 0 data\\tiles\\field.png 32", 125},
        // 5 * tileSize overflowed when the strip was cut.
        {"tile size past INT_MAX / 5", mission.c_str(), "data/hostile.txt", "0 data\\tiles\\field.png 1000000000", 3},
        // A tile strip that is not a PNG reached the SVG loader.
        {"tile strip not a PNG", mission.c_str(), "data/hostile.txt", "0 data\\hostile.png 32", 3},
        // A WAV chunk size of 0xFFFFFFF8 looped the length reader forever; unknown, it plays nothing.
        {"music of unknown length", "PlayMusicWait data\\hostile.wav\nMes Blank x\n", "data/hostile.wav", junkWav, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDir dir;
        dir.WriteScript("data/test.sin", c.script);
        dir.Write(c.file, c.bytes);
        dir.Write("data/hostile.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"32\"/>");
        const GameRunResult r = dir.Run(kStartGame, 60);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 3) {
            EXPECT_NE(r.err.find("ErrorNo.3: 画像の読み込みに失敗しました。"), std::string::npos) << r.err;
        }
    }
}

// A scene inside a mission: the wipe-in opens the first story screen, the
// live stage is the background, and EndMission wipes out. The friend is the
// character the player did not choose.
TEST(MissionStory, WipesInOverTheStageWithTheOtherCharacterAsFriend) {
    const char* const script = R"(StartMission data\maps\field01_deco.txt
CharaPut Player 640 720 8
CharaPut Friend 690 750 8
StartStory
BackGraphSet Game
Mes R ファースト 着いた
EndStory
EndMission
)";
    const auto orange = [](long c) {
        return colour::R(c) > 180 && colour::G(c) >= 90 && colour::G(c) <= 180 && colour::B(c) < 90;
    };
    const auto blue = [](long c) { return colour::B(c) > 180 && colour::R(c) < 120; };
    // The player stands at the centre of the view, the friend 50 px right and 30 px down.
    const auto friendCount = [](const Picture& p, auto test) { return p.Count(345, 240, 400, 300, test); };
    const auto playerCount = [](const Picture& p, auto test) { return p.Count(295, 210, 345, 265, test); };
    struct Choice {
        const char* name;
        std::string keys;
        int offset;  // frames after the game starts
        bool playerIsFirst;
    };
    const Choice choices[] = {{"First", kStartGame, 0, true},
                              {"SwordMan", Presses({{1, "Z"}, {3, "Z"}, {5, "Down"}, {7, "Z"}}), 2, false}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        GameDir dir;
        dir.WriteScript("data/test.sin", script);
        const int o = c.offset;
        const GameRunResult r = dir.Run(c.keys + Presses({{30 + o, "Z"}}) + std::to_string(55 + o) + " close\n", 80,
                                        {{12 + o, "wipe_in.png"}, {25 + o, "scene.png"}, {38 + o, "wipe_out.png"}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(dir.Exists("rank.dat"));
        // Fifty pixels a frame: the sixth frame of the wipe-in uncovers up to x 250.
        const Picture in(dir.Path() / "wipe_in.png"), scene(dir.Path() / "scene.png"), out(dir.Path() / "wipe_out.png");
        EXPECT_NE(in.Pixel(240, 240), 0);
        EXPECT_EQ(in.Pixel(260, 240), 0);
        EXPECT_EQ(in.Pixel(630, 100), 0);
        // The eighth frame of the wipe-out covers up to x 350.
        EXPECT_EQ(out.Pixel(340, 240), 0);
        EXPECT_NE(out.Pixel(360, 240), 0);
        EXPECT_NE(scene.Pixel(620, 100), 0);
        EXPECT_GT(scene.Count(50, 340, 200, 362, colour::White), 40);
        if (c.playerIsFirst) {
            EXPECT_GT(friendCount(scene, orange), 50);
            EXPECT_GT(playerCount(scene, blue), 30);
            EXPECT_EQ(playerCount(scene, orange), 0);
        } else {
            EXPECT_GT(playerCount(scene, orange), 50);
            EXPECT_GT(friendCount(scene, blue), 30);
            EXPECT_EQ(friendCount(scene, orange), 0);
        }
        KeepCopy(dir, "scene.png", std::string("mission_scene_") + c.name + ".png");
    }
}

// The frame rate shows at the bottom left once 60 frames have been measured,
// over the black stage of a long wait; the play time stands at the bottom right.
TEST(FrameDisplays, RateAppearsAfterSixtyFramesAndReadsSixty) {
    GameDir dir;
    dir.Write("config.ini", "fpsDrawMode=1\r\n");
    dir.WriteScript("data/test.sin", "Wait 5000\n");
    const GameRunResult r = dir.Run(kStartGame, 110, {{40, "early.png"}, {100, "rate.png"}});
    EXPECT_EQ(r.status, 125) << r.err;
    EXPECT_EQ(Picture(dir.Path() / "early.png").Count(0, 455, 100, 480, colour::White), 0);
    const Picture rate(dir.Path() / "rate.png");
    EXPECT_EQ(TextMismatch(rate, 0, 467, "[60.0]", 0xFFFFFF, 12), 0);
    const int width = TextWidth("00'00\"000", 12);
    EXPECT_EQ(TextMismatch(rate, 639 - width, 467, "00'00\"000", 0xFFFFFF, 12), 0);
}

// Runs that reach the result screen (and so write rank.dat) only when the
// script flows as it should; a wrong turn ends in an error or keeps waiting.
TEST(ScriptFlow, ReachesTheEnd) {
    struct Case {
        const char* name;
        const char* config;
        const char* script;
        std::string keys;  // after the game has started at frame 6
    };
    const Case cases[] = {
        {"Up on the first choice selects the fourth, whatever the number of lines", "",
         "Select { 一 二 }\nCase_1 BackGraphSet Game\nCase_2 BackGraphSet Game\nCase_3 BackGraphSet Game\n"
         "Case_4 Mes Blank 四\n",
         Presses({{8, "Up"}, {10, "Z"}, {14, "Z"}})},
        {"story skip leaves out a whole scene", "autoStorySkip=1\r\n",
         "StartStory\nBackGraphSet data\\story\\none.png\nMes Blank x\nEndStory\n", ""},
        {"held X runs through one message per frame", "",
         "Mes Blank 1\nMes Blank 2\nMes Blank 3\nMes Blank 4\nMes Blank 5\n", Hold(8, 14, "X")},
        {"a long wait ends while X is held", "", "Wait 100000\n", Hold(8, 9, "X")},
        {"Goto finds its file beside the script, and so do the pictures it names", "", "Goto sub.sin\n",
         Presses({{10, "Z"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDir dir;
        if (*c.config) dir.Write("config.ini", c.config);
        dir.WriteScript("data/test.sin", c.script);
        dir.WriteScript("data/sub.sin", "BackGraphSet story\\bg_field.png\nMes Blank x\n");
        const GameRunResult r = dir.Run(kStartGame + c.keys + "25 close\n", 40);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(dir.Exists("rank.dat"));
    }
}

}  // namespace
