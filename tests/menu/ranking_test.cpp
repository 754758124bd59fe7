// rank.dat written and read back, the insertion rule, damaged files and
// failed saves.
#include <sys/stat.h>
#include <unistd.h>

#include "menu_fixture.h"
#include "rank_fixture.h"

namespace {

using RankingFileTest = MenuTest;

// The two lines that a ranking file starts with. ScrambleText depends on where the text stands in
// the file, so the second line is scrambled for the size reached so far, not for 0.
std::string Header() {
    std::string file = ScrambleText("kelpa rank", 0) + "\r\n";
    file += ScrambleText("1.02", static_cast<long>(file.size())) + "\r\n";
    return file;
}

// Compares the three flags and every field of every entry; fileName is left out, as it says where
// the data is kept.
bool SameEntries(const RankingData& a, const RankingData& b) {
    if (a.skipUnlocked != b.skipUnlocked || a.hardClearFirst != b.hardClearFirst ||
        a.hardClearSwordMan != b.hardClearSwordMan)
        return false;
    for (int i = 0; i < kRankLists; ++i) {
        // Equal sizes are settled first, so the index k below is in range for both lists.
        if (a.lists[i].size() != b.lists[i].size()) return false;
        for (std::size_t k = 0; k < a.lists[i].size(); ++k) {
            const RankEntry& x = a.lists[i][k];
            const RankEntry& y = b.lists[i][k];
            if (x.version != y.version || x.time != y.time || x.continues != y.continues ||
                x.date.year != y.date.year || x.date.month != y.date.month || x.date.day != y.date.day ||
                x.date.hour != y.date.hour || x.date.minute != y.date.minute || x.date.second != y.date.second)
                return false;
        }
    }
    return true;
}

TEST_F(RankingFileTest, WrittenFileReadsBackEqual) {
    RankingData data;
    data.skipUnlocked = 1;
    data.hardClearFirst = 1;
    data.lists[0] = {Entry(1000, 0), Entry(59999, 3), Entry(3600000, 128)};
    data.lists[7].push_back(Entry(123456789, 0, {2026, 1, 2, 3, 4, 5}));
    // Fills the last list to its tenth slot, with times 160, 412 and so on up to 2428.
    for (int i = 0; i < kRankSlots; ++i) data.lists[11].push_back(Entry(160 + 252 * i, i));
    // A negative continue count and a version other than the current one must also survive the
    // round trip.
    data.lists[5].push_back(Entry(5, -1));
    data.lists[5].back().version = "0.9b";

    const std::string bytes = EncodeRanking(data);
    // 3 header lines and 120 slots, every one ended by CR LF.
    int lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ++lines;
            EXPECT_EQ(bytes[i - 1], '\r');
        }
    // An exact count also shows that no scrambled byte came out as a line feed, which would split
    // a line.
    EXPECT_EQ(lines, 123);
    EXPECT_EQ(bytes.back(), '\n');

    WriteFile("rank.dat", bytes);
    const auto loaded = LoadRanking();
    EXPECT_TRUE(SameEntries(data, *loaded));

    // Saving the loaded data gives the same bytes again.
    rankingData = LoadRanking();
    SaveRanking();
    EXPECT_EQ(ReadFile("rank.dat"), bytes);
    EXPECT_FALSE(std::filesystem::exists("rank.dat.tmp"));
}

TEST_F(RankingFileTest, MissingFileGivesEmptyListsAndFourEntriesGiveSixEmptySlots) {
    auto data = LoadRanking();
    EXPECT_EQ(data->skipUnlocked + data->hardClearFirst + data->hardClearSwordMan, 0);
    for (const auto& list : data->lists) EXPECT_TRUE(list.empty());

    data->lists[3] = {Entry(1, 0), Entry(2, 0), Entry(3, 0), Entry(4, 0)};
    const std::string bytes = EncodeRanking(*data);
    // Slots are lines 4..123; list 3 starts at slot line 3 + 3*10 + 1.
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') lineStarts.push_back(i + 1);
    for (int slot = 0; slot < kRankSlots; ++slot) {
        const std::size_t start = lineStarts[3 + 3 * kRankSlots + slot];
        // Scrambling a byte again with the same file offset gives back the plain character, so a
        // single byte can be read without decoding the file.
        const std::string first = ScrambleText(bytes.substr(start, 1), static_cast<long>(start));
        EXPECT_EQ(first == "X", slot >= 4) << slot;
    }
}

