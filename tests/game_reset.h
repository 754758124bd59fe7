// The one call every test fixture starts from: the whole game back to its
// state at program start, then a fresh headless platform with these options.
#pragma once

#include "app/startup.h"
#include "platform/headless_backend.h"

inline void ResetGameForTest(const platform::HeadlessOptions& options = {}) {
    ResetGame();  // first, so that what the last case left is released on its own platform
    platform::StartHeadless(options);
}
