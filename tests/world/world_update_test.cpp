// The world passes: the update order, projectile hits and cancelling, sides,
// body contact, pick-ups, map collision and projectiles in walls.
#include "core/fatal.h"
#include "support/world_fixture.h"

namespace worldtest {
namespace {

using WorldUpdateTest = StageTest;
using Log = std::vector<std::string>;

class CountingItem : public Item {
public:
    CountingItem(int x, int y, int player, int friends) : Item(x, y) {
        radius = 8;
        byPlayer = player;
        byFriends = friends;
    }
    void PickUp(PlayerChara* collector) override { collectors.push_back(collector); }
    static inline std::vector<PlayerChara*> collectors;
};

// Logs when it is updated and when it is freed; its update may remove another
// enemy, telling what it saw of that enemy and its shot right afterwards.
class RemovingEnemy : public TestEnemy {
public:
    RemovingEnemy(int x, int y, int direction, Difficulty difficulty) : TestEnemy(x, y, direction, difficulty) {}
    ~RemovingEnemy() override { TestShot::log.push_back(name + ".freed"); }
    void Update() override {
        TestEnemy::Update();
        TestShot::log.push_back(name + ".Update");
        if (!victim) return;
        RemoveFromWorld(victim);
        TestShot::log.push_back(victimShot->owner.get() ? "shot still owned" : "shot unowned");
        TestShot::log.push_back(IsEnemyShot(victimShot) ? "enemy shot" : "player shot");
    }
    std::string name;
    EnemyChara* victim = nullptr;
    TestShot* victimShot = nullptr;
};

// Once the guarded successor pointer of the enemy pass: an update removes the
// next enemy in the list.
TEST_F(WorldUpdateTest, AnEnemyRemovedByAnotherIsSkippedAndFreedAfterThePass) {
    PlacePlayer(100, 100);
    auto* last = PlaceEnemy<RemovingEnemy>(500, 100);
    last->name = "last";
    auto* victim = PlaceEnemy<RemovingEnemy>(400, 100);
    victim->name = "victim";
    auto* remover = PlaceEnemy<RemovingEnemy>(300, 100);
    remover->name = "remover";
    remover->victim = victim;
    remover->victimShot = Fire(0, 0, victim);
    UpdateWorldObjects();
    EXPECT_EQ(TestShot::log,
              (Log{"remover.Update", "shot unowned", "player shot", "last.Update", "victim.freed"}));
    EXPECT_EQ(CountEnemies(), 2);
    EXPECT_EQ(remover->NextEnemy(), last);
    EXPECT_TRUE(Stage().removed.empty());
}

// A member of the side list that only counts (the stand-ins of chapter 4's
// escort) stays out of play: only an escort is updated, hit and pushed.
TEST_F(WorldUpdateTest, OnlyTheSideListsEscortsAreUpdatedHitAndPushed) {
    struct Member : TestPlayer {
        using TestPlayer::TestPlayer;
        void Update() override { ++updates; }
        int updates = 0;
    };
    PlacePlayer(100, 100);
    auto* standIn = new Member(300, 300, 2);
    auto* escort = new Member(500, 300, 2);
    escort->escort = true;
    LinkChara(standIn);
    LinkChara(escort);
    for (Member* member : {standIn, escort}) {
        TestEnemy* enemy = PlaceEnemy(static_cast<int>(member->x) + 5, 300);
        enemy->immovable = true;
        Fire(member->x, member->y, enemy)->damage = 10;
    }
    WorldFrame();
    EXPECT_EQ(standIn->updates, 0);
    EXPECT_EQ(escort->updates, 1);
    EXPECT_DOUBLE_EQ(standIn->hp, 100);
    EXPECT_DOUBLE_EQ(escort->hp, 90);
    EXPECT_DOUBLE_EQ(standIn->x, 300);
    EXPECT_LT(escort->x, 500) << "pushed away from the enemy's body";
}

// A shot that removes itself and the shot after it: the pass goes on through
// both to the next live one, and both are freed after it.
TEST_F(WorldUpdateTest, ShotsRemovedInTheProjectilePassAreSkippedAndFreedAfterIt) {
    class LoggedShot : public TestShot {
    public:
        using TestShot::TestShot;
        void Move() override {
            log.push_back(name + ".Move");
            if (!removing) return;
            RemoveFromWorld(this);
            RemoveFromWorld(next);
        }
        bool removing = false;
    };
    TestPlayer* player = PlacePlayer(100, 100);
    for (const char* name : {"last", "skipped", "remover"}) {
        auto* shot = new LoggedShot(0, 0, player);
        shot->name = name;
        shot->removing = shot->name == "remover";
        LinkTama(shot);
    }
    UpdateWorldObjects();
    EXPECT_EQ(TestShot::log, (Log{"remover.Move", "last.Move", "remover.deleted", "skipped.deleted"}));
    ASSERT_EQ(CountShots(), 1);
    EXPECT_EQ(Stage().tamaList->next, nullptr);
}

TEST_F(WorldUpdateTest, UpdateWithoutAPlayerIsFatalErrorEight) {
    EXPECT_EXIT(UpdateWorldObjects(), testing::ExitedWithCode(8), "ErrorNo.8");
}

TEST_F(WorldUpdateTest, EveryObjectActsOnceAndShotsFiredThisFrameMoveAtOnce) {
    TestPlayer* player = PlacePlayer(100, 100);
    TestPlayer* friendOne = PlaceFriend(200, 100);
    TestEnemy* first = PlaceEnemy(300, 100);
    TestEnemy* second = PlaceEnemy(400, 100);
    TestShot* shot = Fire(500, 100, player);
    shot->vx = 1;
    UpdateWorldObjects();
    EXPECT_EQ(player->acts, 1);
    EXPECT_EQ(friendOne->acts, 1);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_DOUBLE_EQ(shot->x, 516);
}

TEST_F(WorldUpdateTest, OpposingCancellingShotsDestroyEachOtherAfterBothImpacts) {
    TestPlayer* player = PlacePlayer(100, 100);
    TestEnemy* enemy = PlaceEnemy(900, 900);
    TestShot* enemyShot = Fire(300, 300, enemy);
    enemyShot->name = "q";
    enemyShot->cancelPower = 1;
    TestShot* playerShot = Fire(305, 300, player);  // the head: p of the pair
    playerShot->name = "p";
    playerShot->cancelPower = 1;
    ResolveWorldInteractions();
    EXPECT_EQ(TestShot::log, (Log{"q.OnHit", "p.OnCancelShot", "p.OnHit", "q.OnCancelShot", "q.deleted", "p.deleted"}));
    EXPECT_EQ(Stage().tamaList, nullptr);
}

TEST_F(WorldUpdateTest, CancelRules) {
    struct Case {
        const char* name;
        int pCancel, pUncancellable, pEnemy, qCancel, qUncancellable, qEnemy;
        int survivors;
    };
    const Case cases[] = {
        {"both cancel", 1, 0, 0, 1, 0, 1, 0},        {"only p cancels", 1, 0, 0, 0, 0, 1, 1},
        {"same side", 1, 0, 1, 1, 0, 1, 2},          {"q uncancellable", 1, 0, 0, 1, 1, 1, 1},
        {"both uncancellable", 1, 1, 0, 1, 1, 1, 2}, {"power 2 cancels nothing", 2, 0, 0, 0, 0, 1, 2},
    };
    TestPlayer* player = PlacePlayer(100, 100);
    TestEnemy* enemy = PlaceEnemy(900, 900);
    for (const Case& c : cases) {
        TestShot* q = Fire(300, 300, c.qEnemy ? static_cast<Chara*>(enemy) : player);
        q->cancelPower = c.qCancel;
        q->uncancellable = c.qUncancellable;
        TestShot* p = Fire(302, 300, c.pEnemy ? static_cast<Chara*>(enemy) : player);
        p->cancelPower = c.pCancel;
        p->uncancellable = c.pUncancellable;
        ResolveWorldInteractions();
        EXPECT_EQ(CountShots(), c.survivors) << c.name;
        DeleteTamaList();
    }
}

TEST_F(WorldUpdateTest, ACancellingShotFliesOnAndHitsInTheSameFrame) {
    PlacePlayer(100, 100);
    TestEnemy* enemy = PlaceEnemy(300, 300);
    TestShot* enemyShot = Fire(290, 300, enemy);
    TestShot* playerShot = Fire(295, 300, Stage().playerChara);
    playerShot->cancelPower = 1;
    playerShot->damage = 7;
    playerShot->knockback = 0;
    playerShot->vanishOnHit = false;
    ResolveWorldInteractions();
    EXPECT_EQ(Stage().tamaList, playerShot);
    EXPECT_EQ(playerShot->next, nullptr);  // the enemy shot is gone
    EXPECT_DOUBLE_EQ(enemy->hp, 43);
    (void)enemyShot;
}

TEST_F(WorldUpdateTest, ShotHitsAtTheMidpointsOrElseAtTheCurrentPositions) {
    TestPlayer* player = PlacePlayer(100, 100);
    TestEnemy* enemy = PlaceEnemy(300, 300);
    enemy->prevX = 260;  // the midpoint of its move is (280, 300)
    TestShot* midway = Fire(280, 310, player);
    midway->prevX = 280;
    midway->prevY = 310;
    ASSERT_EQ(ShotHitsChara(enemy, midway), 1);
    EXPECT_DOUBLE_EQ(midway->lastHitX, 280);

    // The midpoints are far apart, the current positions touch: hit at the enemy's position.
    TestShot* late = Fire(300, 311, player);
    late->prevY = 611;
    ASSERT_EQ(ShotHitsChara(enemy, late), 1);
    EXPECT_DOUBLE_EQ(late->lastHitX, 300);
    EXPECT_DOUBLE_EQ(late->lastHitY, 300);

    TestShot* beside = Fire(300, 313, player);
    EXPECT_EQ(ShotHitsChara(enemy, beside), 0);
}

TEST_F(WorldUpdateTest, ShotsSkipTheirOwnSideAndCharactersOutOfPlay) {
    TestPlayer* player = PlacePlayer(100, 100);
    TestEnemy* enemy = PlaceEnemy(300, 300);
    TestShot* own = Fire(100, 100, player);
    EXPECT_EQ(ShotHitsChara(player, own), 0);
    TestShot* enemyShot = Fire(100, 100, enemy);
    for (int state : {chara_state::kDying, chara_state::kDead, chara_state::kWarping}) {
        player->state = state;
        EXPECT_EQ(ShotHitsChara(player, enemyShot), 0) << state;
    }
    player->state = chara_state::kNormal;
    EXPECT_EQ(ShotHitsChara(player, enemyShot), 1);
}

TEST_F(WorldUpdateTest, AShotThatStaysHitsEveryFrameItOverlaps) {
    PlacePlayer(100, 100);
    TestEnemy* enemy = PlaceEnemy(300, 300);
    enemy->knockbackable = false;
    TestShot* field = Fire(300, 300, Stage().playerChara, 30);
    field->vanishOnHit = false;
    field->damage = 1;
    for (int frame = 0; frame < 3; ++frame) ResolveWorldInteractions();
    EXPECT_DOUBLE_EQ(enemy->hp, 47);
    EXPECT_EQ(std::count(TestShot::log.begin(), TestShot::log.end(), "shot.OnHit"), 3);
    EXPECT_EQ(Stage().tamaList, field);
}

// An enemy that turns away every shot reaching it.
class WardedEnemy : public TestEnemy {
public:
    using TestEnemy::TestEnemy;
    bool TurnsAway(Tama&) override { return true; }
};

TEST_F(WorldUpdateTest, AShotTurnedAwayIsRemovedWithoutItsImpactAndHitsNobodyElse) {
    PlacePlayer(100, 100);
    TestEnemy* behind = PlaceEnemy(300, 305);
    WardedEnemy* warded = PlaceEnemy<WardedEnemy>(300, 300);  // first in the list
    TestShot* shot = Fire(300, 302, Stage().playerChara);
    shot->vanishOnHit = false;
    ResolveWorldInteractions();
    EXPECT_EQ(Stage().tamaList, nullptr);
    EXPECT_DOUBLE_EQ(warded->hp, 50);
    EXPECT_DOUBLE_EQ(behind->hp, 50);
    EXPECT_EQ(std::count(TestShot::log.begin(), TestShot::log.end(), "shot.OnHit"), 0);
}

TEST_F(WorldUpdateTest, ShotsOfADeletedEnemyCountAsPlayerSideAndHitEnemies) {
    TestPlayer* player = PlacePlayer(100, 100);
    TestEnemy* shooter = PlaceEnemy(500, 500);
    TestEnemy* other = PlaceEnemy(300, 300);
    TestShot* onPlayer = Fire(100, 100, shooter);
    TestShot* onOther = Fire(300, 300, shooter);
    onPlayer->knockback = onOther->knockback = 0;
    onPlayer->vanishOnHit = onOther->vanishOnHit = false;
    EXPECT_EQ(IsEnemyShot(onPlayer), 1);

    // The shooter's death ends its fade and deletes it during the world update.
    shooter->state = chara_state::kDying;
    shooter->deathTime = 1;
    UpdateWorldObjects();
    ASSERT_EQ(CountEnemies(), 1);
    EXPECT_EQ(onPlayer->owner.get(), nullptr);
    EXPECT_EQ(IsEnemyShot(onPlayer), 0);

    onPlayer->damage = onOther->damage = 5;
    ResolveWorldInteractions();
    EXPECT_DOUBLE_EQ(player->hp, 100);
    EXPECT_DOUBLE_EQ(other->hp, 45);
}

TEST_F(WorldUpdateTest, OverlappingEnemiesSeparateWithinOneFrameAndTheImmovableOneStays) {
    PlacePlayer(0, 0);
    TestEnemy* a = PlaceEnemy(300, 300);
    TestEnemy* b = PlaceEnemy(304, 300);
    TestEnemy* wall = PlaceEnemy(500, 300);
    TestEnemy* pushed = PlaceEnemy(501, 300);
    wall->immovable = true;
    ResolveWorldInteractions();
    EXPECT_GT(b->x - a->x, 14);
    EXPECT_DOUBLE_EQ(a->x + b->x, 604);  // each moved the same distance
    EXPECT_DOUBLE_EQ(wall->x, 500);
    EXPECT_GT(pushed->x - wall->x, 14);
    EXPECT_EQ(PushApart(a, b), 0);
}

TEST_F(WorldUpdateTest, ContactDamageIsTakenOncePerKnockBack) {
    TestPlayer* player = PlacePlayer(300, 300);
    TestEnemy* toucher = PlaceEnemy(305, 300);
    toucher->contactDamage = 10;
    toucher->immovable = true;
    player->immovable = true;  // stays overlapping, so every pass finds the contact
    EXPECT_EQ(PushApart(player, toucher), 2);
    EXPECT_DOUBLE_EQ(player->hp, 90);
    EXPECT_EQ(player->state, chara_state::kKnockedBack);
    EXPECT_DOUBLE_EQ(player->knockbackAngle, std::atan2(0, -5));  // away from the enemy
    PushApart(player, toucher);
    EXPECT_DOUBLE_EQ(player->hp, 90);

    // Without a knock-back value the damage comes with every pass.
    player->state = chara_state::kNormal;
    toucher->contactKnockback = 0;
    PushApart(player, toucher);
    PushApart(player, toucher);
    EXPECT_DOUBLE_EQ(player->hp, 70);
    player->contactProof = true;
    PushApart(player, toucher);
    EXPECT_DOUBLE_EQ(player->hp, 70);
}

TEST_F(WorldUpdateTest, WarpingCharactersPassThroughBodiesAndWalls) {
    TestPlayer* player = PlacePlayer(100, 100);
    TestPlayer* friendOne = PlaceFriend(300, 300);
    TestEnemy* enemy = PlaceEnemy(305, 300);
    friendOne->state = chara_state::kWarping;
    EXPECT_EQ(PushApart(friendOne, enemy), 0);
    SetBlocks({{block_kind::kHighRect, 0, 0, 20, 20}});
    friendOne->prevX = 600;
    friendOne->prevY = 600;
    player->prevX = player->x = 700;
    player->prevY = player->y = 700;
    ResolveWorldInteractions();
    EXPECT_DOUBLE_EQ(friendOne->x, 300);
    EXPECT_DOUBLE_EQ(enemy->x, 305);  // no contact with a warping friend
}

TEST_F(WorldUpdateTest, ShotsInWallsOfTheirKindAreRemovedAfterTheirImpact) {
    PlacePlayer(0, 0);
    SetBlocks({{block_kind::kHighRect, 200, 200, 2, 2}});
    TestShot* stopped = Fire(210, 210, Stage().playerChara);
    stopped->name = "stopped";
    TestShot* through = Fire(220, 220, Stage().playerChara);
    through->blockedByHigh = false;
    through->name = "through";
    ResolveWorldInteractions();
    EXPECT_EQ(TestShot::log, (Log{"stopped.OnHit", "stopped.deleted"}));
    EXPECT_EQ(Stage().tamaList, through);
}

// Regression: the endless-shot fault. On a map open on one side, shots that
// flew off that side lived forever (their count kept growing in a long fight).
// They go once a screen's width past the map and every character, and not before.
TEST_F(WorldUpdateTest, EndlessShotFaultShotsOffAnOpenSideAreDroppedFarOutsideThePlayArea) {
    // Walls at the top, left and bottom of a 640x640 field; the right side is open.
    SetBlocks({{block_kind::kHighRect, 0, 0, 20, 1}, {block_kind::kHighRect, 0, 0, 1, 20},
               {block_kind::kHighRect, 0, 608, 20, 1}});
    TestPlayer* player = PlacePlayer(300, 300);
    TestShot* right = Fire(1250, 300, player);  // the map reaches 640: the margin lets it live up to 1280
    right->name = "right";
    right->vx = 1;  // 16 px a frame
    TestShot* up = Fire(300, -600, player);
    up->blockedByHigh = false;  // a beam-like shot the top edge does not stop
    up->name = "up";
    up->vy = -1;
    TestShot* nearWalker = Fire(300, 2500, player);  // near an enemy that walked out under the bottom wall
    nearWalker->name = "nearWalker";
    PlaceEnemy(300, 2400);

    auto frame = [] {
        UpdateWorldObjects();
        ResolveWorldInteractions();
    };
    frame();
    EXPECT_EQ(CountShots(), 3) << "no shot is past the margin yet";
    frame();
    frame();
    EXPECT_EQ(TestShot::log, (Log{"right.deleted", "up.deleted"})) << "dropped without an impact";
    EXPECT_EQ(Stage().tamaList, nearWalker);
}

TEST_F(WorldUpdateTest, ItemsAreCollectedByEveryAllowedCharacterTouchingThem) {
    TestPlayer* player = PlacePlayer(100, 100);
    TestPlayer* friendOne = PlaceFriend(110, 100);
    CountingItem::collectors.clear();
    LinkItem(new CountingItem(105, 100, 1, 1));
    Item* onlyPlayer = LinkItem(new CountingItem(112, 100, 1, 0));
    ResolveWorldInteractions();
    EXPECT_EQ(CountingItem::collectors, (std::vector<PlayerChara*>{player, player, friendOne}));
    EXPECT_EQ(Stage().itemList, nullptr);

    CountingItem::collectors.clear();
    player->x = 1000;
    onlyPlayer = LinkItem(new CountingItem(110, 100, 1, 0));
    ResolveWorldInteractions();
    EXPECT_TRUE(CountingItem::collectors.empty());
    EXPECT_EQ(Stage().itemList, onlyPlayer);
}

// Regression: an object removed outside a pass (by a command, or by a test
// calling Dying) waited for a sweep that never came when the game ended, and
// was leaked. The stage object owns it until then.
TEST(StageStateTest, FreesWhatStillWaitsForASweepWhenItEnds) {
    struct Watched : Mono {
        explicit Watched(bool& freed) : freed(freed) {}
        ~Watched() override { freed = true; }
        bool& freed;
    };
    bool freed = false;
    {
        StageState stage;
        stage.removed.push_back(new Watched(freed));
    }
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace worldtest
