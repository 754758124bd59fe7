// The ranking the menus share, loaded from and saved to its file; the save
// runs beside the frames on the saver's thread.
#include "menu/ranking.h"

#include <optional>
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

void StartRankingSave() {
    if (!rankingData) return;
    FinishRankingSave(true);  // one save at a time, in order
    ReadySaver().Start(rankingData->fileName, EncodeRanking(*rankingData));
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
