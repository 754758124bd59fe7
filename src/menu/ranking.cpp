// The ranking the menus share, loaded from and saved to its file; the save
// runs beside the frames on a thread of its own.
#include "menu/ranking.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "core/config.h"
#include "core/fatal.h"
#include "menu/choices.h"
#include "menu/rank_file.h"
#include "platform/platform.h"

std::unique_ptr<RankingData> rankingData;

namespace {

// A complete file is about 10 KB; anything far larger is not a ranking file.
constexpr long kMaxFileBytes = 1 << 20;

[[noreturn]] void RankingFileBroken(const std::string& fileName) {
    ReportFatalError(11, fatal::kRanking, fileName.c_str());
}

}  // namespace

int RankListIndex(Difficulty difficulty, int player, int friendChara) {
    if (player < 0 || player > 1 || friendChara < 0 || friendChara > 2) return -1;
    return DifficultyRow(difficulty) * 6 + player * 3 + friendChara;
}

namespace {

// The thread that writes the ranking beside the frames. It is made with the
// ranking's first load and kept for the whole run: starting a thread cost
// 0.3 ms, as much again as the rest of the frame that opens the result screen.
// It is never destroyed, so that it may still be waiting when the process ends.
class SaveWorker {
public:
    enum class State { Idle, Waiting, Writing, Written, Failed };

    SaveWorker() { std::thread([this] { Loop(); }).detach(); }

    void Start(std::string fileName, std::string bytes) {
        std::lock_guard lock(mutex_);
        fileName_ = std::move(fileName);
        bytes_ = std::move(bytes);
        state_ = State::Waiting;
        changed_.notify_all();
    }

    // How the last save stands; with wait, once it is over. A save that is
    // over is collected: the worker is idle again.
    State Collect(bool wait) {
        std::unique_lock lock(mutex_);
        if (wait) changed_.wait(lock, [&] { return state_ != State::Waiting && state_ != State::Writing; });
        const State now = state_;
        if (now == State::Written || now == State::Failed) state_ = State::Idle;
        return now;
    }

    const std::string& FileName() const { return fileName_; }  // of the last save; read by the game's thread only

private:
    void Loop() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return state_ == State::Waiting; });
            state_ = State::Writing;
            const std::string fileName = fileName_, bytes = std::move(bytes_);
            lock.unlock();
            const bool written = ReplaceFileDurably(fileName, bytes);
            lock.lock();
            state_ = written ? State::Written : State::Failed;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Idle;
    std::string fileName_, bytes_;
};

SaveWorker* theSaveWorker = nullptr;
bool saveWaitedAtEnd = false;  // registered to be finished before the process ends

SaveWorker& TheSaveWorker() {
    if (!theSaveWorker) theSaveWorker = new SaveWorker;
    return *theSaveWorker;
}

void FinishRankingSaveAtEnd() {
    saveWaitedAtEnd = false;
    FinishRankingSave(true);
}

}  // namespace

std::unique_ptr<RankingData> LoadRanking(const char* fileName) {
    auto data = std::make_unique<RankingData>();
    data->fileName = fileName;
    TheSaveWorker();  // ready before the first result screen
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
    TheSaveWorker().Start(rankingData->fileName, EncodeRanking(*rankingData));
    if (!saveWaitedAtEnd) AtEndProcess(FinishRankingSaveAtEnd);
    saveWaitedAtEnd = true;
}

bool FinishRankingSave(bool wait) {
    if (!theSaveWorker) return true;
    const SaveWorker::State state = theSaveWorker->Collect(wait);
    if (state == SaveWorker::State::Failed) RankingFileBroken(theSaveWorker->FileName());
    return state != SaveWorker::State::Waiting && state != SaveWorker::State::Writing;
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
