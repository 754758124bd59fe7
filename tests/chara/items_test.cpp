// The pick-ups: who collects them, whom they heal, and the stars' flight.
#include <cmath>
#include <vector>

#include "chara/first.h"
#include "chara/first_shots.h"
#include "chara/items.h"
#include "chara/sound_effects.h"
#include "chara/swordman.h"
#include "melee_fixture.h"
#include "platform/platform.h"
#include "script/placing.h"

namespace {

class ItemTest : public WorldTest {};

// Records, for each collection, whether the pick-up sound started, and stops
// it again so that the next collection has to start it anew.
class ListenedHpRecovery : public HpRecovery {
public:
    using HpRecovery::HpRecovery;
    void PickUp(PlayerChara* collector) override {
        HpRecovery::PickUp(collector);
        soundStarted->push_back(CheckSoundMem(hpRecoverySound->handle) == 1);
        StopSoundMem(hpRecoverySound->handle);
    }
    // Not owned. The test must set it before the item can be touched, because PickUp writes
    // through it.
    std::vector<bool>* soundStarted = nullptr;
};

TEST_F(ItemTest, HpRecoveryTouchedByBothInOneFrameHealsBothTwiceCappedWithTwoSounds) {
    auto* player = PlacePlayer<PlayerChara_First>(100, 100, 2);  // maxHp 50
    auto* mate = PlaceFriend<PlayerChara_SwordMan>(120, 100, 2);  // maxHp 100
    player->hp = 5;
    mate->hp = 10;
    std::vector<bool> soundStarted;
    // 10 px from both characters, so both touch it in one pass; the item leaves the list only
    // after each has collected it.
    auto* item = new ListenedHpRecovery(110, 100);
    item->soundStarted = &soundStarted;
    LinkItem(item);
    ASSERT_NE(hpRecoverySound, nullptr);

    ResolveWorldInteractions();
    EXPECT_EQ(Stage().itemList, nullptr) << "collected";
    EXPECT_EQ(soundStarted, (std::vector<bool>{true, true}));
    // A collection heals both by half their maximum, 25 and 50. The player's sum of 55 is cut to
    // 50 and the friend's 110 to 100.
    EXPECT_DOUBLE_EQ(player->hp, 50) << "5 + 25 + 25";
    EXPECT_DOUBLE_EQ(mate->hp, 100) << "10 + 50 + 50, capped";
}

TEST_F(ItemTest, DeadOrDyingCharactersCollectButAreNotHealed) {
    auto* player = PlacePlayer<PlayerChara_First>(100, 100, 2);
    auto* mate = PlaceFriend<PlayerChara_SwordMan>(500, 500, 2);
    player->hp = -3;
    player->state = chara_state::kDying;
    // Healing goes to both characters whoever collects, but skips one that is dying or dead. For
    // the friend 40 + 50 = 90.
    mate->hp = 40;
    LinkItem(new HpRecovery(100, 100));
    ResolveWorldInteractions();
    EXPECT_EQ(Stage().itemList, nullptr) << "the dying player collects it";
    EXPECT_DOUBLE_EQ(player->hp, -3);
    EXPECT_DOUBLE_EQ(mate->hp, 90) << "the friend far away is healed";

    // A full-hp friend collects a star too; the dead player stays unhealed.
    mate->hp = mate->maxHp;
    player->state = chara_state::kDead;
    player->hp = 0;
    LinkItem(new SupportStar_Mikata(500, 500));
    ResolveWorldInteractions();
    EXPECT_EQ(Stage().itemList, nullptr);
    EXPECT_DOUBLE_EQ(player->hp, 0);
    EXPECT_DOUBLE_EQ(mate->hp, 100);
}

struct StarCase {
    const char* name;
    bool toPlayer;
};

class StarFlightTest : public WorldTest, public testing::WithParamInterface<StarCase> {};

// The two stand 200 px apart, the star halfway; each star ignores the other
// character, even lying on it, flies 1 px/ms to its own and heals both.
TEST_P(StarFlightTest, FliesToItsCharacterOnlyItCollectsAndHealsBoth) {
    const bool toPlayer = GetParam().toPlayer;
    auto* player = PlacePlayer<PlayerChara_First>(100, 300, 2);
    auto* mate = PlaceFriend<PlayerChara_SwordMan>(300, 300, 2);
    player->hp = 20;
    mate->hp = 30;
    auto* wrongOne = toPlayer ? static_cast<PlayerChara*>(mate) : player;
    // Starting at the other character's place gives the star the full 200 px to fly.
    Item* star = toPlayer ? static_cast<Item*>(new SupportStar_Player(static_cast<int>(wrongOne->x), 300))
                          : new SupportStar_Mikata(static_cast<int>(wrongOne->x), 300);
    LinkItem(star);
    ResolveWorldInteractions();
    ASSERT_EQ(Stage().itemList, star) << "the other character does not collect it";

    // The player stands to the left of the friend, so its star flies towards smaller x, 16 px in a
    // 16 ms frame.
    const double step = toPlayer ? -16 : 16;
    star->Update();
    EXPECT_DOUBLE_EQ(star->x, wrongOne->x + step);
    EXPECT_DOUBLE_EQ(star->y, 300);
    int frames = 1;
    // After 12 moves 200 - 192 = 8 px are left, no more than the star's own radius, so 20 frames
    // are ample.
    while (Stage().itemList && frames < 20) {
        ResolveWorldInteractions();
        // Collecting takes the star off the list, so the list is asked before the star is used
        // again.
        if (Stage().itemList) star->Update();
        ++frames;
    }
    EXPECT_EQ(Stage().itemList, nullptr);
    EXPECT_LT(frames, 20);
    EXPECT_DOUBLE_EQ(player->hp, 20.5) << "one hundredth of 50";
    EXPECT_DOUBLE_EQ(mate->hp, 31) << "one hundredth of 100";
}

INSTANTIATE_TEST_SUITE_P(Kinds, StarFlightTest,
                         testing::Values(StarCase{"Player", true}, StarCase{"Mikata", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, FriendsStarVanishesOnceTheFriendIsGone) {
    PlacePlayer<PlayerChara_First>(100, 300, 2);
    PlaceFriend<PlayerChara_SwordMan>(300, 300, 2);
    // The friend's star is linked first, so the player's heads the list and the one to be removed
    // stands behind it.
    LinkItem(new SupportStar_Mikata(200, 300));
    LinkItem(new SupportStar_Player(200, 300));
    delete Stage().friendChara;  // as a FriendChara command does; the slot empties itself
    ASSERT_EQ(Stage().friendChara, nullptr);
    // The friend's star has lost its destination and is dropped in this update, while the player's
    // still has one.
    UpdateWorldObjects();
    ASSERT_NE(Stage().itemList, nullptr);
    EXPECT_NE(dynamic_cast<SupportStar_Player*>(Stage().itemList), nullptr);
    EXPECT_EQ(Stage().itemList->next, nullptr) << "the friend's star is gone";
}

// The First's support orb releases real stars at its truncated position.
TEST_F(ItemTest, SupportShotsReleaseStarsIntoTheItemList) {
    PlacePlayer<PlayerChara_First>(100, 100, 2);
    // The orb is a local that is not put into the shot list; releasing a star takes its position
    // from it.
    PlayerChara_First_SupportTama orb(0, 0, 0, Stage().playerChara);
    orb.x = 250.7;
    orb.y = 40.2;
    ReleaseSupportStarPlayer(orb);
    ReleaseSupportStarMikata(orb);
    // The star released last heads the list. 250.7 and 40.2 are cut to 250 and 40, not rounded.
    ASSERT_NE(dynamic_cast<SupportStar_Mikata*>(Stage().itemList), nullptr);
    ASSERT_NE(dynamic_cast<SupportStar_Player*>(Stage().itemList->next), nullptr);
    EXPECT_EQ(Stage().itemList->x, 250);
    EXPECT_EQ(Stage().itemList->y, 40);
    EXPECT_EQ(Stage().itemList->radius, 8);
    EXPECT_EQ(Stage().itemList->next->radius, 8);
}

TEST_F(ItemTest, ClassWordsPlaceTheSwordManAndTheHpRecovery) {
    PlaceChara("SwordMan", 50, 60, 4, Difficulty::Normal);
    // A character placed by its class word is found in the general list, where the base type has
    // to be cast down to check the class.
    auto* extra = dynamic_cast<PlayerChara_SwordMan*>(Stage().charaList);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->hp, 100);
    EXPECT_EQ(extra->direction, 4);
    PlaceItem("HpRecovery", 70, 80);
    ASSERT_NE(dynamic_cast<HpRecovery*>(Stage().itemList), nullptr);
    EXPECT_EQ(Stage().itemList->x, 70);
    EXPECT_EQ(Stage().itemList->radius, 14);
}

}  // namespace
