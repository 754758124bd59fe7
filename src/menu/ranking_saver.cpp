// One loop on the saver's thread writes each save it is handed.
#include "menu/ranking_saver.h"

#include <filesystem>
#include <utility>

#include "platform/platform.h"

// Passes batches of files from the thread that starts saves to one worker thread, and passes the
// outcome back. state_, guarded by mutex_, carries the handover: Start sets Waiting, Loop goes
// through Writing to Written or Failed, and Collect returns a finished result once and sets Idle.
// The files are written and the callback runs with the mutex released, so Collect without wait
// does not block on the disk.
void RankingSaver::Ready() {
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
}

void RankingSaver::Start(std::vector<SavedFile> files, std::function<void()> afterwards) {
    Ready();
    std::lock_guard lock(mutex_);
    files_ = std::move(files);
    afterwards_ = std::move(afterwards);
    fileName_.clear();
    state_ = State::Waiting;
    changed_.notify_all();
}

RankingSaver::State RankingSaver::Collect(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) changed_.wait(lock, [&] { return state_ != State::Waiting && state_ != State::Writing; });
    const State now = state_;
    if (now == State::Written || now == State::Failed) state_ = State::Idle;
    return now;
}

void RankingSaver::Stop() {
    if (!thread_.joinable()) return;
    // Wakes Loop if it is waiting; a batch being written is completed first, because the token is
    // looked at only in the wait.
    thread_.request_stop();
    thread_.join();
}

void RankingSaver::Loop(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // A save handed over before the stop is still written.
    while (changed_.wait(lock, stop, [&] { return state_ == State::Waiting; })) {
        state_ = State::Writing;
        const std::vector<SavedFile> files = std::move(files_);
        const std::function<void()> afterwards = std::move(afterwards_);
        lock.unlock();
        std::string failed;
        for (const SavedFile& file : files) {
            const std::filesystem::path folder = std::filesystem::path(file.path).parent_path();
            std::error_code ignored;  // a folder that cannot be made fails the write
            if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
            // A failed optional file is passed over; a failed required one ends the batch, leaving
            // later files unwritten and afterwards uncalled.
            if (!ReplaceFileDurably(file.path, file.bytes) && file.required) {
                failed = file.path;
                break;
            }
        }
        if (failed.empty() && afterwards) afterwards();
        lock.lock();
        fileName_ = failed;
        state_ = failed.empty() ? State::Written : State::Failed;
        changed_.notify_all();
    }
}