TEST_F(RankingFileTest, InsertKeepsTimeOrderTiesAfterAndTenAtMost) {
    rankingData = std::make_unique<RankingData>();
    // The result is the place counted from 1, or -1 when the time is not ranked. Here 500 comes
    // first, 300 then pushes it down, and the second 300 lands between them.
    EXPECT_EQ(InsertRankEntry(Difficulty::Hard, 1, 2, 500, 0), 1);
    EXPECT_EQ(InsertRankEntry(Difficulty::Hard, 1, 2, 300, 7), 1);
    EXPECT_EQ(InsertRankEntry(Difficulty::Hard, 1, 2, 300, 0), 2);  // a tie ranks below the older entry
    // A reference, so the later inserts show through it; it holds only while rankingData is not
    // replaced.
    const auto& list = rankingData->lists[RankListIndex(Difficulty::Hard, 1, 2)];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].continues, 7);
    EXPECT_EQ(list[1].continues, 0);
    EXPECT_EQ(list[0].version, "1.02");
    EXPECT_EQ(list[0].date.year, 2026);  // the headless clock's date

    // Seven more times, 600 to 1200, bring the three entries to the limit of ten.
    for (int t = 600; t <= 1200; t += 100) InsertRankEntry(Difficulty::Hard, 1, 2, t, 0);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(InsertRankEntry(Difficulty::Hard, 1, 2, 1200, 0), -1);  // equal to the tenth: "圏外"
    EXPECT_EQ(InsertRankEntry(Difficulty::Hard, 1, 2, 99999, 0), -1);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.back().time, 1200);

    EXPECT_EQ(InsertRankEntry(Difficulty::Hard, 1, 2, 100, 0), 1);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front().time, 100);
    EXPECT_EQ(list.back().time, 1100);  // the slowest fell off
    // Other lists are untouched.
    EXPECT_TRUE(rankingData->lists[RankListIndex(Difficulty::Normal, 1, 2)].empty());
    EXPECT_EQ(InsertRankEntry(Difficulty::Normal, 0, 1, 1, 0), 1);
    // A list's index is also its position in the file, so a different numbering would hand stored
    // entries to other runs.
    EXPECT_EQ(RankListIndex(Difficulty::Normal, 0, 1), 1);
    EXPECT_EQ(RankListIndex(Difficulty::Hard, 1, 2), 11);
}

