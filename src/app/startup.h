// Program entry: start-up, the scene loop and shutdown.
#pragma once

#include <optional>
#include <string>

#include "core/replay.h"
#include "menu/menu.h"

struct AutoplayOptions;

void StartUp();
// Makes the stage's pause and game-over menus those of the frame services.
void ConnectInGameMenus();
// Puts every piece of the game back to its state at program start, with the
// in-game menus connected as start-up does; what the game holds is released
// on the platform that made it, which itself is left as it is. The tests
// begin each case here.
void ResetGame();
// StartUp, the scene loop, shutdown; never returns (the process ends with its status).
[[noreturn]] void GameMain();
// With first, the scene loop starts at the screen it makes after start-up
// instead of the title.
[[noreturn]] void GameMain(SceneObserver& observer, Menu* (*first)() = nullptr);
// Installs the autoplay as the key source, the play observer and the scene
// observer and runs the game.
[[noreturn]] void RunAutoplay(const AutoplayOptions& options);

// The option --replay FILE at argv[i] (advancing i); false when argv[i] is
// another option, error set when its value is missing.
bool ReadReplayOption(int argc, char** argv, int& i, std::string& file, std::string& error);
extern const char* const kReplayUsage;
// Reads a replay file of the data in the working directory; a file that
// cannot be played sets error to the reason, naming the file.
std::optional<Replay> ReadReplayOrSay(const std::string& path, std::string& error);
// Plays the replay from start-up and prints the autoplay's lines for its
// run. With endAtResult (the runner) the result screen is left at once and
// the program ends there, with status 1 when the record ended before it; in
// the window the viewer leaves it, to the title.
[[noreturn]] void RunReplay(Replay replay, bool endAtResult);
