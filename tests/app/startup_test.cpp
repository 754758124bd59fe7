// Start-up, and the ways the process ends: F4, and fatal errors with their
// number as exit status and their text on stderr. The scene loop needs the
// game's data and is run end to end through vantrel-headless.
#include <gmock/gmock.h>

#include "app/startup.h"
#include "core/core_fixture.h"
#include "core/fatal.h"
#include "platform/platform.h"

namespace {

class ExitTest : public AppTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        AppTest::SetUp();
    }
};

using StartUpTest = AppTest;

TEST_F(StartUpTest, ReadsConfigOverDefaultKeyMasksWithoutPacing) {
    keyZ = 0;
    keyX = 0;
    WriteFile("config.ini", "windowMode=1\r\nkeyX=256\r\nvolumeMusic=100\r\n");
    StartUp();
    EXPECT_EQ(keyZ, 128);
    EXPECT_EQ(keyX, 256);
    EXPECT_EQ(volumeMusic, 100);
    EXPECT_TRUE(GetNormalSyori()->font15.Alive());
    EXPECT_TRUE(GetNormalSyori()->font12.Alive());
    // The first WaitFrame only pumps messages: no sleep, no input refresh.
    EXPECT_EQ(GetNowCount(), 0);
    EXPECT_EQ(platform::Headless().Frame(), 0);
}

TEST_F(ExitTest, F4EndsTheProgramAtTheNextFrame) {
    EXPECT_EXIT(
        {
            NormalSyori syori;
            frameProcessed = true;
            syori.WaitFrame();
            platform::Headless().HoldKeys({key::F4});
            frameProcessed = true;
            syori.WaitFrame();
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ExitTest, FatalErrorPrintsNumberMessageAndDetail) {
    EXPECT_EXIT(ReportFatalError(7, fatal::kCommand, "Bogus"), testing::ExitedWithCode(7),
                testing::HasSubstr("ErrorNo.7: 命令データに間違いがあります。\nBogus\n"));
    EXPECT_EXIT(ReportFatalError(4, fatal::kText), testing::ExitedWithCode(4),
                testing::HasSubstr("ErrorNo.4: テキストデータの読み込みに失敗しました。\n"));
}

TEST_F(ExitTest, RefusedBlendModeIsFatalErrorSix) {
    SetBlendOrDie(kBlendAlpha, 255);  // accepted: returns
    EXPECT_EXIT(SetBlendOrDie(99, 255), testing::ExitedWithCode(6),
                testing::HasSubstr("ErrorNo.6: SetDrawBlendMode()のエラーです。"));
}

}  // namespace
