// The Slime and the RedSlime: their attacks, knock-back and death.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "chara/first.h"
#include "enemy/slime.h"
#include "support/world_fixture.h"

namespace {

// Fixes the frame at 15 ms, so the times in these tests turn into whole numbers of updates: 225 ms
// is 15 and 375 ms is 25. Tests that need other distances place their slime around this one
// player.
class SlimeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        frameTime = 15;
        PlacePlayer<PlayerChara_First>(100, 100, 6);
    }
};

// The update that starts the wind-up counts as 0 ms. The 14 updates after it reach 210 ms without
// a glob, the next one is the 225 ms release, nine more reach 360 ms, still in recovery, and the
// last ends the attack at 375 ms.
TEST_F(SlimeTest, WindsUp375MsAndReleasesItsGlob225MsIn) {
    auto* slime = PlaceEnemy<EnemyChara_Slime>(125, 100, 2);  // within the player's radius + 20
    slime->Update();
    ASSERT_EQ(slime->state, slime_state::kWindUp);
    for (int ms = 15; ms < 225; ms += 15) slime->Update();
    EXPECT_TRUE(Shots<EnemyChara_Slime_Tama>().empty()) << "released before 225 ms";
    slime->Update();
    const auto globs = Shots<EnemyChara_Slime_Tama>();
    ASSERT_EQ(globs.size(), 1u);
    EXPECT_NEAR(globs[0]->angle, std::numbers::pi, 1e-12) << "aimed at the player";
    EXPECT_EQ(globs[0]->damage, 10);
    for (int ms = 240; ms < 375; ms += 15) slime->Update();
    EXPECT_EQ(slime->state, slime_state::kRecovery);
    slime->Update();
    EXPECT_EQ(slime->state, chara_state::kNormal);
    EXPECT_DOUBLE_EQ(slime->x, 125) << "stands still while attacking";

    slime->Update();  // still in reach: the next attack at once
    EXPECT_EQ(slime->state, slime_state::kWindUp);
}

TEST_F(SlimeTest, KnockBackDuringTheWindUpCancelsTheGlob) {
    auto* slime = PlaceEnemy<EnemyChara_Slime>(125, 100, 2);
    // The first update starts the wind-up and the other four bring it to 60 ms, well before the
    // release.
    for (int frame = 0; frame < 5; ++frame) slime->Update();
    ASSERT_EQ(slime->state, slime_state::kWindUp);
    slime->TakeDamage(0, 4, 4);  // 60 ms of knock-back to the right
    // Four updates cover the 60 ms, but the slide is 45 px: three of them move the slime and the
    // fourth ends the knock-back.
    for (int frame = 0; frame < 4; ++frame) slime->Update();
    EXPECT_EQ(slime->state, chara_state::kNormal);
    EXPECT_DOUBLE_EQ(slime->x, 125 + 45) << "slides 1 px/ms until the knock-back ends";
    // This makes 21 updates since the start. An undisturbed wind-up would have released its glob
    // on the 16th.
    for (int frame = 0; frame < 12; ++frame) slime->Update();
    EXPECT_TRUE(Shots<EnemyChara_Slime_Tama>().empty());
    EXPECT_LT(slime->x, 170) << "chases its target again";
}

TEST_F(SlimeTest, GlobPassesThroughWallsAndVanishesAfter150Ms) {
    auto* slime = PlaceEnemy<EnemyChara_Slime>(125, 100, 2);
    // Built directly from the slime, so no wind-up is needed and the glob's age starts with its
    // first Move.
    auto* glob = new EnemyChara_Slime_Tama(*slime);
    LinkTama(glob);
    EXPECT_FALSE(glob->blockedByHigh);
    EXPECT_FALSE(glob->blockedByLow);
    for (int frame = 0; frame < 9; ++frame) glob->Move();
    EXPECT_NEAR(glob->x, 125 - 0.16 * 135, 1e-9);
    // The tenth move reaches 150 ms. The check goes through the world's list and not through glob,
    // which has left it.
    glob->Move();
    EXPECT_EQ(Stage().tamaList, nullptr);
}

