// A game is one run of the main script: batches of commands parsed from
// Shift_JIS script files and executed in order.
#pragma once

#include "core/difficulty.h"

class Syori;

// Directory part of the script being parsed ("data\\" for "data\\test.sin").
extern char scriptDir[60];
// Class word the name "Player" stands for.
extern char playerCharaName[32];
// Class word the name "Friend" stands for; null outside a run until set.
// Allocated with new char[] (at least 30 bytes) by SetFriendChara; released
// with delete[] by SetFriendChara and at the end of a run.
extern char* friendCharaName;

// Where a run stands; the last state is what RunScript returns.
enum class RunState {
    Running = 0,     // also: the last mission was cleared
    Failed = 1,      // a mission failed; at the end of a run: it was given up
    BackToMenu = 2,  // chosen in the pause menu
    Cleared = 3,     // the script ended: the game is cleared
};

// Runs the script at path with the enemies it places at difficulty; returns
// Failed, BackToMenu or Cleared.
RunState RunScript(const char* path, Syori* frameServices, Difficulty difficulty = Difficulty::Normal);
