// The Sorcerer: his change of phase at half hp, where his blinks land, the
// gaps his rings and fans leave, the cap on his casters and his fall.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <ostream>
#include <string>

#include "boss_fixture.h"
#include "enemy/mage.h"
#include "enemy/sorcerer.h"
#include "enemy/sorcerer_shots.h"
#include "world/collision.h"

namespace {

constexpr double kPi = std::numbers::pi;
using namespace sorcerer_state;

// Places the Sorcerer and his player and drives him by his own updates, so that his shots stay
// where they were made and his casters do not act. Tests start him at a chosen act by writing
// step, and go past the phase change by writing phase themselves.
class SorcererTest : public BossTest {
protected:
    // The Sorcerer at (600, 400), the player far below him unless moved.
    EnemyChara_Sorcerer* Place(Difficulty level, double hpRatio = 1.0, int playerX = 600, int playerY = 900) {
        // Set before he is built, so whatever reads the level during or after construction sees
        // the right one.
        difficulty = level;
        PlacePlayer<PlayerChara_First>(playerX, playerY, 8);
        auto* sorcerer = PlaceEnemy<EnemyChara_Sorcerer>(600, 400, 2);
        // Only the hp is lowered; the phase is left for his updates to change.
        sorcerer->hp = sorcerer->maxHp * hpRatio;
        return sorcerer;
    }

    // His updates alone (no world pass) until he enters the state.
    static bool RunTo(EnemyChara_Sorcerer* sorcerer, int wanted, int limitMs = 30000) {
        // False means the time limit ran out first, which is why callers assert the result before
        // they read anything that belongs to the state.
        return RunUntil([&] { return sorcerer->state == wanted; }, [&] { sorcerer->Update(); }, limitMs) >= 0;
    }

    // The turns between neighbouring shots around (x, y), in slots of `slot` radians.
    template <class Shot>
    static std::vector<int> GapsInSlots(const std::vector<Shot*>& shots, double slot) {
        std::vector<double> angles;
        // Adding 4 pi before the fmod brings angles down to -4 pi into the range from 0 to 2 pi,
        // so that sorting puts them in order round the circle.
        for (const Shot* shot : shots) angles.push_back(std::fmod(shot->angle + 4 * kPi, 2 * kPi));
        std::sort(angles.begin(), angles.end());
        std::vector<int> gaps;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            // The last shot is measured to the first one a full turn on, so the gaps close the
            // circle. A ring of 18 slots with three empty gives fourteen gaps of 1 and one of 4,
            // which add up to 18.
            const double next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2 * kPi;
            gaps.push_back(static_cast<int>(std::lround((next - angles[i]) / slot)));
        }
        return gaps;
    }
};

// What each level should produce. ringSlots counts the places round the ring, including those left
// empty, so fewer orbs than this are fired.
struct LevelCase {
    const char* name;
    Difficulty level;
    int ringSlots;
    int fanBolts;
    double fanSpacingDegrees;
    int casterCap;
    friend std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.name; }
};

class SorcererLevelTest : public SorcererTest, public testing::WithParamInterface<LevelCase> {};

