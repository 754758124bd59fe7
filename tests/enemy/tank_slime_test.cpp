// The TankSlime: its phase cycle, the HARD charge and its lane, the line-up
// and its abort, and its two projectiles.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "chara/first.h"
#include "enemy/tank_slime.h"
#include "world/map.h"
#include "support/world_fixture.h"

namespace {

using namespace tank_slime_state;
constexpr double kPi = std::numbers::pi;

// Sets the frame length alone; each test places its own player, because the distance in y decides
// what the tank does.
class TankSlimeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        frameTime = 15;
    }
};

// A shot and the time it appeared. The whole cycle is compared as one list, so a missing, extra or
// late shot shows in the failure message.
struct Event {
    int ms;
    const char* what;
    // The names are compared as text, since comparing the pointers would test addresses and not
    // words.
    bool operator==(const Event& other) const { return ms == other.ms && std::string(what) == other.what; }
    friend std::ostream& operator<<(std::ostream& out, const Event& e) { return out << e.what << "@" << e.ms; }
};

// Plays one full cycle and the start of the next. Homing shots come 750 ms apart and heavy ones
// 240 ms apart, and the next cycle opens 1800 ms after the last heavy shot.
TEST_F(TankSlimeTest, NormalCycleIsThreeHomingShotsAPauseAndThreeHeavyShots) {
    PlacePlayer<PlayerChara_First>(300, 300, 6);  // in its lane: NORMAL never charges anyway
    auto* tank = PlaceEnemy<EnemyChara_TankSlime>(600, 300, 4);
    std::vector<Event> events;
    size_t homing = 0, heavy = 0;
    for (int ms = 15; ms <= 6375; ms += 15) {
        tank->Update();
        ASSERT_NE(tank->state, kCharge);
        if (tank->state == kLineUp) {
            EXPECT_EQ(tank->contactDamage, 35);
            EXPECT_FALSE(tank->knockbackable);
        }
        // A shot is noticed by the list growing. This works because the shots are not updated
        // here, so none of them leaves.
        if (Shots<EnemyChara_TankSlime_HomingTama>().size() > homing) {
            events.push_back({ms, "homing"});
            ++homing;
        }
        if (Shots<EnemyChara_TankSlime_Tama>().size() > heavy) {
            events.push_back({ms, "heavy"});
            ++heavy;
        }
    }
    // Lining up takes one 6 px step up (its gun sits 16 px below its centre) before the first heavy shot.
    const std::vector<Event> expected{{15, "homing"},  {765, "homing"}, {1515, "homing"}, {4095, "heavy"},
                                      {4335, "heavy"}, {4575, "heavy"}, {6375, "homing"}};
    EXPECT_EQ(events, expected);
    // The gun starts 16 px below the player's height, and the single step leaves it 10 px below,
    // which is near enough to fire.
    EXPECT_DOUBLE_EQ(tank->y, 294);
    EXPECT_EQ(tank->contactDamage, 5);

    const auto homingShots = Shots<EnemyChara_TankSlime_HomingTama>();
    // The list holds the newest shot first, so the back is the first one fired.
    EXPECT_EQ(homingShots.back()->x, 600 - 48) << "the oldest shot never moved: only the tank updated";
    EXPECT_EQ(homingShots.back()->y, 300 - 21);
    const auto heavyShots = Shots<EnemyChara_TankSlime_Tama>();
    EXPECT_EQ(heavyShots.back()->x, 600 - 75);
    EXPECT_EQ(heavyShots.back()->y, 294 + 16);
}

// Who stands where, as offsets from the tank's height of 300. Because 0 means no friend, a friend
// exactly level with the tank cannot be written as a case.
struct LaneCase {
    const char* name;
    Difficulty difficulty;
    int playerDy;
    int friendDy;  // 0 none
    bool friendDying;
    bool charges;
    friend std::ostream& operator<<(std::ostream& out, const LaneCase& c) { return out << c.name; }
};

class TankSlimeLaneTest : public TankSlimeTest, public testing::WithParamInterface<LaneCase> {};

