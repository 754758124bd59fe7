// The Toge: it rolls toward its target, blinks every 300 ms even while it
// stands in its target's dead zone, and hurts by touch alone.
#include <cstdint>
#include <ostream>
#include <string>

#include "chara/first.h"
#include "enemy/toge.h"
#include "platform/headless_backend.h"
#include "support/world_fixture.h"

namespace {

class TogeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        frameTime = 15;
    }

    // A fingerprint of the 50x50 square the Toge is drawn into (the camera
    // follows the player at (100, 100)).
    static std::uint64_t DrawnPicture(EnemyChara& toge) {
        SetDrawScreen(kBackScreen);
        ClearDrawScreen();
        toge.Draw();
        const int left = static_cast<int>(toge.x) - 100 + 320 - 25, top = static_cast<int>(toge.y) - 100 + 240 - 25;
        const platform::HeadlessBackend& headless = platform::Headless();
        std::uint64_t hash = 1469598103934665603ull;
        for (int y = top; y < top + 50; ++y)
            for (int x = left; x < left + 50; ++x) hash = (hash ^ headless.DrawPixel(x, y)) * 1099511628211ull;
        return hash;
    }
};

TEST_F(TogeTest, BlinksEvery300MsWhileStandingInTheDeadZone) {
    PlacePlayer<PlayerChara_First>(100, 100, 6);
    auto* toge = PlaceEnemy<EnemyChara_Toge>(108, 95, 2);  // within the player's radius on both axes
    const std::uint64_t first = DrawnPicture(*toge);
    std::vector<std::uint64_t> pictures;
    for (int frame = 1; frame <= 80; ++frame) {  // 1200 ms
        toge->Update();
        if (frame % 10 == 0) pictures.push_back(DrawnPicture(*toge));
    }
    EXPECT_EQ(toge->x, 108);
    EXPECT_EQ(toge->y, 95);
    const std::uint64_t second = pictures[1];  // 300 ms
    EXPECT_NE(first, second);
    // 150, 300, 450, ... 1200 ms: the cell changes at 300, 600 and 900 ms.
    const std::vector<std::uint64_t> expected{first, second, second, first, first, second, second, first};
    EXPECT_EQ(pictures, expected);
}

TEST_F(TogeTest, RollsTowardTheNearestPlayerSideCharacterAt02PxPerMs) {
    PlacePlayer<PlayerChara_First>(300, 100, 6);
    auto* toge = PlaceEnemy<EnemyChara_Toge>(100, 100, 2);
    for (int frame = 0; frame < 10; ++frame) toge->Update();
    EXPECT_NEAR(toge->x, 100 + 0.2 * 150, 1e-9);
    EXPECT_EQ(toge->y, 100);
}

class TogeContactTest : public TogeTest, public testing::WithParamInterface<Difficulty> {};

TEST_P(TogeContactTest, HurtsByTouch) {
    difficulty = GetParam();
    auto* player = PlacePlayer<PlayerChara_First>(100, 100, 6);
    PlaceEnemy<EnemyChara_Toge>(120, 100, 2);
    const double hp = player->hp;
    WorldFrame();
    EXPECT_EQ(player->hp, hp - (GetParam() == Difficulty::Hard ? 8 : 5));
    EXPECT_EQ(player->state, chara_state::kKnockedBack);
    EXPECT_TRUE(Shots<Tama>().empty()) << "no attack of its own";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TogeContactTest, testing::Values(Difficulty::Normal, Difficulty::Hard));

}  // namespace
