// The thread that writes ranking files beside the frames, owned by one
// object: a synced write can take several frames on a busy disk.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

// A file a save replaces. A save fails when a required file cannot be
// written; the others are written when they can be.
struct SavedFile {
    std::string path;
    std::string bytes;
    bool required = true;
};

// One save at a time. The thread is started by the first Ready or Start and
// runs until Stop, which the destructor calls; a Start after a Stop starts a
// new one.
class RankingSaver {
public:
    enum class State { Idle, Waiting, Writing, Written, Failed };

    RankingSaver() = default;
    ~RankingSaver() { Stop(); }
    RankingSaver(const RankingSaver&) = delete;
    RankingSaver& operator=(const RankingSaver&) = delete;

    // Starts the thread ahead of the first save: starting one costs 0.3 ms,
    // as much again as the rest of the frame that opens the result screen.
    void Ready();
    // Hands the files to the thread, to be replaced in order (each one's
    // folder is made when missing); then, when every required one was
    // written, the thread runs afterwards. The last save must have been collected.
    void Start(std::vector<SavedFile> files, std::function<void()> afterwards = {});
    // How the last save stands; with wait, once it is over. A save that is
    // over is collected: the saver is idle again.
    State Collect(bool wait);
    // Lets a save under way finish, then ends the thread and joins it. Its
    // outcome is still there for Collect.
    void Stop();

    bool Running() const { return thread_.joinable(); }
    // The required file the last save failed on; read by the thread that starts saves only.
    const std::string& FileName() const { return fileName_; }

private:
    void Loop(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    State state_ = State::Idle;
    std::vector<SavedFile> files_;
    std::function<void()> afterwards_;
    std::string fileName_;
    std::jthread thread_;  // last: stopped and joined before the members it uses go
};
