// Running scripts: run states, the retry of a failed mission, choices, and the
// waits and transitions timed on the virtual clock.
#include "script/meirei.h"
#include "script_fixture.h"

namespace scripttest {
namespace {

// Fails (or quits) the mission from inside the mission's message: the first
// key query while a mission is active sets the run state a failed stage
// would leave, and advances the message.
class MissionEndingSyori : public FakeSyori {
public:
    explicit MissionEndingSyori(RunState state, int times) : state_(state), times_(times) {}
    int KeyState(int code, int edge) override {
        if (scriptContext && scriptContext->missionActive && code == key::Z) {
            ++missionMessages;
            if (times_ > 0) {
                --times_;
                scriptContext->runState = state_;
            }
            return 1;
        }
        return FakeSyori::KeyState(code, edge);
    }
    int missionMessages = 0;

private:
    RunState state_;
    int times_;
};

class DrawCountingSyori : public FakeSyori {
public:
    int ShouldDraw() override {
        ++drawn;
        return 1;
    }
    int drawn = 0;
};

class RunScriptTest : public ScriptTest {
protected:
    // A map of no blocks on a 32 px floor.
    static void WriteMap(const std::string& name) {
        WriteScript(name, "0 tiles.png 32");
        WriteFile("tiles.png", SolidPng(160, 32, 0xFF202020));
    }
};

TEST_F(RunScriptTest, StoryOnlyScriptEndsWithThree) {
    UseKeyScript({{1, {"X"}}});  // the skip key held: every message lasts a frame
    WriteScript("data/test.sin", "StartStory Mes L 名前 こんにちは Mes Blank { a b } EndStory");
    EXPECT_EQ(RunScript("data\\test.sin", &syori), RunState::Cleared);
    EXPECT_EQ(scriptContext, nullptr);
    EXPECT_EQ(syori.releases, 1);
    EXPECT_EQ(currentSyori, &syori);

    WriteScript("empty.sin", "");
    EXPECT_EQ(RunScript("empty.sin", &syori), RunState::Cleared);
}

// Mended fault: X, the special attack, held as the last enemy fell ran through
// the whole victory scene in a few frames. A scene is skipped only after X
// went down during it; then each held frame advances one message.
TEST_F(RunScriptTest, SkipKeyHeldFromBeforeTheSceneDoesNotRunThroughIt) {
    UseKeyScript({{1, {"X"}}, {10, {}}, {12, {"X"}}});
    WriteScript("s.sin", "Wait 50 StartStory Mes Blank a Mes Blank b Mes Blank c EndStory");
    EXPECT_EQ(RunScript("s.sin", &syori), RunState::Cleared);
    EXPECT_EQ(syori.frames, 14);  // the wait's frame, eleven on message a, one each on b and c
}

TEST_F(RunScriptTest, MissingMainScriptIsFatalErrorFour) {
    EXPECT_EXIT(RunScript("data\\none.sin", &syori), testing::ExitedWithCode(4),
                FatalText(4, "テキストデータの読み込みに失敗しました。\n"));
}

TEST_F(RunScriptTest, FailedMissionIsRetriedFromStartMissionThenGivenUp) {
    WriteMap("m.txt");
    WriteFile("o.png", SolidPng(8, 8, 0xFFFFFFFF));
    WriteScript("s.sin", "StartMission m.txt SetMiniGraph o.png 0 0 100000 Mes L A b Stop EndMission Wait 1");
    MissionEndingSyori failing(RunState::Failed, 2);
    failing.gameOverAnswers = {GameOverResult::Continue, GameOverResult::BackToMenu};
    EXPECT_EQ(RunScript("s.sin", &failing), RunState::Failed);
    EXPECT_EQ(failing.gameOverCalls, 2);
    EXPECT_EQ(failing.missionMessages, 2);  // the batch ran again from its start
    EXPECT_EQ(miniGraphList, nullptr);      // the end of the run takes the overlays off
}

TEST_F(RunScriptTest, RetriedMissionThatClearsGoesOnToTheEnd) {
    WriteMap("m.txt");
    WriteScript("s.sin", "StartMission m.txt Mes L A b EndMission StartStory EndStory");
    MissionEndingSyori failing(RunState::Failed, 1);
    failing.gameOverAnswers = {GameOverResult::Continue};
    EXPECT_EQ(RunScript("s.sin", &failing), RunState::Cleared);
    EXPECT_EQ(failing.gameOverCalls, 1);
    EXPECT_EQ(failing.missionMessages, 2);
}

TEST_F(RunScriptTest, QuitFromTheMissionEndsWithTwoWithoutGameOverMenu) {
    WriteMap("m.txt");
    WriteScript("s.sin", "StartMission m.txt Mes L A b Stop EndMission");
    MissionEndingSyori quitting(RunState::BackToMenu, 1);
    EXPECT_EQ(RunScript("s.sin", &quitting), RunState::BackToMenu);
    EXPECT_EQ(quitting.gameOverCalls, 0);
}

TEST_F(RunScriptTest, SelectSkipsToTheChosenCase) {
    // Down, Down, Z: the third row.
    UseKeyScript({{2, {"Down"}}, {3, {}}, {4, {"Down"}}, {5, {}}, {6, {"Z"}}, {7, {}}});
    // The skipped blocks hold one-word messages longer than a command word.
    const std::string longMessage(200, 'm');
    WriteScript("s.sin", "Select { 一 二 三 } Case_1 Mes Blank " + longMessage + " Goto one.sin Case_2 /* " +
                             longMessage + " */ Goto two.sin Case_3 Goto three.sin Case_4 Goto four.sin");
    WriteScript("three.sin", "");
    EXPECT_EQ(RunScript("s.sin", &syori), RunState::Cleared);
    EXPECT_EQ(syori.switched, std::vector<std::string>{"three.sin"});
}

TEST_F(RunScriptTest, SelectRowsCycleThroughFour) {
    // Up from row 1 is row 4, even for a text of two lines.
    UseKeyScript({{2, {"Up"}}, {3, {}}, {4, {"Z"}}, {5, {}}});
    WriteScript("s.sin", "Select { a b } Case_3 Goto three.sin Case_4 Goto four.sin");
    WriteScript("four.sin", "");
    EXPECT_EQ(RunScript("s.sin", &syori), RunState::Cleared);
    EXPECT_EQ(syori.switched, std::vector<std::string>{"four.sin"});
}

TEST_F(RunScriptTest, WaitEndsOnTheVirtualClockOrWhileXIsHeld) {
    WriteScript("s.sin", "Wait 3000");
    const int start = GetNowCount();
    EXPECT_EQ(RunScript("s.sin", &syori), RunState::Cleared);
    const int elapsed = GetNowCount() - start;
    EXPECT_GE(elapsed, 3000);
    EXPECT_LT(elapsed, 3000 + 2 * 16);

    UseKeyScript({{1, {"X"}}});
    const int skippedStart = GetNowCount();
    EXPECT_EQ(RunScript("s.sin", &syori), RunState::Cleared);
    EXPECT_LE(GetNowCount() - skippedStart, 2 * 16);

    // The longest wait a script can write has no deadline that overflows; X still ends it.
    WriteScript("long.sin", "Wait 2147483647");
    EXPECT_EQ(RunScript("long.sin", &syori), RunState::Cleared);
}

TEST_F(RunScriptTest, EffectWaitFadesToWhiteInEightyFramesOfSixteenMs) {
    WriteScript("s.sin", "EffectWait FadeOutWhite");
    DrawCountingSyori counting;
    EXPECT_EQ(RunScript("s.sin", &counting), RunState::Cleared);
    EXPECT_EQ(counting.drawn, 80);
    EXPECT_EQ(platform::Headless().PresentedPixel(320, 240), 0xFFFFFFu);
}

TEST_F(RunScriptTest, WipesTakeFourteenFramesAndEndBlackOrUncovered) {
    WriteFile("o.png", SolidPng(640, 480, 0xFFFFFFFF));
    Meirei_SetMiniGraph overlay("o.png", 0, 0, 100000);
    ScriptContext context;
    overlay.Execute(context);

    DrawCountingSyori counting;
    currentSyori = &counting;
    WipeOut();
    EXPECT_EQ(counting.drawn, 14);
    EXPECT_EQ(platform::Headless().PresentedPixel(0, 0), 0x000000u);
    EXPECT_EQ(platform::Headless().PresentedPixel(639, 479), 0x000000u);

    WipeIn();
    EXPECT_EQ(counting.drawn, 28);
    EXPECT_EQ(platform::Headless().PresentedPixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(platform::Headless().PresentedPixel(639, 479), 0xFFFFFFu);
}

TEST_F(RunScriptTest, BackGraphSetGameOutsideAMissionIsFatalErrorSeven) {
    WriteScript("s.sin", "StartStory BackGraphSet Game");
    EXPECT_EXIT(RunScript("s.sin", &syori), testing::ExitedWithCode(7),
                testing::AllOf(FatalText(7, "命令データに間違いがあります。\n"),
                               testing::Not(testing::HasSubstr("Game"))));
}

TEST_F(RunScriptTest, MissingPicturesAndSoundsAreFatal) {
    WriteScript("back.sin", "StartStory BackGraphSet none.png");
    EXPECT_EXIT(RunScript("back.sin", &syori), testing::ExitedWithCode(3),
                FatalText(3, "画像の読み込みに失敗しました。\n"));
    WriteScript("tatie.sin", "TatieDraw R Off none.png");
    EXPECT_EXIT(RunScript("tatie.sin", &syori), testing::ExitedWithCode(3),
                FatalText(3, "画像の読み込みに失敗しました。\n"));
    // Overlays load while parsing: the Wait before it never runs.
    WriteScript("mini.sin", "Wait 100000 SetMiniGraph none.png 0 0 10");
    EXPECT_EXIT(RunScript("mini.sin", &syori), testing::ExitedWithCode(3),
                FatalText(3, "画像の読み込みに失敗しました。\n"));
    WriteScript("sound.sin", "PlaySound Wait 音.wav");
    EXPECT_EXIT(RunScript("sound.sin", &syori), testing::ExitedWithCode(7),
                FatalText(7, "命令データに間違いがあります。\n音.wav\n"));
}

TEST_F(RunScriptTest, PicturesAreFoundUnderTheScriptDirectory) {
    UseKeyScript({{1, {"X"}}});
    WriteFile("data/back.png", SolidPng(640, 480, 0xFF0000FF));
    WriteScript("data/test.sin", "StartStory BackGraphSet back.png HideMesBox");
    EXPECT_EQ(RunScript("data\\test.sin", &syori), RunState::Cleared);
    EXPECT_EQ(platform::Headless().PresentedPixel(320, 470), 0x0000FFu);
}

}  // namespace
}  // namespace scripttest
