// The ShieldSlime: its guard turning at its rate, shots turned away from the
// front and landing from the flank, the guard broken by a sword stroke or a
// special and rising again.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "boss_fixture.h"
#include "enemy/flash.h"
#include "enemy/shield_slime.h"

namespace {

constexpr double kPi = std::numbers::pi;

using ShieldSlimeTest = BossTest;
using worldtest::TestShot;

struct TurnCase {
    Difficulty difficulty;
    double turnedInASecond;  // rad
    friend std::ostream& operator<<(std::ostream& out, const TurnCase& c) {
        return out << (c.difficulty == Difficulty::Hard ? "HARD" : "NORMAL");
    }
};

class ShieldTurnTest : public ShieldSlimeTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(ShieldTurnTest, TurnsItsGuardTowardsTheNearestHeroAtItsRate) {
    difficulty = GetParam().difficulty;
    PlacePlayer(300, 600);  // straight below it
    auto* slime = PlaceEnemy<EnemyChara_ShieldSlime>(300, 100, 4);
    // An empty guard angle fails this comparison too, so the test stops here if the guard is down
    // from the start.
    ASSERT_EQ(slime->GuardAngle(), kPi) << "it starts guarding the facing it was placed with";
    Run(600, [&] { slime->Update(); });
    EXPECT_NEAR(*slime->GuardAngle(), kPi - GetParam().turnedInASecond * 0.6, 1e-9);
    // 2.1 s have now passed, enough for 3.15 rad at the slower rate, so an angle of pi / 2 shows
    // that the guard stops at the hero instead of turning past.
    Run(1500, [&] { slime->Update(); });
    EXPECT_NEAR(*slime->GuardAngle(), kPi / 2, 1e-9) << "and then holds it on the hero";
    EXPECT_EQ(slime->direction, 2);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, ShieldTurnTest,
                         testing::Values(TurnCase{Difficulty::Normal, 1.5}, TurnCase{Difficulty::Hard, 2.5}));

// One shot and its expected outcome. A shot that is not turned away lands, whether or not it
// breaks the guard, so the two results are listed separately.
struct ShotCase {
    const char* name;
    double fromDegrees;  // where the shot comes from, against the guard
    bool breaksGuard, vanishOnHit;
    bool turnedAway, guardBreaks;
    friend std::ostream& operator<<(std::ostream& out, const ShotCase& c) { return out << c.name; }
};

class ShieldShotTest : public ShieldSlimeTest, public testing::WithParamInterface<ShotCase> {};

TEST_P(ShieldShotTest, TurnsShotsAwayFromTheFrontOnly) {
    const ShotCase& c = GetParam();
    auto* player = PlacePlayer(300, 600);
    auto* slime = PlaceEnemy<EnemyChara_ShieldSlime>(300, 300, 2);  // guarding downwards
    // The shot reaches the slime's edge this frame from 30 px out.
    const double from = kPi / 2 + c.fromDegrees * kPi / 180;
    // The angle is measured from the slime's centre, with pi / 2 as the guarded side: -65 puts the
    // shot at 25 degrees, to the lower right.
    TestShot* shot = Fire(300 + std::cos(from) * 10, 300 + std::sin(from) * 10, player);
    shot->prevX = 300 + std::cos(from) * 30;
    shot->prevY = 300 + std::sin(from) * 30;
    shot->damage = 4;
    shot->breaksGuard = c.breaksGuard;
    shot->vanishOnHit = c.vanishOnHit;
    EXPECT_EQ(ShotHitsChara(slime, shot), c.turnedAway ? 0 : 1);
    // A landed shot stays unmarked here even when vanishOnHit is set, as the flank and rear cases
    // show.
    EXPECT_EQ(shot->removed, c.turnedAway);
    EXPECT_EQ(slime->hp, c.turnedAway ? 60 : 56);
    EXPECT_EQ(Count<EnemyChara_FlashTama>(), c.turnedAway ? 1 : 0) << "a spark where it was turned away";
    EXPECT_EQ(slime->GuardAngle().has_value(), !c.guardBreaks);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, ShieldShotTest,
    testing::Values(ShotCase{"FromTheFront", 0, false, true, true, false},
                    ShotCase{"AtTheEdgeOfItsGuard", -65, false, true, true, false},
                    ShotCase{"FromTheFlank", 80, false, true, false, false},
                    ShotCase{"FromBehind", 180, false, true, false, false},
                    ShotCase{"SwordFromTheFront", 0, true, false, false, true},
                    ShotCase{"SpecialFromBehind", 180, true, true, false, true},
                    ShotCase{"SupportFieldFromTheFront", 0, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs whole world frames with real shots. The sparks prove that shots did reach the guard, so the
// full hp is not just the result of missing.
TEST_F(ShieldSlimeTest, AShooterAtItsFrontDoesNoHarm) {
    auto* first = PlacePlayer<PlayerChara_First>(300, 400, 8);
    auto* slime = PlaceEnemy<EnemyChara_ShieldSlime>(300, 200, 2);
    HoldKeys({key::Z});
    Run(600, [&] { WorldFrame(); });
    EXPECT_EQ(slime->hp, slime->maxHp);
    EXPECT_GT(Count<EnemyChara_FlashTama>(), 0);

    first->y = 80;  // behind it now: its guard needs 2 s to turn round
    first->direction = 2;
    // At 1.5 rad/s the guard turns 0.45 rad in 300 ms, about 26 degrees of the half turn it needs,
    // so its back is still open.
    Run(300, [&] { WorldFrame(); });
    EXPECT_LT(slime->hp, slime->maxHp);
}

class ShieldOpenTest : public ShieldSlimeTest, public testing::WithParamInterface<Difficulty> {};

TEST_P(ShieldOpenTest, ABrokenGuardStaysDownDazedForItsTime) {
    difficulty = GetParam();
    const int openMs = GetParam() == Difficulty::Hard ? 1500 : 2500;
    PlacePlayer(300, 600);
    auto* slime = PlaceEnemy<EnemyChara_ShieldSlime>(300, 300, 2);
    // The blow is never linked into the world. It is handed straight to TurnsAway, which both
    // answers and, for a guard-breaking shot, drops the guard.
    TestShot blow(300, 310, Stage().playerChara);
    blow.breaksGuard = true;
    ASSERT_FALSE(slime->TurnsAway(blow));
    // Breaking the guard leaves the contact damage as it was; the updates that follow bring it to
    // 0.
    EXPECT_EQ(slime->contactDamage, GetParam() == Difficulty::Hard ? 8 : 5);
    // Stops one frame short, so the single update below is the one that completes the time.
    Run(openMs - kFrameMs, [&] { slime->Update(); });
    EXPECT_FALSE(slime->GuardAngle()) << "still down";
    EXPECT_EQ(slime->y, 300) << "it stands dazed";
    EXPECT_EQ(slime->contactDamage, 0) << "and bashes nobody";
    slime->Update();
    EXPECT_TRUE(slime->GuardAngle()) << "up again after " << openMs << " ms";
    // The update that raises the guard does not have to move the slime; the step is looked for one
    // update later.
    slime->Update();
    EXPECT_GT(slime->y, 300) << "it comes on again";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, ShieldOpenTest, testing::Values(Difficulty::Normal, Difficulty::Hard));

}  // namespace
