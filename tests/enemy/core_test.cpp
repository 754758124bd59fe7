// The Core: its attack cycle on NORMAL and HARD, the chains and rails, the
// laser emitters and the references between the Core and its parts.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "boss_fixture.h"
#include "enemy/core.h"

namespace {

constexpr double kPi = std::numbers::pi;
using namespace core_state;

class CoreTest : public BossTest {
protected:
    // The Core at (400, 400), the player 300 px to its right unless moved.
    EnemyChara_Core* Place(Difficulty level, int playerX = 700, int playerY = 400) {
        // Set before anything is placed, so that the player and the Core are both built at this
        // level.
        difficulty = level;
        PlacePlayer<PlayerChara_First>(playerX, playerY, 4);
        return PlaceEnemy<EnemyChara_Core>(400, 400, 2);
    }

    // Ring shots only (chain links derive from the ring shot).
    static std::vector<EnemyChara_Core_NormalTama*> RingShots() {
        std::vector<EnemyChara_Core_NormalTama*> found;
        // Links must be left out because they would otherwise be counted as ring shots whenever
        // the chains are unfolded.
        for (auto* shot : Shots<EnemyChara_Core_NormalTama>())
            if (!dynamic_cast<EnemyChara_Core_Tama*>(shot)) found.push_back(shot);
        return found;
    }

