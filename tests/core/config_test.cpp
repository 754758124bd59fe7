// Reading and writing config.ini.
#include <filesystem>
#include <string>

#include "core/core_fixture.h"

namespace {

using ConfigTest = AppTest;

// One config.ini text and the one global setting to look at after reading it; field points
// straight at that global.
struct ReadCase {
    const char* name;
    std::string file;
    int* field;
    int expected;
};

// Where a volumeMusic case expects 255, the line must have been ignored and the default left
// standing. The two long-line cases rest on pieces of 59 bytes: "fpsDrawMode=" is 12 bytes and the
// 47 zeros fill the piece, so the final 1 falls into the next piece and the value read is 0.
TEST_F(ConfigTest, ReadingRules) {
    const std::string filler59(59, 'x');  // fills a first 59-byte piece with no '='
    const ReadCase cases[] = {
        {"letters are ignored", "volumeMusic=abc\r\n", &volumeMusic, 255},
        {"a leading blank is ignored", "volumeMusic= 200\r\n", &volumeMusic, 255},
        {"digits then a letter", "volumeMusic=200x\r\n", &volumeMusic, 200},
        {"negative passes as is", "volumeMusic=-5\r\n", &volumeMusic, -5},
        {"a lone minus gives 0", "volumeMusic=-\r\n", &volumeMusic, 0},
        {"runs of equals signs", "volumeMusic==7\r\n", &volumeMusic, 7},
        {"leading equals signs", "==volumeMusic=7\r\n", &volumeMusic, 7},
        {"a third token is ignored", "volumeMusic=7=9\r\n", &volumeMusic, 7},
        {"blanks around the sign", "volumeMusic = 7\r\n", &volumeMusic, 255},
        {"keys are case-sensitive", "VolumeMusic=7\r\n", &volumeMusic, 255},
        {"unknown keys", "volume=7\r\nkeyZZ=1\r\n", &volumeMusic, 255},
        {"last occurrence wins", "volumeMusic=1\r\nvolumeMusic=2\r\n", &volumeMusic, 2},
        {"no final line feed", "volumeMusic=9", &volumeMusic, 9},
        {"bare LF lines", "[Option]\nvolumeMusic=100\n", &volumeMusic, 100},
        {"sections first", "[GamePad]\r\nkeyZ=256\r\n[Config]\r\nwindowMode=1\r\n", &keyZ, 256},
        {"no sections", "keyZ=256\r\nwindowMode=1\r\n", &windowMode, 1},
        {"fpsMode is read", "fpsMode=1\r\n", &fpsMode, 1},
        {"inputMode is read", "inputMode=0\r\n", &inputMode, 0},
        {"volumeSound is stored", "volumeSound=40\r\n", &volumeSound, 40},
        {"second piece of a long line", filler59 + "keyZ=2560\r\n", &keyZ, 2560},
        {"value cut by the split", "fpsDrawMode=" + std::string(47, '0') + "1\r\n", &fpsDrawMode, 0},
        {"overflow saturates", "keyESC=99999999999\r\n", &keyESC, 2147483647},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading changes only the keys it finds, so without this reset a value from one case
        // would leak into the next.
        ResetConfigDefaults();
        WriteFile("config.ini", c.file);
        ReadConfig();
        EXPECT_EQ(*c.field, c.expected);
    }
}

// Guards against a read that clears or disturbs settings the file does not mention. No reset is
// called here, so the defaults expected below are those the fixture leaves.
TEST_F(ConfigTest, OnlyTheGivenKeyChanges) {
    WriteFile("config.ini", "[Config]\r\nwindowMode=1\r\n");
    ReadConfig();
    EXPECT_EQ(windowMode, 1);
    EXPECT_EQ(fpsDrawMode, 0);
    EXPECT_EQ(fpsMode, 0);
    EXPECT_EQ(midiMode, 1);
    EXPECT_EQ(inputMode, -1);
    EXPECT_EQ(volumeMusic, 255);
    EXPECT_EQ(volumeSound, 255);
    EXPECT_EQ(autoStorySkip, 0);
    EXPECT_EQ(keyZ, 128);
    EXPECT_EQ(keyX, 64);
    EXPECT_EQ(keyA, 16);
    EXPECT_EQ(keyS, 32);
    EXPECT_EQ(keyESC, 4096);
}

// Starts from 3 rather than the default 255, which tells leaving the setting alone apart from
// resetting it.
TEST_F(ConfigTest, MissingFileKeepsDefaults) {
    volumeMusic = 3;
    ReadConfig();
    EXPECT_EQ(volumeMusic, 3);
}

TEST_F(ConfigTest, WritesTheFixedLayoutWithoutFpsMode) {
    // Both lines are there to be lost: fpsMode is read but not written back, and the unknown key
    // does not survive the save.
    WriteFile("config.ini", "fpsMode=1\r\nunknown=5\r\n");
    ReadConfig();
    windowMode = 0;
    fpsDrawMode = 1;
    midiMode = 2;
    inputMode = -1;
    volumeMusic = 171;
    volumeSound = 0;
    autoStorySkip = 1;
    keyZ = 256;
    keyX = 8192;
    keyA = 16;
    keyS = 32;
    keyESC = -4;
    ASSERT_TRUE(WriteConfig());
    // Compares the exact bytes, so section order, key order, CRLF endings and the blank line
    // between sections are all fixed. The negative values must be written with their sign.
    EXPECT_EQ(ReadFile("config.ini"),
              "[Config]\r\nwindowMode=0\r\nfpsDrawMode=1\r\nmidiMode=2\r\ninputMode=-1\r\n\r\n"
              "[Option]\r\nvolumeMusic=171\r\nvolumeSound=0\r\nautoStorySkip=1\r\n\r\n"
              "[GamePad]\r\nkeyZ=256\r\nkeyX=8192\r\nkeyA=16\r\nkeyS=32\r\nkeyESC=-4\r\n");
    // A successful save leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists("config.ini.tmp"));

    // Puts the globals back first, so the values checked below can only have come from the saved
    // file. It also clears the fpsMode of 1 read earlier, which would otherwise still be set.
    ResetConfigDefaults();
    ReadConfig();
    EXPECT_EQ(windowMode, 0);
    EXPECT_EQ(fpsMode, 0);  // dropped by the save
    EXPECT_EQ(midiMode, 2);
    EXPECT_EQ(volumeMusic, 171);
    EXPECT_EQ(volumeSound, 0);
    EXPECT_EQ(autoStorySkip, 1);
    EXPECT_EQ(keyX, 8192);
    EXPECT_EQ(keyESC, -4);
}

// A directory takes the temporary file's name, so the save fails before config.ini is touched.
// WriteConfig must report that and leave the old contents byte for byte.
TEST_F(ConfigTest, FailedWriteKeepsTheOldFile) {
    WriteFile("config.ini", "volumeMusic=10\r\n");
    std::filesystem::create_directory("config.ini.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(WriteConfig());
    EXPECT_EQ(ReadFile("config.ini"), "volumeMusic=10\r\n");
}

// Here the temporary file can be made but cannot take the place of config.ini, so the failure
// comes at the last step. WriteConfig then has to remove its temporary file as well as return
// false.
TEST_F(ConfigTest, FailedRenameKeepsTheOldFileAndLeavesNoTemporary) {
    std::filesystem::create_directories("config.ini/inside");  // nothing can replace a non-empty directory
    EXPECT_FALSE(WriteConfig());
    EXPECT_TRUE(std::filesystem::exists("config.ini/inside"));
    EXPECT_FALSE(std::filesystem::exists("config.ini.tmp"));
}

}  // namespace
