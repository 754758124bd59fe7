// The runner's contract: frame limit, closing the window, fatal errors, key scripts.
#include <gtest/gtest.h>

#include "game_run.h"

TEST(Runner, StopsAtTheFrameLimitWithStatus125) {
    GameDir dir(std::vector<std::string>{});
    // The shot is due on frame 30, the limit itself, so the last frame must still be saved before
    // the run stops.
    GameRunResult r = dir.Run("", 30, {{30, "shot.png"}});
    EXPECT_EQ(r.status, 125);
    // Joining the streams lets the message arrive on either one.
    EXPECT_NE((r.out + r.err).find("frame limit"), std::string::npos);
    EXPECT_TRUE(dir.Exists("shot.png"));
}

TEST(Runner, ClosingTheWindowEndsNormally) {
    GameDir dir(std::vector<std::string>{});
    GameRunResult r = dir.Run("5 close\n", 100);
    // Frame 5 is well below the limit of 100, so 0 instead of 125 shows the close ended the run.
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Runner, F4EndsNormallyWithoutSaving) {
    GameDir dir(std::vector<std::string>{});
    GameRunResult r = dir.Run("5 F4\n", 100);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(dir.Exists("config.ini"));
    EXPECT_FALSE(dir.Exists("rank.dat"));
}

TEST(Runner, MissingPictureIsFatalError3) {
    GameDir dir(std::vector<std::string>{}, /*linkData=*/false);
    GameRunResult r = dir.Run("", 100);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("ErrorNo.3: 画像の読み込みに失敗しました。"), std::string::npos) << r.err;
}

TEST(Runner, MalformedKeyScriptNamesTheLine) {
    GameDir dir(std::vector<std::string>{});
    GameRunResult r = dir.Run("1 Z\n# fine\n\nten Z\n", 100);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("4"), std::string::npos) << r.err;
}