// A killing blow and the update on which the slime disappears: 450 / 15 = 30 without a slide, (60
// + 450) / 15 = 34 with one.
struct DeathCase {
    const char* name;
    int knockback;
    int updatesUntilGone;  // 15 ms each: the slide (60 ms), then the 450 ms fade
    friend std::ostream& operator<<(std::ostream& out, const DeathCase& c) { return out << c.name; }
};

class SlimeDeathTest : public SlimeTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(SlimeDeathTest, CountedSlimeLowersRemainingTargetsOnceAtTheEndOfItsFade) {
    auto* slime = PlaceEnemy<EnemyChara_Slime>(400, 100, 2);
    slime->counted = true;
    Stage().remainingTargets = 1;
    // This pointer turns null when the slime goes, so the loop can test for its end without
    // touching a dead object.
    CharaPtr<EnemyChara> watch(slime);
    slime->TakeDamage(0, 60, GetParam().knockback);
    for (int update = 1; update < GetParam().updatesUntilGone; ++update) {
        watch->Update();
        ASSERT_NE(watch.get(), nullptr) << "gone after " << update << " updates";
    }
    // The count must still be untouched one update before the end; a slime that is merely dying is
    // not yet a target cleared.
    EXPECT_EQ(Stage().remainingTargets, 1);
    watch->Update();
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(Stage().enemyList, nullptr);
    EXPECT_EQ(Stage().remainingTargets, 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, SlimeDeathTest,
                         testing::Values(DeathCase{"WithoutKnockBack", 0, 30}, DeathCase{"AfterTheSlide", 4, 34}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlimeTest, RedSlimeKeepsIts750MsCooldownRunningWhileKnockedBack) {
    auto* red = PlaceEnemy<EnemyChara_RedSlime>(250, 100, 2);  // within the player's radius + 200
    int updates = 0;
    // Returns before the counter goes up when an update starts the wind-up, so that update is not
    // counted. An attack on the 50th update (50 * 15 = 750 ms) therefore leaves 49.
    auto run = [&](int count) {
        for (int i = 0; i < count; ++i, ++updates) {
            red->Update();
            if (red->state == slime_state::kWindUp) return;
        }
    };
    run(10);
    red->TakeDamage(std::numbers::pi / 2, 1, 10);  // 150 ms downwards, still in range
    // The knock-back takes 10 of these 20 updates. If it halted the cooldown, the attack would
    // come 10 updates later than expected below.
    run(20);
    EXPECT_EQ(red->state, chara_state::kNormal);
    run(100);
    EXPECT_EQ(updates, 49) << "attacks on the update that reaches 750 ms";
    EXPECT_EQ(red->shotCooldown, 0);

    // The next shot needs another 750 ms, even though the target is in range.
    updates = 0;
    while (red->state != chara_state::kNormal) red->Update(), ++updates;
    // The counter already holds the updates spent finishing the attack, so 49 means the 750 ms run
    // from the start of the last wind-up, not from its end.
    run(100);
    EXPECT_EQ(updates, 49);
    const auto shots = Shots<EnemyChara_RedSlime_Tama>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_DOUBLE_EQ(shots[0]->shotSpeed, 0.3);
    EXPECT_TRUE(shots[0]->blockedByHigh);
}

TEST_F(SlimeTest, ChasesWithoutTurningAndStandsInsideTheDeadZone) {
    auto* red = PlaceEnemy<EnemyChara_RedSlime>(600, 400, 7);  // far away
    red->Update();
    // 0.2 px/ms for 15 ms is 3 px, or 2.12 px on each axis. The target is 500 px away in x and 300
    // in y, so equal steps show a diagonal walk and not a straight line to it.
    const double step = 0.2 * 15 / 1.4142135623731;
    EXPECT_NEAR(red->x, 600 - step, 1e-9);
    EXPECT_NEAR(red->y, 400 - step, 1e-9);
    EXPECT_EQ(red->direction, 7);

    auto* still = PlaceEnemy<EnemyChara_RedSlime>(105, 95, 2);  // inside the player's radius on both axes
    still->shotCooldown = -100000;                              // never attacks here
    // Set above zero so that the reset by a slime standing still can be seen.
    still->walkTime = 100;
    still->Update();
    EXPECT_DOUBLE_EQ(still->x, 105);
    EXPECT_EQ(still->walkTime, 0);
}

}  // namespace
