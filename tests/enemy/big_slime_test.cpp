// The BigSlime: its three splits, its spread, its death taking the stage with
// it, and the bounded search for spots to release its slimes on.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "chara/first.h"
#include "enemy/big_slime.h"
#include "enemy/slime.h"
#include "enemy/toge.h"
#include "support/world_fixture.h"
#include "world/map.h"

namespace {

class BigSlimeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Set after the base SetUp so that nothing done there can replace it; the millisecond
        // loops below count in steps of 15.
        frameTime = 15;
    }

    // The cast also accepts classes derived from T. The split counts below expect 5, 10 and 15
    // Slimes on HARD too, so a RedSlime must not pass as a Slime.
    template <class T>
    static int CountInEnemyList() {
        int count = 0;
        for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy())
            if (dynamic_cast<T*>(enemy)) ++count;
        return count;
    }
};

// An empty redSlimesPerSplit stands for no red slimes in any of the three splits.
struct SplitCase {
    const char* name;
    Difficulty difficulty;
    std::vector<int> redSlimesPerSplit;
    friend std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << c.name; }
};

class BigSlimeSplitTest : public BigSlimeTest, public testing::WithParamInterface<SplitCase> {};

// One hit leaves 20 % of the hp, below the limits of all three splits at once. They must still run
// one after another, each passing through kSplit, kSettle and state 0 before the next begins.
TEST_P(BigSlimeSplitTest, OneHitBelowAQuarterGivesThreeSplitsInARow) {
    // The difficulty has to be set before the BigSlime is placed, because its pools are filled
    // when it is built: HARD gets 1 + 2 + 3 = 6 red slimes, NORMAL none.
    difficulty = GetParam().difficulty;
    PlacePlayer<PlayerChara_First>(2000, 300, 6);  // far out of the spread's reach
    auto* big = PlaceEnemy<EnemyChara_BigSlime>(400, 300, 2);
    ASSERT_EQ(big->redSlimePool.size(), GetParam().difficulty == Difficulty::Hard ? 6u : 0u);
    EXPECT_EQ(big->slimePool[0]->difficulty, GetParam().difficulty) << "its slimes are built at its difficulty";
    big->TakeDamage(0, big->maxHp * 0.8, 0);
    // The hit itself leaves the state alone; the first split starts from a later Update.
    ASSERT_EQ(big->state, chara_state::kNormal);

    std::vector<int> states, slimes, redSlimes;
    int lastState = big->state, lastSlimes = 0, lastRed = 0;
    for (int frame = 0; frame < 400; ++frame) {  // 6 s: three splits of 1.5 s and more
        // Only the BigSlime is stepped, so the released slimes stay where they were put and the
        // position checks at the end see their release spots.
        big->Update();
        if (big->state == lastState) continue;
        lastState = big->state;
        states.push_back(big->state);
        // Counts are taken on entering kSettle, when the split has released its slimes.
        // Subtracting the previous totals gives the share of each split: totals of 5, 15 and 30
        // become 5, 10 and 15.
        if (big->state != big_slime_state::kSettle) continue;
        const int nowSlimes = CountInEnemyList<EnemyChara_Slime>();
        const int nowRed = CountInEnemyList<EnemyChara_RedSlime>();
        slimes.push_back(nowSlimes - lastSlimes);
        redSlimes.push_back(nowRed - lastRed);
        lastSlimes = nowSlimes;
        lastRed = nowRed;
    }
    using namespace big_slime_state;
    EXPECT_EQ(states, (std::vector<int>{kSplit, kSettle, 0, kSplit, kSettle, 0, kSplit, kSettle, 0}))
        << "one split per return to state 0, and no fourth";
    EXPECT_EQ(slimes, (std::vector<int>{5, 10, 15}));
    if (GetParam().redSlimesPerSplit.empty())
        EXPECT_EQ(redSlimes, (std::vector<int>{0, 0, 0}));
    else
        EXPECT_EQ(redSlimes, GetParam().redSlimesPerSplit);
    EXPECT_EQ(big->splitsLeft, 0);
    // The index has moved past all 5 + 10 + 15 slimes, and the pool entries are null because each
    // slime was handed over to the enemy list.
    EXPECT_EQ(big->nextSlime, 30);
    EXPECT_TRUE(std::all_of(big->slimePool.begin(), big->slimePool.end(), [](auto& p) { return !p; }));

    for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy()) {
        if (enemy == big) continue;
        EXPECT_EQ(enemy->direction, 2);
        EXPECT_LE(std::abs(enemy->x - 400), 100);
        EXPECT_LE(std::abs(enemy->y - 300), 100);
        // Equal previous and current x means that a slime's arrival does not look like a move from
        // somewhere else.
        EXPECT_EQ(enemy->prevX, enemy->x);
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BigSlimeSplitTest,
                         testing::Values(SplitCase{"Normal", Difficulty::Normal, {}},
                                         SplitCase{"Hard", Difficulty::Hard, {1, 2, 3}}),
                         [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST_F(BigSlimeTest, DeathDuringASplitIsImmediateAndTakesEveryEnemyWithIt) {
    PlacePlayer<PlayerChara_First>(2000, 300, 6);
    auto* placedSlime = PlaceEnemy<EnemyChara_Slime>(1500, 300, 2);
    auto* toge = PlaceEnemy<EnemyChara_Toge>(1500, 500, 2);
    // Counting is set up by hand: the three placed enemies are marked and remainingTargets matches
    // them. The five slimes released later die as well, yet the total must end at exactly 0.
    placedSlime->counted = toge->counted = true;
    auto* big = PlaceEnemy<EnemyChara_BigSlime>(400, 300, 2);
    big->counted = true;
    Stage().remainingTargets = 3;

    big->TakeDamage(0, big->maxHp * 0.3, 0);  // 70 %: the first split
    // The limit of 200 frames, 3 s, keeps a split that never finishes from hanging the test; the
    // assertion after the loop then reports it.
    for (int frame = 0; frame < 200 && big->splitsLeft == 3; ++frame) WorldFrame();
    ASSERT_EQ(big->splitsLeft, 2);
    ASSERT_EQ(CountInEnemyList<EnemyChara_Slime>(), 6);  // 5 released and the placed one
    big->TakeDamage(0, big->maxHp * 0.25, 0);            // 45 %: the second split begins
    WorldFrame();
    ASSERT_EQ(big->state, big_slime_state::kSplit);

    // Unlike the other hits, this one passes 4 as its last argument. With knockback switched off
    // during a split, the BigSlime must still go straight to kDying.
    big->TakeDamage(0, 10000, 4);
    EXPECT_EQ(big->state, chara_state::kDying) << "not knockbackable while splitting";
    // One frame is enough for the death to reach the whole list, including the Slime and the Toge
    // placed 1100 px away.
    WorldFrame();
    for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy())
        EXPECT_EQ(enemy->state, chara_state::kDying);
    for (int frame = 0; frame < 40; ++frame) WorldFrame();  // 600 ms: every fade has ended
    EXPECT_EQ(Stage().enemyList, nullptr);
    EXPECT_EQ(Stage().remainingTargets, 0);
    // The 25 slimes it never released went with it (the sanitizer build checks the leak).
}

TEST_F(BigSlimeTest, FiresAFiveWaySpreadAround225MsIntoItsAttack) {
    PlacePlayer<PlayerChara_First>(500, 400, 6);  // 45 degrees below right, 141 px away
    auto* big = PlaceEnemy<EnemyChara_BigSlime>(400, 300, 2);
    // The wait between attacks is made to look complete, so the very next Update starts aiming.
    big->sinceAttack = 3000;
    big->Update();
    ASSERT_EQ(big->state, big_slime_state::kAim);
    EXPECT_FALSE(big->knockbackable);
    // Counting the Update above as 0 ms, this loop covers 15 to 210 ms; the single Update after it
    // is the one at 225 ms that fires.
    for (int ms = 15; ms < 225; ms += 15) big->Update();
    EXPECT_TRUE(Shots<EnemyChara_BigSlime_Tama>().empty());
    big->Update();
    auto shots = Shots<EnemyChara_BigSlime_Tama>();
    ASSERT_EQ(shots.size(), 5u);
    std::vector<double> turns;
    for (auto* shot : shots) {
        // Taking off the 45 degree aim leaves each shot's turn from the middle one. The turns are
        // sorted before the comparison so that the order of the projectile list does not matter.
        turns.push_back(shot->angle - std::numbers::pi / 4);
        EXPECT_EQ(shot->x, 400);
        EXPECT_EQ(shot->damage, 15);
    }
    std::sort(turns.begin(), turns.end());
    const double pi = std::numbers::pi;
    // In degrees: -45, -15, 0, 15 and 45, so the gaps are uneven.
    const std::vector<double> expected{-pi / 4, -pi / 12, 0, pi / 12, pi / 4};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(turns[i], expected[i], 1e-12);

    shots[0]->Move();
    EXPECT_NEAR(std::hypot(shots[0]->x - 400, shots[0]->y - 300), 0.3 * 15, 1e-9);

    // The attack ends 750 ms after it began, and only then can the BigSlime be knocked back again.
    for (int ms = 240; ms <= 750; ms += 15) big->Update();
    EXPECT_EQ(big->state, chara_state::kNormal);
    EXPECT_TRUE(big->knockbackable);
    // These frames run up to 2985 ms. The next Update, at 3000 ms, aims again, so the wait is
    // measured from the start of the previous attack and not from its end.
    for (int ms = 765; ms < 3000; ms += 15) big->Update();
    EXPECT_EQ(Shots<EnemyChara_BigSlime_Tama>().size(), 5u) << "the next spread waits 3000 ms";
    big->Update();
    EXPECT_EQ(big->state, big_slime_state::kAim);
}

TEST_F(BigSlimeTest, SpotSearchSkipsBlocksAndFallsBackToItsOwnPosition) {
    auto* big = PlaceEnemy<EnemyChara_BigSlime>(500, 500, 2);
    SetBlocks({{block_kind::kHighRect, 0, 0, 16, 40}});  // x 0-512: only a 88 px strip to the right is free
    // The spot may differ from call to call, so the search is repeated. Spots lie within 100 px of
    // (500, 500), and with x up to 512 blocked only 513 to 600 remain.
    for (int i = 0; i < 50; ++i) {
        int px = 0, py = 0;
        big->FindReleaseSpot(px, py);
        EXPECT_GT(px, 512);
        EXPECT_LE(px, 600);
        EXPECT_GE(py, 400);
        EXPECT_LE(py, 600);
    }

    // 40 by 40 blocks of 32 px cover 0-1280 both ways, the whole search area included. The search
    // has to give up and return the BigSlime's own position instead of looping forever.
    SetBlocks({{block_kind::kLowRect, 0, 0, 40, 40}});  // low blocks count too: nowhere is free
    int px = 0, py = 0;
    big->FindReleaseSpot(px, py);
    EXPECT_EQ(px, 500);
    EXPECT_EQ(py, 500);

    big->TakeDamage(0, big->maxHp * 0.3, 0);
    for (int frame = 0; frame < 200 && big->splitsLeft == 3; ++frame) big->Update();
    EXPECT_EQ(CountInEnemyList<EnemyChara_Slime>(), 5) << "the split still ends, on the BigSlime's spot";
}

}  // namespace
