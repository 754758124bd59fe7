// Captions: the command as read, its line over the running stage with the
// play clock going on, its time on the virtual clock, the next caption taking
// its place, and the story skip.
#include "script/meirei.h"
#include "script/story.h"
#include "script_fixture.h"
#include "support/world_fixture.h"

namespace {

using scripttest::FatalText;

class CaptionParseTest : public scripttest::ScriptTest {};

TEST_F(CaptionParseTest, ReadsSpeakerFaceTimeAndOneLineAndLoadsTheFace) {
    WriteFile("data/face.png", scripttest::SolidPng(8, 8, 0xFFFFFFFF));
    // The face is found under data\ as SetMiniGraph's pictures are; a full-width space stays in the line.
    WriteScript("s.sin", "Caption リーネ face.png 1500 上から　来ます！ Wait 1");
    auto context = ParseFirstBatch("s.sin");
    ASSERT_EQ(context->commands.size(), 2u);
    const auto* caption = As<Meirei_Caption>(*context, 0);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->name, "リーネ");
    EXPECT_EQ(caption->time, 1500);
    EXPECT_EQ(caption->text, "上から　来ます！");
    ASSERT_NE(caption->face, nullptr);
    EXPECT_NE(caption->face->handle, -1);
    EXPECT_EQ(As<Meirei_Wait>(*context, 1)->milliseconds, 1);

    const std::pair<const char*, const char*> errors[] = {{"Caption A data\\face.png soon x", "soon"},
                                                          {"Caption A data\\face.png 10", "Caption"}};
    for (const auto& [script, detail] : errors) {
        WriteScript("s.sin", script);
        EXPECT_EXIT(ParseFirstBatch("s.sin"), testing::ExitedWithCode(7),
                    FatalText(7, std::string("命令データに間違いがあります。\n") + detail + "\n"))
            << script;
    }
    WriteScript("s.sin", "Caption A nobody.png 10 x");
    EXPECT_EXIT(ParseFirstBatch("s.sin"), testing::ExitedWithCode(3), FatalText(3, "画像の読み込みに失敗しました。\n"));
}

class CaptionTest : public worldtest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        WritePicture("face.png", 8, 8, 0xFF00FF00);
    }
    static std::unique_ptr<Meirei_Caption> Make(const char* name, int time) {
        return std::make_unique<Meirei_Caption>(name, "face.png", time, "line");
    }
    static void Say(const char* name, int time) {
        ScriptContext context;
        Make(name, time)->Execute(context);
    }
    // The face's green at its place at the bottom left, in the last presented frame.
    static bool FaceShown() { return platform::Headless().PresentedPixel(47, 396) == 0x00FF00u; }
};

// The caption is set before the stage runs, as a script sets it between two
// legs; the player walks into the flag zone in about 70 frames meanwhile.
TEST_F(CaptionTest, ShowsOverTheRunningStageWhileThePlayClockRuns) {
    ResetPlatform([] {
        platform::HeadlessOptions options;
        options.keyScript.push_back({1, {"Right"}, false});
        return options;
    }());
    WritePicture("face.png", 8, 8, 0xFF00FF00);
    PlacePlayer(100, 100, 6);
    Stage().flagZone = {880, 0, 2000, 1000};
    Stage().nextGotoFragZone = true;
    Say("リーネ", 5000);
    EXPECT_EQ(RunStage(), StageResult::Cleared);
    EXPECT_GT(playTime, 900) << "play went on under the caption";
    ASSERT_NE(CurrentCaption(), nullptr);
    EXPECT_NEAR(CurrentCaption()->remainingTime, 5000 - playTime, 17) << "aged by the stage's frames";
    EXPECT_TRUE(FaceShown());
}

TEST_F(CaptionTest, GoesAfterItsTimeOnTheStageFrames) {
    frameTime = 16;
    PlacePlayer(100, 100);
    Say("A", 1000);
    for (int frame = 1; frame <= 62; ++frame) EndStageFrame();  // 992 ms
    ASSERT_NE(CurrentCaption(), nullptr);
    EndStageFrame();  // 1008 ms: drawn once more, then gone
    EXPECT_TRUE(FaceShown());
    EXPECT_EQ(CurrentCaption(), nullptr);
    EndStageFrame();
    EXPECT_FALSE(FaceShown());
}

TEST_F(CaptionTest, TheNextCaptionOrAStorySceneTakesItsPlace) {
    frameTime = 16;
    PlacePlayer(100, 100);
    Say("A", 1000);
    EndStageFrame();
    Say("B", 300);
    ASSERT_NE(CurrentCaption(), nullptr);
    EXPECT_EQ(CurrentCaption()->name, "B");
    EXPECT_EQ(CurrentCaption()->remainingTime, 300);

    ScriptContext context;
    Meirei_StartStory().Execute(context);
    EXPECT_EQ(CurrentCaption(), nullptr);
}

// With the story skipped, a caption is read but never shown.
TEST_F(CaptionTest, StorySkipShowsNoCaption) {
    autoStorySkip = 1;
    Say("A", 1000);
    EXPECT_EQ(CurrentCaption(), nullptr);
    autoStorySkip = 0;
    Say("A", 1000);
    EXPECT_NE(CurrentCaption(), nullptr);
}

}  // namespace