// Each damaged file ends the game with fatal error 11 naming rank.dat.
TEST_F(RankingFileTest, DamagedFilesAreFatalError11) {
    // A sound start of a file, header and flag line, for the case that breaks only later.
    std::string flags = Header();
    WriteRankNumber(flags, 0);
    flags += ' ';
    WriteRankNumber(flags, 0);
    flags += ' ';
    WriteRankNumber(flags, 0);
    flags += "\r\n";

    std::string fewSlots = flags;
    // Each X is scrambled for its own offset, so the five slots are valid and the fault is that
    // the other 115 are absent.
    for (int i = 0; i < 5; ++i) fewSlots += ScrambleText("X", static_cast<long>(fewSlots.size())) + "\r\n";

    // The file stops right after two bytes of a number, with no space or line end behind them.
    std::string cutInNumber = Header();
    cutInNumber += ScrambleText(Bytes({0x81, 0x81}), static_cast<long>(cutInNumber.size()));

    std::string longToken = Header();
    AppendRawNumber(longToken, std::string(20, '\x81'));

    std::string overflow = Header();
    AppendRawNumber(overflow, Bytes({0x7B, 0x7B, 0x7B, 0x7B}));

    // EncodeRanking writes the eight-character version without complaint, so this case tests the
    // limit on reading.
    RankingData longVersionData;
    longVersionData.lists[0].push_back(Entry(1, 0));
    longVersionData.lists[0].back().version = "12345678";

    struct Case {
        const char* what;
        std::string bytes;
    };
    // An empty file is damage, unlike a missing one, which loads as empty lists.
    const Case cases[] = {
        {"wrong first line", ScrambleText("kelpa ronk", 0) + "\r\n"},
        {"empty file", ""},
        {"ends before the slots", fewSlots},
        {"ends inside a number", cutInNumber},
        {"over-long number token", longToken},
        {"number beyond an int", overflow},
        {"over-long version", EncodeRanking(longVersionData)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("rank.dat", c.bytes);
        // EXPECT_EXIT runs the load in a child process, so the loop goes on after each exit. The
        // group with the newline lets the message span lines between the error number and the file
        // name.
        EXPECT_EXIT(LoadRanking(), testing::ExitedWithCode(11), "ErrorNo\\.11(.|\n)*rank\\.dat");
    }
}

TEST_F(RankingFileTest, FailedSaveLeavesTheOldFileWhole) {
    const std::string old = "the previous ranking";
    WriteFile("rank.dat", old);
    rankingData = std::make_unique<RankingData>();
    rankingData->lists[0].push_back(Entry(1, 0));
    // Where the temporary file would go there is a directory.
    std::filesystem::create_directory("rank.dat.tmp");
    // A directory cannot be opened for writing as a file, so the save fails before rank.dat is
    // touched. The child works in the same directory, so the check below sees what it left on
    // disk.
    EXPECT_EXIT(SaveRanking(), testing::ExitedWithCode(11), "rank.dat");
    EXPECT_EQ(ReadFile("rank.dat"), old);
}

// The result screen's save runs beside the frames: it writes the ranking as it
// was when it started, and a failure is still fatal error 11, when it is
// collected or, at the latest, when the game ends.
TEST_F(RankingFileTest, SaveBesideTheFramesWritesTheRankingAsItStarted) {
    rankingData = std::make_unique<RankingData>();
    rankingData->lists[0].push_back(Entry(1, 0));
    // Encoded before the start, as the expected bytes must not include the entry added while the
    // save may still be running.
    const std::string started = EncodeRanking(*rankingData);
    StartRankingSave();
    rankingData->lists[0].push_back(Entry(2, 0));  // after the start: not in this save
    // With true the call waits for the save to end, so the file can be read right after it.
    EXPECT_TRUE(FinishRankingSave(true));
    EXPECT_EQ(ReadFile("rank.dat"), started);
    EXPECT_TRUE(FinishRankingSave(false)) << "nothing is left under way";
}

TEST_F(RankingFileTest, FailedSaveBesideTheFramesIsFatalWhenCollectedOrAtTheEnd) {
    WriteFile("rank.dat", "old");
    rankingData = std::make_unique<RankingData>();
    std::filesystem::create_directory("rank.dat.tmp");
    // The save is started inside the statement because it runs on a thread, and a thread of the
    // parent would not exist in the forked child.
    EXPECT_EXIT(
        {
            StartRankingSave();
            FinishRankingSave(true);
        },
        testing::ExitedWithCode(11), "rank.dat");
    // Nobody collects the save here. EndProcess is asked for code 0, yet the failed save must turn
    // that into 11.
    EXPECT_EXIT(
        {
            StartRankingSave();
            EndProcess(0);
        },
        testing::ExitedWithCode(11), "rank.dat");
    EXPECT_EQ(ReadFile("rank.dat"), "old");
}

TEST_F(RankingFileTest, SaveIntoReadOnlyDirectoryLeavesTheOldFileWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
    std::filesystem::create_directory("locked");
    WriteFile("locked/rank.dat", "old");
    // Without write permission on the directory no temporary file can be created in it, although
    // rank.dat itself could still be written.
    chmod("locked", 0555);
    rankingData = std::make_unique<RankingData>();
    rankingData->fileName = "locked/rank.dat";
    EXPECT_EXIT(SaveRanking(), testing::ExitedWithCode(11), "rank.dat");
    // Permission is given back so that the directory's contents can be removed again. EXPECT_EXIT
    // does not leave the test on failure, so this line is reached either way.
    chmod("locked", 0755);
    EXPECT_EQ(ReadFile("locked/rank.dat"), "old");
    EXPECT_FALSE(std::filesystem::exists("locked/rank.dat.tmp"));
}

}  // namespace
