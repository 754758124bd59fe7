// The ranking the menus share, loaded from and saved to its file; the save
// runs beside the frames on the saver's thread.
#include "menu/ranking.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "core/config.h"
#include "core/fatal.h"
#include "menu/choices.h"
#include "menu/rank_file.h"
#include "menu/ranking_saver.h"
#include "platform/platform.h"

std::unique_ptr<RankingData> rankingData;

namespace {

// A complete file is about 10 KB; anything far larger is not a ranking file.
constexpr long kMaxFileBytes = 1 << 20;

[[noreturn]] void RankingFileBroken(const std::string& fileName) {
    ReportFatalError(11, fatal::kRanking, fileName.c_str());
}

// The game's saver. When the game ends through EndProcess,
// FinishRankingSaveAtEnd joins its thread; a process that leaves main
// instead (a test program) joins it in the destructor.
RankingSaver& TheSaver() {
    static RankingSaver saver;
    return saver;
}

bool stopRegistered = false;  // FinishRankingSaveAtEnd is on the at-end list

// Before the process exits, the save under way is finished and reported,
// and the thread is joined.
void FinishRankingSaveAtEnd() {
    stopRegistered = false;
    TheSaver().Stop();
    FinishRankingSave(false);
}

RankingSaver& ReadySaver() {
    RankingSaver& saver = TheSaver();
    saver.Ready();
    if (!stopRegistered) AtEndProcess(FinishRankingSaveAtEnd);
    stopRegistered = true;
    return saver;
}

// A replay of an entry no list holds any more, or a save's leftover; a
// replay of another name (one a friend shared) stays.
bool IsSweptReplay(const std::string& name, const std::set<std::string>& kept) {
    auto endsWith = [&name](std::string_view end) { return name.ends_with(end); };
    if (endsWith(".tmp")) return true;
    const bool entryName = endsWith(".vrp") && (name.starts_with("normal-") || name.starts_with("hard-"));
    return entryName && !kept.count(name);
}

}  // namespace

int RankListIndex(Difficulty difficulty, int player, int friendChara) {
    if (player < 0 || player > 1 || friendChara < 0 || friendChara > 2) return -1;
    return DifficultyRow(difficulty) * 6 + player * 3 + friendChara;
}

std::unique_ptr<RankingData> LoadRanking(const char* fileName) {
    auto data = std::make_unique<RankingData>();
    data->fileName = fileName;
    ReadySaver();  // its thread started before the first result screen
    const int handle = FileRead_open(fileName);
    if (handle == 0) return data;  // the first save makes the file
    std::string bytes;
    for (int c; (c = FileRead_getc(handle)) != -1;) {
        if (static_cast<long>(bytes.size()) >= kMaxFileBytes) {
            FileRead_close(handle);
            RankingFileBroken(data->fileName);
        }
        bytes += static_cast<char>(c);
    }
    FileRead_close(handle);

    std::optional<RankingData> decoded = DecodeRanking(std::move(bytes));
    if (!decoded) RankingFileBroken(data->fileName);
    decoded->fileName = data->fileName;
    return std::make_unique<RankingData>(std::move(*decoded));
}

void SaveRanking() {
    StartRankingSave();
    FinishRankingSave(true);
}

std::string ReplayFileName(int listIndex, const RankEntry& entry) {
    static const char* const kDifficulties[] = {"normal", "hard"};
    static const char* const kCharas[] = {"first", "swordman", "none"};
    const RankDate& d = entry.date;
    char name[160];
    std::snprintf(name, sizeof name, "replays/%s-%s-%s-%.4d%.2d%.2d-%.2d%.2d%.2d-%d.vrp", kDifficulties[listIndex / 6 % 2],
                  kCharas[listIndex % 6 / 3], kCharas[listIndex % 3], d.year, d.month, d.day, d.hour, d.minute,
                  d.second, entry.time);
    return name;
}

void StartRankingSave(const ReplayToSave* replay, bool ranking) {
    if (!rankingData) return;
    FinishRankingSave(true);  // one save at a time, in order
    std::vector<SavedFile> files;
    if (replay && !replay->entryFile.empty()) files.push_back({replay->entryFile, replay->bytes, false});
    if (replay) files.push_back({kLastReplay, replay->bytes, false});
    if (ranking) files.push_back({rankingData->fileName, EncodeRanking(*rankingData), true});
    // The replays to keep, named now: the thread must not read rankingData.
    std::set<std::string> kept = {std::filesystem::path(kLastReplay).filename().string()};
    for (int index = 0; index < kRankLists; ++index)
        for (const RankEntry& entry : rankingData->lists[index])
            kept.insert(std::filesystem::path(ReplayFileName(index, entry)).filename().string());
    const std::filesystem::path folder = std::filesystem::path(kLastReplay).parent_path();
    // Orphans: the replays of entries that dropped past the tenth place, and
    // the leftovers of a save killed between a replay and the ranking.
    ReadySaver().Start(std::move(files), [kept = std::move(kept), folder] {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (IsSweptReplay(it->path().filename().string(), kept)) std::filesystem::remove(it->path(), error);
    });
}

bool FinishRankingSave(bool wait) {
    RankingSaver& saver = TheSaver();
    const RankingSaver::State state = saver.Collect(wait);
    if (state == RankingSaver::State::Failed) RankingFileBroken(saver.FileName());
    return state != RankingSaver::State::Waiting && state != RankingSaver::State::Writing;
}

int InsertRankEntry(Difficulty difficulty, int player, int friendChara, int time, int continues) {
    const int index = RankListIndex(difficulty, player, friendChara);
    if (!rankingData || index < 0) return -1;
    auto& list = rankingData->lists[index];
    std::size_t passed = 0;
    // Equal times pass too: the older entry keeps the better place.
    while (passed < list.size() && list[passed].time <= time) ++passed;
    if (passed >= static_cast<std::size_t>(kRankSlots)) return -1;

    RankEntry entry;
    entry.version = kVersionText;
    DateData now{};
    GetDateTime(&now);
    entry.date = {now.Year, now.Mon, now.Day, now.Hour, now.Min, now.Sec};
    entry.time = time;
    entry.continues = continues;
    list.insert(list.begin() + static_cast<long>(passed), std::move(entry));
    if (list.size() > static_cast<std::size_t>(kRankSlots)) list.pop_back();
    return static_cast<int>(passed) + 1;
}
