// The SwordMan: its combo of slashes, the spin with its wind-up, the support
// field and the choices of its AI.
#include <cmath>
#include <cstring>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "chara/first.h"
#include "chara/items.h"
#include "chara/swordman.h"
#include "chara/swordman_shots.h"
#include "melee_fixture.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

constexpr double kPi = std::numbers::pi;

class SwordManTest : public WorldTest {};

TEST_F(SwordManTest, HeldZSlashesOnceAndEachFurtherSlashNeedsANewPress) {
    auto* sword = PlacePlayer<PlayerChara_SwordMan>(300, 300, 6);
    // In a key table 2 stands for a key that went down in this frame and 1 for one that is still
    // held.
    Keys pressZ({key::Z}, 2), holdZ({key::Z}, 1);
    sword->Act(pressZ.table, 0);
    const auto first = Shots<PlayerChara_SwordMan_TamaZ>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(sword->state, PlayerChara_SwordMan::kSlashPose);
    // 20 px in front of the SwordMan, facing right; its previous position is the SwordMan's.
    EXPECT_DOUBLE_EQ(first[0]->x, 320);
    EXPECT_DOUBLE_EQ(first[0]->y, 300);
    EXPECT_DOUBLE_EQ(first[0]->prevX, 300);
    EXPECT_DOUBLE_EQ(first[0]->angle, 0);

    // Only Act runs here, never the projectiles' own step, so a slash does not age away and the
    // list counts all slashes made so far.
    for (int frame = 0; frame < 60; ++frame) sword->Act(holdZ.table, 0);
    EXPECT_EQ(Shots<PlayerChara_SwordMan_TamaZ>().size(), 1u) << "holding Z slashes again";
    sword->Act(pressZ.table, 0);
    EXPECT_EQ(Shots<PlayerChara_SwordMan_TamaZ>().size(), 2u);
}

// Presses at 0, 250, 500 and 750 ms with 10 ms frames, Right held in between.
TEST_F(SwordManTest, ThreeSlashesEmptyTheComboUntilItsGaugeIsFullAgain) {
    // With 10 ms frames the loop variable t is the time in ms at which each Act call happens.
    frameTime = 10;
    auto* sword = PlacePlayer<PlayerChara_SwordMan>(300, 300, 6);
    Keys pressZ({key::Z}, 2), walk({key::Right});
    std::vector<int> slashTimes;
    bool walkedInPose = false;
    for (int t = 0; t <= 1080; t += 10) {
        // The press at 750 finds the combo empty, and the one at 1080 comes 580 ms after the last
        // slash, still too early for the refill.
        const bool press = t == 0 || t == 250 || t == 500 || t == 750 || t == 1080;
        // The projectiles are not stepped, so the list can only grow, and a longer list after Act
        // means that this very frame slashed.
        const size_t before = Shots<PlayerChara_SwordMan_TamaZ>().size();
        const double xBefore = sword->x;
        sword->Act(press ? pressZ.table : walk.table, 0);
        if (Shots<PlayerChara_SwordMan_TamaZ>().size() > before) slashTimes.push_back(t);
        // The state is read after Act, so a frame that ends in the slash pose must not have
        // changed x although Right is held.
        if (sword->state == PlayerChara_SwordMan::kSlashPose && sword->x != xBefore) walkedInPose = true;
    }
    EXPECT_EQ(slashTimes, (std::vector<int>{0, 250, 500})) << "the fourth press, and one 580 ms after the third";
    EXPECT_EQ(sword->comboCount, 0);
    EXPECT_FALSE(walkedInPose) << "it stands still while slashing";
    EXPECT_GT(sword->x, 300) << "it walks between slashes";

    sword->Act(pressZ.table, 0);  // 590 ms after the last slash the gauge is full
    EXPECT_EQ(Shots<PlayerChara_SwordMan_TamaZ>().size(), 4u);
    // A full combo holds three slashes; this one took the first of the new set and leaves 2.
    EXPECT_EQ(sword->comboCount, 2);
}

