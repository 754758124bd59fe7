// Replays through the runner: a run's replay plays back to the same end line,
// a replay that cannot be played is refused by its reason, the ranking screen
// marks and plays an entry's replay, replays stay in step with the ranking's
// entries, and a save faulted at any file operation leaves them consistent.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/replay.h"
#include "game_run.h"
#include "menu/rank_file.h"
#include "menu/ranking.h"

namespace {

namespace fs = std::filesystem;

// Start, NORMAL, First: the empty script is cleared at once and ranked.
const std::string kEmptyRun = Presses({{1, "Z"}, {3, "Z"}, {5, "Z"}}) + "12 close\n";
constexpr int kFrames = 30;
const int kList = RankListIndex(Difficulty::Normal, 0, 1);
constexpr const char* kShared = "replays/from-a-friend.vrp";

// The game's data with an empty main script.
class EmptyGame : public GameDir {
public:
    EmptyGame() { Write("data/test.sin", ""); }
};

std::string ReplayOfAnEmptyRun() {
    EmptyGame dir;
    EXPECT_EQ(dir.Run(kEmptyRun, kFrames).status, 0);
    return dir.Read(kLastReplay);
}

// Ten entries slower than an empty run, each with its replay; an orphan from
// a killed save, its temporary, and a replay a friend shared.
RankingData FullList(const GameDir& dir, const std::string& replay) {
    RankingData data;
    data.skipUnlocked = 1;
    for (int i = 0; i < kRankSlots; ++i) {
        RankEntry entry;
        entry.version = "1.02";
        entry.date = {2026, 1, 2, 3, 4, i};
        entry.time = 5000 + i;
        data.lists[kList].push_back(entry);
        dir.Write(ReplayFileName(kList, entry), replay);
    }
    dir.Write("rank.dat", EncodeRanking(data));
    dir.Write("replays/normal-first-swordman-20200101-000000-1.vrp", replay);
    dir.Write("replays/normal-first-swordman-20200101-000000-1.vrp.tmp", "half");
    dir.Write(kShared, replay);
    return data;
}

std::set<std::string> ReplaysIn(const GameDir& dir) {
    std::set<std::string> names;
    for (const auto& file : fs::directory_iterator(dir.Path() / "replays"))
        names.insert("replays/" + file.path().filename().string());
    return names;
}

// What the replays of a finished save are: one per entry, the last run's and the shared one.
std::set<std::string> ReplaysOf(const RankingData& data) {
    std::set<std::string> names = {kLastReplay, kShared};
    for (int index = 0; index < kRankLists; ++index)
        for (const RankEntry& entry : data.lists[index]) names.insert(ReplayFileName(index, entry));
    return names;
}

RankingData Ranking(const GameDir& dir) {
    auto data = DecodeRanking(dir.Read("rank.dat"));
    EXPECT_TRUE(data.has_value());
    return data.value_or(RankingData{});
}

TEST(Replay, AnEmptyRunPlaysBackToItsEndLineAndOtherFilesAreRefused) {
    EmptyGame dir;
    ASSERT_EQ(dir.Run(kEmptyRun, kFrames).status, 0);
    const std::string last = (dir.Path() / kLastReplay).string();
    const GameRunResult played = dir.Run("", kFrames, {}, {"--replay", last});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out, "end clear time 00'00\"000 continues 0 rank 1 rank.dat written\n");

