// The Option screen and the key configuration: rows, volume steps, defaults,
// pad-button assignment and the writing of config.ini.
#include <climits>
#include <sstream>

#include "screen_fixture.h"

namespace {

class OptionTest : public ScreenTest {
protected:
    Menu* RunOption() {
        Menu* option = GetOption();
        return option->Run();
    }
    // Where the cursor ">>" is, by the row's y; -1 when it is on none.
    static int CursorY() {
        for (int y : {65, 97, 119, 141, 173, 195, 217})
            if (GreenIn(45, y, 70, y + 20)) return y;
        return -1;
    }
};

TEST_F(OptionTest, MusicSliderStepsEveryThirdFrameAndZeroIsSilence) {
    volumeMusic = 170;  // at or below 170 the slider is at 0
    // Row 1; hold Right from frame 4 to 10, then Left from 20 to 40; X at 50.
    Drive("2 Down\n3 -\n4 Right\n10 -\n20 Left\n40 -\n50 X\n51 -\n",
          {{5, "/tmp/menu_option_music.png"}});
    Menu* option = GetOption();
    ASSERT_EQ(option->Run(), GetTitle());
    EXPECT_EQ(volumeMusic, 0);  // stepping down to position 0 silences, not 170

    volumeMusic = 170;
    // The row acts on frame 3 (its timer is then reset); Right held on frames
    // 4 to 6 reaches 45 ms once.
    Drive("2 Down\n3 -\n4 Right\n7 -\n9 X\n10 -\n");
    RunOption();
    EXPECT_EQ(volumeMusic, 171);

    volumeMusic = 200;
    Drive("2 Down\n3 -\n4 Right\n34 -\n40 X\n41 -\n");
    RunOption();
    // 30 frames of about 16.7 ms: a step every 45 ms or more, the timer starting from 0.
    EXPECT_GE(volumeMusic, 200 + 9);
    EXPECT_LE(volumeMusic, 200 + 11);
}

TEST_F(OptionTest, SoundVolumeStepsEveryFrameAndIsSaved) {
    volumeSound = 100;
    Drive("2 Down\n3 -\n4 Down\n5 -\n6 Left\n26 -\n30 X\n31 -\n");
    RunOption();
    EXPECT_EQ(volumeSound, 80);
    const std::string ini = ReadFile("config.ini");
    EXPECT_NE(ini.find("volumeSound=80\r\n"), std::string::npos) << ini;
}

// Regression: extreme config.ini volumes overflowed the slider drawing and the
// music slider's position. The sliders show them clamped; untouched, they are
// written back as read; a step moves from the clamped position.
TEST_F(OptionTest, ExtremeVolumesAreClampedOnTheSlidersOnly) {
    struct Case {
        const char* name;
        int music, sound;
        const char* keys;
        bool musicFull, soundFull;
        int musicAfter, soundAfter;
    };
    const Case cases[] = {
        {"largest", INT_MAX, INT_MAX, "2 X\n3 -\n", true, true, INT_MAX, INT_MAX},
        {"smallest", INT_MIN, INT_MIN, "2 X\n3 -\n", false, false, INT_MIN, INT_MIN},
        {"music up from the smallest", INT_MIN, 7, "2 Down\n3 -\n4 Right\n7 -\n9 X\n10 -\n", false, false, 171, 7},
        {"sound down from the largest", 7, INT_MAX, "2 Down\n3 -\n4 Down\n5 -\n6 Left\n7 -\n9 X\n10 -\n", false, true,
         7, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        volumeMusic = c.music;
        volumeSound = c.sound;
        Drive(c.keys);
        RunOption();
        // The last picture: each slider's box spans x 265-522, its fill starts at 266.
        EXPECT_EQ(GreenIn(510, 103, 521, 112), c.musicFull);
        EXPECT_EQ(GreenIn(510, 125, 521, 134), c.soundFull);
        EXPECT_FALSE(GreenIn(523, 99, 600, 138));
        EXPECT_EQ(volumeMusic, c.musicAfter);
        EXPECT_EQ(volumeSound, c.soundAfter);
        const std::string ini = ReadFile("config.ini");
        EXPECT_NE(ini.find("volumeMusic=" + std::to_string(c.musicAfter) + "\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("volumeSound=" + std::to_string(c.soundAfter) + "\r\n"), std::string::npos) << ini;
    }
}

TEST_F(OptionTest, LockedStoryRowIsSkippedBothWays) {
    struct Case {
        bool unlocked;
        const char* keys;
        int cursorY;
    };
    const Case cases[] = {
        {false, "Down Down Down", 173},  // 0 1 2 -> 4
        {true, "Down Down Down", 141},
        {false, "Up Up Up Up", 119},  // 0 6 5 4 -> 2
        {true, "Up Up Up Up", 141},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string script;
        int frame = 2;
        std::istringstream words(c.keys);
        for (std::string k; words >> k; frame += 2)
            script += std::to_string(frame) + " " + k + "\n" + std::to_string(frame + 1) + " -\n";
        script += std::to_string(frame) + " X\n";
        Drive(script);
        Menu* option = GetOption();
        rankingData->skipUnlocked = c.unlocked ? 1 : 0;
        option->Run();
        EXPECT_EQ(CursorY(), c.cursorY);
        EXPECT_EQ(GreenIn(78, 141, 300, 160), c.unlocked);  // the skip row's text
    }
}

TEST_F(OptionTest, DefaultsRestoreEverythingButTheKeys) {
    windowMode = 1;
    volumeMusic = 180;
    volumeSound = 10;
    autoStorySkip = 1;
    keyZ = 256;
    // Rows 0 (Right: 1 -> -1 -> 0), 1, 2, 3 (Z) then 4: Z; leave with X.
    Drive(Taps({"Right", "Right", "Down", "Down", "Down", "Z", "Down", "Z", "X"}));
    Menu* option = GetOption();
    rankingData->skipUnlocked = 1;
    option->Run();
    EXPECT_EQ(windowMode, -1);
    EXPECT_EQ(volumeMusic, 255);
    EXPECT_EQ(volumeSound, 255);
    EXPECT_EQ(autoStorySkip, 0);
    EXPECT_EQ(keyZ, 256);
    const std::string ini = ReadFile("config.ini");
    for (const char* line : {"windowMode=-1\r\n", "volumeMusic=255\r\n", "volumeSound=255\r\n", "autoStorySkip=0\r\n",
                             "keyZ=256\r\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;
}

TEST_F(OptionTest, ScreenModeAndSkipCycleAndAreSavedOnLeaving) {
    // Row 0: Left (-1 -> 1); row 3: A (0 -> 1); row 6: Z.
    Drive(Taps({"Left", "Down", "Down", "Down", "A", "Up", "Up", "Up", "Up", "Z"}));
    Menu* option = GetOption();
    rankingData->skipUnlocked = 1;
    EXPECT_EQ(option->Run(), GetTitle());
    EXPECT_EQ(windowMode, 1);
    EXPECT_EQ(autoStorySkip, 1);
    EXPECT_NE(ReadFile("config.ini").find("windowMode=1\r\nfpsDrawMode"), std::string::npos);
}

TEST_F(OptionTest, KeyConfigAssignsTheHighestHeldPadButton) {
    // Option row 5 (the locked story row is skipped), Z; key configuration Z
    // row: pad buttons 2 and 5 held; Up to "メニューに戻る", Z; back on the Option screen, X.
    Drive("2 Down\n3 -\n4 Down\n5 -\n6 Down\n7 -\n8 Down\n9 -\n10 Z\n11 -\n"
          "14 Pad2 Pad5\n16 -\n18 Up\n19 -\n20 Z\n21 -\n24 X\n25 -\n",
          {{17, "/tmp/menu_keyconfig.png"}});
    Menu* option = GetOption();
    option->Run();
    EXPECT_EQ(keyZ, 256);
    EXPECT_EQ(keyX, 64);
    EXPECT_NE(ReadFile("config.ini").find("keyZ=256\r\n"), std::string::npos);
}

TEST_F(OptionTest, KeyConfigDefaultsApplyAtOnce) {
    keyX = 8192;
    keyESC = 16;
    // Option row 5, Z; key configuration: Up Up to row 5, Z; Down to row 6, Z; X.
    Drive(Taps({"Down", "Down", "Down", "Down", "Z", "Up", "Up", "Z", "Down", "Z", "X"}));
    Menu* option = GetOption();
    option->Run();
    EXPECT_EQ(keyZ, 128);
    EXPECT_EQ(keyX, 64);
    EXPECT_EQ(keyA, 16);
    EXPECT_EQ(keyS, 32);
    EXPECT_EQ(keyESC, 4096);
}

TEST_F(OptionTest, ConfigThatCannotBeWrittenIsReportedOnScreen) {
    // A directory where config.ini belongs: the settings cannot be saved.
    std::filesystem::create_directory("config.ini");
    Drive(Taps({"X", "Z"}));
    Menu* option = GetOption();
    EXPECT_EQ(option->Run(), GetTitle());
    // The last picture shows the message in orange below the rows.
    EXPECT_TRUE(ColourIn(60, 265, 400, 290, 0xE68C14));
    EXPECT_TRUE(std::filesystem::is_directory("config.ini"));
}

}  // namespace
