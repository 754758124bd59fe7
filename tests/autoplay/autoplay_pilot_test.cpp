// The autoplay's route search over blocks and no-entry zones, and the keys its
// pilot chooses in a small world: a detour around walls, a sidestep out of an
// enemy shot, a detour to an item when hurt, keeping by an escort, the
// friend's warp and support.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <vector>

#include "autoplay/autoplay_path.h"
#include "autoplay/autoplay_pilot.h"
#include "script/play_view.h"
#include "support/world_fixture.h"

namespace {

using namespace worldtest;

struct Zone {
    int x1, y1, x2, y2;
};

struct RouteCase {
    const char* name;
    std::vector<MapBlock> blocks;
    std::vector<Zone> zones;
    PathPoint start, goal;
    bool reachable;
    friend std::ostream& operator<<(std::ostream& out, const RouteCase& c) { return out << c.name; }
};

class RouteTest : public StageTest, public testing::WithParamInterface<RouteCase> {};

// Every step of a route can be walked; a reachable goal ends it, an enclosed
// one leaves it at the nearest reachable cell.
TEST_P(RouteTest, StepsAreWalkableAndEndAtTheGoalOrNearestToIt) {
    const RouteCase& c = GetParam();
    SetBlocks(c.blocks);
    for (const Zone& zone : c.zones) {
        Stage().AddNotEnterZone(zone.x1, zone.y1);
        Stage().SetNotEnterZoneEnd(zone.x2, zone.y2);
    }
    constexpr int kRadius = 10;
    const PlayView view;
    const std::vector<PathPoint> route = FindPath(view, c.start, c.goal, kRadius);
    ASSERT_FALSE(route.empty());
    PathPoint from = c.start;
    for (const PathPoint& step : route) {
        EXPECT_TRUE(ClearWalk(view, from, step, kRadius)) << from.x << "," << from.y << " -> " << step.x << "," << step.y;
        from = step;
    }
    const double left = std::hypot(route.back().x - c.goal.x, route.back().y - c.goal.y);
    if (c.reachable) {
        EXPECT_EQ(left, 0);
    } else {
        EXPECT_GT(left, 0);
        EXPECT_LT(left, std::hypot(c.start.x - c.goal.x, c.start.y - c.goal.y));
    }
    EXPECT_FALSE(ClearWalk(view, c.start, c.goal, kRadius)) << "the case needs no route";
}

// Blocks are kind, x, y, width and height in 32 px tiles.
INSTANTIATE_TEST_SUITE_P(
    Maps, RouteTest,
    testing::Values(
        RouteCase{"HighWallWithAGapAtItsFoot", {{1, 300, 0, 1, 20}}, {}, {200, 300}, {500, 300}, true},
        RouteCase{"LowWallStopsTheCentre", {{0, 300, 0, 1, 20}}, {}, {200, 300}, {500, 300}, true},
        RouteCase{"HighDiamondInTheWay", {{4, 350, 100, 6, 6}}, {}, {350, 50}, {350, 400}, true},
        RouteCase{"NoEntryZoneAcrossTheWay", {}, {{280, 0, 340, 500}}, {200, 300}, {500, 300}, true},
        RouteCase{"GoalWalledIn",
                  {{1, 400, 200, 5, 1}, {1, 400, 328, 5, 1}, {1, 400, 232, 1, 3}, {1, 528, 232, 1, 3}},
                  {},
                  {200, 280},
                  {480, 280},
                  false}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

class TestItem : public Item {
public:
    TestItem(double x, double y) : Item(x, y) { radius = 8; }
    void PickUp(PlayerChara*) override {}
};

class PilotTest : public StageTest {
protected:
    // The keys of one frame of the pilot.
    std::vector<int> Held() {
        KeyStates keys = {};
        pilot.Keys(PlayView{}, keys);
        std::vector<int> held;
        for (int code = 0; code < 256; ++code)
            if (keys[code]) held.push_back(code);
        return held;
    }
    // An escort at (400, y) and the flag zone to reach up the screen from it.
    static TestPlayer* EscortBelowTheZone(int y) {
        auto* escort = new TestPlayer(400, y, 2);
        escort->escort = true;
        LinkChara(escort);
        Stage().nextGotoFragZone = true;
        Stage().flagZone = {350, 100, 450, 200};
        return escort;
    }
    static bool Has(const std::vector<int>& held, int code) {
        for (int k : held)
            if (k == code) return true;
        return false;
    }
    Pilot pilot;
};

// The stand-in player's own AI presses nothing: only the pilot's additions
// show. An enemy 600 px to the right, out of the AI's sight, is hunted.
TEST_F(PilotTest, HuntsAnEnemyOutOfSightAndSidestepsAShotComingAtIt) {
    PlacePlayer(400, 400);
    TestEnemy* enemy = PlaceEnemy(1000, 400);
    std::vector<int> held = Held();
    EXPECT_TRUE(Has(held, key::Right));
    EXPECT_FALSE(Has(held, key::Up) || Has(held, key::Down));

    // A shot 60 px to the left flying at the player (8 px a frame) pushes the
    // hunt aside: the pilot steps off its line.
    TestShot* shot = Fire(340, 402, enemy);
    shot->prevX = 332;
    shot->prevY = 402;
    held = Held();
    EXPECT_FALSE(Has(held, key::Right) || Has(held, key::Left));
    EXPECT_TRUE(Has(held, key::Up)) << "the shot passes below the centre: step up";

    // Flying away, it is no danger.
    shot->prevX = 348;
    held = Held();
    EXPECT_TRUE(Has(held, key::Right));
    EXPECT_FALSE(Has(held, key::Up));
}

TEST_F(PilotTest, WalksAroundAWallToAnEnemyBehindIt) {
    SetBlocks({{1, 500, 0, 1, 20}});  // a high wall from the top down to y 640
    PlacePlayer(400, 300);
    PlaceEnemy(1100, 300);
    EXPECT_TRUE(Has(Held(), key::Down)) << "the way round is below the wall";
}

// An enemy whose raised guard faces the given way (radians).
class GuardedEnemy : public TestEnemy {
public:
    using TestEnemy::TestEnemy;
    std::optional<double> GuardAngle() const override { return guard; }
    double guard = 0;
};

TEST_F(PilotTest, WalksRoundAGuardThatFacesItFromAfar) {
    TestPlayer* me = PlacePlayer(400, 400);
    auto* enemy = PlaceEnemy<GuardedEnemy>(550, 400);
    enemy->guard = std::numbers::pi;  // towards the player
    std::vector<int> held = Held();
    EXPECT_TRUE(Has(held, key::Up) || Has(held, key::Down)) << "off to its flank";

    enemy->guard = std::numbers::pi / 2;  // turned away: the AI's own shots serve
    EXPECT_TRUE(Held().empty());

    enemy->guard = std::numbers::pi;
    me->x = 500;  // within a blow's reach: the AI's sword breaks a guard
    EXPECT_TRUE(Held().empty());
}

TEST_F(PilotTest, FetchesAnItemOnlyWhenHurt) {
    TestPlayer* me = PlacePlayer(400, 400);
    PlaceEnemy(1000, 400);
    LinkItem(new TestItem(400, 200));
    EXPECT_TRUE(Has(Held(), key::Right));
    me->hp = me->maxHp * 0.4;
    const std::vector<int> held = Held();
    EXPECT_TRUE(Has(held, key::Up));
    EXPECT_FALSE(Has(held, key::Right));
}

TEST_F(PilotTest, WalksToTheFlagZoneAndWaitsThereForACountedFriend) {
    PlacePlayer(400, 400);
    TestPlayer* mate = PlaceFriend(100, 400);
    mate->counted = true;
    Stage().nextAllTaketoFragZone = true;
    Stage().flagZone = {350, 100, 450, 200};
    std::vector<int> held = Held();
    EXPECT_TRUE(Has(held, key::Up));
    EXPECT_FALSE(Has(held, key::A));

    Stage().playerChara->y = 150;  // in the zone, the friend 300 px behind it
    held = Held();
    EXPECT_FALSE(Has(held, key::Up) || Has(held, key::Down) || Has(held, key::Left) || Has(held, key::Right));
    EXPECT_TRUE(Has(held, key::A)) << "the friend is called over";
    EXPECT_FALSE(Has(Held(), key::A)) << "a press needs the key up before the next one";
    EXPECT_TRUE(Has(Held(), key::A));
}

TEST_F(PilotTest, WaitsForALaggingEscortAndWalksBackForOneFarBehind) {
    PlacePlayer(400, 400);
    TestPlayer* rine = EscortBelowTheZone(470);
    EXPECT_TRUE(Has(Held(), key::Up)) << "she keeps up";

    rine->y = 550;
    std::vector<int> held = Held();
    EXPECT_FALSE(Has(held, key::Up) || Has(held, key::Down) || Has(held, key::Left) || Has(held, key::Right))
        << "the hero waits for her";

    rine->y = 700;
    EXPECT_TRUE(Has(Held(), key::Down)) << "far behind: back for her";

    rine->state = chara_state::kDead;
    EXPECT_TRUE(Has(Held(), key::Up)) << "a fallen escort holds nobody back";
}

TEST_F(PilotTest, CallsTheFriendOverWhenTheEscortStaysWithIt) {
    PlacePlayer(400, 400);
    PlaceFriend(400, 700);
    EscortBelowTheZone(660);
    EXPECT_TRUE(Has(Held(), key::A));
}

TEST_F(PilotTest, CallsTheFriendsSupportOnlyWithAFullGaugeAndAnEnemyNearIt) {
    PlacePlayer(400, 400);
    TestPlayer* mate = PlaceFriend(450, 400);
    PlaceEnemy(550, 400);
    mate->supportGauge = 99;
    EXPECT_FALSE(Has(Held(), key::S));
    mate->supportGauge = 100;
    EXPECT_TRUE(Has(Held(), key::S));
}

}  // namespace
