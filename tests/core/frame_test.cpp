// Frame pacing on the virtual clock, the key tables and pad mapping, the
// frame-rate measurement and the play-time text.
#include <cstring>
#include <memory>
#include <vector>

#include "core/core_fixture.h"
#include "platform/platform.h"

namespace {

using FrameTest = FrameServicesTest;

TEST_F(FrameTest, SixtyFramesTakeOneSecond) {
    Frame();  // the start-up call: nothing was processed, so no pacing
    EXPECT_EQ(GetNowCount(), 0);
    for (int k = 0; k < 60; ++k) {
        Frame();
        SCOPED_TRACE(k);
        // Frame k of the cycle begins at its slot, truncated to whole ms.
        EXPECT_EQ(GetNowCount(), static_cast<int>(k * (1000.0 / 60.0)));
        if (k > 0) {
            EXPECT_TRUE(frameTime == 16 || frameTime == 17) << frameTime;
        }
    }
    Frame();
    EXPECT_EQ(GetNowCount(), 1000);
    EXPECT_EQ(syori->cycleStart, 1000);
    EXPECT_EQ(frameTime, 17);  // 983 -> 1000
}

TEST_F(FrameTest, WorkInsideTheFrameIsAbsorbedBySleeping) {
    Frame();
    for (int k = 0; k < 61; ++k) {
        Frame();
        platform::Headless().AdvanceClock(5);
    }
    EXPECT_EQ(GetNowCount(), 1005);
    EXPECT_EQ(syori->cycleStart, 1000);
}

TEST_F(FrameTest, StallKeepsFrameTimeAndCatchesUpWithoutSleeping) {
    Frame();
    for (int k = 0; k < 10; ++k) Frame();  // frames 0-9; the clock is at 150
    ASSERT_EQ(GetNowCount(), 150);
    const int before = frameTime;
    platform::Headless().AdvanceClock(150);
    Frame();  // frame 10 took 166 ms: too long to count
    EXPECT_EQ(frameTime, before);
    EXPECT_EQ(GetNowCount(), 300);
    Frame();  // frame 11 is behind its slot (183): no sleep
    EXPECT_EQ(GetNowCount(), 300);
    EXPECT_EQ(frameTime, 0);

    // A stall over the end of the cycle: the next cycle starts from the clock.
    platform::Headless().AdvanceClock(2000);
    for (int k = 12; k < 60; ++k) Frame();
    EXPECT_EQ(GetNowCount(), 2300);
    Frame();  // frame 0 of the next cycle
    EXPECT_EQ(syori->cycleStart, 2300);
    Frame();
    EXPECT_EQ(GetNowCount(), 2316);
}

TEST_F(FrameTest, FpsModeOneNeverSleeps) {
    fpsMode = 1;
    Frame();
    for (int k = 0; k < 70; ++k) {
        Frame();
        platform::Headless().AdvanceClock(5);
    }
    EXPECT_EQ(GetNowCount(), 350);
    EXPECT_EQ(frameTime, 5);
}

TEST_F(FrameTest, WaitFrameWithoutProcessedFrameNeitherPacesNorPolls) {
    Frame();
    Frame();
    Frame();  // two paced frames: input refreshed twice, the clock at 16
    const int polls = platform::Headless().Frame();
    ASSERT_EQ(GetNowCount(), 16);
    platform::Headless().HoldKeys({key::Z});
    syori->WaitFrame();  // consumes the processed frame
    EXPECT_EQ(platform::Headless().Frame(), polls + 1);
    EXPECT_EQ(GetNowCount(), 33);
    syori->WaitFrame();  // nothing processed since
    syori->WaitFrame();
    EXPECT_EQ(platform::Headless().Frame(), polls + 1);
    EXPECT_EQ(GetNowCount(), 33);
    EXPECT_EQ(syori->KeyState(key::Z, 1), 1);  // the edge survives the idle calls
}

TEST_F(FrameTest, KeyEdgesAcrossFrames) {
    Frame();
    platform::Headless().HoldKeys({key::Z, key::Esc});
    KeyStates states;
    Frame();
    EXPECT_EQ(syori->KeyState(key::Z, 0), 1);
    EXPECT_EQ(syori->KeyState(key::Z, 1), 1);
    EXPECT_TRUE(syori->pauseRequested);
    syori->GetKeyStates(states);
    EXPECT_EQ(states[key::Z], 2);
    EXPECT_EQ(states[key::X], 0);
    EXPECT_EQ(AnyKeyHeld(), 1);

    Frame();
    EXPECT_EQ(syori->KeyState(key::Z, 0), 1);
    EXPECT_EQ(syori->KeyState(key::Z, 1), 0);
    EXPECT_FALSE(syori->pauseRequested);
    syori->GetKeyStates(states);
    EXPECT_EQ(states[key::Z], 1);

    platform::Headless().HoldKeys({});
    Frame();
    EXPECT_EQ(syori->KeyState(key::Z, 0), 0);
    EXPECT_EQ(syori->KeyState(key::Z, 1), 0);
    EXPECT_EQ(AnyKeyHeld(), 0);
    EXPECT_EQ(syori->KeyState(-1, 0), 0);
    EXPECT_EQ(syori->KeyState(256, 1), 0);
}

struct PadCase {
    int bits;
    int code;
};

TEST_F(FrameTest, PadMapsOntoKeys) {
    const PadCase cases[] = {
        {pad::Up, key::Up},       {pad::Down, key::Down},    {pad::Left, key::Left},
        {pad::Right, key::Right}, {pad::Button1 << 3, key::Z}, {pad::Button1 << 2, key::X},
        {pad::Button1, key::A},   {pad::Button1 << 1, key::S}, {pad::Button1 << 8, key::Esc},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.code);
        platform::Headless().SetPad(c.bits);
        PollInput();
        for (int code = 0; code < 256; ++code) EXPECT_EQ(currentKeys[code], code == c.code ? 1 : 0) << code;
    }
}

