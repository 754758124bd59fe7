// The ranking lists and unlock flags the menus show and the result screen
// fills, and their loading from and saving to rank.dat.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/difficulty.h"

struct RankDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct RankEntry {
    std::string version;  // at most kMaxVersionLength characters
    RankDate date;
    int time = 0;       // play time of the run, ms
    int continues = 0;  // continues chosen during the run
};

constexpr int kRankLists = 12;
constexpr int kRankSlots = 10;
constexpr std::size_t kMaxVersionLength = 7;

struct RankingData {
    // Indexed by RankListIndex; each list is sorted by time, fastest first.
    std::array<std::vector<RankEntry>, kRankLists> lists;
    int skipUnlocked = 0;
    int hardClearFirst = 0;
    int hardClearSwordMan = 0;
    std::string fileName = "rank.dat";
};

// Loaded by the first menu screen, freed when a game starts.
extern std::unique_ptr<RankingData> rankingData;

// The list of a run's choices, coded as menu/choices.h says; -1 for a code
// out of range.
int RankListIndex(Difficulty difficulty, int player, int friendChara);

// Reads rank.dat (or the given file); a missing file gives empty lists. A
// damaged file ends the game with fatal error 11.
std::unique_ptr<RankingData> LoadRanking(const char* fileName = "rank.dat");
// Replays live in replays/ beside rank.dat: the last run's, and one for each
// entry of the lists that has one.
constexpr const char* kLastReplay = "replays/last.vrp";
// The replay kept with an entry of a list, named after the list and the entry
// (rank.dat itself names no replay), such as
// "replays/normal-first-swordman-20260101-000000-4550.vrp".
std::string ReplayFileName(int listIndex, const RankEntry& entry);

// What a finished run saves beside the ranking: its replay, as the last run's
// and, when it took a place, as its entry's.
struct ReplayToSave {
    std::string bytes;
    std::string entryFile;  // empty when the run took no place
};

// Writes rankingData to its file through a temporary file renamed over the
// old one; a failure ends the game with fatal error 11 and leaves the old file whole.
void SaveRanking();
// The save begun on a worker thread (SaveRanking waits for it at once), so that the frame that opens the result
// screen does not wait for the disk: a synced write can take several frames on
// a busy disk. The bytes are taken from rankingData at once. A run's replay is
// written first, before the ranking that refers to it; a replay that cannot
// be written is left out (its entry shows none). With ranking false only the
// replay is written. Then every replay no entry names any more is removed.
void StartRankingSave(const ReplayToSave* replay = nullptr, bool ranking = true);
// Whether the save StartRankingSave began is over (true also when there is
// none); with wait, it waits for it. A failed save ends the game with fatal
// error 11, as SaveRanking does. A save still under way when the game ends is
// waited for, and reported, then.
bool FinishRankingSave(bool wait);
// Enters a cleared run into rankingData; returns its place 1-10, or -1 when
// ten runs at least as fast are stored.
int InsertRankEntry(Difficulty difficulty, int player, int friendChara, int time, int continues);
