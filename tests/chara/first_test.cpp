// The First as the user's character: its shots, its special shot and its
// support orb.
#include <cmath>
#include <cstring>
#include <numbers>
#include <ostream>
#include <string>

#include "chara/first.h"
#include "chara/first_shots.h"
#include "chara/items.h"
#include "enemy/slime.h"
#include "platform/platform.h"
#include "support/world_fixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

class FirstTest : public WorldTest {};

// A value of 2 in the key table is a fresh press and 1 a held key. At 10 ms a frame the first shot
// comes in frame 0, the next in frame 15 and the third in frame 30.
TEST_F(FirstTest, HeldZFiresEvery150MsInTheFacingItHadWhileStrafing) {
    frameTime = 10;
    auto* first = PlacePlayer<PlayerChara_First>(300, 300, 6);
    Keys pressZ({key::Z}, 2);
    first->Act(pressZ.table, 0);
    ASSERT_EQ(Shots<PlayerChara_First_TamaZ>().size(), 1u);
    EXPECT_EQ(first->state, PlayerChara_First::kShotPose);

    // Held Z with the arrows: it moves up-left but keeps facing right.
    Keys strafe({key::Z, key::Up, key::Left});
    for (int frame = 1; frame < 15; ++frame) first->Act(strafe.table, 0);
    EXPECT_EQ(Shots<PlayerChara_First_TamaZ>().size(), 1u) << "a second shot before 150 ms";
    first->Act(strafe.table, 0);  // 150 ms after the first
    EXPECT_EQ(Shots<PlayerChara_First_TamaZ>().size(), 2u);
    for (int frame = 16; frame <= 30; ++frame) first->Act(strafe.table, 0);
    const auto shots = Shots<PlayerChara_First_TamaZ>();
    ASSERT_EQ(shots.size(), 3u);
    // Angle 0 is right: the shots follow the facing kept since Z went down, not the way the First
    // moves.
    for (auto* shot : shots) EXPECT_DOUBLE_EQ(shot->angle, 0);
    EXPECT_EQ(first->direction, 6);
    EXPECT_LT(first->x, 300);
    EXPECT_LT(first->y, 300);
    // The newest shot starts where the First stood, truncated.
    EXPECT_EQ(shots.front()->x, std::trunc(first->prevX));

    // Released Z: walking turns the First again.
    Keys walk({key::Up});
    first->Act(walk.table, 0);
    EXPECT_EQ(first->direction, 8);
}

TEST_F(FirstTest, SpecialShotNeedsAFullGaugeThatRefillsIn2000Ms) {
    frameTime = 10;
    auto* first = PlacePlayer<PlayerChara_First>(300, 300, 2);
    Keys none({});
    Keys pressX({key::X}, 2);

    // The gauge gains 0.05 per ms, 0.5 in a 10 ms frame. Starting at 99.4, this frame's refill
    // stops at 99.9, just short of the 100 a special shot costs.
    first->specialGauge = 99.9 - 0.05 * frameTime;  // 99.9 after this frame's refill
    first->Act(pressX.table, 0);
    EXPECT_TRUE(Shots<PlayerChara_First_TamaC>().empty());

    first->specialGauge = 0;
    // 199 frames bring it to 99.5. The 200th adds the last 0.5 before it looks at the gauge, so
    // the same call that fills it can fire.
    for (int frame = 0; frame < 199; ++frame) first->Act(none.table, 0);
    EXPECT_LT(first->specialGauge, 100);
    first->Act(pressX.table, 0);  // 2000 ms: full again, and fired
    const auto shots = Shots<PlayerChara_First_TamaC>();
    ASSERT_EQ(shots.size(), 1u);
    // Facing 2 is down, a positive angle because y grows downwards.
    EXPECT_DOUBLE_EQ(shots[0]->angle, kPi / 2);
    EXPECT_EQ(first->state, PlayerChara_First::kSpecialPose);
    EXPECT_NEAR(first->specialGauge, 0, 1e-9);
}