// Takes the two rings of one act apart. The first is checked by the gaps between its orbs, and the
// second by where its empty lane lies against the first.
TEST_P(SorcererLevelTest, RingLeavesOneGapAndTheSecondRingTurnsIt) {
    const LevelCase& c = GetParam();
    auto* sorcerer = Place(c.level, 0.4);
    // Writing phase and step together with the low hp skips the phase change and its summon.
    sorcerer->phase = 2;
    sorcerer->step = 2;  // the ring of the second cycle
    ASSERT_TRUE(RunTo(sorcerer, kRingSecond));
    const double slot = 2 * kPi / c.ringSlots;
    auto first = Shots<EnemyChara_Sorcerer_OrbTama>();
    ASSERT_EQ(static_cast<int>(first.size()), c.ringSlots - EnemyChara_Sorcerer::kRingGap);
    std::vector<int> gaps = GapsInSlots(first, slot);
    std::sort(gaps.begin(), gaps.end());
    // The gap is counted from orb to orb, so three missing orbs make a turn of four slots.
    EXPECT_EQ(gaps.back(), EnemyChara_Sorcerer::kRingGap + 1) << "one lane where three orbs are missing";
    EXPECT_EQ(gaps[gaps.size() - 2], 1) << "and only one";
    for (auto* orb : first) {
        EXPECT_EQ(orb->x, 600);
        EXPECT_EQ(orb->y, 400);
        EXPECT_EQ(orb->Threat().kind, ThreatShape::Kind::Circle) << "a danger whatever plays can see";
    }
    // Kept now because the second ring's lane is worked out from the first one's position.
    const int firstGap = sorcerer->ringGap;
    // The first ring is taken out and swept so that the next count finds the second ring's orbs
    // alone.
    for (auto* orb : first) RemoveFromWorld(orb);
    SweepRemovedObjects();

    ASSERT_TRUE(RunTo(sorcerer, chara_state::kNormal));
    auto second = Shots<EnemyChara_Sorcerer_OrbTama>();
    ASSERT_EQ(static_cast<int>(second.size()), c.ringSlots - EnemyChara_Sorcerer::kRingGap);
    // The slot after the second lane holds an orb a quarter turn on from the first lane's.
    const double lane = (firstGap + c.ringSlots / 4 + EnemyChara_Sorcerer::kRingGap) * slot;
    // The quarter turn is a whole number of slots: 18 / 4 gives 4 slots (80 degrees) and 24 / 4
    // gives 6 (90 degrees). On Normal, with a first gap at slot 0, slots 4 to 6 must be empty and
    // slots 3 and 7 filled.
    const double before = (firstGap + c.ringSlots / 4 - 1) * slot;
    int atLaneEnd = 0, beforeLane = 0, inLane = 0;
    for (auto* orb : second) {
        // The remainder folds the difference into -pi to pi, so a slot number that runs past the
        // full circle still matches its orb.
        atLaneEnd += std::fabs(std::remainder(orb->angle - lane, 2 * kPi)) < 1e-9 ? 1 : 0;
        beforeLane += std::fabs(std::remainder(orb->angle - before, 2 * kPi)) < 1e-9 ? 1 : 0;
        for (int k = 0; k < EnemyChara_Sorcerer::kRingGap; ++k)
            inLane += std::fabs(std::remainder(orb->angle - (firstGap + c.ringSlots / 4 + k) * slot, 2 * kPi)) < 1e-9;
    }
    EXPECT_EQ(atLaneEnd, 1);
    EXPECT_EQ(beforeLane, 1);
    EXPECT_EQ(inLane, 0);
}

// The aim is fixed when the charge starts. The test moves the player to the other side of him
// during the charge and expects the fan still centred on the old 45 degrees.
TEST_P(SorcererLevelTest, FanGoesWhereTheTargetStoodWhenItsChargeBegan) {
    const LevelCase& c = GetParam();
    auto* sorcerer = Place(c.level, 1.0, 800, 600);  // 45 degrees below his right
    sorcerer->step = 2;
    ASSERT_TRUE(RunTo(sorcerer, kFanCharge));
    EXPECT_NEAR(sorcerer->aimAngle, kPi / 4, 1e-9);
    Stage().playerChara->x = 300;  // moving away during the charge
    ASSERT_TRUE(RunTo(sorcerer, chara_state::kNormal));
    auto bolts = Shots<EnemyChara_Sorcerer_BoltTama>();
    ASSERT_EQ(static_cast<int>(bolts.size()), c.fanBolts);
    EXPECT_EQ(bolts[0]->Threat().kind, ThreatShape::Kind::Circle);
    const double spacing = c.fanSpacingDegrees * kPi / 180;
    std::vector<double> turns;
    // Turns are measured from the aim in units of the spacing, so both levels share one check:
    // five bolts sit at -2 to 2 and seven at -3 to 3.
    for (auto* bolt : bolts) turns.push_back(std::remainder(bolt->angle - kPi / 4, 2 * kPi) / spacing);
    std::sort(turns.begin(), turns.end());
    for (int i = 0; i < c.fanBolts; ++i) EXPECT_NEAR(turns[i], i - (c.fanBolts - 1) / 2.0, 1e-9) << "bolt " << i;
    // Where the aim met the target, a hero fits between two bolts.
    const double gapPx = 2 * std::hypot(200, 200) * std::sin(spacing / 2) - 2 * bolts[0]->radius;
    // The bolts' centres are a chord apart at 282.8 px: about 73.8 px at 15 degrees and 59.1 px at
    // 12. Taking off one bolt's diameter leaves the room that must exceed the hero's own.
    EXPECT_GT(gapPx, 2 * Stage().playerChara->radius);
}