TEST_F(SwordManTest, XPressedInTheFrameOfASlashDoesNotWindUp) {
    auto* sword = PlacePlayer<PlayerChara_SwordMan>(300, 300, 6);
    Keys both({key::Z, key::X}, 2), pressX({key::X}, 2);
    // Both keys are new in the same frame and the slash wins; the gauge stays at 100, so the X
    // press costs nothing.
    sword->Act(both.table, 0);
    EXPECT_EQ(sword->state, PlayerChara_SwordMan::kSlashPose);
    EXPECT_EQ(sword->specialGauge, 100);
    // A new X press cuts the slash pose short: the wind-up starts at once and takes the whole
    // gauge.
    sword->Act(pressX.table, 0);  // still in the slash pose
    EXPECT_EQ(sword->state, PlayerChara_SwordMan::kWindUpPose);
    EXPECT_EQ(sword->specialGauge, 0);
}

// X at 0 ms with 10 ms frames, Right held afterwards; a target stands 40 px to the left.
TEST_F(SwordManTest, SpinComesAfter150MsLives300MsAndKnocksAwayFromItsCentre) {
    frameTime = 10;
    auto* sword = PlacePlayer<PlayerChara_SwordMan>(300, 300, 6);
    // The target is on the left while the SwordMan faces right, so a knockback of pi can only come
    // from the positions, not from the facing, which would give 0.
    auto* target = PlaceEnemy<StandingTarget>(260, 300, 6);
    int appeared = -1, vanished = -1, poseEnded = -1;
    for (int t = 0; t <= 500; t += 10) {
        HoldKeys(t == 0 ? std::vector<int>{key::X} : std::vector<int>{key::Right});
        WorldFrame();
        const bool spinning = !Shots<PlayerChara_SwordMan_TamaC>().empty();
        if (spinning && appeared < 0) appeared = t;
        if (!spinning && appeared >= 0 && vanished < 0) vanished = t;
        if (sword->state == chara_state::kNormal && poseEnded < 0) poseEnded = t;
        // Checked in the very frame the spin appears: it hits for 60 as soon as it exists, with no
        // frame of delay.
        if (t == 150) {
            EXPECT_DOUBLE_EQ(target->hp, 1000 - 60);
            EXPECT_NEAR(target->knockbackAngle, kPi, 1e-9) << "knocked away from the spin's centre";
            EXPECT_EQ(target->state, chara_state::kKnockedBack);
        }
    }
    EXPECT_EQ(appeared, 150);
    // The spin already ages in the frame it appears, so it is 10 ms old at t = 150 and reaches 300
    // ms after 30 frames, at t = 440.
    EXPECT_EQ(vanished, 150 + 290) << "gone in the frame its age reaches 300 ms";
    EXPECT_EQ(poseEnded, 460) << "the pose lasts until the 450 ms cooldown has run out";
    EXPECT_DOUBLE_EQ(target->hp, 1000 - 60) << "one hit only";
    EXPECT_GT(sword->x, 300);
    // 51 frames run. The first one empties the gauge, and the other 50 add 0.02 per ms, 0.2 each,
    // which makes 10.
    EXPECT_NEAR(sword->specialGauge, 0.02 * 500, 1e-9);
}