// Jumps to the phase in which the tank decides on a charge, and looks at the result of that one
// update.
TEST_P(TankSlimeLaneTest, ChargesOnlyOnHardWhenALivingPlayerSideCharacterIsInItsLane) {
    const LaneCase& c = GetParam();
    difficulty = c.difficulty;
    PlacePlayer<PlayerChara_First>(300, 300 + c.playerDy, 6);
    if (c.friendDy != 0) PlaceFriend<PlayerChara_First>(300, 300 + c.friendDy, 6)->state = c.friendDying ? 4 : 0;
    auto* tank = PlaceEnemy<EnemyChara_TankSlime>(600, 300, 4);
    tank->phase = 2;
    tank->Update();
    if (c.charges) {
        EXPECT_EQ(tank->state, kCharge);
        EXPECT_EQ(tank->contactDamage, 45);
        EXPECT_FALSE(tank->knockbackable);
        return;
    }
    EXPECT_EQ(tank->state, chara_state::kNormal);
    EXPECT_EQ(tank->phase, 3);
    // attackTime is the time left before the next act. Normal starts an 1800 ms pause, while on
    // Hard it has already run out.
    EXPECT_EQ(tank->attackTime, c.difficulty == Difficulty::Normal ? 1800 : -15)
        << "HARD goes on to the heavy shots at once";
}

// The lane reaches 70 px up and down, with 71 just outside. In the friend cases the player stands
// 200 px off, so the friend alone decides, and a dying one does not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, TankSlimeLaneTest,
    testing::Values(LaneCase{"NormalInLane", Difficulty::Normal, 0, 0, false, false},
                    LaneCase{"HardPlayer70Below", Difficulty::Hard, 70, 0, false, true},
                    LaneCase{"HardPlayer70Above", Difficulty::Hard, -70, 0, false, true},
                    LaneCase{"HardPlayer71Below", Difficulty::Hard, 71, 0, false, false},
                    LaneCase{"HardFriendInLane", Difficulty::Hard, 200, -10, false, true},
                    LaneCase{"HardDyingFriendInLane", Difficulty::Hard, 200, -10, true, false}),
    [](const testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.name); });

struct ChargeCase {
    const char* name;
    std::vector<MapBlock> blocks;
    double stopX;
    friend std::ostream& operator<<(std::ostream& out, const ChargeCase& c) { return out << c.name; }
};

class TankSlimeChargeTest : public TankSlimeTest, public testing::WithParamInterface<ChargeCase> {};