    const std::string good = dir.Read(kLastReplay);
    struct Refused {
        const char* bytes;
        std::string content;
        const char* message;
    };
    const Refused refusals[] = {
        {"damaged", good.substr(0, good.size() - 1), "damaged"},
        {"foreign", "VRPX" + good.substr(4), "not a replay file"},
    };
    for (const Refused& refused : refusals) {
        SCOPED_TRACE(refused.bytes);
        dir.Write("bad.vrp", refused.content);
        const GameRunResult r = dir.Run("", kFrames, {}, {"--replay", (dir.Path() / "bad.vrp").string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(refused.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const GameRunResult missing = dir.Run("", kFrames, {}, {"--replay", (dir.Path() / "none.vrp").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;

    // The same file, once the scripts changed, would not play the same.
    dir.Write("data/test.sin", "\n");
    const GameRunResult other = dir.Run("", kFrames, {}, {"--replay", last});
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.err.find("other game data"), std::string::npos) << other.err;
}

// The title's "Record", Z into the list and Z on the entry: its replay plays,
// its result screen is left with Z, and the ranking is back on the entry.
TEST(Replay, TheRankingScreenMarksAnEntrysReplayAndPlaysIt) {
    EmptyGame dir;
    ASSERT_EQ(dir.Run(kEmptyRun, kFrames).status, 0);
    const std::string rankBefore = dir.Read("rank.dat"), replayBefore = dir.Read(kLastReplay);
    const std::string keys = Presses({{1, "Down"}, {3, "Z"}, {10, "Z"}, {20, "Z"}, {50, "Z"}});
    auto markOf = [](const Picture& shot) { return shot.Count(576, 177, 596, 197, colour::Green); };
    auto chosenRowOf = [](const Picture& shot) { return shot.Count(42, 176, 44, 197, colour::Green); };
    auto refusalOf = [](const Picture& shot) { return shot.Count(45, 410, 400, 430, colour::Green); };

    const GameRunResult r = dir.Run(keys, 70, {{8, "list.png"}, {15, "row.png"}, {40, "result.png"}, {60, "back.png"}});
    EXPECT_EQ(r.status, 125) << r.err;  // the frame limit
    const Picture list(dir.Path() / "list.png"), row(dir.Path() / "row.png"), result(dir.Path() / "result.png"),
        back(dir.Path() / "back.png");
    EXPECT_GT(markOf(list), 20);
    EXPECT_EQ(chosenRowOf(list), 0);
    EXPECT_GT(chosenRowOf(row), 20);
    EXPECT_EQ(markOf(result), 0);  // the replay's result screen
    EXPECT_GT(markOf(back), 20);
    EXPECT_GT(chosenRowOf(back), 20);
    EXPECT_EQ(dir.Read("rank.dat"), rankBefore);
    EXPECT_EQ(dir.Read(kLastReplay), replayBefore);

    // A damaged replay is refused on the spot, and the entry stays chosen.
    const RankingData data = Ranking(dir);
    dir.Write(ReplayFileName(kList, data.lists[kList][0]), "VRPL");
    ASSERT_EQ(dir.Run(keys, 40, {{30, "refused.png"}}).status, 125);
    const Picture refused(dir.Path() / "refused.png");
    EXPECT_GT(refusalOf(refused), 20);
    EXPECT_GT(chosenRowOf(refused), 20);
    EXPECT_EQ(refusalOf(back), 0);
}

TEST(Replay, AnEntryPastTheTenthPlaceTakesItsReplayWithIt) {
    const std::string replay = ReplayOfAnEmptyRun();
    EmptyGame dir;
    const RankingData before = FullList(dir, replay);
    ASSERT_EQ(dir.Run(kEmptyRun, kFrames).status, 0);

    const RankingData after = Ranking(dir);
    ASSERT_EQ(after.lists[kList].size(), 10u);
    EXPECT_EQ(after.lists[kList][0].time, 0);
    EXPECT_EQ(ReplaysIn(dir), ReplaysOf(after));
    EXPECT_FALSE(dir.Exists(ReplayFileName(kList, before.lists[kList].back())));
    EXPECT_EQ(dir.Read(ReplayFileName(kList, after.lists[kList][0])), dir.Read(kLastReplay));
}

// The replays' saves faulted at each of their file operations: rank.dat is
// whole, every entry's replay is either missing (the entry shows no mark) or
// whole, a failed replay is no failure of the save, and the next save leaves
// exactly the entries' replays.
TEST(Replay, AFaultedSaveLeavesTheEntriesAndTheReplaysConsistent) {
    const std::string replay = ReplayOfAnEmptyRun();
    setenv("LD_PRELOAD", VANTREL_FAULT_SHIM, 1);
    setenv("VANTREL_FAULT_FILE", ".vrp", 1);
    const char* asan = getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan ? asan : "";
    setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
    long fired = 0;
    for (long at = 1; at < 40; ++at) {
        SCOPED_TRACE("operation " + std::to_string(at));
        bool faulted = false;
        for (const char* mode : {"exit", "fail"}) {
            SCOPED_TRACE(mode);
            EmptyGame dir;
            FullList(dir, replay);
            setenv("VANTREL_FAULT_AT", std::to_string(at).c_str(), 1);
            setenv("VANTREL_FAULT_MODE", mode, 1);
            const GameRunResult r = dir.Run(kEmptyRun, kFrames);
            faulted = r.err.find("fault: ") != std::string::npos;
            EXPECT_EQ(r.status, faulted && std::string(mode) == "exit" ? 99 : 0) << r.err;
            const RankingData data = Ranking(dir);
            const std::uint64_t fingerprint = DataFingerprint((dir.Path() / "data").c_str());
            for (const std::string& name : ReplaysOf(data)) {
                if (!dir.Exists(name)) continue;  // the entry shows no replay mark
                EXPECT_EQ(DecodeReplay(dir.Read(name), fingerprint).error, ReplayError::None) << name;
            }

            setenv("VANTREL_FAULT_AT", "0", 1);
            ASSERT_EQ(dir.Run(kEmptyRun, kFrames).status, 0);
            EXPECT_EQ(ReplaysIn(dir), ReplaysOf(Ranking(dir)));
        }
        if (!faulted) break;
        fired = at;
    }
    for (const char* name : {"LD_PRELOAD", "VANTREL_FAULT_FILE", "VANTREL_FAULT_AT", "VANTREL_FAULT_MODE"})
        unsetenv(name);
    if (asan)
        setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    // Two replays, each opened, written, synced, closed and renamed, and their folder synced.
    EXPECT_GE(fired, 10);
}

}  // namespace