// Its centre lies inside a wall block; three targets: two overlap it when it
// appears, the third walks into it a frame later.
TEST_F(SwordManTest, SlashHitsAllItTouchesInItsFirstHitFrameOnlyAndIgnoresWalls) {
    // The tile size is shared by the whole program, so the old value is kept here and put back at
    // the end of the test.
    const int savedTileSize = tileSize;
    tileSize = 8;
    // One tile of 8 px at (316, 296) covers x 316 to 324 and y 296 to 304, around the slash's
    // centre (320, 300). A high and a low block lie on the same spot, so neither kind may stop it.
    mapBlocks = {MapBlock{block_kind::kHighRect, 316, 296, 1, 1}, MapBlock{block_kind::kLowRect, 316, 296, 1, 1}};
    mapBlockCount = 2;
    PlacePlayer<PlayerChara_SwordMan>(300, 300, 6);
    // The first two targets stand 35 px from the slash's centre, one below and one to the right of
    // it.
    auto* below = PlaceEnemy<StandingTarget>(320, 335, 2);
    auto* right = PlaceEnemy<StandingTarget>(355, 300, 2);
    auto* late = PlaceEnemy<StandingTarget>(600, 600, 2);
    // Without knockback the targets stay inside the slash for its whole life, so a second hit
    // would show as less than 980 hp.
    for (auto* target : {below, right, late}) target->knockbackable = false;

    HoldKeys({key::Z});
    WorldFrame();
    HoldKeys({});
    ASSERT_EQ(Shots<PlayerChara_SwordMan_TamaZ>().size(), 1u) << "the wall does not stop it";
    EXPECT_DOUBLE_EQ(below->hp, 980);
    EXPECT_DOUBLE_EQ(right->hp, 980);
    // The previous position is set along with the current one, so the target counts as having
    // stood here and not as having come from (600, 600) in one frame.
    late->x = late->prevX = 320;
    late->y = late->prevY = 265;
    // 12 frames of 16 ms are 192 ms, more than the 150 ms a slash lives.
    for (int frame = 0; frame < 12; ++frame) WorldFrame();
    EXPECT_TRUE(Shots<PlayerChara_SwordMan_TamaZ>().empty()) << "gone after 150 ms";
    EXPECT_DOUBLE_EQ(below->hp, 980);
    EXPECT_DOUBLE_EQ(right->hp, 980);
    EXPECT_DOUBLE_EQ(late->hp, 1000);
    tileSize = savedTileSize;
}

// The field is left where the friend stood; the friend then steps away so
// that it does not collect the stars itself.
TEST_F(SwordManTest, SupportFieldStandsFor600MsHittingEvery15MsAndDroppingAlternatingStars) {
    auto* player = PlacePlayer<PlayerChara_First>(100, 100, 2);
    player->hp = 25;
    auto* mate = PlaceFriend<PlayerChara_SwordMan>(300, 300, 6);
    mate->hp = 50;
    // 90 px from the field's centre, within the 110 px at which the two circles touch, so each
    // pass of the field can hit it.
    auto* target = PlaceEnemy<StandingTarget>(390, 300, 2);  // inside radius 100 + 10

    Keys none({});
    mate->supportGauge = 99;
    // No key is down; the second argument of Act, 1 here and 0 in the slash tests, is what asks
    // for the support field.
    mate->Act(none.table, 1);
    EXPECT_TRUE(Shots<PlayerChara_SwordMan_SupportTama>().empty()) << "needs a full support gauge";
    mate->supportGauge = 100;
    mate->Act(none.table, 1);
    const auto fields = Shots<PlayerChara_SwordMan_SupportTama>();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->radius, 100);
    mate->x = 600;

    // 37 frames are 592 ms, just short of the field's 600. The field's position has to be read
    // before the next frame, in which it removes itself.
    for (int frame = 1; frame <= 37; ++frame) ShotsOnlyFrame();
    ASSERT_EQ(Shots<PlayerChara_SwordMan_SupportTama>().size(), 1u);
    EXPECT_DOUBLE_EQ(fields[0]->x, 300) << "it does not move";
    ShotsOnlyFrame();  // 608 ms
    EXPECT_TRUE(Shots<PlayerChara_SwordMan_SupportTama>().empty());
    // A 16 ms frame is longer than the 15 ms between hits, so each of the 37 frames gives one hit
    // of 1 hp. In the 38th the field is gone before the collision pass and neither hits nor drops
    // a star.
    EXPECT_DOUBLE_EQ(target->hp, 1000 - 37);

    std::vector<Item*> stars;  // oldest first
    // New items go to the head of the list, so inserting each at the front of the vector turns the
    // order round. The alternation is checked by index and needs the oldest star at 0.
    for (Item* item = Stage().itemList; item; item = item->next) stars.insert(stars.begin(), item);
    ASSERT_EQ(stars.size(), 37u);
    for (size_t i = 0; i < stars.size(); ++i) {
        // The row begins with a SupportStar_Player, so 37 stars are 19 of that kind and 18 of the
        // other.
        if (i % 2 == 0)
            EXPECT_NE(dynamic_cast<SupportStar_Player*>(stars[i]), nullptr) << "star " << i;
        else
            EXPECT_NE(dynamic_cast<SupportStar_Mikata*>(stars[i]), nullptr) << "star " << i;
        EXPECT_EQ(stars[i]->x, 300);
        EXPECT_EQ(stars[i]->y, 300);
    }
}

