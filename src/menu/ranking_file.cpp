// rank.dat: every text and number is scrambled on its own with the offset of
// its first byte, so separators (spaces, line feeds) and the CR LF line ends
// stay readable and the reader can find the pieces before unscrambling them.
#include "menu/ranking_file.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "core/config.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "menu/choices.h"
#include "platform/platform.h"

#ifndef VANTREL_RANK_KEY
#define VANTREL_RANK_KEY "vt102"
#endif
static_assert(sizeof(VANTREL_RANK_KEY) == 6, "the rank.dat key is five characters");

const char* const kRankKey = VANTREL_RANK_KEY;
std::unique_ptr<RankingData> rankingData;

namespace {

constexpr const char* kMagicLine = "kelpa rank";
constexpr const char* kEmptySlot = "X";
constexpr const char* kLineEnd = "\r\n";
constexpr int kDigitBase = 252;
constexpr std::size_t kMaxLineBytes = 79;
// Longest token the reader accepts: a sign, the digits, the 0x00 and a CR.
constexpr std::size_t kMaxTokenBytes = 15;
// A complete file is about 10 KB; anything far larger is not a ranking file.
constexpr long kMaxFileBytes = 1 << 20;

// Digit bytes that would stop the reader are stored as 0x7C-0x7F instead.
constexpr std::pair<unsigned char, unsigned char> kReplaced[] = {
    {0x2D, 0x7C}, {0x00, 0x7D}, {0x20, 0x7E}, {0x0A, 0x7F}};

bool IsSeparator(unsigned char b) { return b == ' ' || b == '\n'; }

[[noreturn]] void RankingFileBroken(const std::string& fileName) {
    ReportFatalError(11, fatal::kRanking, fileName.c_str());
}

void AppendEntry(std::string& file, const RankEntry& entry) {
    file += ScrambleText(entry.version, static_cast<long>(file.size()));
    const int numbers[] = {entry.date.year, entry.date.month, entry.date.day, entry.date.hour,
                           entry.date.minute, entry.date.second, entry.time, entry.continues};
    for (int number : numbers) {
        file += ' ';
        WriteRankNumber(file, number);
    }
}

}  // namespace

int RankListIndex(Difficulty difficulty, int player, int friendChara) {
    if (player < 0 || player > 1 || friendChara < 0 || friendChara > 2) return -1;
    return DifficultyRow(difficulty) * 6 + player * 3 + friendChara;
}

std::string ScrambleText(std::string_view text, long position, std::string_view key) {
    std::string out(text);
    if (key.empty()) return out;
    std::size_t j = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (IsSeparator(b)) {
            j = 0;
            continue;
        }
        const auto m = static_cast<unsigned char>((position + static_cast<long>(i)) % 255);
        const auto s = static_cast<unsigned char>(b ^ m ^ static_cast<unsigned char>(key[j]));
        // A byte whose scrambled form would be a separator or NUL is stored as it is.
        if (s != 0x0A && s != 0x20 && s != 0x00) out[i] = static_cast<char>(s);
        j = (j + 1) % key.size();
    }
    return out;
}

void WriteRankNumber(std::string& file, int value) {
    std::string text;
    auto magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        text += '-';
        magnitude = 0u - magnitude;
    }
    do {
        auto b = static_cast<unsigned char>((magnitude % kDigitBase + 128) % 256);
        for (auto [plain, stored] : kReplaced)
            if (b == plain) b = stored;
        text += static_cast<char>(b);
        magnitude /= kDigitBase;
    } while (magnitude != 0);
    file += ScrambleText(text, static_cast<long>(file.size()));
    file += '\0';
}

long RankReader::SkipRankSpaces() {
    while (pos_ < bytes_.size() && IsSeparator(static_cast<unsigned char>(bytes_[pos_]))) ++pos_;
    if (pos_ >= bytes_.size()) return -1;
    return static_cast<long>(pos_);
}

std::string RankReader::ReadLine() {
    std::string line;
    while (pos_ < bytes_.size() && line.size() < kMaxLineBytes) {
        const char c = bytes_[pos_++];
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        line += c;
    }
    return line;
}

std::string RankReader::ReadToken() {
    std::string token;
    while (pos_ < bytes_.size() && !IsSeparator(static_cast<unsigned char>(bytes_[pos_]))) {
        if (token.size() == kMaxTokenBytes) {
            failed_ = true;
            return {};
        }
        token += bytes_[pos_++];
    }
    return token;
}

int RankReader::ReadRankNumber() {
    const long offset = SkipRankSpaces();
    if (offset < 0) {
        failed_ = true;
        return 0;
    }
    const std::string token = ReadToken();
    if (failed_) return 0;
    // Scrambling never makes a 0x00, so the first one ends the number.
    const std::size_t end = token.find('\0');
    if (end == std::string::npos) {  // the file ended inside the number
        failed_ = true;
        return 0;
    }
    const std::string text = ScrambleText(std::string_view(token).substr(0, end), offset);

    std::size_t first = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) first = 1;
    if (first == text.size()) {  // no digit at all
        failed_ = true;
        return 0;
    }
    // Largest magnitude an int holds: 2^31 for a negative value, 2^31 - 1 otherwise.
    const std::int64_t limit = negative ? (std::int64_t{1} << 31) : (std::int64_t{1} << 31) - 1;
    std::int64_t value = 0;
    std::int64_t weight = 1;
    for (std::size_t i = first; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        for (auto [plain, stored] : kReplaced)
            if (b == stored) b = plain;
        const int digit = static_cast<signed char>(b) + 128;
        if (digit != 0) {
            if (weight > limit || value + digit * weight > limit) {
                failed_ = true;
                return 0;
            }
            value += digit * weight;
        }
        if (weight <= limit) weight *= kDigitBase;
    }
    return static_cast<int>(negative ? -value : value);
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
SaveWorker* forkedAway = nullptr;  // kept reachable in a forked child, where it has no thread
bool saveWaitedAtEnd = false;  // registered to be finished before the process ends

