// The settings of config.ini in the working directory.
#pragma once

extern int windowMode;     // -1 ask at every start, 0 full screen, 1 window
extern int fpsDrawMode;    // 1 draws the measured frame rate
extern int fpsMode;        // 0 paces frames to 60 per second
extern int midiMode;
extern int inputMode;      // -1 leaves the input default
extern int volumeMusic;    // 0-255
extern int volumeSound;    // 0-255
extern int autoStorySkip;  // non-zero skips skippable story scenes
// Pad-button masks that act as the keys Z, X, A, S and Esc.
extern int keyZ;
extern int keyX;
extern int keyA;
extern int keyS;
extern int keyESC;

constexpr const char* kVersionText = "1.02";

// Restores every field to its default (the key masks included).
void ResetConfigDefaults();
// Puts the five pad-button masks back to their defaults: Z button 4, X 3, A 1, S 2, Esc 9.
void SetDefaultKeyMasks();
void ReadConfig();
// Writes config.ini through a temporary file; returns false when it could not be written.
bool WriteConfig();