TEST_F(SwordManTest, UsersSwordManNeverOpensTheSupportField) {
    PlacePlayer<PlayerChara_SwordMan>(300, 300, 6);
    HoldKeys({key::S});
    WorldFrame();
    EXPECT_TRUE(Shots<PlayerChara_SwordMan_SupportTama>().empty());
}

// One situation for the AI: the friend stands at (1000, 1000) with the enemy to its right and the
// user to its left, so an expected Right means approaching the enemy and Left means following the
// user.
struct ThinkCase {
    const char* name;
    int enemyDistance;  // px to the right; 0 = no enemy
    double specialGauge;
    int playerDistance;  // px to the left
    int expectedKey;     // the one key it presses, or 0 for none
    // Lets a failing case be printed by its name instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const ThinkCase& c) { return out << c.name; }
};

class SwordManThinkTest : public WorldTest, public testing::WithParamInterface<ThinkCase> {};

TEST_P(SwordManThinkTest, PressesOneKey) {
    const ThinkCase& c = GetParam();
    PlacePlayer<PlayerChara_First>(1000 - c.playerDistance, 1000, 6);
    auto* mate = PlaceFriend<PlayerChara_SwordMan>(1000, 1000, 8);
    mate->specialGauge = c.specialGauge;
    if (c.enemyDistance > 0) PlaceEnemy<StandingTarget>(1000 + c.enemyDistance, 1000, 4);
    unsigned char out[256];
    // Filled with 7, a value no key should end up with, so that an entry Think leaves unwritten
    // fails the comparison with 0.
    std::memset(out, 7, sizeof out);
    mate->Think(out);
    for (int code = 0; code < 256; ++code) {
        // Z and X are expected as new presses (2) since they act only on a press; a direction key
        // is expected as held (1), and the rest of the table must be 0.
        const int wanted = c.expectedKey == 0 || code != c.expectedKey ? 0 : (code == key::Z || code == key::X ? 2 : 1);
        EXPECT_EQ(out[code], wanted) << "key " << code;
    }
}

// The cases sit in pairs on both sides of a limit. The target's radius is 10, so the spin reaches
// to 10 + 75 = 85 and the slash to 10 + 45 = 55. A gauge of 99.99 is not full and leaves only the
// slash. With no enemy in range the user decides: 59 px is near enough, 60 px makes the friend
// follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwordManThinkTest,
    testing::Values(ThinkCase{"SpinsWithAFullGaugeWithinRadiusPlus75", 85, 100, 30, key::X},
                    ThinkCase{"ApproachesJustBeyondSpinReach", 86, 100, 30, key::Right},
                    ThinkCase{"SlashesWithinRadiusPlus45", 55, 99.99, 30, key::Z},
                    ThinkCase{"ApproachesBeyondSlashReach", 56, 99.99, 30, key::Right},
                    ThinkCase{"IgnoresEnemiesBeyond320", 321, 100, 30, 0},
                    ThinkCase{"FollowsTheUserFromRadiusPlus50", 0, 100, 60, key::Left},
                    ThinkCase{"StaysNearTheUser", 0, 100, 59, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
