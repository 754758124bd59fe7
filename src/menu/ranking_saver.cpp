// One loop on the saver's thread writes each save it is handed.
#include "menu/ranking_saver.h"

#include <utility>

#include "platform/platform.h"

// A save passes through one slot guarded by mutex_: Start fills it and marks it Waiting, Loop
// takes the bytes and marks it Writing and then Written or Failed, and Collect hands out that
// outcome and sets the slot back to Idle. Start overwrites whatever the slot holds, so the
// previous save has to be collected first.
void RankingSaver::Ready() {
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
}

void RankingSaver::Start(std::string fileName, std::string bytes) {
    Ready();
    std::lock_guard lock(mutex_);
    fileName_ = std::move(fileName);
    bytes_ = std::move(bytes);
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
    thread_.request_stop();
    thread_.join();
}

void RankingSaver::Loop(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // A save handed over before the stop is still written.
    while (changed_.wait(lock, stop, [&] { return state_ == State::Waiting; })) {
        state_ = State::Writing;
        // The name is copied, not moved, because FileName() still has to give it after the write.
        const std::string fileName = fileName_, bytes = std::move(bytes_);
        // Unlocked during the disk write, so that Collect(false) can answer Writing at once.
        lock.unlock();
        const bool written = ReplaceFileDurably(fileName, bytes);
        lock.lock();
        state_ = written ? State::Written : State::Failed;
        changed_.notify_all();
    }
}
