// The saver's thread: a stop finishes the save handed to it and joins it, and
// the next save starts a new one.
#include "menu/ranking_saver.h"

#include <filesystem>

#include "menu_fixture.h"

namespace {

using RankingSaverTest = MenuTest;

TEST_F(RankingSaverTest, StopFinishesTheSaveUnderWayAndTheNextSaveStartsAgain) {
    struct Case {
        const char* bytes;
        bool blocked;  // a directory stands where the temporary file goes
        RankingSaver::State outcome;
        const char* onDisk;
    };
    const Case cases[] = {
        {"first", false, RankingSaver::State::Written, "first"},
        {"second", false, RankingSaver::State::Written, "second"},
        {"third", true, RankingSaver::State::Failed, "second"},
    };
    RankingSaver saver;
    EXPECT_FALSE(saver.Running());
    EXPECT_EQ(saver.Collect(false), RankingSaver::State::Idle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        if (c.blocked) std::filesystem::create_directory("rank.dat.tmp");
        saver.Start({{"rank.dat", c.bytes}});
        EXPECT_TRUE(saver.Running());
        saver.Stop();  // nothing else waits for the save
        EXPECT_FALSE(saver.Running());
        EXPECT_EQ(saver.Collect(false), c.outcome);
        EXPECT_EQ(ReadFile("rank.dat"), c.onDisk);
    }
}

TEST_F(RankingSaverTest, DestructionFinishesTheSaveUnderWay) {
    {
        RankingSaver saver;
        saver.Start({{"rank.dat", "last"}});
    }
    EXPECT_EQ(ReadFile("rank.dat"), "last");
}

}  // namespace