struct BurstCase {
    const char* name;
    int facing;
    bool enemyInTheWay;
    friend std::ostream& operator<<(std::ostream& out, const BurstCase& c) { return out << c.name; }
};

class SpecialBurstTest : public WorldTest, public testing::WithParamInterface<BurstCase> {};

// Up against the map's top edge, or right into a Slime.
TEST_P(SpecialBurstTest, BurstsIntoEightFragmentsFromItsPreviousPosition) {
    const BurstCase& c = GetParam();
    auto* first = PlacePlayer<PlayerChara_First>(100, 60, c.facing);
    if (c.enemyInTheWay) PlaceEnemy<EnemyChara_Slime>(200, 60, 2)->hp = 1000;
    HoldKeys({key::X});

    // Noted before each WorldFrame, so once the fragments appear these hold the shot's position at
    // the start of the frame in which it burst. The limit of 20 frames keeps a shot that never
    // bursts from hanging the test.
    double lastX = 0, lastY = 0;
    for (int frame = 0; frame < 20 && Shots<PlayerChara_First_TamaC2>().empty(); ++frame) {
        if (auto shots = Shots<PlayerChara_First_TamaC>(); !shots.empty()) {
            lastX = shots[0]->x;
            lastY = shots[0]->y;
        }
        WorldFrame();
        // X is down for the first frame only, so a single special shot is fired.
        HoldKeys({});
    }
    EXPECT_TRUE(Shots<PlayerChara_First_TamaC>().empty());
    const auto fragments = Shots<PlayerChara_First_TamaC2>();
    ASSERT_EQ(fragments.size(), 8u);
    // Linked newest first: the last fragment made (7 pi / 4) heads the list.
    for (int i = 0; i < 8; ++i) {
        const auto* fragment = fragments[7 - i];
        EXPECT_NEAR(fragment->angle, i * kPi / 4, 1e-12);
        EXPECT_EQ(fragment->x, std::trunc(lastX));
        EXPECT_EQ(fragment->y, std::trunc(lastY));
        EXPECT_EQ(fragment->owner.get(), first);
    }
    // The top edge is at y = 0. The position from before the last move is still on the open side
    // of it, whereas the moved one may already lie in the wall.
    EXPECT_GT(fragments[0]->y, 0) << "the fragments start outside the wall";
}

