// Recording and playback of runs, at the one door the machine's inputs come
// in by: the frame services. A recorded run keeps what it read there; a run
// played back reads the recorded date, seed, story-skip setting, keys, frame
// durations and ends of waits there instead, so the game plays it without
// knowing.
#pragma once

#include <optional>

#include "core/replay.h"

// Thrown out of WaitFrame to the code that watches a replay when the playback
// stops before its run reached the result screen.
struct PlaybackStopped {
    bool viewerLeft = false;  // Esc; otherwise the record ran out of frames
};

// The next run (its SeedRandom begins it) is recorded with these choices
// (difficulty 2 or 3, chara codes).
void ArmRecording(int difficulty, int player, int friendChara);
// Ends the recording; the run recorded, if one was begun.
std::optional<Replay> FinishRecording();

// The next run plays the replay.
void ArmPlayback(Replay replay);
// The replay being played back (armed or under way), or null.
const Replay* Playback();
// Back to the machine's own inputs; the frame pacing starts afresh.
void FinishPlayback();
// Frames of the playback played so far.
int PlaybackFrame();
// The viewer holds X: four frames of the run in the time of one, each drawn.
bool PlaybackFast();

// The frame services' side of the door.
namespace door {
// The run's date and seed: read and recorded, or played back. Returns the seed.
int StartRun(int (*seedOf)(const DateData& date));
// Playback only: waits the recorded frame's duration (a quarter when fast)
// and makes it frameTime. False when no playback runs.
bool PaceFrame();
// After the keyboard and pad were read: records the keys, or puts the
// recorded ones in their place.
void PassKeys();
int StorySkip(int live);
// The run ended: the recording stops, to be taken by FinishRecording (the
// result screen), or forgotten at the next run a player gave up from the
// pause menu.
void EndRun();
// Forgets any recording and playback.
void Reset();
}  // namespace door
