// The Mage: the distance it keeps, its blink to a spot in sight, its slow
// orb on each difficulty, and the slimes it calls up to its cap, which fall
// with it.
#include <cmath>
#include <ostream>
#include <string>

#include "enemy/flash.h"
#include "enemy/mage.h"
#include "enemy/slime.h"
#include "world/collision.h"
#include "boss_fixture.h"

namespace {

using MageTest = BossTest;

// A Mage that neither casts nor calls, to watch it move.
EnemyChara_Mage* QuietMage(int x, int y) {
    // Named through WorldTest because this helper stands outside the fixture classes.
    auto* mage = WorldTest::PlaceEnemy<EnemyChara_Mage>(x, y, 2);
    // 1000 s is far beyond the runs here. The blink is left alone, so a Mage placed close enough
    // can still use it.
    mage->castCooldown = mage->callCooldown = 1000000;
    return mage;
}

// The distances are 130 px on either side (too close), 200 (kept) and 300 (too far), so direction
// is away from the player, none, or toward him.
struct KeepCase {
    const char* name;
    int startX;     // the player stands at x 300
    int direction;  // of its motion along x: -1 left, 0 none, 1 right
    friend std::ostream& operator<<(std::ostream& out, const KeepCase& c) { return out << c.name; }
};

class MageKeepTest : public MageTest, public testing::WithParamInterface<KeepCase> {};

// Ten updates of 15 ms are enough to show the sign of the motion; the speed is not checked here.
TEST_P(MageKeepTest, BacksAwayWalksUpOrStandsByItsDistance) {
    PlacePlayer<PlayerChara_First>(300, 300, 6);
    auto* mage = QuietMage(GetParam().startX, 300);
    Run(150, [&] { mage->Update(); });
    EXPECT_EQ(mage->state, chara_state::kNormal) << "no blink this far out";
    const double moved = mage->x - GetParam().startX;
    // The difference of the two comparisons is the sign of moved: 1, 0 or -1.
    EXPECT_EQ((moved > 0) - (moved < 0), GetParam().direction) << moved;
    // 4 is left and 6 is right. It depends on the side alone, so a Mage backing away still looks
    // at the player.
    EXPECT_EQ(mage->direction, GetParam().startX > 300 ? 4 : 6) << "it faces the player";
}

INSTANTIATE_TEST_SUITE_P(Distances, MageKeepTest,
                         testing::Values(KeepCase{"TooCloseOnTheRight", 430, 1}, KeepCase{"TooCloseOnTheLeft", 170, -1},
                                         KeepCase{"InTheBand", 500, 0}, KeepCase{"TooFar", 600, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MageTest, BlinksFromACloseHeroToAStandableSpotInItsSight) {
    // A high wall right of the player: no spot behind it may be chosen.
    SetBlocks({{block_kind::kHighRect, 400, 0, 2, 30}});
    auto* player = PlacePlayer<PlayerChara_First>(300, 400, 6);
    // The chosen spot can differ from one blink to the next, so the rules are checked on twenty of
    // them.
    for (int round = 0; round < 20; ++round) {
        // 50 px from the player, close enough to blink on the first update.
        auto* mage = QuietMage(350, 400);
        mage->Update();
        ASSERT_EQ(mage->state, mage_state::kArrive);
        const double away = std::hypot(mage->x - player->x, mage->y - player->y);
        // The spot lies 170 to 240 px from the player, with one pixel allowed for rounding.
        EXPECT_GE(away, 170 - 1);
        EXPECT_LE(away, 240 + 1);
        EXPECT_LT(mage->x, 400 - mage->radius) << "never behind the wall";
        EXPECT_TRUE(CanStand(mage->x, mage->y, mage->radius));
        EXPECT_EQ(mage->prevX, mage->x) << "the map collision must not sweep it back";
        EXPECT_EQ(mage->blinkCooldown, 2500);
        // Each round removes its Mage so that the next starts alone. The flashes stay, as no shot
        // is updated here: 20 rounds of two make the 40 counted below.
        RemoveFromWorld(mage);
        SweepRemovedObjects();
    }
    EXPECT_EQ(Count<EnemyChara_FlashTama>(), 40) << "a burst where it left and one where it arrived";
}

TEST_F(MageTest, WalledInItStaysAndTriesAgainSoon) {
    // A pocket of high walls around the player and the Mage: nowhere 170 px out to stand.
    SetBlocks({{block_kind::kHighRect, 200, 200, 10, 1},
               {block_kind::kHighRect, 200, 360, 10, 1},
               {block_kind::kHighRect, 200, 232, 1, 4},
               {block_kind::kHighRect, 456, 232, 1, 4}});
    // Inside the walls x runs from 232 to 456 and y from 232 to 360. The farthest corner is 156 px
    // across and 64 px up from the player, about 168.6 px, so no point inside reaches 170.
    PlacePlayer<PlayerChara_First>(300, 296, 6);
    auto* mage = QuietMage(350, 296);
    mage->Update();
    EXPECT_EQ(mage->state, chara_state::kNormal);
    // One update at 0.2 px per ms is 3 px, to x 353.
    EXPECT_NEAR(mage->x, 350 + 0.2 * kFrameMs, 1e-9) << "it backs away instead";
    // A failed blink costs only 300 ms, against 2500 after a successful one.
    EXPECT_EQ(mage->blinkCooldown, 300);
    EXPECT_EQ(Count<EnemyChara_FlashTama>(), 0);
}

// The speed is in px per ms: 0.12 moves the orb 1.8 px in a 15 ms frame.
struct CastCase {
    Difficulty difficulty;
    int orbs;
    double speed, damage;
    friend std::ostream& operator<<(std::ostream& out, const CastCase& c) {
        return out << (c.difficulty == Difficulty::Hard ? "HARD" : "NORMAL");
    }
};

class MageCastTest : public MageTest, public testing::WithParamInterface<CastCase> {};

TEST_P(MageCastTest, CastsASlowOrbThePlayerCanSeeComing) {
    difficulty = GetParam().difficulty;
    PlacePlayer<PlayerChara_First>(300, 300, 6);
    // At 200 px the Mage is in the band it keeps, so it stands still and the aim can be computed
    // from its starting place.
    auto* mage = PlaceEnemy<EnemyChara_Mage>(500, 300, 4);
    // Keeps a call for slimes from coming between the Mage and its cast.
    mage->callCooldown = 1000000;
    const int cast = RunUntil([&] { return mage->state == mage_state::kCast; }, [&] { mage->Update(); });
    EXPECT_EQ(cast, 795) << "its first cast 800 ms after it appeared";
    // 39 updates make 585 ms; the next one reaches 600 and releases the orbs.
    Run(585, [&] { mage->Update(); });
    EXPECT_EQ(Count<EnemyChara_Mage_Tama>(), 0) << "winds up for 600 ms";
    mage->Update();
    const auto orbs = Shots<EnemyChara_Mage_Tama>();
    ASSERT_EQ(static_cast<int>(orbs.size()), GetParam().orbs);
    for (EnemyChara_Mage_Tama* orb : orbs) {
        EXPECT_DOUBLE_EQ(orb->shotSpeed, GetParam().speed);
        EXPECT_DOUBLE_EQ(orb->damage, GetParam().damage);
    }
    // With three orbs this is index 1 and with one it is index 0, the orb sent straight at the
    // player.
    EnemyChara_Mage_Tama* middle = orbs[orbs.size() / 2];
    // The staff is at (500, 288), 12 px above the Mage's centre, hence 12 down and 200 to the
    // left.
    EXPECT_NEAR(middle->angle, std::atan2(12, -200), 1e-9) << "aimed from its staff at the player";
    middle->Move();
    const ThreatShape threat = middle->Threat();
    EXPECT_EQ(threat.kind, ThreatShape::Kind::Circle) << "the autoplay sees it coming";
    // The threat must carry the last step. Flying left, prevX exceeds x by nearly the full step,
    // about 1.8 px on NORMAL.
    EXPECT_NEAR(threat.prevX - threat.x, GetParam().speed * kFrameMs * std::cos(middle->angle) * -1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MageCastTest,
                         testing::Values(CastCase{Difficulty::Normal, 1, 0.12, 10},
                                         CastCase{Difficulty::Hard, 3, 0.16, 15}));

TEST_F(MageTest, OrbFadesWhenItsCasterLeavesTheWorld) {
    PlacePlayer<PlayerChara_First>(300, 300, 6);
    auto* mage = PlaceEnemy<EnemyChara_Mage>(500, 300, 4);
    auto* orb = new EnemyChara_Mage_Tama(*mage, 0);
    LinkTama(orb);
    // The first move shows that the orb lives on while its caster is in the world, so the removal
    // below is due to the caster alone.
    orb->Move();
    ASSERT_FALSE(orb->removed);
    RemoveFromWorld(mage);
    orb->Move();
    EXPECT_TRUE(orb->removed) << "else it would fly on as the player's";
}

class MageCallTest : public MageTest, public testing::WithParamInterface<Difficulty> {};

TEST_P(MageCallTest, CallsSlimesUpToItsCapAndTheyFallWithIt) {
    difficulty = GetParam();
    const int cap = GetParam() == Difficulty::Hard ? 3 : 2;
    PlacePlayer<PlayerChara_First>(300, 300, 6);
    auto* mage = PlaceEnemy<EnemyChara_Mage>(500, 300, 4);
    mage->castCooldown = 1000000;
    // A minute of the Mage's updates alone; the slimes do not act, so their number changes only by
    // its calls.
    Run(60000, [&] { mage->Update(); });
    EXPECT_EQ(mage->CalledAlive(), cap);
    // The count includes the Mage itself.
    EXPECT_EQ(CountEnemies(), cap + 1) << "never more than its cap";

    // One of them falls: the Mage calls another.
    mage->called[0]->state = chara_state::kDying;
    // A dying slime frees its place at once, before it has left the world.
    EXPECT_EQ(mage->CalledAlive(), cap - 1);
    Run(10000, [&] { mage->Update(); });
    EXPECT_EQ(mage->CalledAlive(), cap);

    mage->TakeDamage(0, 1000, 0);
    mage->Update();
    // A slot may be empty, so each reference is tested before use.
    for (const CharaPtr<EnemyChara>& slime : mage->called)
        if (slime) {
            EXPECT_TRUE(slime->DyingOrDead());
        }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MageCallTest, testing::Values(Difficulty::Normal, Difficulty::Hard));

}  // namespace