// Follows one charge through its states: forward until something stops it, a pause of 150 ms, the
// way back, and on to the heavy phase.
TEST_P(TankSlimeChargeTest, ChargesLeftUntilPushedBackThenReturnsHome) {
    difficulty = Difficulty::Hard;
    mapBlocks = GetParam().blocks;
    // The block count is kept apart from the vector and has to be set with it, or the wall would
    // not be seen at its proper length.
    mapBlockCount = static_cast<int>(mapBlocks.size());
    tileSize = 32;
    PlacePlayer<PlayerChara_First>(300, 330, 6);
    auto* tank = PlaceEnemy<EnemyChara_TankSlime>(600, 300, 4);
    tank->phase = 2;
    tank->Update();
    ASSERT_EQ(tank->state, kCharge);
    // The frame limit ends the loop if the tank never stops; the assertion after it then reports
    // the state.
    for (int frame = 0; frame < 200 && tank->state == kCharge; ++frame) tank->Update();
    ASSERT_EQ(tank->state, kChargePause);
    // Both stops are the obstacle's edge plus the radius and 0.1 px: 0 + 50 + 0.1 = 50.1 at the
    // map edge and 264 + 50 + 0.1 = 314.1 at the wall.
    EXPECT_NEAR(tank->x, GetParam().stopX, 1e-6);
    for (int frame = 0; frame < 10; ++frame) tank->Update();  // 150 ms
    EXPECT_EQ(tank->state, kChargeReturn);
    for (int frame = 0; frame < 200 && tank->state == kChargeReturn; ++frame) tank->Update();
    EXPECT_EQ(tank->state, chara_state::kNormal);
    // Compared exactly: the return has to end on the starting x itself, or each charge would shift
    // the tank's home a little.
    EXPECT_EQ(tank->x, 600);
    EXPECT_EQ(tank->phase, 3);
    EXPECT_EQ(tank->attackTime, 150);
    EXPECT_TRUE(tank->knockbackable);
    EXPECT_EQ(tank->contactDamage, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TankSlimeChargeTest,
    testing::Values(ChargeCase{"LeftMapEdge", {}, 50.1},
                    // A high wall at x 200-264: the body stops 0.1 px short of it grown by the radius 50.
                    ChargeCase{"Wall", {{block_kind::kHighRect, 200, 0, 2, 20}}, 314.1}),
    [](const testing::TestParamInfo<ChargeCase>& info) { return std::string(info.param.name); });

// The player is 40 px below the tank, so lining up the gun means moving into him. The tank gives
// up and starts again from phase 1, firing no heavy shot.
TEST_F(TankSlimeTest, LineUpStopsWithoutFiringWhenThePlayerStandsInsideIt) {
    PlacePlayer<PlayerChara_First>(600, 340, 6);
    auto* tank = PlaceEnemy<EnemyChara_TankSlime>(600, 300, 4);
    tank->phase = 3;
    tank->Update();
    ASSERT_EQ(tank->state, kLineUp);
    tank->Update();  // one step down, into the player
    EXPECT_EQ(tank->state, chara_state::kNormal);
    EXPECT_EQ(tank->phase, 1);
    EXPECT_FALSE(tank->knockbackable) << "stays unknockable until a charge ends";
    tank->Update();
    EXPECT_TRUE(Shots<EnemyChara_TankSlime_Tama>().empty());
    EXPECT_EQ(Shots<EnemyChara_TankSlime_HomingTama>().size(), 1u) << "back to the homing phase";
}

struct HomingCase {
    const char* name;
    Difficulty difficulty;
    int frameMs;
    int frames;
    // 300 ms of steering is 20 frames at 15 ms but 10 at 30 ms, so longer frames turn the shot
    // less in all. On Hard it covers all 30 frames.
    int steeringFrames;  // the turn limit is 0.05 rad per frame, whatever the frame's length
    friend std::ostream& operator<<(std::ostream& out, const HomingCase& c) { return out << c.name; }
};

class HomingShotTest : public TankSlimeTest, public testing::WithParamInterface<HomingCase> {};

TEST_P(HomingShotTest, SteersForItsFirst300MsOnNormalAndForLifeOnHard) {
    const HomingCase& c = GetParam();
    difficulty = c.difficulty;
    frameTime = c.frameMs;
    // The sharpest turn expected is 30 * 0.05 = 1.5 rad. From pi that ends at about 1.64, still
    // short of the player's direction, so no frame turns by less than the limit.
    PlacePlayer<PlayerChara_First>(700, 1000, 6);  // far below right: it turns at full rate throughout
    auto* tank = PlaceEnemy<EnemyChara_TankSlime>(600, 300, 4);
    auto* shot = new EnemyChara_TankSlime_HomingTama(*tank);
    LinkTama(shot);
    EXPECT_DOUBLE_EQ(shot->angle, kPi);
    EXPECT_EQ(shot->damage, c.difficulty == Difficulty::Hard ? 10 : 5);
    for (int frame = 0; frame < c.frames; ++frame) {
        const double x = shot->x, y = shot->y;
        shot->Move();
        // The speed follows the frame length, unlike the turn: 0.6 px/ms gives 9 px in 15 ms and
        // 18 px in 30 ms.
        EXPECT_NEAR(std::hypot(shot->x - x, shot->y - y), 0.6 * c.frameMs, 1e-9);
    }
    EXPECT_NEAR(shot->angle, kPi - 0.05 * c.steeringFrames, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomingShotTest,
    testing::Values(HomingCase{"Normal15Ms", Difficulty::Normal, 15, 30, 20},
                    HomingCase{"Normal30Ms", Difficulty::Normal, 30, 30, 10},
                    HomingCase{"Hard15Ms", Difficulty::Hard, 15, 30, 30}),
    [](const testing::TestParamInfo<HomingCase>& info) { return std::string(info.param.name); });

class HeavyShotTest : public TankSlimeTest, public testing::WithParamInterface<Difficulty> {};

// Player and shell overlap from the first frame, so the hit is delayed by the shell's age and not
// by its flight.
TEST_P(HeavyShotTest, HarmlessFor450MsThenHitsAndPushesLeft) {
    difficulty = GetParam();
    auto* player = PlacePlayer<PlayerChara_First>(515, 316, 6);  // inside the shell from the start
    auto* tank = PlaceEnemy<EnemyChara_TankSlime>(600, 300, 4);
    tank->attackTime = 1000000;  // keeps the tank itself quiet
    auto* shell = new EnemyChara_TankSlime_Tama(*tank);
    LinkTama(shell);
    ASSERT_EQ(shell->x, 525);
    const double hp = player->hp;
    for (int frame = 0; frame < 30; ++frame) WorldFrame();  // 450 ms
    EXPECT_EQ(player->hp, hp);
    // The shell has moved 22.5 px to 502.5 and still covers the player at 515, so the next frame
    // can hit.
    EXPECT_NEAR(shell->x, 525 - 0.05 * 450, 1e-9);
    WorldFrame();
    EXPECT_EQ(player->hp, hp - (GetParam() == Difficulty::Hard ? 30 : 10));
    EXPECT_EQ(player->knockbackAngle, kPi);
    EXPECT_TRUE(Shots<EnemyChara_TankSlime_Tama>().empty());
    // The hit sets the knock-back; its movement shows one frame later.
    WorldFrame();
    EXPECT_LT(player->x, 515) << "pushed to the left";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, HeavyShotTest, testing::Values(Difficulty::Normal, Difficulty::Hard));

}  // namespace