INSTANTIATE_TEST_SUITE_P(Ends, SpecialBurstTest,
                         testing::Values(BurstCase{"AtTheTopEdge", 8, false}, BurstCase{"OnASlime", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstTest, FragmentsHomeOnTheNearestEnemyAndFlyStraightWithoutOne) {
    PlacePlayer<PlayerChara_First>(0, 0, 2);
    auto* straight = new PlayerChara_First_TamaC2(100, 100, 0, Stage().playerChara);
    LinkTama(straight);
    straight->Move();
    EXPECT_DOUBLE_EQ(straight->angle, 0);
    // 0.6 px per ms over 16 ms is 9.6 px.
    EXPECT_DOUBLE_EQ(straight->x, 100 + 0.6 * 16);

    PlaceEnemy<EnemyChara_Slime>(100, 300, 2);  // straight below
    straight->Move();
    // The Slime lies about a quarter turn away, at some 1.6 radians, so the turn is cut to 0.05;
    // it is positive because down is positive.
    EXPECT_NEAR(straight->angle, 0.05, 1e-12) << "turns at most 0.05 radians a frame";
}

// The support stars alternate between the two characters and skip one at full
// hit points while the other is wounded.
struct StarCase {
    // 1 means the next star is due to the player, 0 to the friend.
    int starMode;
    bool playerWounded, friendWounded;
    bool toPlayer;
    int nextMode;
    friend std::ostream& operator<<(std::ostream& out, const StarCase& c) {
        return out << "mode " << c.starMode << (c.playerWounded ? ", player wounded" : "")
                   << (c.friendWounded ? ", friend wounded" : "");
    }
};

class SupportStarTest : public WorldTest, public testing::WithParamInterface<StarCase> {
protected:
    // The stars of kind T in the item list.
    template <class T>
    static int Stars() {
        int count = 0;
        // A failed dynamic_cast gives null, so stars of the other kind add 0.
        for (Item* item = Stage().itemList; item; item = item->next) count += dynamic_cast<T*>(item) ? 1 : 0;
        return count;
    }
};

TEST_P(SupportStarTest, ChoosesTheStar) {
    const StarCase& c = GetParam();
    auto* player = PlacePlayer<PlayerChara_First>(0, 0, 2);
    auto* mate = PlaceFriend<PlayerChara_First>(50, 0, 2);
    if (c.playerWounded) player->hp = 20;
    if (c.friendWounded) mate->hp = 20;
    auto* orb = new PlayerChara_First_SupportTama(0, 0, 0, mate);
    LinkTama(orb);
    orb->starMode = c.starMode;
    orb->OnHitChara();
    EXPECT_EQ(Stars<SupportStar_Player>(), c.toPlayer ? 1 : 0);
    EXPECT_EQ(Stars<SupportStar_Mikata>(), c.toPlayer ? 0 : 1);
    // The mode is set by the star just released, not flipped: after a player's star it is 0, after
    // a friend's 1. With mode 0 and only the player wounded, the player gets the star and the mode
    // stays 0, so the friend's turn is still to come.
    EXPECT_EQ(orb->starMode, c.nextMode);
}

// The eight rows are all the combinations of two modes and two wounded flags.
INSTANTIATE_TEST_SUITE_P(Cases, SupportStarTest,
                         testing::Values(StarCase{1, false, false, true, 0}, StarCase{0, false, false, false, 1},
                                         StarCase{1, true, false, true, 0}, StarCase{0, true, false, true, 0},
                                         StarCase{1, false, true, false, 1}, StarCase{0, false, true, false, 1},
                                         StarCase{1, true, true, true, 0}, StarCase{0, true, true, false, 1}));

TEST_F(SupportStarTest, OrbOnlyForTheFriendAndHitsEvery15MsDroppingAStarEachTime) {
    auto* player = PlacePlayer<PlayerChara_First>(100, 100, 6);
    auto* mate = PlaceFriend<PlayerChara_First>(100, 130, 6);
    // At 500 px the friend has no target, so it keeps facing right and launches the orb along y =
    // 130, the line on which the Slime is put later.
    auto* slime = PlaceEnemy<EnemyChara_Slime>(600, 130, 2);  // beyond the friend's hunting range
    slime->hp = 1000;

    HoldKeys({key::S});
    player->UserControl();
    EXPECT_TRUE(Shots<PlayerChara_First_SupportTama>().empty()) << "the user's character never launches it";
    mate->AutoControl();
    ASSERT_EQ(Shots<PlayerChara_First_SupportTama>().size(), 1u);
    EXPECT_NEAR(mate->supportGauge, 0, 1e-9);
    HoldKeys({});

    // The Slime stands in the orb's way; only the projectiles act. The two
    // step aside so that nobody collects the stars.
    slime->x = slime->prevX = 160;
    player->y = mate->y = 1000;
    for (int frame = 0; frame < 10; ++frame) {
        for (Tama* tama = Stage().tamaList; tama; tama = tama->next) tama->Move();
        ResolveWorldInteractions();
    }
    // A 16 ms frame is longer than the 15 ms between hits, so each of the ten frames lands one hit
    // of 1 point and drops one star.
    EXPECT_DOUBLE_EQ(slime->hp, 1000 - 10);
    EXPECT_EQ(Stars<SupportStar_Player>() + Stars<SupportStar_Mikata>(), 10);
    EXPECT_EQ(slime->state, chara_state::kNormal) << "the orb does not knock back";
    ASSERT_EQ(Shots<PlayerChara_First_SupportTama>().size(), 1u) << "hits do not remove the orb";
}

}  // namespace
