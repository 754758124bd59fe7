// Map collision: sliding along blocks, low blocks stopping only the centre,
// the map edges, no-entry zones, the repeat cap and projectiles in walls.
#include "world/collision.h"

#include "support/world_fixture.h"

namespace worldtest {
namespace {

using CollisionTest = StageTest;

struct Move {
    const char* name;
    std::vector<MapBlock> blocks;
    bool zone;  // the no-entry zone (200, 200)-(300, 300)
    double prevX, prevY, x, y;
    int direction;
    double expectedX, expectedY;
};

class MoveTest : public CollisionTest, public testing::WithParamInterface<Move> {};

TEST_P(MoveTest, EndsWhereTheObstaclesLetItGo) {
    const Move& move = GetParam();
    SetBlocks(move.blocks);
    if (move.zone) {
        Stage().AddNotEnterZone(200, 200);
        Stage().SetNotEnterZoneEnd(300, 300);
    }
    double x = move.x, y = move.y;
    const int changed = ResolveMapCollision(move.prevX, move.prevY, x, y, move.direction, 10);
    EXPECT_NEAR(x, move.expectedX, 0.001);
    EXPECT_NEAR(y, move.expectedY, 0.001);
    EXPECT_EQ(changed, x != move.x || y != move.y ? 1 : 0);
}

const MapBlock kHighWall{block_kind::kHighRect, 100, 0, 2, 4};  // x 100-164, y 0-128
const MapBlock kLowWall{block_kind::kLowRect, 100, 0, 2, 4};
const MapBlock kHighDiamond{block_kind::kHighDiamond, 200, 100, 2, 2};  // top vertex (200, 100)
const MapBlock kInertBlock{2, 1000, 1000, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTest,
    testing::Values(
        // The body stops 0.1 px short of the wall grown by the radius; the downward part of the move stays.
        Move{"SlidesAlongHighRect", {kHighWall}, false, 85, 50, 95, 55, 3, 89.9, 55},
        Move{"StopsStraightAtHighRect", {kHighWall}, false, 85, 50, 95, 50, 6, 89.9, 50},
        // A low block stops the centre only: the body overlaps the block.
        // The right (x 164) and bottom (y 128) edges stop a body coming back the other way.
        Move{"StopsAtHighRectRightEdge", {kHighWall}, false, 180, 50, 170, 50, 4, 174.1, 50},
        Move{"StopsAtHighRectBottomEdge", {kHighWall}, false, 130, 145, 130, 135, 8, 130, 138.1},
        Move{"LowRectStopsOnlyTheCentre", {kLowWall}, false, 95, 50, 105, 50, 6, 99.9, 50},
        // Walking left into the upper-right edge slides up along it: x + y stays 310.
        Move{"SlidesAlongDiamondEdge", {kHighDiamond}, false, 240, 100, 210, 100, 4, 212.1711, 97.8289},
        Move{"LeftMapEdge", {}, false, 20, 50, 3, 50, 4, 10.1, 50},
        Move{"TopMapEdge", {}, false, 50, 20, 50, -40, 8, 50, 10.1},
        Move{"NoRightOrBottomEnd", {}, false, 50, 50, 100000, 90000, 3, 100000, 90000},
        // A block inside which a character stands does nothing while it stands still.
        Move{"StandingStillInsideABlock", {kHighWall}, false, 110, 10, 110, 10, 2, 110, 10},
        Move{"ZoneWithoutBlocksIsOpen", {}, true, 190, 250, 210, 250, 6, 210, 250},
        Move{"ZoneWithAnyBlockStops", {kInertBlock}, true, 190, 250, 210, 250, 6, 199.9, 250},
        Move{"InertKindNeverCollides", {{2, 100, 0, 2, 4}}, false, 85, 50, 95, 50, 6, 95, 50}),
    [](const testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

TEST_F(CollisionTest, FlyersPassOverLowBlocksOnly) {
    struct Case {
        MapBlock block;
        double prevX, prevY, x, y;
        int direction;
        bool stopsFlyer;
    };
    const Case cases[] = {
        {kLowWall, 95, 50, 105, 50, 6, false},
        {{block_kind::kLowDiamond, 200, 100, 2, 2}, 200, 80, 200, 110, 2, false},
        {kHighWall, 85, 50, 95, 50, 6, true},
        {kHighDiamond, 200, 80, 200, 110, 2, true},
    };
    for (const Case& c : cases) {
        SetBlocks({c.block});
        double walkerX = c.x, walkerY = c.y, flyerX = c.x, flyerY = c.y;
        EXPECT_EQ(ResolveMapCollision(c.prevX, c.prevY, walkerX, walkerY, c.direction, 10), 1) << c.block.kind;
        EXPECT_EQ(ResolveMapCollision(c.prevX, c.prevY, flyerX, flyerY, c.direction, 10, true), c.stopsFlyer ? 1 : 0)
            << c.block.kind;
        if (c.stopsFlyer) {
            EXPECT_EQ(flyerY, walkerY) << "the same stop as a walker's";
        }
    }
}

TEST_F(CollisionTest, CanStandWhereTheCollisionLetsACharacterRest) {
    SetBlocks({kHighWall, {block_kind::kLowRect, 300, 0, 1, 1}, kHighDiamond});
    Stage().AddNotEnterZone(200, 300);
    Stage().SetNotEnterZoneEnd(300, 400);
    struct Case {
        const char* what;
        double x, y, margin;
        bool free;
    };
    const Case cases[] = {
        {"high block stops the circle", 90, 50, 0, false},
        {"beside the high block", 89.9, 50, 0, true},
        {"margin grows the high block", 89.9, 50, 6, false},
        {"low block lets the circle overlap it", 295, 20, 0, true},
        {"low block stops the centre", 301, 20, 0, false},
        {"margin grows the low block", 295, 20, 6, false},
        {"high diamond edge grown by the radius", 212, 100, 0, false},
        {"beyond the grown diamond edge", 220, 92, 0, true},
        {"no-entry zone", 200, 350, 0, false},
        {"beside the zone", 199.9, 350, 0, true},
        {"margin grows the zone", 195, 350, 6, false},
        {"left edge", 10, 200, 0, false},
        {"top edge", 200, 10, 0, false},
        {"inside both edges", 10.1, 10.1, 0, true},
        {"margin keeps off the edges", 14, 200, 6, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CanStand(c.x, c.y, 10, c.margin), c.free) << c.what;

    // Where a push stops a character is standing room; where it aimed is not.
    struct Push {
        double prevX, prevY, x, y;
        int direction;
    };
    for (const Push& p : {Push{85, 50, 95, 50, 6}, Push{240, 100, 210, 100, 4}, Push{250, 290, 250, 310, 2},
                          Push{20, 50, 3, 50, 4}}) {
        double x = p.x, y = p.y;
        EXPECT_FALSE(CanStand(x, y, 10)) << p.x << "," << p.y;
        ASSERT_EQ(ResolveMapCollision(p.prevX, p.prevY, x, y, p.direction, 10), 1);
        EXPECT_TRUE(CanStand(x, y, 10)) << x << "," << y;
    }
}

TEST_F(CollisionTest, ZonesOfAMapWithoutBlocksDoNotStopStanding) {
    Stage().AddNotEnterZone(200, 200);
    Stage().SetNotEnterZoneEnd(300, 300);
    EXPECT_TRUE(CanStand(250, 250, 10));
    SetBlocks({kInertBlock});
    EXPECT_FALSE(CanStand(250, 250, 10));
}

TEST_F(CollisionTest, CornerThatNeverSettlesEndsAtTheRepeatCap) {
    // Found by a search: next to the lower-right edge of this diamond each
    // correction lands on a point whose own correction differs in the last
    // bits, so the position flips between two values and the passes never
    // all report "unchanged".
    SetBlocks({{block_kind::kHighDiamond, 134, 110, 2, 2}});
    const double prevX = 155.89780002328166, prevY = 159.17559347806088;
    const double startX = 144.23825958262279, startY = 146.20223638659905;
    const int radius = 5;
    double x = startX, y = startY;
    bool settled = false;
    for (int pass = 0; pass < 1000 && !settled; ++pass) {
        const int d = CollideDiamonds(x, y, radius, 0, prevX, prevY);
        const int k = CollideRects(x, y, radius, 0, prevX, prevY);
        settled = d == 0 && k == 0;
    }
    ASSERT_FALSE(settled);

    double cappedX = startX, cappedY = startY;
    EXPECT_EQ(ResolveMapCollision(prevX, prevY, cappedX, cappedY, 6, radius), 1);
    // The position of the last allowed pass is kept.
    double expectedX = startX, expectedY = startY;
    CollideRects(expectedX, expectedY, radius, -5, prevX, prevY);
    for (int pass = 0; pass < kMaxCollisionRepeats; ++pass) {
        CollideDiamonds(expectedX, expectedY, radius, 0, prevX, prevY);
        CollideRects(expectedX, expectedY, radius, 0, prevX, prevY);
    }
    EXPECT_EQ(cappedX, expectedX);
    EXPECT_EQ(cappedY, expectedY);
    EXPECT_NEAR(cappedX, 156.6535, 0.001);  // just outside the grown edge
}

TEST_F(CollisionTest, ShotsCountTheObstaclesOfTheirKindAroundTheirPoint) {
    SetBlocks({kHighWall,
               {block_kind::kLowRect, 300, 0, 1, 1},
               kHighDiamond,
               {block_kind::kLowDiamond, 400, 100, 1, 1},
               {2, 500, 0, 1, 1}});
    struct Case {
        double x, y;
        int high, low, expected;
    };
    const Case cases[] = {
        {50, 0, 1, 0, 1},   {0, 0, 1, 0, 2},   {50, 0, 0, 0, 0},   {50, 0, 0, 1, 0},   {110, 10, 1, 0, 1},
        {110, 10, 0, 1, 0}, {310, 10, 0, 1, 1}, {310, 10, 1, 0, 0}, {200, 110, 1, 0, 1}, {200, 110, 0, 1, 0},
        {400, 105, 0, 1, 1}, {510, 10, 1, 1, 0}, {164, 128, 1, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShotHitsWall(c.x, c.y, c.high, c.low), c.expected) << c.x << "," << c.y << " " << c.high << c.low;
}

TEST_F(CollisionTest, EdgeCrossingCountsOnlyCrossingsOnTheSegmentAndTheEdge) {
    double x = 0, y = 0;
    EXPECT_EQ(SolveLinear2(1, 1, 2, 1, 1, 3, &x, &y), -1);
    ASSERT_EQ(SolveLinear2(1, 0, 3, 0, 1, 4, &x, &y), 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    // The vertical edge x = 10, from y 0 to 20, against moves from the left.
    EXPECT_EQ(EdgeCrossing(1, 0, 10, 12, 5, 8, 5, 10, 10, 0, 20, &x, &y), 1);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_EQ(EdgeCrossing(1, 0, 10, 9.9, 5, 8, 5, 10, 10, 0, 20, &x, &y), 0);   // stops short
    EXPECT_EQ(EdgeCrossing(1, 0, 10, 12, 25, 8, 25, 10, 10, 0, 20, &x, &y), 0);  // passes beside the edge
    EXPECT_EQ(EdgeCrossing(1, 0, 10, 8, 9, 8, 5, 10, 10, 0, 20, &x, &y), 0);     // parallel
}

}  // namespace
}  // namespace worldtest
