// The recorder and the player behind the frame services' door.
#include "core/replay_door.h"

#include <cstring>
#include <utility>

#include "core/config.h"
#include "core/frame.h"
#include "platform/platform.h"

namespace {

enum class Mode { Off, RecordArmed, Recording, Recorded, PlaybackArmed, Playing };

// About ten minutes of frames, so that the recording does not grow in play.
constexpr std::size_t kReservedFrames = 40000;
constexpr int kFastFactor = 4;

struct Door {
    Mode mode = Mode::Off;
    Replay run;
    std::size_t next = 0;     // playback: the frame the next input refresh takes
    int waitsAnswered = 0;    // playback: waits ended in the current frame so far
    bool fast = false;
    int paceClock = -1;       // playback: the clock reading the last frame was paced to
    int paceRemainder = 0;    // fast playback: ms of the quartered durations not yet waited, times 4
};

Door door_;

bool Playing() { return door_.mode == Mode::Playing; }

}  // namespace

void ArmRecording(int difficulty, int player, int friendChara) {
    door_ = Door{};
    door_.mode = Mode::RecordArmed;
    door_.run.difficulty = difficulty;
    door_.run.player = player;
    door_.run.friendChara = friendChara;
    door_.run.dataFingerprint = DataFingerprint();
}

std::optional<Replay> FinishRecording() {
    if (door_.mode != Mode::Recording && door_.mode != Mode::Recorded) return std::nullopt;
    Replay run = std::move(door_.run);
    door_ = Door{};
    return run;
}

void ArmPlayback(Replay replay) {
    door_ = Door{};
    door_.mode = Mode::PlaybackArmed;
    door_.run = std::move(replay);
}

const Replay* Playback() {
    return door_.mode == Mode::PlaybackArmed || door_.mode == Mode::Playing ? &door_.run : nullptr;
}

void FinishPlayback() {
    if (!Playback()) return;
    door_ = Door{};
    NormalSyori& syori = *GetNormalSyori();
    syori.lastFrameTime = -1;
    syori.frameInCycle = 0;
}

int PlaybackFrame() { return static_cast<int>(door_.next); }

bool PlaybackFast() { return Playing() && door_.fast; }

bool WaitEnds(bool endsNow) {
    if (Playing()) {
        if (door_.next == 0 || door_.waitsAnswered >= door_.run.frames[door_.next - 1].waitsEnded) return false;
        ++door_.waitsAnswered;
        return true;
    }
    if (door_.mode == Mode::Recording && endsNow && !door_.run.frames.empty()) {
        std::uint8_t& waits = door_.run.frames.back().waitsEnded;
        if (waits < 255) ++waits;
    }
    return endsNow;
}

namespace door {

int StartRun(int (*seedOf)(const DateData& date)) {
    if (door_.mode == Mode::PlaybackArmed) {
        door_.mode = Mode::Playing;
        frameProcessed = door_.run.startedProcessed;
        if (door_.run.frames.empty()) return door_.run.seed;  // the first refresh stops it
        // Frame 0 is the state the run began in: its keys become the keys
        // before its first refresh, which tells presses from held keys.
        const ReplayFrame& start = door_.run.frames[door_.next++];
        frameTime = start.durationMs;
        for (int code = 0; code < 256; ++code) currentKeys[code] = start.Held(code) ? 1 : 0;
        return door_.run.seed;
    }
    DateData date{};
    GetDateTime(&date);
    const int seed = seedOf(date);
    if (door_.mode == Mode::RecordArmed || door_.mode == Mode::Recording) {
        // A run begun while one was recorded starts a fresh record.
        door_.mode = Mode::Recording;
        door_.run.date = date;
        door_.run.seed = seed;
        door_.run.storySkip = autoStorySkip != 0 ? 1 : 0;
        door_.run.startedProcessed = frameProcessed;
        door_.run.frames.clear();
        door_.run.frames.reserve(kReservedFrames);
        PassKeys();  // frame 0: the keys and frameTime the run begins with
    }
    return seed;
}

bool PaceFrame() {
    if (!Playing()) return false;
    if (door_.next >= door_.run.frames.size()) return true;  // PassKeys stops the playback
    const int duration = door_.run.frames[door_.next].durationMs;
    const int now = GetNowCount();
    if (door_.paceClock == -1) door_.paceClock = now;
    int step = duration;
    if (door_.fast) {
        door_.paceRemainder += duration;
        step = door_.paceRemainder / kFastFactor;
        door_.paceRemainder %= kFastFactor;
    }
    door_.paceClock += step;
    // Behind by more than a stall: the schedule starts again from now.
    if (now - door_.paceClock > kFrameStallMs) door_.paceClock = now;
    if (door_.paceClock > now) SleepMs(door_.paceClock - now);
    frameTime = duration;
    return true;
}

void PassKeys() {
    if (door_.mode == Mode::Recording) {
        ReplayFrame frame;
        frame.durationMs = static_cast<std::uint8_t>(frameTime);
        for (int code = 0; code < 256; ++code)
            if (currentKeys[code]) frame.Hold(code);
        door_.run.frames.push_back(frame);
        return;
    }
    if (!Playing()) return;
    // The viewer's own keys: Esc leaves, X held plays fast.
    const bool leave = currentKeys[key::Esc] == 1 && previousKeys[key::Esc] == 0;
    door_.fast = currentKeys[key::X] != 0;
    if (leave || door_.next >= door_.run.frames.size()) {
        const PlaybackStopped stopped{leave};
        FinishPlayback();
        throw stopped;
    }
    const bool quit = currentKeys[key::F4] != 0;  // F4 ends the program, as ever
    const ReplayFrame& frame = door_.run.frames[door_.next++];
    door_.waitsAnswered = 0;
    // previousKeys holds the last recorded frame's keys, put in place by the last refresh.
    for (int code = 0; code < 256; ++code) currentKeys[code] = frame.Held(code) ? 1 : 0;
    if (quit) currentKeys[key::F4] = 1;
}

void EndRun() {
    if (door_.mode == Mode::Recording) door_.mode = Mode::Recorded;
}

int StorySkip(int live) { return Playing() || door_.mode == Mode::PlaybackArmed ? door_.run.storySkip : live; }

void Reset() { door_ = Door{}; }

}  // namespace door
