// The Bat: it flies over low blocks but not high walls, weaves across its
// heading, bites by touch and wheels away before it comes again.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "boss_fixture.h"
#include "enemy/bat.h"

namespace {

using BatTest = BossTest;

// The operator<< lets gtest print the case by name when a check fails.
struct WallCase {
    const char* name;
    int kind;
    bool crosses;
    friend std::ostream& operator<<(std::ostream& out, const WallCase& c) { return out << c.name; }
};

class BatWallTest : public BatTest, public testing::WithParamInterface<WallCase> {};

TEST_P(BatWallTest, OnlyHighWallsStopIt) {
    // At 32 px a block the wall also spans y 0-640, so the weave cannot carry the Bat round its
    // end.
    SetBlocks({{GetParam().kind, 200, 0, 2, 20}});  // x 200-264 across its way
    PlacePlayer(400, 300);
    auto* bat = PlaceEnemy<EnemyChara_Bat>(100, 300);
    double furthest = 0;
    Run(3000, [&] {
        WorldFrame();
        // The maximum is kept because the Bat may bite the player beyond the wall and wheel back,
        // which would make its final x meaningless.
        furthest = std::max(furthest, bat->x);
    });
    // Crossing means the whole body is past the far edge at 264; being stopped means the front
    // edge goes no more than half a pixel into the near edge at 200.
    if (GetParam().crosses)
        EXPECT_GT(furthest, 264 + bat->radius);
    else
        EXPECT_LT(furthest, 200 - bat->radius + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BatWallTest,
                         testing::Values(WallCase{"LowRect", block_kind::kLowRect, true},
                                         WallCase{"LowDiamond", block_kind::kLowDiamond, true},
                                         WallCase{"HighRect", block_kind::kHighRect, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Speed is in px per ms along the heading, width in px to either side of it.
struct WeaveCase {
    Difficulty difficulty;
    double speed, width;
    friend std::ostream& operator<<(std::ostream& out, const WeaveCase& c) {
        return out << (c.difficulty == Difficulty::Hard ? "HARD" : "NORMAL");
    }
};

class BatWeaveTest : public BatTest, public testing::WithParamInterface<WeaveCase> {};

TEST_P(BatWeaveTest, WeavesAcrossItsHeadingOnceEvery800Ms) {
    difficulty = GetParam().difficulty;
    // Sharing the Bat's y keeps the heading along x, so y shows the weave alone and x the advance.
    PlacePlayer(3000, 300);  // far ahead on its line
    auto* bat = PlaceEnemy<EnemyChara_Bat>(100, 300);
    double highest = 300, lowest = 300;
    // 795 ms is 53 frames, the last whole frame before the 800 ms period ends, hence the 1.5 px
    // allowed for the return to the line. NORMAL advances 0.18 * 795 = 143 px meanwhile.
    Run(795, [&] {
        bat->Update();
        highest = std::min(highest, bat->y);
        lowest = std::max(lowest, bat->y);
    });
    EXPECT_NEAR(lowest - 300, GetParam().width, 0.5) << "one side";
    EXPECT_NEAR(300 - highest, GetParam().width, 0.5) << "then the other";
    EXPECT_NEAR(bat->y, 300, 1.5) << "back on its line";
    EXPECT_NEAR(bat->x - 100, GetParam().speed * 795, 3);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BatWeaveTest,
                         testing::Values(WeaveCase{Difficulty::Normal, 0.18, 18},
                                         WeaveCase{Difficulty::Hard, 0.24, 24}));

class BatBiteTest : public BatTest, public testing::WithParamInterface<Difficulty> {};

TEST_P(BatBiteTest, BitesByTouchWheelsAwayAndComesAgain) {
    difficulty = GetParam();
    const double bite = GetParam() == Difficulty::Hard ? 8 : 5;
    auto* player = PlacePlayer(100, 100);
    // At 12 px apart the two already touch, so the first frame must both bite and start the wheel.
    auto* bat = PlaceEnemy<EnemyChara_Bat>(112, 100);
    WorldFrame();
    EXPECT_EQ(player->hp, 100 - bite);
    EXPECT_EQ(bat->state, bat_state::kWheel);
    Run(435, [&] { WorldFrame(); });
    EXPECT_GT(std::hypot(bat->x - player->x, bat->y - player->y), 60) << "away after its wheel";
    EXPECT_EQ(player->hp, 100 - bite) << "one bite per touch";
    // RunUntil gives -1 when no second bite comes within 3000 ms, and 0 would mean one in the very
    // first frame, so only a positive time passes.
    const int back = RunUntil([&] { return player->hp < 100 - bite; }, [&] { WorldFrame(); }, 3000);
    EXPECT_GT(back, 0) << "it comes again";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BatBiteTest, testing::Values(Difficulty::Normal, Difficulty::Hard));

}  // namespace