SaveWorker& TheSaveWorker() {
    if (!theSaveWorker) {
        // A forked child (a death test) has the worker's memory but not its thread.
        static const bool forgetInChildren = pthread_atfork(nullptr, nullptr, [] {
            forkedAway = theSaveWorker;
            theSaveWorker = nullptr;
        }) == 0;
        (void)forgetInChildren;
        theSaveWorker = new SaveWorker;
    }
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

    RankReader reader(std::move(bytes));
    long offset = reader.SkipRankSpaces();
    if (offset < 0 || ScrambleText(reader.ReadLine(), offset) != kMagicLine) RankingFileBroken(data->fileName);
    offset = reader.SkipRankSpaces();
    if (offset < 0) RankingFileBroken(data->fileName);
    reader.ReadLine();  // the version of the program that wrote the file

    data->skipUnlocked = reader.ReadRankNumber();
    data->hardClearFirst = reader.ReadRankNumber();
    data->hardClearSwordMan = reader.ReadRankNumber();
    for (auto& list : data->lists) {
        for (int slot = 0; slot < kRankSlots && !reader.failed(); ++slot) {
            offset = reader.SkipRankSpaces();
            if (offset < 0) RankingFileBroken(data->fileName);
            const std::string token = ScrambleText(reader.ReadToken(), offset);
            if (reader.failed() || token.empty()) RankingFileBroken(data->fileName);
            if (token[0] == 'X') continue;
            if (token.size() > kMaxVersionLength) RankingFileBroken(data->fileName);
            RankEntry entry;
            entry.version = token;
            entry.date.year = reader.ReadRankNumber();
            entry.date.month = reader.ReadRankNumber();
            entry.date.day = reader.ReadRankNumber();
            entry.date.hour = reader.ReadRankNumber();
            entry.date.minute = reader.ReadRankNumber();
            entry.date.second = reader.ReadRankNumber();
            entry.time = reader.ReadRankNumber();
            entry.continues = reader.ReadRankNumber();
            list.push_back(std::move(entry));
        }
        if (reader.failed()) break;
    }
    if (reader.failed()) RankingFileBroken(data->fileName);
    return data;
}

std::string EncodeRanking(const RankingData& data) {
    std::string file = ScrambleText(kMagicLine, 0);
    file += kLineEnd;
    file += ScrambleText(kVersionText, static_cast<long>(file.size()));
    file += kLineEnd;
    WriteRankNumber(file, data.skipUnlocked);
    file += ' ';
    WriteRankNumber(file, data.hardClearFirst);
    file += ' ';
    WriteRankNumber(file, data.hardClearSwordMan);
    file += kLineEnd;
    for (const auto& list : data.lists) {
        for (int slot = 0; slot < kRankSlots; ++slot) {
            if (slot < static_cast<int>(list.size()))
                AppendEntry(file, list[slot]);
            else
                file += ScrambleText(kEmptySlot, static_cast<long>(file.size()));
            file += kLineEnd;
        }
    }
    return file;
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

std::array<std::string, 11> BuildRankingRows(Difficulty difficulty, int player, int friendChara) {
    std::array<std::string, 11> rows;
    rows[0] = "        日付      時刻      タイム     ｺﾝﾃﾆｭｰ回数";
    const int index = RankListIndex(difficulty, player, friendChara);
    static const std::vector<RankEntry> kNoEntries;
    const auto& list = (rankingData && index >= 0) ? rankingData->lists[index] : kNoEntries;
    char text[160];
    char row[200];
    for (int n = 1; n <= kRankSlots; ++n) {
        if (n > static_cast<int>(list.size())) {
            std::snprintf(row, sizeof row, "%2d.  --", n);
            rows[n] = row;
            continue;
        }
        const RankEntry& e = list[n - 1];
        const RankDate& d = e.date;
        const auto [hours, minutes, seconds, millis] = SplitPlayTime(e.time);
        if (hours >= 1 && e.continues >= 1)
            std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d %.2d:%.2d:%.2d  %d:%.2d'%.2d\"%.3d    %d回", d.year,
                          d.month, d.day, d.hour, d.minute, d.second, hours, minutes, seconds, millis, e.continues);
        else if (hours >= 1)
            std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d %.2d:%.2d:%.2d  %d:%.2d'%.2d\"%.3d     --", d.year,
                          d.month, d.day, d.hour, d.minute, d.second, hours, minutes, seconds, millis);
        else if (e.continues >= 1)
            std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d %.2d:%.2d:%.2d    %.2d'%.2d\"%.3d    %d回", d.year,
                          d.month, d.day, d.hour, d.minute, d.second, minutes, seconds, millis, e.continues);
        else
            std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d %.2d:%.2d:%.2d    %.2d'%.2d\"%.3d     --", d.year,
                          d.month, d.day, d.hour, d.minute, d.second, minutes, seconds, millis);
        std::snprintf(row, sizeof row, "%2d.  %s", n, text);
        rows[n] = row;
    }
    return rows;
}
