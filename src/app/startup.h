// Program entry: start-up, the scene loop and shutdown.
#pragma once

void StartUp();
// StartUp, the scene loop, shutdown; never returns (the process ends with its status).
[[noreturn]] void GameMain();
