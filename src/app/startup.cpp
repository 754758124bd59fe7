// Placeholder until start-up is written.
#include "app/startup.h"

#include "platform/platform.h"

void StartUp() {}
void GameMain() { EndProcess(0); }