TEST_F(FrameTest, PadUsesTheConfiguredMasks) {
    keyZ = pad::Button1 << 4;  // button 5
    platform::Headless().SetPad(pad::Button1 << 3);  // button 4, the default Z
    PollInput();
    EXPECT_EQ(currentKeys[key::Z], 0);
    platform::Headless().SetPad(pad::Button1 << 4 | pad::Button1 << 1);
    PollInput();
    EXPECT_EQ(currentKeys[key::Z], 1);
    EXPECT_EQ(currentKeys[key::S], 1);
}

TEST_F(FrameTest, PadNeverReleasesAKeyboardKey) {
    platform::Headless().HoldKeys({key::Z});
    platform::Headless().SetPad(0);
    PollInput();
    EXPECT_EQ(currentKeys[key::Z], 1);
}

// A key source (the autoplay) only adds keys, like the pad, and its presses
// have edges the menus see as a person's.
TEST_F(FrameTest, KeySourceAddsKeysThroughTheSameTables) {
    struct HoldsX : KeySource {
        bool holding = true;
        void HeldKeys(unsigned char keys[256]) override { keys[key::X] = holding ? 1 : 0; }
    } source;
    SetKeySource(&source);
    platform::Headless().HoldKeys({key::Z});
    Frame();
    Frame();
    EXPECT_EQ(currentKeys[key::Z], 1);  // the keyboard's key stays down
    EXPECT_EQ(syori->KeyState(key::X, 1), 1);
    Frame();
    EXPECT_EQ(syori->KeyState(key::X, 1), 0);
    EXPECT_EQ(syori->KeyState(key::X, 0), 1);
    source.holding = false;
    Frame();
    EXPECT_EQ(syori->KeyState(key::X, 0), 0);
    KeyStates states;
    syori->GetKeyStates(states);
    EXPECT_EQ(states[key::X], 0);
    SetKeySource(nullptr);
}

TEST_F(FrameTest, PlayClockCountsFrameTimeWhileRunning) {
    Frame();
    Frame();
    Frame();  // frameTime 16
    playClockRunning = true;
    Frame();  // adds this frame's 17 ms
    Frame();  // and 17 again (33 -> 50)
    EXPECT_EQ(playTime, 34);
    playClockRunning = false;
    Frame();
    EXPECT_EQ(playTime, 34);
}

