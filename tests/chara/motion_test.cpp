// Motion, direction and targeting routines.
#include <cmath>
#include <numbers>

#include "support/world_fixture.h"

namespace worldtest {
namespace {

using MotionTest = StageTest;
constexpr double kPi = std::numbers::pi;

TEST_F(MotionTest, MoveInDirectionScalesBySpeedFactorAndFrameTime) {
    struct Case {
        int direction;
        double dx, dy;
    };
    // 11.2 px is the speed 7 times the factor 0.1 times a 16 ms frame. A diagonal step covers the
    // same distance as a straight one, so each axis gets 11.2 / sqrt(2), about 7.92 px.
    const double diagonal = 11.2 / 1.4142135623731;
    // Directions are keypad digits and y grows downwards, so 8 gives a negative dy. 5 and 0 mean
    // no direction and leave the position alone.
    const Case cases[] = {{6, 11.2, 0},          {4, -11.2, 0},        {8, 0, -11.2},         {2, 0, 11.2},
                          {3, diagonal, diagonal}, {7, -diagonal, -diagonal}, {9, diagonal, -diagonal},
                          {1, -diagonal, diagonal}, {5, 0, 0},          {0, 0, 0}};
    for (const Case& c : cases) {
        double x = 100, y = 100;
        MoveInDirection(x, y, c.direction, 7, 0.1);
        EXPECT_NEAR(x - 100, c.dx, 1e-9) << c.direction;
        EXPECT_NEAR(y - 100, c.dy, 1e-9) << c.direction;
    }
}

TEST_F(MotionTest, ArrowKeysGiveTheKeypadCodeAndBackAgain) {
    struct Case {
        std::vector<int> keys;
        int direction;
    };
    // Opposite keys cancel out: Left with Right gives 5, the same as no key at all.
    const Case cases[] = {{{key::Right, key::Up}, 9}, {{key::Down}, 2},           {{key::Left, key::Down}, 1},
                          {{key::Left}, 4},           {{key::Left, key::Right}, 5}, {{}, 5}};
    for (const Case& c : cases) {
        unsigned char keys[256] = {};
        for (int code : c.keys) keys[code] = 2;
        // Starts at -1 so that a call without a direction can be seen to leave the variable
        // untouched instead of writing 5 into it.
        int direction = -1;
        double x = 0, y = 0;
        EXPECT_EQ(MoveByKeys(keys, &direction, 7, x, y), c.direction == 5 ? 0 : 1);
        EXPECT_EQ(direction, c.direction == 5 ? -1 : c.direction);
        if (c.direction == 5) {
            EXPECT_EQ(x, 0);
        }

        // The way back: the keys PressDirectionKeys sets for a direction must make MoveByKeys
        // arrive at that same direction.
        unsigned char pressed[256] = {};
        PressDirectionKeys(pressed, c.direction);
        int back = -1;
        MoveByKeys(pressed, &back, 7, x, y);
        EXPECT_EQ(back, c.direction == 5 ? -1 : c.direction);
    }
}

TEST_F(MotionTest, DirectionTablesAgree) {
    // Indexed by direction. 0 and 5 have no row and give -1; the other eight share the rows 0 to 7
    // without a duplicate.
    const int rows[10] = {-1, 1, 0, 5, 2, -1, 4, 3, 6, 7};
    for (int direction = 0; direction <= 9; ++direction) EXPECT_EQ(DirectionRow(direction), rows[direction]);
    // Angles start at the right and grow clockwise on the screen because y points down: down-left
    // is 3/4 pi and straight up is 3/2 pi.
    EXPECT_DOUBLE_EQ(DirectionAngle(6), 0);
    EXPECT_DOUBLE_EQ(DirectionAngle(1), 3 * kPi / 4);
    EXPECT_DOUBLE_EQ(DirectionAngle(8), 3 * kPi / 2);
}

TEST_F(MotionTest, DirectionByAngleAndTowardPointAtTheTarget) {
    TestPlayer mover(100, 100, 2);
    TestPlayer target(0, 0, 2);
    target.radius = 10;
    struct Case {
        double dx, dy;  // target minus mover
        int byAngle, toward;
    };
    // Sectors are 45 degrees wide and centred on their direction: (50, 5) is about 6 degrees and
    // still 6, while (50, 30) is about 31 degrees and already 3. At 5 px, within the target's
    // radius of 10, DirectionToward answers 5 but DirectionByAngle still names a side; for equal
    // positions that side is 4.
    const Case cases[] = {{50, 0, 6, 6},  {50, 50, 3, 3},  {0, 50, 2, 2},   {-50, 50, 1, 1},   {-50, 0, 4, 4},
                          {-50, -50, 7, 7}, {0, -50, 8, 8}, {50, -50, 9, 9}, {50, 5, 6, 6},     {50, 30, 3, 3},
                          {5, 0, 6, 5},   {0, 0, 4, 5}};
    for (const Case& c : cases) {
        target.x = mover.x + c.dx;
        target.y = mover.y + c.dy;
        EXPECT_EQ(DirectionByAngle(target, mover), c.byAngle) << c.dx << "," << c.dy;
        EXPECT_EQ(DirectionToward(target, mover), c.toward) << c.dx << "," << c.dy;
    }
}

TEST_F(MotionTest, NearestEnemySkipsTheDyingButAnUnlimitedSearchStartsFromTheFirst) {
    TestEnemy* far = PlaceEnemy(200, 0);
    TestEnemy* first = PlaceEnemy(50, 0);
    first->state = chara_state::kDying;
    // A range of -1 means no limit. The search then takes the head of the list as its first
    // candidate without looking at its state, and the living enemy at 200 is not nearer than 50.
    // With a limit the dying one is skipped.
    EXPECT_EQ(NearestEnemy(0, 0, -1), first);
    EXPECT_EQ(NearestEnemy(0, 0, 100), nullptr);
    EXPECT_EQ(NearestEnemy(0, 0, 300), far);
    TestEnemy* tie = PlaceEnemy(0, 50);
    PlaceEnemy(50, 0);  // the head: first listed, as near as the enemy after it
    EXPECT_EQ(NearestEnemy(0, 0, -1), tie);  // a tie goes to the enemy later in the list
}

TEST_F(MotionTest, NearestPlayerSideKeepsThePlayerUnlessSomeoneIsCloser) {
    EXPECT_EQ(NearestPlayerSide(0, 0, -1), nullptr);
    TestPlayer* player = PlacePlayer(150, 0);
    EXPECT_EQ(NearestPlayerSide(0, 0, 100), nullptr);
    EXPECT_EQ(NearestPlayerSide(0, 0, -1), player);
    player->state = chara_state::kDead;
    EXPECT_EQ(NearestPlayerSide(0, 0, -1), player);  // the player is the start even when dead
    TestPlayer* friendOne = PlaceFriend(100, 0);
    EXPECT_EQ(NearestPlayerSide(0, 0, -1), friendOne);
    friendOne->state = chara_state::kDying;
    // At 120 px this one is farther away than the dying friend at 100 but nearer than the player
    // at 150, so it wins only if the friend is passed over.
    TestPlayer* listed = new TestPlayer(120, 0, 2);
    LinkChara(listed);
    EXPECT_EQ(NearestPlayerSide(0, 0, -1), listed);
}

TEST_F(MotionTest, HomingTurnsAtMostItsRatePerCallThenMoves) {
    PlaceEnemy(0, 100);  // straight below
    double angle = 0, x = 0, y = 0;
    // The enemy lies at pi/2, far more than one turn of 0.1 away, so the angle grows by exactly
    // 0.1. The step is 0.5 * 16 ms = 8 px.
    HomeOnEnemy(0.5, 0.1, -1, angle, x, y);
    EXPECT_DOUBLE_EQ(angle, 0.1);
    EXPECT_NEAR(std::hypot(x, y), 8, 1e-9);
    // Only 0.05 is left to turn, less than the rate, so the angle must land on the target's
    // without overshooting. The position is reset because the first call moved it.
    angle = kPi / 2 - 0.05;
    x = y = 0;
    HomeOnEnemy(0.5, 0.1, -1, angle, x, y);
    EXPECT_DOUBLE_EQ(angle, kPi / 2);
    // Without an enemy it flies straight on.
    DeleteEnemyList();
    angle = 1;
    HomeOnEnemy(0.5, 0.1, -1, angle, x, y);
    EXPECT_DOUBLE_EQ(angle, 1);
}

}  // namespace
}  // namespace worldtest
