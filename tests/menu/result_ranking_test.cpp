// The Result screen (ranking a run, unlocking, rewriting rank.dat), the
// Ranking screen's filter, and pictures of every screen for a look by eye.
#include "screen_fixture.h"

namespace {

using ResultTest = ScreenTest;

RankEntry Stored(int time) {
    RankEntry e;
    e.version = "1.02";
    e.date = {2025, 5, 6, 7, 8, 9};
    e.time = time;
    return e;
}

TEST_F(ResultTest, ClearedRunIsRankedSavedAndUnlocksTheSkip) {
    Drive(Taps({"X", "Z"}), {{1, "/tmp/menu_result.png"}});
    playTime = 61234;
    Menu* result = GetResult(RunState::Cleared, Difficulty::Normal, 0, 1);
    GetNormalSyori()->continueCount = 2;
    rankingData->lists[RankListIndex(Difficulty::Normal, 0, 1)] = {Stored(50000), Stored(61234)};
    EXPECT_EQ(result->Run(), GetTitle());  // X does nothing; Z leaves

    const auto saved = LoadRanking();
    EXPECT_EQ(saved->skipUnlocked, 1);
    EXPECT_EQ(saved->hardClearFirst, 0);  // a NORMAL clear
    const auto& list = saved->lists[RankListIndex(Difficulty::Normal, 0, 1)];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].time, 61234);  // after the stored equal time
    EXPECT_EQ(list[2].continues, 2);
    // Message 1 is shown in its box.
    EXPECT_TRUE(GreenIn(60, 335, 400, 355));
}

TEST_F(ResultTest, SecondHardCharacterUnlocksTheFriendSelection) {
    struct Case {
        int firstFlag, swordFlag, player;
        bool message2;
        int expectFirst, expectSword;
    };
    const Case cases[] = {
        {1, 0, 1, true, 1, 1},   // First already cleared HARD; now SwordMan
        {0, 0, 0, false, 1, 0},  // one of two
        {1, 1, 0, false, 1, 1},  // already unlocked: no message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player << " flags " << c.firstFlag << c.swordFlag);
        std::filesystem::remove("rank.dat");
        Drive(Taps({"Z"}));
        Menu* result = GetResult(RunState::Cleared, Difficulty::Hard, c.player, 2);
        rankingData->skipUnlocked = 1;
        rankingData->hardClearFirst = c.firstFlag;
        rankingData->hardClearSwordMan = c.swordFlag;
        result->Run();
        const auto saved = LoadRanking();
        EXPECT_EQ(saved->hardClearFirst, c.expectFirst);
        EXPECT_EQ(saved->hardClearSwordMan, c.expectSword);
        // Message 2's line; message 1 is not shown, the skip was already unlocked.
        EXPECT_EQ(GreenIn(60, 360, 400, 380), c.message2);
        EXPECT_FALSE(GreenIn(60, 335, 400, 355));
    }
}

TEST_F(ResultTest, FailedRunChangesNeitherListsNorFile) {
    Drive(Taps({"A"}));
    Menu* result = GetResult(RunState::Failed, Difficulty::Hard, 1, 0);
    result->Run();
    EXPECT_FALSE(std::filesystem::exists("rank.dat"));
    ASSERT_NE(rankingData, nullptr);
    EXPECT_EQ(rankingData->skipUnlocked, 0);
    for (const auto& list : rankingData->lists) EXPECT_TRUE(list.empty());
}

TEST_F(ResultTest, RankingFriendColumnOnlyOnceUnlocked) {
    struct Case {
        bool unlocked;
        bool arrowOnFriend;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        Drive(Taps({"Right", "Right", "X"}));
        Menu* ranking = GetRanking();
        rankingData->hardClearFirst = rankingData->hardClearSwordMan = c.unlocked ? 1 : 0;
        EXPECT_EQ(ranking->Run(), GetTitle());
        EXPECT_EQ(GreenIn(285, 65, 305, 85), c.arrowOnFriend);
        EXPECT_EQ(GreenIn(165, 65, 185, 85), !c.arrowOnFriend);
    }
}

TEST_F(ResultTest, RankingShowsTheChosenList) {
    // Down on the player column: SwordMan, with First as friend while locked.
    Drive(Taps({"Down", "X"}));
    Menu* ranking = GetRanking();
    rankingData->lists[RankListIndex(Difficulty::Normal, 1, 0)] = {Stored(1000)};
    ranking->Run();
    EXPECT_TRUE(GreenIn(45, 177, 400, 197));    // row 1 holds the entry
    EXPECT_TRUE(GreenIn(45, 199, 120, 219));    // row 2: " 2.  --"
    EXPECT_FALSE(GreenIn(130, 199, 400, 219));  // and nothing more

    Drive(Taps({"X"}));
    ranking = GetRanking();
    rankingData->lists[RankListIndex(Difficulty::Normal, 1, 0)] = {Stored(1000)};
    ranking->Run();  // First with SwordMan: an empty list
    EXPECT_FALSE(GreenIn(130, 177, 400, 197));
}

// Pictures of every screen, written to /tmp/menu_*.png.
TEST_F(ResultTest, PicturesOfEveryScreen) {
    struct Shot {
        const char* name;
        Menu* (*make)();
    };
    const Shot shots[] = {
        {"title", [] { return GetTitle(); }},
        {"level", [] { return GetLevelSelect(); }},
        {"player", [] { return GetPlayerSelect(Difficulty::Normal); }},
        {"mikata", [] { return GetMikataSelect(Difficulty::Hard, 0); }},
        {"option", [] { return GetOption(); }},
        {"ranking", [] { return GetRanking(); }},
    };
    for (const Shot& s : shots) {
        const std::string file = std::string("/tmp/menu_") + s.name + ".png";
        std::filesystem::remove(file);
        Drive("3 X\n4 -\n40 Z\n", {{2, file}});
        Menu* screen = s.make();
        rankingData->skipUnlocked = 1;
        auto& shown = rankingData->lists[RankListIndex(Difficulty::Normal, 0, 1)];  // the Ranking screen's first list
        shown = {Stored(59999), Stored(3723004)};
        shown[1].continues = 3;
        screen->Run();
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

}  // namespace