// Starts in phase 1 with low hp, so he has to change phase by himself before he can call anyone.
TEST_P(SorcererLevelTest, CastersNeverExceedTheCapAndAreCalledAgainWhenTheyFall) {
    const LevelCase& c = GetParam();
    auto* sorcerer = Place(c.level, 0.4);
    int most = 0;
    Run(40000, [&] {
        sorcerer->Update();
        most = std::max(most, sorcerer->CastersOut());
        // A failed assertion here leaves the lambda and not the test, so later frames still run.
        ASSERT_LE(sorcerer->CastersOut(), c.casterCap);
    });
    EXPECT_EQ(sorcerer->phase, 2);
    // Reaching the cap shows that the limit was really put to the test.
    EXPECT_EQ(most, c.casterCap);
    // Counts the linked enemies directly, which would also show a caster that CastersOut does not
    // report.
    EXPECT_EQ(CountEnemies(), 1 + c.casterCap) << "no caster beyond the cap was made";

    // The casters are marked as dying but stay linked. CastersOut must ignore them, or he would
    // not call again.
    for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy())
        if (enemy != sorcerer) enemy->state = chara_state::kDying;
    EXPECT_EQ(sorcerer->CastersOut(), 0);
    ASSERT_TRUE(RunTo(sorcerer, kSummon));
    ASSERT_TRUE(RunTo(sorcerer, chara_state::kNormal));
    // With the Hard cap of 3, one call after losing them all leaves him one short.
    EXPECT_EQ(sorcerer->CastersOut(), 2) << "at most two come at a call";
}

