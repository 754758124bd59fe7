// A game is one run of the main script: batches of commands parsed from
// Shift_JIS script files and executed in order.
#pragma once

class Syori;

// Directory part of the script being parsed ("data\\" for "data\\test.sin").
extern char scriptDir[60];
// Class word the name "Player" stands for.
extern char playerCharaName[32];
// Class word the name "Friend" stands for; null outside a run until set.
// Allocated with new char[] (at least 30 bytes) by SetFriendChara; released
// with delete[] by SetFriendChara and at the end of a run.
extern char* friendCharaName;
// 2 NORMAL, 3 HARD; -100 before a game starts.
extern int difficulty;

// Runs the script at path; returns 1 (a failed mission was given up), 2 (back
// to the menu from the pause menu) or 3 (the script ended).
int RunScript(const char* path, Syori* frameServices);
