// A replay: what a run read from the machine (the date, the seed, the choices,
// and every frame's keys and duration) so that it can be played again, and
// its file, packed with zlib behind a header that names the game data it was
// played with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// One input refresh of a run as the game read it.
struct ReplayFrame {
    std::uint8_t durationMs = 16;  // the frameTime it used, below kFrameStallMs
    std::uint8_t waitsEnded = 0;   // timed and sound waits that ended in it
    std::array<std::uint64_t, 4> held{};  // a bit per key code held

    bool Held(int code) const { return (held[code >> 6] >> (code & 63)) & 1; }
    void Hold(int code) { held[code >> 6] |= std::uint64_t{1} << (code & 63); }
};

struct Replay {
    std::uint64_t dataFingerprint = 0;  // of the data the run was played with
    DateData date{};                    // what the run read as the date
    int seed = 0;                       // what the random generator was seeded with
    int storySkip = 0;                  // the story-skip setting of the run
    // Whether a frame was processed when the run began: its first WaitFrame
    // then refreshes the input at once, or only after the run's first frame.
    bool startedProcessed = false;
    int difficulty = 2;                 // 2 NORMAL, 3 HARD
    int player = 0, friendChara = 1;    // chara codes
    // What the result screen showed of the run (ResultShown's codes).
    int rank = -2;
    bool rankSaved = false;
    int playTime = 0;  // ms
    std::vector<ReplayFrame> frames;
};

enum class ReplayError { None, Unreadable, NotAReplay, NewerFormat, OtherData, Damaged };

// The message a refused replay is reported with.
const char* ReplayErrorText(ReplayError error);

std::string EncodeReplay(const Replay& replay);

struct ReplayRead {
    ReplayError error = ReplayError::None;
    Replay replay;  // whole when error is None
};
// Reads a replay file's bytes; a replay of data other than `fingerprint`
// is refused. Every length is checked before it is trusted.
ReplayRead DecodeReplay(std::string_view bytes, std::uint64_t fingerprint);

// Reads a replay file of the data in the working directory.
ReplayRead ReadReplayFile(const std::string& path);

// A hash of the scripts and maps under the data folder, which decide how a
// run plays; 0 when there is no such folder.
std::uint64_t DataFingerprint(const char* dataDir = "data");