    // The array is taken by reference, so its length stays part of the type. There are slots for
    // the longest chain; NORMAL fills only 5 of them, and a slot whose link has gone counts as
    // empty.
    static int LinkCount(const TamaSlot<EnemyChara_Core_Tama> (&chain)[kCoreChainLinks]) {
        int count = 0;
        for (const auto& slot : chain) count += slot.Empty() ? 0 : 1;
        return count;
    }
};

TEST_F(CoreTest, NormalOpensWithA1500MsPauseAndNeverFiresRings) {
    auto* core = Place(Difficulty::Normal);
    // The first Update counts as 0 ms and already moves the Core on to phase 2, skipping the
    // rings. The 99 frames after it reach 1485 ms, and the next one must unfold the chains.
    core->Update();
    EXPECT_EQ(core->state, chara_state::kNormal);
    EXPECT_EQ(core->phase, 2);
    Run(1485, [&] { core->Update(); });
    EXPECT_EQ(core->state, chara_state::kNormal) << "the chains came before 1500 ms";
    core->Update();
    EXPECT_EQ(core->state, kRails) << "chains unfold at 1500 ms";
    EXPECT_EQ(LinkCount(core->chainA), 5);
    EXPECT_EQ(LinkCount(core->chainB), 5);
    Run(20000, [&] { core->Update(); });
    EXPECT_TRUE(RingShots().empty());
}

// HARD goes into the ring wind-up on the first Update, without the opening pause of NORMAL. The
// first volley comes 900 ms later and the other four at 450 ms intervals.
TEST_F(CoreTest, HardRingVolleysAlternate15DegreesAndReaimEachTime) {
    auto* core = Place(Difficulty::Hard);
    core->Update();
    ASSERT_EQ(core->state, kRingWindUp);
    Run(885, [&] { core->Update(); });
    EXPECT_TRUE(RingShots().empty()) << "fired during the 900 ms wind-up";

    const double playerAims[5] = {0, kPi / 2, 0.3, -2.0, kPi};
    for (int volley = 0; volley < 5; ++volley) {
        // The player is moved before each volley, so a volley that kept an earlier aim would miss
        // the expected angles.
        Stage().playerChara->x = 400 + 200 * std::cos(playerAims[volley]);
        Stage().playerChara->y = 400 + 200 * std::sin(playerAims[volley]);
        Run(volley == 0 ? 15 : 450, [&] { core->Update(); });
        const auto shots = RingShots();
        ASSERT_EQ(shots.size(), 12u) << "volley " << volley + 1;
        // The aim is worked out again from the stored position, so any rounding of x and y affects
        // both sides alike. It is taken from the Core's centre, where the ring shots also start.
        const double aim = std::atan2(Stage().playerChara->y - 400, Stage().playerChara->x - 400);
        // Volleys 1, 3 and 5 sit 15 degrees off the aim, 2 and 4 on it.
        const double expectedOffset = volley % 2 == 0 ? kPi / 12 : 0;
        for (auto* shot : shots) {
            EXPECT_EQ(shot->x, 400);
            EXPECT_EQ(shot->y, 400);
            // Twelve shots lie 30 degrees apart, so after taking off the aim and the offset each
            // angle must be a multiple of 30 degrees, which the remainder folds to 0. In volley 1
            // a shot 45 degrees off the aim gives 45 - 15 = 30, hence 0.
            const double step = std::remainder(shot->angle - aim - expectedOffset, kPi / 6);
            EXPECT_NEAR(step, 0, 1e-9) << "volley " << volley + 1 << " angle " << shot->angle;
            // Deleting a shot also takes it off the projectile list, so the next volley is counted
            // alone.
            delete shot;
        }
    }
    EXPECT_EQ(core->state, chara_state::kNormal);
    EXPECT_EQ(core->attackTime, 900);
    EXPECT_EQ(core->phase, 2);
    EXPECT_EQ(core->ringCount, 0);
}

// Links are 30 px apart. In NormalAimRight the last of five is 4 * 30 = 120 px from link 0:
// folded, it lies 45 degrees outwards and back, 84.85 px on each axis, so (400, 441) leads to
// (315, 525) after truncation. On the rail it lies straight ahead at (520, 441). HARD has nine
// gaps, 270 px, and ends at x 670.
struct ChainCase {
    const char* name;
    Difficulty level;
    int playerX, playerY;
    int links;  // per chain
    int a0x, a0y, b0x, b0y;
    int aLastX, aLastY, bLastX, bLastY;          // folded, as unfolded
    int aRailX, aRailY, bRailX, bRailY;          // the last links on the rails
    friend std::ostream& operator<<(std::ostream& out, const ChainCase& c) { return out << c.name; }
};

class CoreChainTest : public CoreTest, public testing::WithParamInterface<ChainCase> {};

// The rails come out exactly level for a player at (700, 400), although the firing point is 29 px
// higher than the Core. The aim is therefore measured from the Core's own position and only the
// origin is raised.
TEST_P(CoreChainTest, ChainsUnfoldAsAVThenStraightenIntoRails) {
    const ChainCase& c = GetParam();
    auto* core = Place(c.level, c.playerX, c.playerY);
    // Setting the phase by hand skips the rings and the opening pause, so the first frame unfolds
    // the chains.
    core->phase = 2;
    WorldFrame();
    ASSERT_EQ(core->state, kRails);
    ASSERT_EQ(LinkCount(core->chainA), c.links);
    ASSERT_EQ(LinkCount(core->chainB), c.links);
    const int last = c.links - 1;
    EXPECT_EQ(core->chainA[0]->x, c.a0x);
    EXPECT_EQ(core->chainA[0]->y, c.a0y);
    EXPECT_EQ(core->chainB[0]->x, c.b0x);
    EXPECT_EQ(core->chainB[0]->y, c.b0y);
    EXPECT_EQ(core->chainA[last]->x, c.aLastX);
    EXPECT_EQ(core->chainA[last]->y, c.aLastY);
    EXPECT_EQ(core->chainB[last]->x, c.bLastX);
    EXPECT_EQ(core->chainB[last]->y, c.bLastY);

    // Sent 225 ms after unfolding; the trip's first 15 ms step is taken in that frame.
    Run(345, WorldFrame);
    // This is 345 ms after unfolding. Steps at 225, 240 and so on up to 360 ms make ten in all, a
    // trip of 150 ms, so the last link must arrive exactly in the next frame.
    EXPECT_NE(core->chainA[last]->x, c.aRailX) << "on the rail too early";
    WorldFrame();
    EXPECT_EQ(core->chainA[last]->x, c.aRailX);
    EXPECT_EQ(core->chainA[last]->y, c.aRailY);
    EXPECT_EQ(core->chainB[last]->x, c.bRailX);
    EXPECT_EQ(core->chainB[last]->y, c.bRailY);
    EXPECT_EQ(core->chainA[0]->x, c.a0x) << "link 0 stays";
    EXPECT_EQ(core->chainB[0]->y, c.b0y) << "link 0 stays";
}

INSTANTIATE_TEST_SUITE_P(
    Aims, CoreChainTest,
    testing::Values(
        // The firing point is (400, 371); link 0 lies 70 px to either side of the aim.
        ChainCase{"NormalAimRight", Difficulty::Normal, 700, 400, 5, 400, 441, 400, 301, 315, 525, 315, 216, 520, 441, 520, 301},
        ChainCase{"HardAimRight", Difficulty::Hard, 700, 400, 10, 400, 441, 400, 301, 209, 631, 209, 110, 670, 441, 670, 301},
        ChainCase{"NormalAimDown", Difficulty::Normal, 400, 700, 5, 330, 371, 470, 371, 245, 286, 554, 286, 330, 491, 470, 491}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(CoreTest, RailEmitterArms600MsAfterItIsMadeAndFiresBetweenTheRails) {
    auto* core = Place(Difficulty::Normal);
    core->phase = 2;
    const int untilEmitter = RunUntil([&] { return !core->railEmitter.Empty(); }, WorldFrame);
    EXPECT_EQ(untilEmitter, 600) << "the emitter comes 600 ms after the chains";
    auto* emitter = core->railEmitter.get();
    // 60 px ahead of the firing point (400, 371), halfway between the rails at y 301 and 441.
    EXPECT_EQ(emitter->x, 460);
    EXPECT_EQ(emitter->y, 371);
    Run(570, WorldFrame);
    // The emitter already aged 15 ms in the frame that made it, so 570 ms more give 585. The
    // following frame brings it to 600, which arms it and fires the first beam.
    EXPECT_EQ(emitter->age, 585);
    EXPECT_FALSE(emitter->hitsCharas);
    EXPECT_EQ(Count<EnemyChara_Core_LaserTama>(), 0);
    WorldFrame();
    EXPECT_TRUE(emitter->hitsCharas);
    const auto beam = Shots<EnemyChara_Core_LaserTama>();
    ASSERT_EQ(beam.size(), 50u) << "nothing blocks it";
    for (auto* segment : beam) EXPECT_EQ(segment->y, 371);

    // Removed 750 ms after the rails fold back, the links one frame later.
    const int untilGone = RunUntil([&] { return core->railEmitter.Empty(); }, WorldFrame);
    // The emitter is made at 600 ms and armed at 1185 ms on the clock of the chains. The first
    // call here is at 1200 ms, so a result of 900 means 2100 ms, 1500 ms after it was made.
    EXPECT_EQ(untilGone, 900) << "removed 1500 ms after it was made";
    // The links are still there in the frame that removes the emitter; only the next frame clears
    // them and moves on to phase 3.
    EXPECT_EQ(LinkCount(core->chainA), 5);
    WorldFrame();
    EXPECT_EQ(Count<EnemyChara_Core_Tama>(), 0);
    EXPECT_EQ(core->phase, 3);
}

// The hp values are set against a maximum of 1000, so 301 and 300 lie on either side of the 30 %
// limit and show that the limit itself counts as low.
struct RepeatCase {
    const char* name;
    double hp;
    int chainAttacks;  // before the turning lasers
    friend std::ostream& operator<<(std::ostream& out, const RepeatCase& c) { return out << c.name; }
};

class CoreRepeatTest : public CoreTest, public testing::WithParamInterface<RepeatCase> {};

// One chain attack is always made; at low hp up to two repeats follow, which gives 3 before the
// turning lasers.
TEST_P(CoreRepeatTest, ChainAttackRepeatsAtMostTwiceAtOrBelow30Percent) {
    auto* core = Place(Difficulty::Hard);
    core->hp = GetParam().hp;
    core->phase = 2;
    int attacks = 0, lastState = core->state;
    const int elapsed = RunUntil([&] { return core->state == kTurningLasers; },
                                 [&] {
                                     core->Update();
                                     // Only the change into kRails counts. Without the comparison
                                     // with lastState, every frame spent in that state would add
                                     // an attack.
                                     if (core->state == kRails && lastState != kRails) ++attacks;
                                     lastState = core->state;
                                 });
    // A result of -1 means that the lasers never came within the default limit of 60 s.
    ASSERT_GE(elapsed, 0);
    EXPECT_EQ(attacks, GetParam().chainAttacks);
    // The counter must be back at 0 by now, or the next round of chain attacks would start with
    // repeats already used up.
    EXPECT_EQ(core->repeatCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Hp, CoreRepeatTest,
                         testing::Values(RepeatCase{"Full", 1000, 1}, RepeatCase{"JustAbove", 301, 1},
                                         RepeatCase{"AtThirtyPercent", 300, 3}, RepeatCase{"Low", 10, 3}),
                         [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(CoreTest, FourLasersTurnFor5400MsThenTheRingComesBack) {
    auto* core = Place(Difficulty::Hard);
    core->phase = 3;
    core->Update();
    ASSERT_EQ(core->state, kTurningLasers);
    for (int i = 0; i < kCoreSpinLasers; ++i) {
        // The factor is 2 pi / 2700, one turn in 2700 ms, and the first Update has already turned
        // the lasers by 15 ms. The four stand 90 degrees apart on a circle of 60 px round the
        // firing point, their positions cut to whole pixels.
        const double a = 15 * 0.0023271056693257705 + i * kPi / 2;
        ASSERT_FALSE(core->spinEmitters[i].Empty());
        EXPECT_EQ(core->spinEmitters[i]->x, static_cast<int>(400 + 60 * std::cos(a)));
        EXPECT_EQ(core->spinEmitters[i]->y, static_cast<int>(371 + 60 * std::sin(a)));
        EXPECT_DOUBLE_EQ(core->spinEmitters[i]->angle, a);
    }
    Run(2700 - 15, [&] { core->Update(); });
    // The remainder folds a full turn to 0, so the check holds whether spinAngle is wrapped or
    // keeps growing.
    EXPECT_NEAR(std::remainder(core->spinAngle, 2 * kPi), 0, 1e-9) << "one turn in 2.7 s";
    Run(2700, [&] { core->Update(); });
    // After 5400 ms all four are still there; the next Update removes them together and returns to
    // phase 1.
    EXPECT_EQ(Count<EnemyChara_Core_LaserMotoTama>(), 4);
    core->Update();
    EXPECT_EQ(Count<EnemyChara_Core_LaserMotoTama>(), 0);
    EXPECT_EQ(core->state, chara_state::kNormal);
    EXPECT_EQ(core->phase, 1);
    EXPECT_EQ(core->attackTime, 450);
}

TEST_F(CoreTest, LinkThatHitsACharacterLeavesAGap) {
    auto* core = Place(Difficulty::Normal);
    core->phase = 2;
    core->Update();
    ASSERT_EQ(core->state, kRails);
    Stage().playerChara->x = core->chainA[2]->x;
    Stage().playerChara->y = core->chainA[2]->y;
    // The previous position moves along with the current one, so the jump is not taken for a walk
    // across the other links.
    Stage().playerChara->prevX = Stage().playerChara->x;
    Stage().playerChara->prevY = Stage().playerChara->y;
    // Only the interactions are resolved, without a frame step, so link 2 hits while the player
    // stands exactly on it.
    ResolveWorldInteractions();
    EXPECT_TRUE(core->chainA[2].Empty()) << "the vanished link still has its slot";
    EXPECT_DOUBLE_EQ(Stage().playerChara->hp, Stage().playerChara->maxHp - 3);

    // The player is moved well clear of both rails, so that no second link is lost to a hit.
    Stage().playerChara->x = Stage().playerChara->prevX = 700;
    Stage().playerChara->y = Stage().playerChara->prevY = 100;
    Run(375, WorldFrame);
    EXPECT_TRUE(core->chainA[2].Empty()) << "never re-created";
    EXPECT_EQ(Count<EnemyChara_Core_Tama>(), 9);
    // Link 3 belongs at 400 + 3 * 30 = 490; the gap at link 2 must not make the later links move
    // up.
    EXPECT_EQ(core->chainA[3]->x, 490) << "the others reach the rail";
}

TEST_F(CoreTest, EmitterTakenByTheWallEmptiesItsSlot) {
    difficulty = Difficulty::Hard;
    PlacePlayer<PlayerChara_First>(700, 400, 4);
    auto* core = PlaceEnemy<EnemyChara_Core>(40, 400, 2);  // the left emitter starts at x -20
    core->phase = 3;
    WorldFrame();
    // Emitter 2 stands at 180 degrees, so it starts at x 40 - 60 = -20 and is removed in the first
    // frame. Its slot must empty with it, or the Core would go on turning a deleted projectile.
    EXPECT_TRUE(core->spinEmitters[2].Empty());
    EXPECT_EQ(Count<EnemyChara_Core_LaserMotoTama>(), 3);
    Run(5400, WorldFrame);  // the Core turns the others and removes them without the lost one
    EXPECT_EQ(Count<EnemyChara_Core_LaserMotoTama>(), 0);
    EXPECT_EQ(core->phase, 1);
}

TEST_F(CoreTest, DyingCoreRemovesLinksAndEmittersAtOnce) {
    auto* core = Place(Difficulty::Hard);
    core->phase = 2;
    RunUntil([&] { return !core->railEmitter.Empty(); }, WorldFrame);
    Run(900, WorldFrame);  // armed, firing between the rails
    ASSERT_GT(Count<EnemyChara_Core_LaserTama>(), 0);
    // More damage than the Core has hp, dealt while links, emitter and beam all exist, so the one
    // frame that follows has to clear all three kinds.
    core->TakeDamage(0, 5000, 0);
    EXPECT_EQ(core->state, chara_state::kDying);
    WorldFrame();
    EXPECT_EQ(Count<EnemyChara_Core_Tama>(), 0);
    EXPECT_EQ(Count<EnemyChara_Core_LaserMotoTama>(), 0);
    EXPECT_EQ(Count<EnemyChara_Core_LaserTama>(), 0) << "the last beam vanished in this projectile pass";
    Run(450, WorldFrame);
    // Once the fade is over the Core itself has left the list, and no projectile has outlived it.
    EXPECT_EQ(Stage().enemyList, nullptr);
    EXPECT_EQ(Stage().tamaList, nullptr);
}

TEST_F(CoreTest, ClearingTheProjectilesFirstEmptiesEverySlot) {
    auto* core = Place(Difficulty::Hard);
    core->phase = 2;
    RunUntil([&] { return !core->railEmitter.Empty(); }, WorldFrame);
    // The projectiles go first while the Core lives on, so each one must empty its slot as it is
    // deleted; otherwise the Core would follow dangling pointers in the frames below.
    DeleteTamaList();
    EXPECT_TRUE(core->railEmitter.Empty());
    EXPECT_EQ(LinkCount(core->chainA) + LinkCount(core->chainB), 0);
    Run(3000, WorldFrame);  // folding and removing nothing is harmless
    // Losing every part must not stall the attack: its timing runs on and the Core still reaches
    // the turning lasers.
    EXPECT_EQ(core->state, kTurningLasers);
}

TEST_F(CoreTest, DeletingTheCoreFirstTakesItsPartsAlong) {
    auto* core = Place(Difficulty::Hard);
    core->phase = 2;
    RunUntil([&] { return !core->railEmitter.Empty(); }, WorldFrame);
    // The opposite order to the case above: here the Core goes first and has to remove its links
    // and emitter itself, because they would otherwise stay in the projectile list without their
    // owner.
    DeleteEnemyList();  // as the end of a mission does, before the projectiles
    EXPECT_EQ(Count<EnemyChara_Core_Tama>(), 0);
    EXPECT_EQ(Count<EnemyChara_Core_LaserMotoTama>(), 0);
    // One more frame over the emptied lists shows that nothing still reaches for the deleted Core.
    WorldFrame();
}

}  // namespace
