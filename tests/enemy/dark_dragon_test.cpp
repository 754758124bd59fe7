// The DarkDragon: its attack order, the red sweep's choice, the dark fans
// and their wind blades, and the references to its emitters.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "boss_fixture.h"
#include "enemy/dark_dragon.h"

namespace {

constexpr double kPi = std::numbers::pi;
using namespace dark_dragon_state;

// Several tests set phase to jump straight to the attack they study: 2 leads to the red laser, 3
// to the dark fans. Stepping dragon->Update() alone leaves the shots where they were created, so
// their start can be checked exactly. WorldFrame also gives the shots and the walls their turn.
class DarkDragonTest : public BossTest {
protected:
    // The dragon at (400, 300), the player far below unless moved.
    EnemyChara_DarkDragon* Place(Difficulty level, double hpRatio, int playerX = 400, int playerY = 900) {
        difficulty = level;
        PlacePlayer<PlayerChara_First>(playerX, playerY, 8);
        auto* dragon = PlaceEnemy<EnemyChara_DarkDragon>(400, 300, 2);
        // Scaled from the maxHp of the placed dragon, so a ratio of 0.5 is exactly half on either
        // difficulty.
        dragon->hp = dragon->maxHp * hpRatio;
        return dragon;
    }

    // A slot becomes empty once its emitter has left the world, so this counts the emitters that
    // still exist, not those once made.
    static int FanCount(const EnemyChara_DarkDragon& dragon) {
        int count = 0;
        for (const auto& slot : dragon.darkEmitters) count += slot.Empty() ? 0 : 1;
        return count;
    }
};

// The hp limits belong to the lower band: exactly 0.5 on HARD already swaps the red and dark
// attacks, and exactly 0.8 on NORMAL already brings the fans.
struct OrderCase {
    const char* name;
    Difficulty level;
    double hpRatio;
    std::vector<int> attacks;  // the attack states entered, in order
    int secondToThirdMs;       // from the start of the second attack to the third
    friend std::ostream& operator<<(std::ostream& out, const OrderCase& c) { return out << c.name; }
};

class DragonOrderTest : public DarkDragonTest, public testing::WithParamInterface<OrderCase> {};

// Steps the dragon alone and records each change from the normal state into an attack, with its
// time, until as many attacks are seen as the case lists.
TEST_P(DragonOrderTest, AttacksFollowTheCycleOfItsHp) {
    const OrderCase& c = GetParam();
    auto* dragon = Place(c.level, c.hpRatio);
    std::vector<int> attacks, startsMs;
    int lastState = dragon->state, t = 0;
    // The 30 s limit ends the loop if an attack never comes; the comparison below then fails
    // instead of the test hanging.
    while (attacks.size() < c.attacks.size() && t < 30000) {
        dragon->Update();
        // Only an entry from kNormal counts. Without that condition an attack that passes through
        // several of these states would be recorded more than once.
        if (dragon->state != lastState && (dragon->state == kBreath || dragon->state == kRedStart ||
                                           dragon->state == kRedChoose || dragon->state == kFansRise) &&
            lastState == chara_state::kNormal) {
            // The red laser's start is handled in the call that begins it.
            attacks.push_back(dragon->state == kRedChoose ? kRedStart : dragon->state);
            // t is still the time before this call, so an attack begun by the very first update is
            // stamped 0.
            startsMs.push_back(t);
        }
        lastState = dragon->state;
        t += kFrameMs;
    }
    EXPECT_EQ(attacks, c.attacks);
    // Must stop the test here, because the lines below index the first three start times.
    ASSERT_GE(startsMs.size(), 3u);
    EXPECT_EQ(startsMs[0], 0) << "the breath starts on the first update";
    EXPECT_EQ(startsMs[2] - startsMs[1], c.secondToThirdMs);
    // No world pass has run, so the flames still stand at their starting point, 80 px below the
    // dragon's centre at y 300.
    const auto flames = Shots<EnemyChara_DarkDragon_FireTama>();
    EXPECT_GT(flames.size(), static_cast<size_t>(kBreathFlames));
    for (auto* flame : flames) {
        EXPECT_GE(flame->velX, -0.8);
        EXPECT_LE(flame->velX, 1.2);
        EXPECT_EQ(flame->velY, 0.5);
        EXPECT_EQ(flame->x, 400);
        EXPECT_EQ(flame->y, 380) << "from the mouth";
    }
}

// The interval depends on the second attack. For NormalAbove80Percent that is the red laser: 300 +
// 450 + 1050 = 1800 ms. The 1200 ms pause falls between the first and second attacks, so it is not
// part of the number.
INSTANTIATE_TEST_SUITE_P(
    Hp, DragonOrderTest,
    testing::Values(
        // Dark lasers 450 + 150 + 750 ms, then the 750 ms rest of HARD.
        OrderCase{"HardAboveHalf", Difficulty::Hard, 1.0, {kBreath, kFansRise, kRedStart, kBreath}, 2100},
        // Red laser 300 + 450 ms, then the rest.
        OrderCase{"HardAtHalf", Difficulty::Hard, 0.5, {kBreath, kRedStart, kFansRise, kBreath}, 1500},
        // No rest at a tenth: the next attack begins on the following call.
        OrderCase{"HardAtATenth", Difficulty::Hard, 0.1, {kBreath, kRedStart, kFansRise, kBreath}, 765},
        // The dark lasers give way to a 1200 ms pause above 80 %; the rest is 1050 ms.
        OrderCase{"NormalAbove80Percent", Difficulty::Normal, 0.9, {kBreath, kRedStart, kBreath, kRedStart}, 1800},
        OrderCase{"NormalAt80Percent", Difficulty::Normal, 0.8, {kBreath, kFansRise, kRedStart, kBreath}, 2400}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// sweepDir 4 means the beam turns left, its angle growing from 90 to 135 degrees; 6 means right,
// shrinking to 45. Angles grow clockwise on screen because y points down.
struct SweepCase {
    const char* name;
    int playerX, playerY;
    int friendX, friendY;  // 0, 0: no friend
    bool friendDying;
    int sweepDir;
    friend std::ostream& operator<<(std::ostream& out, const SweepCase& c) { return out << c.name; }
};

class RedSweepTest : public DarkDragonTest, public testing::WithParamInterface<SweepCase> {};

// Follows one red laser from its choice to its removal by calling only the dragon's Update, so
// each stage is checked at a known frame.
TEST_P(RedSweepTest, BeamTurnsTowardWhoeverIsCloserToStraightDown) {
    const SweepCase& c = GetParam();
    auto* dragon = Place(Difficulty::Hard, 1.0, c.playerX, c.playerY);
    if (c.friendX != 0) {
        auto* partner = PlaceFriend<PlayerChara_First>(c.friendX, c.friendY, 8);
        if (c.friendDying) partner->state = chara_state::kDying;
    }
    dragon->phase = 2;
    dragon->Update();
    // One call passes through the start of the attack and on to the choice, so the emitter already
    // exists here.
    ASSERT_EQ(dragon->state, kRedChoose);
    auto* emitter = dragon->redEmitter.get();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->x, 400);
    EXPECT_EQ(emitter->y, 433) << "53 px below the mouth";
    EXPECT_EQ(emitter->angle, kPi / 2);

    // The 300 ms wait ends with the direction fixed; the sweep state and sweepDir are set by the
    // same moment.
    Run(300, [&] { dragon->Update(); });
    ASSERT_EQ(dragon->state, kRedSweep);
    EXPECT_EQ(dragon->sweepDir, c.sweepDir);
    Run(420, [&] { dragon->Update(); });
    // Checked in mid-turn: the emitter rides on a circle of 53 px around the mouth at (400, 380),
    // cut to whole pixels. At 45 degrees, 53 * 0.7071 = 37.48 would give (437, 417).
    EXPECT_EQ(emitter->angle, dragon->redAngle);
    EXPECT_EQ(emitter->x, static_cast<int>(400 + 53 * std::cos(dragon->redAngle)));
    EXPECT_EQ(emitter->y, static_cast<int>(380 + 53 * std::sin(dragon->redAngle)));
    // The turn is complete after this call but the emitter is still held; it goes one call later.
    // The raw emitter pointer must not be used after that.
    dragon->Update();
    const double end = kPi / 2 + (c.sweepDir == 4 ? kPi / 4 : -kPi / 4);
    EXPECT_NEAR(dragon->redAngle, end, 1e-9) << "45 degrees in 450 ms";
    EXPECT_FALSE(dragon->redEmitter.Empty());
    dragon->Update();  // the countdown of the sweep ends here
    EXPECT_TRUE(dragon->redEmitter.Empty());
    EXPECT_EQ(Count<EnemyChara_DarkDragon_RedLaserMotoTama>(), 0);
}

// From the dragon at (400, 300), a friend at (350, 500) is about 14 degrees off straight down and
// beats the player's 45, while one at (200, 350) is about 76 degrees off and loses.
INSTANTIATE_TEST_SUITE_P(
    Targets, RedSweepTest,
    testing::Values(
        // Player 45 degrees right of straight down: the angle shrinks (6).
        SweepCase{"PlayerAlone", 500, 400, 0, 0, false, 6},
        SweepCase{"CloserFriendOnTheOtherSide", 500, 400, 350, 500, false, 4},
        SweepCase{"FartherFriend", 500, 400, 200, 350, false, 6},
        SweepCase{"TieGoesToThePlayer", 500, 400, 300, 400, false, 6},
        SweepCase{"DyingFriendIsIgnored", 500, 400, 350, 500, true, 6},
        SweepCase{"PlayerLeftCloserFriendRight", 300, 400, 450, 500, false, 6},
        SweepCase{"PlayerLeftFartherFriendRight", 300, 400, 600, 350, false, 4}),
    [](const testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST_F(DarkDragonTest, RedBeamStartsWithTheSweep) {
    auto* dragon = Place(Difficulty::Hard, 1.0);
    dragon->phase = 2;
    // Whole world frames are used so that the emitter gets its own pass and its beam segments can
    // exist by the first frame of the sweep.
    RunUntil([&] { return dragon->state == kRedSweep; }, WorldFrame);
    auto* emitter = dragon->redEmitter.get();
    ASSERT_NE(emitter, nullptr);
    EXPECT_TRUE(emitter->hitsCharas);
    EXPECT_GT(Count<EnemyChara_DarkDragon_RedLaserTama>(), 0);
}

// Keeping the fans and sending wind blades go together in these cases: both need HARD and at most
// half hp.
struct FanCase {
    const char* name;
    Difficulty level;
    double hpRatio;
    bool kept;
    int blades;
    friend std::ostream& operator<<(std::ostream& out, const FanCase& c) { return out << c.name; }
};

class DarkFanTest : public DarkDragonTest, public testing::WithParamInterface<FanCase> {
protected:
    // ASSERT_NE leaves only this helper, not the calling test, but it does protect the reads below
    // it from an empty slot.
    static void ExpectEmitter(const EnemyChara_DarkDragon& dragon, int i, double angle, int x, int y) {
        const auto* emitter = dragon.darkEmitters[i].get();
        ASSERT_NE(emitter, nullptr) << "emitter " << i;
        EXPECT_NEAR(emitter->angle, angle, 1e-9) << "emitter " << i;
        EXPECT_EQ(emitter->x, x) << "emitter " << i;
        EXPECT_EQ(emitter->y, y) << "emitter " << i;
    }
};

// Emitters 0 to 2 belong to the right fan and 3 to 5 to the left, mirrored from the outside in: 5
// mirrors 0 and 4 mirrors 1. An angle a on the right becomes 180 degrees minus a on the left.
TEST_P(DarkFanTest, FansRiseSwipeDownAndReturn) {
    const FanCase& c = GetParam();
    auto* dragon = Place(c.level, c.hpRatio);
    dragon->phase = 3;
    WorldFrame();
    ASSERT_EQ(dragon->state, kFansRise);
    ASSERT_EQ(FanCount(*dragon), 6);
    // While the fans rise the emitters exist but are not armed, so they hurt nobody yet.
    EXPECT_FALSE(dragon->darkEmitters[0]->hitsCharas);

    RunUntil([&] { return dragon->state == kSwipe; }, WorldFrame);
    // Raised 15 degrees, and armed: the beams start with the swipe.
    EXPECT_NEAR(dragon->darkEmitters[1]->angle, -kPi / 12, 1e-9);
    EXPECT_NEAR(dragon->darkEmitters[4]->angle, kPi + kPi / 12, 1e-9);
    EXPECT_TRUE(dragon->darkEmitters[0]->hitsCharas);
    EXPECT_GT(Count<EnemyChara_DarkDragon_LaserTama>(), 0);

    RunUntil([&] { return dragon->state == kFansReturn; }, WorldFrame);
    // The blades are launched during the swipe, so the full number is there when the return
    // begins.
    EXPECT_EQ(Count<EnemyChara_DarkDragon_WindTama>(), c.blades);
    // The return does not lift the fans at once: with attackTime down to 450 they still stand 30
    // degrees below rest. The points fit a 53 px arm from x 430, cut to whole pixels: 430 + 45.9
    // gives 475.
    RunUntil([&] { return dragon->attackTime <= 450; }, WorldFrame);
    // Lowered 30 degrees.
    ExpectEmitter(*dragon, 1, kPi / 6, 475, 326);
    ExpectEmitter(*dragon, 4, 5 * kPi / 6, 324, 326);

    // Only the addresses are kept, to compare identity at the next dark attack; they are not
    // dereferenced.
    std::vector<const void*> fans;
    for (const auto& slot : dragon->darkEmitters) fans.push_back(slot.get());
    RunUntil([&] { return dragon->state == chara_state::kNormal; }, WorldFrame);
    // Without keeping, the end of the attack removes the emitters themselves and not just the
    // references, and the checks below would find empty slots.
    if (!c.kept) {
        EXPECT_EQ(FanCount(*dragon), 0);
        EXPECT_EQ(Count<EnemyChara_DarkDragon_LaserMotoTama>(), 0);
        return;
    }
    // Back at rest and kept: the beams at -30, 0, 30 degrees and mirrored.
    ExpectEmitter(*dragon, 0, -kPi / 6, 475, 263);
    ExpectEmitter(*dragon, 1, 0, 483, 300);
    ExpectEmitter(*dragon, 5, 7 * kPi / 6, 324, 263);
    RunUntil([&] { return dragon->state == kBreath; }, WorldFrame);
    EXPECT_EQ(Count<EnemyChara_DarkDragon_LaserMotoTama>(), 6) << "firing through the following attacks";
    RunUntil([&] { return dragon->state == kFansRise; }, WorldFrame);
    for (int i = 0; i < kDarkFanEmitters; ++i)
        EXPECT_EQ(dragon->darkEmitters[i].get(), fans[i]) << "the next dark attack reuses emitter " << i;
    // Still six in the world: the new attack took over the kept emitters and added none beside
    // them.
    EXPECT_EQ(Count<EnemyChara_DarkDragon_LaserMotoTama>(), 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, DarkFanTest,
                         testing::Values(FanCase{"HardBelowHalfKeepsThem", Difficulty::Hard, 0.5, true, 12},
                                         FanCase{"HardAboveHalf", Difficulty::Hard, 0.6, false, 0},
                                         FanCase{"NormalBelowHalf", Difficulty::Normal, 0.5, false, 0}),
                         [](const testing::TestParamInfo<FanCase>& info) { return std::string(info.param.name); });

struct BladeCase {
    const char* name;
    bool withFriend;
    bool friendDying;
    int atFriend;  // blades aimed at the friend
    friend std::ostream& operator<<(std::ostream& out, const BladeCase& c) { return out << c.name; }
};

class WindBladeTest : public DarkDragonTest, public testing::WithParamInterface<BladeCase> {};

// Only the dragon is updated, so each blade still has its starting point and its angle can be
// compared with the exact line to a target.
TEST_P(WindBladeTest, TwelveBladesAimAtThePlayerAndTheFriend) {
    const BladeCase& c = GetParam();
    // The player is below every blade and the friend at (900, 200) above every one, so no blade
    // can match both angles.
    auto* dragon = Place(Difficulty::Hard, 0.5, 400, 700);
    PlayerChara* partner = nullptr;
    if (c.withFriend) {
        partner = PlaceFriend<PlayerChara_First>(900, 200, 8);
        if (c.friendDying) partner->state = chara_state::kDying;
    }
    dragon->phase = 3;
    RunUntil([&] { return dragon->state == kFansReturn; }, [&] { dragon->Update(); });
    const auto blades = Shots<EnemyChara_DarkDragon_WindTama>();
    ASSERT_EQ(blades.size(), 12u);
    int atPlayer = 0, atFriend = 0, right = 0;
    for (auto* blade : blades) {
        // The sides mirror each other around x 400: a blade starts 100 to 250 px to the left or
        // right, never between.
        const bool onRight = blade->x > 400;
        right += onRight ? 1 : 0;
        EXPECT_GE(blade->x, onRight ? 500 : 150);
        EXPECT_LE(blade->x, onRight ? 650 : 300);
        EXPECT_GE(blade->y, 270);
        EXPECT_LE(blade->y, 370);
        if (std::fabs(blade->angle - std::atan2(700 - blade->y, 400 - blade->x)) < 1e-9) ++atPlayer;
        if (std::fabs(blade->angle - std::atan2(200 - blade->y, 900 - blade->x)) < 1e-9) ++atFriend;
        EXPECT_EQ(blade->damage, 10);
    }
    EXPECT_EQ(right, 6) << "a pair is one blade on each side";
    EXPECT_EQ(atFriend, c.atFriend);
    // Together with the count above, this leaves no blade aimed elsewhere; a dying friend's share
    // goes to the player.
    EXPECT_EQ(atPlayer, 12 - c.atFriend);
}

INSTANTIATE_TEST_SUITE_P(Friends, WindBladeTest,
                         testing::Values(BladeCase{"LivingFriend", true, false, 6},
                                         BladeCase{"NoFriend", false, false, 0},
                                         BladeCase{"DyingFriend", true, true, 0}),
                         [](const testing::TestParamInfo<BladeCase>& info) { return std::string(info.param.name); });

TEST_F(DarkDragonTest, DyingDragonRemovesItsLasersAtOnce) {
    auto* dragon = Place(Difficulty::Hard, 0.5);
    dragon->phase = 3;
    RunUntil([&] { return dragon->state == chara_state::kNormal; }, WorldFrame);
    ASSERT_EQ(FanCount(*dragon), 6);
    // The kept fans and the red laser now exist together, so one death has to clear both kinds.
    RunUntil([&] { return dragon->state == kRedSweep; }, WorldFrame);
    ASSERT_FALSE(dragon->redEmitter.Empty());
    dragon->TakeDamage(0, 5000, 0);
    WorldFrame();
    EXPECT_EQ(Count<EnemyChara_DarkDragon_LaserMotoTama>(), 0);
    EXPECT_EQ(Count<EnemyChara_DarkDragon_RedLaserMotoTama>(), 0);
    EXPECT_EQ(Count<EnemyChara_DarkDragon_LaserTama>() + Count<EnemyChara_DarkDragon_RedLaserTama>(), 0);
    // The lasers went within one frame of the blow; the dragon itself needs its dying time before
    // it leaves the list.
    Run(450, WorldFrame);
    EXPECT_EQ(Stage().enemyList, nullptr);
}

TEST_F(DarkDragonTest, FansLostToTheWallAreMadeAgainByTheNextDarkAttack) {
    difficulty = Difficulty::Hard;
    PlacePlayer<PlayerChara_First>(400, 900, 8);
    auto* dragon = PlaceEnemy<EnemyChara_DarkDragon>(60, 300, 2);  // the left fan lies beyond x 0
    dragon->hp = 1000;
    dragon->phase = 3;
    WorldFrame();
    // The left emitters start at least 76 px left of the dragon, here at x -16 or less, so the
    // wall pass of this same frame takes all three.
    EXPECT_EQ(FanCount(*dragon), 3);
    RunUntil([&] { return dragon->state == chara_state::kNormal; }, WorldFrame);
    // Without the world passes, so the wall does not take them again before the check.
    RunUntil([&] { return dragon->state == kFansRise; }, [&] { dragon->Update(); });
    EXPECT_EQ(FanCount(*dragon), 6) << "the lost ones were made again";
    // This destroys the dragon, so the pointer is not used below.
    DeleteEnemyList();
    EXPECT_EQ(Count<EnemyChara_DarkDragon_LaserMotoTama>(), 0) << "deleted with the dragon";
}

}  // namespace
