// The Scholar (リーネ): placed by her class word and counted by Target
// CharaPut, following the nearest hero around walls, hurt by the enemy side
// and falling, and never one of the enemies a mission defeats.
#include <cmath>
#include <cstring>
#include <vector>

#include "chara/scholar.h"
#include "core/fatal.h"
#include "script/placing.h"
#include "support/world_fixture.h"
#include "world/collision.h"

namespace {

using namespace worldtest;
using namespace chara_state;

class ScholarTest : public WorldTest {
protected:
    void TearDown() override { SetBlocks({}); }

    // Target CharaPut Scholar at the run's difficulty.
    static PlayerChara_Scholar* PlaceCounted(int x, int y, Difficulty run = Difficulty::Normal) {
        PlaceTargetChara("Scholar", x, y, 2, run);
        return dynamic_cast<PlayerChara_Scholar*>(Stage().charaList);
    }
    static double DistanceTo(const Chara& a, const Chara& b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(ScholarTest, TargetCharaPutCountsHerAsAnEscortOfTheSideList) {
    PlacePlayer(100, 100);
    const PlayerChara_Scholar* rine = PlaceCounted(300, 200);
    ASSERT_NE(rine, nullptr);
    EXPECT_TRUE(rine->counted);
    EXPECT_TRUE(rine->escort);
    EXPECT_EQ(Stage().targetAllies, 1);
    EXPECT_EQ(FirstEscort(), rine);
    EXPECT_EQ(Stage().enemyList, nullptr);

    // Plain CharaPut places her uncounted.
    PlaceChara("Scholar", 0, 0, 2, Difficulty::Normal);
    EXPECT_FALSE(Stage().charaList->counted);
    EXPECT_EQ(Stage().targetAllies, 1);
}

TEST_F(ScholarTest, SheIsNoHeroTheUsersOrTheFriendsSlotCanHold) {
    std::strcpy(playerCharaName, "Scholar");
    EXPECT_EXIT(PlaceChara("Player", 0, 0, 2, Difficulty::Normal), testing::ExitedWithCode(7), "Scholar");
    playerCharaName[0] = '\0';
}

TEST_F(ScholarTest, HardGivesHerLessToLose) {
    PlacePlayer(100, 100);
    const double normal = PlaceCounted(0, 0, Difficulty::Normal)->maxHp;
    const double hard = PlaceCounted(0, 0, Difficulty::Hard)->maxHp;
    EXPECT_GT(normal, 0);
    EXPECT_LT(hard, normal);
}

// A high wall from the top down to y 480 stands between her and the hero;
// the way round is below it. Walking straight she would stay pressed to it.
TEST_F(ScholarTest, FollowsTheHeroAroundAWallAtAWalkAndStopsAStepAway) {
    SetBlocks({{1, 288, 0, 2, 15}});
    TestPlayer* hero = PlacePlayer(500, 200);
    PlayerChara_Scholar* rine = PlaceCounted(150, 200);
    double lowest = 0, fastest = 0;
    for (int frames = 0; frames < 300; ++frames) {
        const double beforeX = rine->x, beforeY = rine->y;
        WorldFrame();
        ASSERT_TRUE(CanStand(rine->x, rine->y, rine->radius)) << "frame " << frames;
        lowest = std::max(lowest, rine->y);
        fastest = std::max(fastest, std::hypot(rine->x - beforeX, rine->y - beforeY));
    }
    EXPECT_LE(DistanceTo(*rine, *hero), 40) << "she reached the hero";
    EXPECT_GT(lowest, 480) << "she went round the wall's foot";
    EXPECT_LE(fastest, rine->speed * 0.1 * frameTime + 1e-9) << "she walks";
    EXPECT_LT(rine->speed, hero->speed);

    // Beside the hero she stands still, without crowding into it.
    const double x = rine->x, y = rine->y;
    for (int frame = 0; frame < 30; ++frame) WorldFrame();
    EXPECT_DOUBLE_EQ(rine->x, x);
    EXPECT_DOUBLE_EQ(rine->y, y);
    EXPECT_GT(DistanceTo(*rine, *hero), hero->radius + rine->radius);
    EXPECT_EQ(rine->walkTime, 0);
}

TEST_F(ScholarTest, FollowsTheNearestHeroStillStanding) {
    TestPlayer* hero = PlacePlayer(100, 100);
    TestPlayer* mate = PlaceFriend(400, 100);
    const PlayerChara_Scholar* rine = PlaceCounted(300, 100);
    EXPECT_EQ(rine->Leader(), mate);
    mate->state = kDead;
    EXPECT_EQ(rine->Leader(), hero);
    hero->state = kDying;
    EXPECT_EQ(rine->Leader(), nullptr);
}

// The friend keeps her company outside the zone the user has reached.
TEST_F(ScholarTest, WalksIntoTheFlagZoneAHeroStandsInAndKeepsToIt) {
    Stage().flagZone = {100, 100, 160, 160};
    PlacePlayer(155, 130);
    PlaceFriend(220, 130);
    PlayerChara_Scholar* rine = PlaceCounted(250, 130);
    int frames = 0;
    while (!Stage().InFlagZone(rine->x, rine->y) && frames < 100) {
        WorldFrame();
        ++frames;
    }
    EXPECT_TRUE(Stage().InFlagZone(rine->x, rine->y));
    for (int frame = 0; frame < 30; ++frame) WorldFrame();
    EXPECT_TRUE(Stage().InFlagZone(rine->x, rine->y)) << "the friend outside does not draw her out";
}

TEST_F(ScholarTest, EnemyShotsAndBodiesHurtHerAndTheHeroesShotsDoNot) {
    TestPlayer* hero = PlacePlayer(100, 100);
    PlayerChara_Scholar* rine = PlaceCounted(400, 400);
    TestEnemy* enemy = PlaceEnemy(700, 700);
    enemy->contactDamage = 0;

    TestShot* friendly = Fire(rine->x, rine->y, hero);
    friendly->damage = 10;
    WorldFrame();
    EXPECT_DOUBLE_EQ(rine->hp, rine->maxHp);

    TestShot* hostile = Fire(rine->x, rine->y, enemy);
    hostile->damage = 10;
    WorldFrame();
    EXPECT_DOUBLE_EQ(rine->hp, rine->maxHp - 10);
    EXPECT_EQ(rine->state, kKnockedBack);

    for (int frame = 0; frame < 20; ++frame) WorldFrame();
    ASSERT_EQ(rine->state, kNormal);
    enemy->contactDamage = 7;
    enemy->x = enemy->prevX = rine->x + 5;
    enemy->y = enemy->prevY = rine->y;
    WorldFrame();
    EXPECT_DOUBLE_EQ(rine->hp, rine->maxHp - 17);
}

// Her fall is the loss of a counted ally: the counts drop once, and a mission
// that must keep her fails while one that defeats all enemies never waits on her.
TEST_F(ScholarTest, FallsAsACountedAllyAndIsNoEnemyToDefeat) {
    PlacePlayer(100, 100);
    PlayerChara_Scholar* rine = PlaceCounted(400, 400);
    Stage().nextAllDefeat = true;
    Stage().missTargetDefeat = true;
    EXPECT_EQ(TestNextZyouken(), 1) << "no enemy left: she does not count as one";
    EXPECT_EQ(TestMissZyouken(), 0);

    TestEnemy* enemy = PlaceEnemy(700, 700);
    TestShot* hostile = Fire(rine->x, rine->y, enemy);
    hostile->damage = rine->maxHp;
    int frames = 0;
    while (rine->state != kDead && frames < 200) {
        WorldFrame();
        ++frames;
    }
    EXPECT_EQ(rine->state, kDead);
    EXPECT_EQ(Stage().targetAllies, 0);
    EXPECT_TRUE(Stage().targetAllyLost);
    EXPECT_EQ(TestMissZyouken(), 1);
    for (int frame = 0; frame < 10; ++frame) WorldFrame();
    EXPECT_EQ(Stage().targetAllies, 0) << "counted once";
}

}  // namespace
