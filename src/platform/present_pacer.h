// When to show a finished picture in the window. The game paces its frames on
// a millisecond clock, so they reach the window 16 or 17 ms apart and a little
// late by however long the frame took; with no vertical sync to even that out
// the picture would judder. The pacer holds each picture for at most a few
// milliseconds so that pictures leave on an even 60 Hz grid. It never holds a
// frame that comes much sooner than a sixtieth of a second after the last one
// (the game is running unpaced), and a late frame moves the grid instead of
// being followed by hurried ones.
#pragma once

#include <cstdint>

namespace platform {

class PresentPacer {
public:
    static constexpr std::int64_t kPeriodNs = 1'000'000'000 / 60;
    static constexpr std::int64_t kMaxHoldNs = 4'000'000;

    // The picture is ready at nowNs (any steady clock, ns); returns how long
    // to hold it before showing it, 0 to show it at once. The pacer takes the
    // picture as shown at nowNs plus that hold.
    std::int64_t HoldBeforeShowing(std::int64_t nowNs);

private:
    bool started_ = false;
    std::int64_t shownNs_ = 0;  // when the last picture was shown
};

}  // namespace platform
