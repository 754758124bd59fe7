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

// Runs the script at path with the enemies it places at difficulty; returns 1
// (a failed mission was given up), 2 (back to the menu from the pause menu) or
// 3 (the script ended).
int RunScript(const char* path, Syori* frameServices, Difficulty difficulty = Difficulty::Normal);
