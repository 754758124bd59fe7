// The view of the play a player reads: the clear condition it pursues for
// each set of conditions, and the dangers it must keep out of.
#include "script/play_view.h"

#include <optional>
#include <vector>

#include "support/world_fixture.h"

namespace worldtest {
namespace {

using PlayViewTest = StageTest;

TEST_F(PlayViewTest, GoalIsTheClearConditionWhoseWayServesTheOthers) {
    using enum MissionGoal;
    struct Case {
        int allDefeat, targets, zone, allies;
        MissionGoal goal;
    };
    // Bringing the allies comes before reaching the zone, that before defeating all, and that
    // before defeating the targets. With 1, 1, 1, 0 the goal is therefore ReachZone, though both
    // defeat conditions are set too.
    const Case cases[] = {
        {0, 0, 0, 0, None},          {1, 0, 0, 0, DefeatAll},         {0, 1, 0, 0, DefeatTargets},
        {1, 1, 0, 0, DefeatAll},     {0, 0, 1, 0, ReachZone},         {1, 1, 1, 0, ReachZone},
        {0, 0, 0, 1, BringAlliesToZone}, {0, 0, 1, 1, BringAlliesToZone}, {1, 1, 1, 1, BringAlliesToZone},
    };
    // One view serves all the rows: it reads the stage at each call and keeps no copy from when it
    // was made.
    const PlayView view;
    for (const Case& c : cases) {
        Stage().nextAllDefeat = c.allDefeat;
        Stage().nextAllTargetDefeat = c.targets;
        Stage().nextGotoFragZone = c.zone;
        Stage().nextAllTaketoFragZone = c.allies;
        EXPECT_EQ(view.Goal(), c.goal) << c.allDefeat << c.targets << c.zone << c.allies;
    }
}

TEST_F(PlayViewTest, ThreatsListOnlyWhatEndangersThePlayerNewestFirst) {
    PlacePlayer(100, 100);
    TestEnemy* enemy = PlaceEnemy(500, 500);
    Fire(300, 300, enemy, 4);
    // The player's own shot lies between the two enemy shots, so leaving it out must not disturb
    // their order: 320 first, then 300.
    Fire(310, 310, Stage().playerChara);
    Fire(320, 320, enemy, 6);
    const std::vector<ThreatShape> threats = PlayView{}.Threats();
    ASSERT_EQ(threats.size(), 2u);
    EXPECT_EQ(threats[0].x, 320);
    EXPECT_EQ(threats[1].radius, 4);
}

// An enemy with its guard raised towards the left.
class GuardedEnemy : public TestEnemy {
public:
    using TestEnemy::TestEnemy;
    std::optional<double> GuardAngle() const override {
        // No value means that there is no guard at the moment, which differs from a guard at angle
        // 0.
        if (!raised) return std::nullopt;
        return 3.0;
    }
    bool raised = true;
};

TEST_F(PlayViewTest, EnemiesShowWhichSideTheirGuardFaces) {
    PlacePlayer(100, 100);
    auto* guarded = PlaceEnemy<GuardedEnemy>(300, 100);
    PlaceEnemy(500, 100);
    std::vector<CharaView> enemies = PlayView{}.Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    // The plain enemy was placed last and so comes first; the guarded one is at index 1.
    EXPECT_FALSE(enemies[0].guarded);
    EXPECT_TRUE(enemies[1].guarded);
    EXPECT_EQ(enemies[1].guardAngle, 3.0);
    guarded->raised = false;
    // The range of 10 around 300 takes in the guarded enemy and leaves out the one at 500, so the
    // answer can come from no other.
    EXPECT_FALSE(PlayView{}.NearestEnemy(300, 100, 10)->guarded);
}

TEST_F(PlayViewTest, CharactersAreAbsentUntilPlaced) {
    const PlayView view;
    EXPECT_FALSE(view.User());
    EXPECT_FALSE(view.Friend());
    TestPlayer* mate = PlaceFriend(40, 50);
    // Warping is a state in which the character cannot be directed, and the view shows it as busy.
    mate->state = chara_state::kWarping;
    mate->supportGauge = 60;
    ASSERT_TRUE(view.Friend());
    EXPECT_TRUE(view.Friend()->busy);
    EXPECT_EQ(view.Friend()->supportGauge, 60);
    EXPECT_FALSE(view.User());
}

TEST_F(PlayViewTest, EscortsAreTheSideListsMembersWhoWalkNotTheOnesThatOnlyCount) {
    PlacePlayer(100, 100);
    auto* standIn = new TestPlayer(300, 300, 2);
    auto* escort = new TestPlayer(500, 300, 2);
    escort->escort = true;
    escort->counted = true;
    LinkChara(escort);
    // Linked last, so it is the head of the list. The escort behind it is found just by walking on
    // past a member without the escort flag.
    LinkChara(standIn);
    const std::vector<CharaView> escorts = PlayView{}.Escorts();
    ASSERT_EQ(escorts.size(), 1u);
    EXPECT_EQ(escorts[0].x, 500);
    EXPECT_TRUE(escorts[0].counted);
}

}  // namespace
}  // namespace worldtest
