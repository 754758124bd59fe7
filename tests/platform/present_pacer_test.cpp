// The window's pacing of shown pictures, against a game that paces its frames
// the way the frame services do: on a millisecond clock, frame k of a 60-frame
// cycle no earlier than k * 1000/60 ms into it, a sleep that overshoots a
// little, a frame that takes a varying time to make, and a late frame that
// just runs without sleeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/present_pacer.h"

namespace {

using platform::PresentPacer;
constexpr std::int64_t kMs = 1'000'000;

struct Shown {
    std::vector<std::int64_t> intervals;  // between shown pictures, ns
    std::int64_t longestHold = 0;
    int held = 0;  // pictures held at all
};

// lateFrame: that frame takes lateMs more to make (a hiccup); paced false: the
// game never sleeps and makes a frame every 3 ms.
Shown Play(int frames, bool paced = true, int lateFrame = -1, int lateMs = 0) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> overshoot(20'000, 600'000), work(300'000, 1'500'000);
    PresentPacer pacer;
    Shown run;
    std::int64_t now = 5 * kMs + 123'456, cycleStartMs = 0, lastShown = -1;
    int frameInCycle = 0;
    for (int k = 0; k < frames; ++k) {
        if (paced) {
            const std::int64_t nowMs = now / kMs;
            std::int64_t wait = 0;
            if (frameInCycle != 0)
                wait = static_cast<std::int64_t>(cycleStartMs + frameInCycle * (1000.0 / 60.0)) - nowMs;
            else if (k != 0)
                wait = cycleStartMs + 1000 - nowMs;
            if (wait > 0) now += wait * kMs + overshoot(random);
            if (frameInCycle == 0) cycleStartMs = now / kMs;
            frameInCycle = (frameInCycle + 1) % 60;
            now += work(random);
        } else {
            now += 3 * kMs;
        }
        if (k == lateFrame) now += lateMs * kMs;
        const std::int64_t hold = pacer.HoldBeforeShowing(now);
        run.longestHold = std::max(run.longestHold, hold);
        run.held += hold > 0;
        now += hold;
        if (lastShown >= 0) run.intervals.push_back(now - lastShown);
        lastShown = now;
        now += 200'000;  // handing the picture to the window
    }
    return run;
}

int OnTheGrid(const std::vector<std::int64_t>& intervals, std::size_t from, std::size_t to) {
    int even = 0;
    for (std::size_t i = from; i < to && i < intervals.size(); ++i)
        even += std::llabs(intervals[i] - PresentPacer::kPeriodNs) <= 1000;
    return even;
}

TEST(PresentPacer, ShowsAPacedGameOnAnEven60HzGrid) {
    const Shown run = Play(3600);
    // Without the pacer the intervals would be 16 and 17 ms plus the frames' jitter.
    EXPECT_GE(OnTheGrid(run.intervals, 30, run.intervals.size()), 3530);
    EXPECT_LE(run.longestHold, PresentPacer::kMaxHoldNs);
    for (std::int64_t interval : run.intervals) EXPECT_LT(interval, 18 * kMs);
}

TEST(PresentPacer, ALateFrameMovesTheGridWhichThenSettlesAgain) {
    const Shown run = Play(600, true, 300, 30);
    EXPECT_GE(run.intervals[299], 40 * kMs);  // the late frame itself
    // The game's catch-up frames are shown as they come, the grid finds the
    // frames' phase again within a quarter of a second, and holds from then on.
    const std::size_t settled = 300 + 15;
    EXPECT_EQ(OnTheGrid(run.intervals, settled, run.intervals.size()), static_cast<int>(run.intervals.size() - settled));
    EXPECT_LE(run.longestHold, PresentPacer::kMaxHoldNs);
}

TEST(PresentPacer, NeverHoldsBackAGameThatRunsUnpaced) {
    const Shown run = Play(300, false);
    EXPECT_EQ(run.held, 0);
    for (std::int64_t interval : run.intervals) EXPECT_LT(interval, 4 * kMs);
}

}  // namespace