INSTANTIATE_TEST_SUITE_P(Levels, SorcererLevelTest,
                         testing::Values(LevelCase{"Normal", Difficulty::Normal, 18, 5, 15, 2},
                                         LevelCase{"Hard", Difficulty::Hard, 24, 7, 12, 3}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// Follows the change from both sides: 20 s at 51 percent leave him in phase 1, and exactly 50
// percent is already enough.
TEST_F(SorcererTest, PhaseChangesAtHalfHpAndBeginsWithASummon) {
    auto* above = Place(Difficulty::Normal, 0.51);
    Run(20000, [&] { above->Update(); });
    EXPECT_EQ(above->phase, 1);
    EXPECT_EQ(above->CastersOut(), 0);

    above->hp = above->maxHp * 0.5;
    ASSERT_TRUE(RunTo(above, kPhaseShift, 10000)) << "the act under way ends first";
    // The phase number has changed by the time the shift state is entered, not at its end.
    EXPECT_EQ(above->phase, 2);
    ASSERT_TRUE(RunTo(above, kSummon));
    EXPECT_EQ(above->summonSpots, 2);
    for (int i = 0; i < above->summonSpots; ++i)
        EXPECT_NEAR(std::hypot(above->summonX[i] - above->x, above->summonY[i] - above->y), 110, 1e-9);
    // Noted before the call, because the casters move from the prepared slots to the linked ones
    // when it ends. Finding the same addresses there proves that nothing was built at that moment.
    const EnemyChara* builtAhead[] = {above->preparedCasters[0].get(), above->preparedCasters[1].get()};
    ASSERT_TRUE(RunTo(above, chara_state::kNormal));
    EXPECT_EQ(above->CastersOut(), 2);
    EXPECT_EQ(CountEnemies(), 3);
    EXPECT_EQ(above->casters[0].get(), builtAhead[0]) << "a call links the casters built ahead";
    EXPECT_NE(dynamic_cast<const EnemyChara_Mage*>(builtAhead[0]), nullptr) << "his casters are Mages";
    EXPECT_EQ(above->casters[1].get(), builtAhead[1]);
    Run(30, [&] { above->Update(); });
    EXPECT_TRUE(above->preparedCasters[0] && above->preparedCasters[1]) << "one built again in each frame of rest";
}

// The spots lie 110 px from him, 60 degrees apart. Heroes cover the right, the left and both lower
// ones: (655, 495) is the spot at 55 px across and 95 down, rounded. That leaves the two above,
// just enough for a call of two.
TEST_F(SorcererTest, CastersAreNeverCalledOntoAHero) {
    auto* sorcerer = Place(Difficulty::Normal, 0.4, 710, 400);  // on the spot to his right
    PlaceFriend(655, 495);                                        // and the one below it
    LinkChara(new worldtest::TestPlayer(545, 495, 8));
    LinkChara(new worldtest::TestPlayer(490, 400, 6));
    sorcerer->phase = 2;
    ASSERT_TRUE(RunTo(sorcerer, kSummon));
    ASSERT_EQ(sorcerer->summonSpots, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(sorcerer->summonY[i], 400) << "only the two spots above him are free";
        EXPECT_NEAR(std::hypot(sorcerer->summonX[i] - 600, sorcerer->summonY[i] - 400), 110, 1e-9);
    }
}

// Forty blinks are sorted by the point they land on, so blocked points show up as zero and the
// spread can be judged.
TEST_F(SorcererTest, BlinksLandOnlyWhereHeCanStandAndAwayFromTheHeroes) {
    // Blocks over points 1 (right) and 3 (below); the player stands on point 7 (above).
    SetBlocks({{block_kind::kHighRect, 770, 370, 3, 3}, {block_kind::kHighRect, 570, 570, 3, 3}});
    auto* sorcerer = Place(Difficulty::Normal, 1.0, 600, 200);
    std::vector<int> landed(EnemyChara_Sorcerer::kBlinkPoints, 0);
    for (int blink = 0; blink < 40; ++blink) {
        ASSERT_TRUE(RunTo(sorcerer, kBlinkOut));
        // He still stands at the old place when the blink out begins and is at the new one when
        // the blink in does.
        const double fromX = sorcerer->x, fromY = sorcerer->y;
        ASSERT_TRUE(RunTo(sorcerer, kBlinkIn));
        EXPECT_TRUE(CanStand(sorcerer->x, sorcerer->y, sorcerer->radius, 4)) << sorcerer->x << ", " << sorcerer->y;
        EXPECT_GT(std::hypot(sorcerer->x - fromX, sorcerer->y - fromY), 1) << "a blink moves him";
        // The previous position must move with him, or a sweep from prevX to x would treat the
        // jump as a path he travelled.
        EXPECT_EQ(sorcerer->prevX, sorcerer->x) << "no sweep across the arena";
        for (int i = 0; i < EnemyChara_Sorcerer::kBlinkPoints; ++i) {
            double px = 0, py = 0;
            sorcerer->BlinkPoint(i, px, py);
            // Exact comparison works because he is put on the point's own coordinates. The total
            // of 40 below fails if a landing matches no point.
            if (px == sorcerer->x && py == sorcerer->y) ++landed[i];
        }
    }
    EXPECT_EQ(landed[1], 0);
    EXPECT_EQ(landed[3], 0);
    EXPECT_EQ(landed[7], 0) << "on the player";
    int points = 0;
    for (int count : landed) points += count > 0 ? 1 : 0;
    EXPECT_GE(points, 5) << "he wanders the arena";
    EXPECT_EQ(std::accumulate(landed.begin(), landed.end(), 0), 40) << "always on one of his points";
}

TEST_F(SorcererTest, WalledInHeStaysWhereHeIs) {
    auto* sorcerer = Place(Difficulty::Normal);
    // 40 tiles of 32 px cover 1280 px each way. The blocks come after he is placed, so he starts
    // inside them.
    SetBlocks({{block_kind::kHighRect, 0, 0, 40, 40}}, 32);  // nothing standable anywhere
    sorcerer->step = 1;
    // -1 stands for no usable point. The 3 s of updates that follow show that a blink without one
    // leaves his position alone.
    EXPECT_EQ(sorcerer->ChooseBlinkPoint(), -1);
    Run(3000, [&] { sorcerer->Update(); });
    EXPECT_EQ(sorcerer->x, 600);
    EXPECT_EQ(sorcerer->y, 400);
}

TEST_F(SorcererTest, FallingHeTakesHisCastersAndIsRemovedAfterHisFade) {
    auto* sorcerer = Place(Difficulty::Normal, 0.4);
    sorcerer->counted = true;
    Stage().remainingTargets = 1;
    // Getting here takes him through the phase change and his first summon, hence the two casters.
    ASSERT_TRUE(RunTo(sorcerer, chara_state::kNormal));
    ASSERT_EQ(sorcerer->CastersOut(), 2);
    ASSERT_EQ(CountEnemies(), 3);
    // He is struck while the ring is charging, the moment at which a pending volley could still
    // slip out.
    ASSERT_TRUE(RunTo(sorcerer, kRingCharge));
    sorcerer->TakeDamage(0, 5000, 4);
    // He is dying at once although the hit carries a knock-back of 4, which would make a Slime
    // slide first.
    EXPECT_EQ(sorcerer->state, chara_state::kDying) << "a boss is not knocked back";
    // A whole world frame, so that the casters are updated as well and can fall with him.
    WorldFrame();
    for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy())
        EXPECT_TRUE(enemy->DyingOrDead());
    EXPECT_EQ(Count<EnemyChara_Sorcerer_OrbTama>(), 0) << "the charged ring never leaves";
    Run(450, WorldFrame);
    EXPECT_EQ(CountEnemies(), 0);
    // Three enemies fell but the count went down by one: his casters are not targets.
    EXPECT_EQ(Stage().remainingTargets, 0);
}

}  // namespace
