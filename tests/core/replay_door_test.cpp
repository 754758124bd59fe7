// The frame door: a run is recorded from its start to its end, frame for
// frame, and played back it reads the recorded keys, durations, seed and
// ends of waits instead of the machine's, and stops once they run out.
#include <algorithm>
#include <optional>
#include <vector>

#include "core/core_fixture.h"
#include "core/replay_door.h"
#include "platform/platform.h"

namespace {

class ReplayDoorTest : public FrameServicesTest {
protected:
    // How the playback stopped in the next frame; nothing when it went on.
    std::optional<PlaybackStopped> StopInNextFrame() {
        try {
            Frame();
        } catch (const PlaybackStopped& stopped) {
            return stopped;
        }
        return std::nullopt;
    }
};

TEST_F(ReplayDoorTest, ARecordedRunPlaysBackFrameForFrameThenStops) {
    const std::vector<std::vector<int>> held = {{key::Z}, {}, {key::Left, key::S}, {key::Left}};
    ArmRecording(3, 1, 2);
    Frame();  // a menu frame before the run
    platform::Headless().HoldKeys({key::Z});
    Frame();
    syori->SeedRandom();  // the run begins
    const int firstRandom = GetRand(1000000);
    std::vector<int> durations;
    for (std::size_t i = 0; i < held.size(); ++i) {
        platform::Headless().HoldKeys(held[i]);
        Frame();
        durations.push_back(frameTime);
        EXPECT_EQ(WaitEnds(i == 1), i == 1);  // a wait ends in the second frame
        platform::Headless().AdvanceClock(static_cast<int>(7 * i));  // frames of different lengths
    }
    syori->OnRelease();  // the run ends
    // Regression: a run given up from the pause menu, which no result screen
    // takes, went on recording every frame of the menus after it.
    Frame();
    const std::optional<Replay> run = FinishRecording();
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->difficulty, 3);
    EXPECT_EQ(run->player, 1);
    EXPECT_EQ(run->friendChara, 2);
    EXPECT_TRUE(run->startedProcessed);
    ASSERT_EQ(run->frames.size(), held.size() + 1);  // frame 0: the keys the run began with
    EXPECT_TRUE(run->frames[0].Held(key::Z));
    EXPECT_FALSE(FinishRecording().has_value());

    // Other keys held, on a clock run on: what the run read is read again.
    platform::Headless().HoldKeys({key::A});
    platform::Headless().AdvanceClock(12345);
    ArmPlayback(*run);
    syori->SeedRandom();
    EXPECT_EQ(GetRand(1000000), firstRandom);
    for (std::size_t i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(i);
        Frame();
        EXPECT_EQ(frameTime, durations[i]);
        for (int code : {key::Z, key::Left, key::S, key::A}) {
            const bool wanted = std::find(held[i].begin(), held[i].end(), code) != held[i].end();
            EXPECT_EQ(currentKeys[code], wanted ? 1 : 0) << code;
        }
        // The wait ends where it ended, whatever the clock says.
        EXPECT_EQ(WaitEnds(false), i == 1);
        EXPECT_FALSE(WaitEnds(true));
    }
    EXPECT_EQ(syori->KeyState(key::Z, 1), 0);
    const std::optional<PlaybackStopped> ranOut = StopInNextFrame();
    ASSERT_TRUE(ranOut.has_value()) << "the playback went on past its record";
    EXPECT_FALSE(ranOut->viewerLeft);
    EXPECT_EQ(Playback(), nullptr);
}

TEST_F(ReplayDoorTest, EscLeavesThePlaybackAndXHeldPlaysItFast) {
    Replay run;
    run.startedProcessed = true;  // begun after a frame: its first WaitFrame refreshes
    run.frames.resize(10);
    ArmPlayback(run);
    syori->SeedRandom();
    platform::Headless().HoldKeys({key::X});
    Frame();
    EXPECT_TRUE(PlaybackFast());
    EXPECT_EQ(currentKeys[key::X], 0);  // the viewer's keys are not the run's
    platform::Headless().HoldKeys({key::Esc});
    const std::optional<PlaybackStopped> left = StopInNextFrame();
    ASSERT_TRUE(left.has_value()) << "Esc did not leave the playback";
    EXPECT_TRUE(left->viewerLeft);
    EXPECT_EQ(Playback(), nullptr);
}

}  // namespace