// A frame the frame services skip is neither painted nor presented; a drawn
// one is painted first and gets the play time over its picture.
TEST_F(FrameTest, EndFrameDrawsOnlyWhenAskedAndPutsTheOverlaysOnTop) {
    struct Skipping : NormalSyori {
        int ShouldDraw() override { return 0; }
    } skipping;
    int paints = 0;
    auto paintWhite = [&paints] {
        ++paints;
        DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
    };
    EXPECT_FALSE(EndFrame(skipping, paintWhite, FrameOverlays::FrameRateAndPlayTime));
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(frameProcessed);
    EXPECT_FALSE(frameDrawn);
    EXPECT_EQ(platform::Headless().PresentedPixel(320, 240), 0u);

    EXPECT_TRUE(EndFrame(*syori, paintWhite, FrameOverlays::FrameRateAndPlayTime));
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(frameDrawn);
    EXPECT_EQ(platform::Headless().PresentedPixel(320, 240), 0xFFFFFFu);
    int shadow = 0;  // the play time's dark drop shadow, bottom right
    for (int y = 460; y < 480; ++y)
        for (int x = 540; x < 640; ++x)
            if (platform::Headless().PresentedPixel(x, y) != 0xFFFFFFu) ++shadow;
    EXPECT_GT(shadow, 0);
}

// Regression: the frame services' fonts were made once and went stale when the
// platform was reset under them, so the play time drew nothing.
TEST_F(FrameTest, PlayTimeIsDrawnAfterAPlatformResetUnderTheFrameServices) {
    GetNormalSyori();  // its fonts are made on this platform
    platform::Headless().Reset({});
    DrawPlayTime();
    ScreenFlip();
    int lit = 0;
    for (int y = 460; y < 480; ++y)
        for (int x = 540; x < 640; ++x)
            if (platform::Headless().PresentedPixel(x, y) != 0u) ++lit;
    EXPECT_GT(lit, 0);
}

TEST_F(FrameTest, SeedComesFromTheDate) {
    platform::HeadlessOptions options;
    options.date = {2026, 3, 4, 5, 6, 7};
    platform::StartHeadless(options);
    syori->SeedRandom();
    std::vector<int> seeded;
    for (int i = 0; i < 4; ++i) seeded.push_back(GetRand(1000000));
    SRand(((((16 * 12 + 3) * 31 + 4) * 24 + 5) * 60 + 6) * 60 + 7);
    for (int value : seeded) EXPECT_EQ(GetRand(1000000), value);
}

TEST(MeasureFps, StaysZeroUntilSixtyAcceptedFrames) {
    ResetGameForTest();
    platform::Headless().AdvanceClock(500);
    MeasureFps();  // measured from clock 0: too long, discarded
    for (int k = 0; k < 30; ++k) {
        platform::Headless().AdvanceClock(20);
        MeasureFps();
    }
    platform::Headless().AdvanceClock(100);
    MeasureFps();  // a long frame never counts
    for (int k = 0; k < 29; ++k) {
        platform::Headless().AdvanceClock(20);
        MeasureFps();
    }
    EXPECT_EQ(measuredFps, 0);
    platform::Headless().AdvanceClock(20);
    MeasureFps();
    EXPECT_DOUBLE_EQ(measuredFps, 50.0);
    for (int k = 0; k < 59; ++k) {
        platform::Headless().AdvanceClock(10);
        MeasureFps();
    }
    EXPECT_DOUBLE_EQ(measuredFps, 50.0);  // refreshed only once the ring is full again
    platform::Headless().AdvanceClock(10);
    MeasureFps();
    EXPECT_DOUBLE_EQ(measuredFps, 100.0);
}

TEST(FormatPlayTime, HourFieldOnlyFromOneHour) {
    struct Case {
        int ms;
        const char* text;
    };
    const Case cases[] = {
        {0, "00'00\"000"},
        {59999, "00'59\"999"},
        {3599999, "59'59\"999"},
        {3600000, "1:00'00\"000"},
        {37230456, "10:20'30\"456"},
    };
    for (const Case& c : cases) {
        char text[32];
        FormatPlayTime(c.ms, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    char small[4];
    FormatPlayTime(59999, small, sizeof small);
    EXPECT_STREQ(small, "00'");
}

}  // namespace
