// Placing characters, enemies and items by class word, with stand-in classes
// registered for the test.
#include <cstring>

#include "core/fatal.h"
#include "script/class_words.h"
#include "script/placing.h"
#include "support/world_fixture.h"

namespace worldtest {
namespace {

class Potion : public Item {
public:
    Potion(int x, int y) : Item(x, y) {}
    // Needed to make the class complete; these tests look at where an item stands, not at what it
    // gives.
    void PickUp(PlayerChara*) override {}
};

class PlacingTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        savedPlayers_ = playerClassWords;
        savedEnemies_ = enemyClassWords;
        savedItems_ = itemClassWords;
        playerClassWords.push_back({"Hero", MakePlayer<TestPlayer>});
        playerClassWords.push_back({"Helper", MakePlayer<TestPlayer>});
        enemyClassWords.push_back({"Blob", MakeEnemy<TestEnemy>});
        itemClassWords.push_back({"Potion", MakeItem<Potion>});
        std::strcpy(playerCharaName, "Hero");
        SetFriendChara("Helper");
    }
    void TearDown() override {
        StageTest::TearDown();
        // The name is an array on the heap. Clearing the pointer after freeing it keeps the next
        // SetFriendChara from meeting a name that is gone.
        delete[] friendCharaName;
        friendCharaName = nullptr;
        playerClassWords = savedPlayers_;
        enemyClassWords = savedEnemies_;
        itemClassWords = savedItems_;
    }

private:
    std::vector<PlayerClassWord> savedPlayers_;
    std::vector<EnemyClassWord> savedEnemies_;
    std::vector<ItemClassWord> savedItems_;
};

TEST_F(PlacingTest, PlayerIsMadeOnceThenOnlyMoved) {
    PlaceChara("Player", 10, 20, 6, Difficulty::Normal);
    PlayerChara* player = Stage().playerChara;
    ASSERT_NE(player, nullptr);
    EXPECT_DOUBLE_EQ(player->x, 10);
    // Health and state are changed by hand so that the second placement can show what it leaves
    // alone: position and direction are set anew, while 33 and the knocked-back state stay.
    player->hp = 33;
    player->state = chara_state::kKnockedBack;
    PlaceChara("Player", 320, 240, 2, Difficulty::Normal);
    EXPECT_EQ(Stage().playerChara, player);
    EXPECT_DOUBLE_EQ(player->x, 320);
    EXPECT_DOUBLE_EQ(player->y, 240);
    EXPECT_EQ(player->direction, 2);
    EXPECT_DOUBLE_EQ(player->hp, 33);
    EXPECT_EQ(player->state, chara_state::kKnockedBack);
    // The controlled character is held by playerChara and does not join the side list.
    EXPECT_EQ(Stage().charaList, nullptr);
}

TEST_F(PlacingTest, FriendFollowsItsClassWordAndNothingPlacesNothing) {
    PlaceChara("Friend", 100, 100, 6, Difficulty::Normal);
    ASSERT_NE(Stage().friendChara, nullptr);
    PlaceChara("Friend", 50, 60, 4, Difficulty::Normal);
    EXPECT_DOUBLE_EQ(Stage().friendChara->x, 50);

    // A new friend class removes the friend placed before it.
    SetFriendChara("Nothing");
    // The friend is gone as soon as the name changes, without waiting for a placement, so a
    // pointer to it must not be kept across this call.
    EXPECT_EQ(Stage().friendChara, nullptr);
    EXPECT_STREQ(friendCharaName, "Nothing");
    PlaceChara("Friend", 100, 100, 6, Difficulty::Normal);
    EXPECT_EQ(Stage().friendChara, nullptr);
}

TEST_F(PlacingTest, AClassWordPutsAnotherCharacterAtTheHeadOfTheList) {
    PlaceChara("Helper", 1, 1, 2, Difficulty::Normal);
    PlaceChara("Hero", 2, 2, 2, Difficulty::Normal);
    ASSERT_NE(Stage().charaList, nullptr);
    EXPECT_DOUBLE_EQ(Stage().charaList->x, 2);
    EXPECT_DOUBLE_EQ(Stage().charaList->next->x, 1);
    // Hero is also the name of the controlled character's class, but the class word itself makes a
    // separate one. Just the word "Player" fills playerChara.
    EXPECT_EQ(Stage().playerChara, nullptr);
}

TEST_F(PlacingTest, UnknownClassWordsAreFatalErrorSevenNamingTheWord) {
    std::strcpy(playerCharaName, "Knight");
    // Each call runs in a child process, so a failed placement leaves nothing behind in this
    // stage.
    EXPECT_EXIT(PlaceChara("Player", 0, 0, 2, Difficulty::Normal), testing::ExitedWithCode(7), "Knight");
    EXPECT_EXIT(CreateEnemy("Dragon", 0, 0, 2, Difficulty::Normal), testing::ExitedWithCode(7), "Dragon");
    EXPECT_EXIT(PlaceItem("Elixir", 0, 0), testing::ExitedWithCode(7), "Elixir");
    EXPECT_EXIT(PlaceTargetChara("Wizard", 0, 0, 2, Difficulty::Normal), testing::ExitedWithCode(7), "Wizard");
}

TEST_F(PlacingTest, TargetCharaCountsTheCharacterItsClassWordMarks) {
    PlaceChara("Player", 0, 0, 2, Difficulty::Normal);
    PlaceChara("Friend", 0, 0, 2, Difficulty::Normal);
    // The controlled character's class word counts it, and also lists a new one.
    PlaceTargetChara("Hero", 5, 5, 2, Difficulty::Normal);
    EXPECT_TRUE(Stage().playerChara->counted);
    ASSERT_NE(Stage().charaList, nullptr);
    // The new Hero is listed but not marked: the one call raises targetAllies by one, for the
    // player.
    EXPECT_FALSE(Stage().charaList->counted);
    EXPECT_EQ(Stage().targetAllies, 1);

    PlaceTargetChara("Helper", 6, 6, 2, Difficulty::Normal);
    EXPECT_TRUE(Stage().friendChara->counted);
    EXPECT_EQ(Stage().targetAllies, 2);

    // With the friend's name changed, Helper matches neither the player nor the friend, so the
    // mark falls on the newly listed character. Removing the counted friend does not lower the
    // tally, which goes from 2 to 3.
    SetFriendChara("Nothing");
    PlaceTargetChara("Helper", 7, 7, 2, Difficulty::Normal);
    EXPECT_TRUE(Stage().charaList->counted);
    EXPECT_DOUBLE_EQ(Stage().charaList->x, 7);
    EXPECT_EQ(Stage().targetAllies, 3);

    PlaceTargetChara("Nothing", 8, 8, 2, Difficulty::Normal);  // nothing new: the list's head is counted again
    // The head was counted before, so the tally follows the calls and not the number of marked
    // characters.
    EXPECT_EQ(Stage().targetAllies, 4);
}

TEST_F(PlacingTest, PreparedEnemiesJoinTheListOnlyWhenPlaced) {
    EnemyChara* first = CreateEnemy("Blob", 10, 20, 3, Difficulty::Hard);
    EnemyChara* counted = CreateEnemy("Blob", 30, 40, 2, Difficulty::Normal);
    EXPECT_EQ(Stage().enemyList, nullptr);
    EXPECT_EQ(first->direction, 3);
    EXPECT_TRUE(first->Hard()) << "the difficulty is handed to the enemy";
    EXPECT_FALSE(counted->Hard());
    PlacePreparedEnemy(first, false);
    // Placing hands the enemy to the stage and clears the caller's pointer, so it cannot be placed
    // or deleted a second time through it.
    EXPECT_EQ(first, nullptr);
    PlacePreparedEnemy(counted, true);
    ASSERT_NE(Stage().enemyList, nullptr);
    EXPECT_DOUBLE_EQ(Stage().enemyList->x, 30);  // the later placement comes first
    EXPECT_TRUE(Stage().enemyList->counted);
    EXPECT_FALSE(Stage().enemyList->NextEnemy()->counted);
    EXPECT_EQ(Stage().remainingTargets, 1);

    EnemyChara* unused = CreateEnemy("Blob", 0, 0, 2, Difficulty::Normal);
    // An enemy that was not placed is in no list, so whoever prepared it has to delete it. The
    // count stays at the two that were placed.
    DeletePreparedEnemy(unused);
    EXPECT_EQ(CountEnemies(), 2);
}

TEST_F(PlacingTest, ItemsJoinTheHeadOfTheItemList) {
    PlaceItem("Potion", 1, 2);
    PlaceItem("Potion", 3, 4);
    ASSERT_NE(Stage().itemList, nullptr);
    // The later item is the head and the earlier one follows, as with characters and enemies.
    EXPECT_DOUBLE_EQ(Stage().itemList->x, 3);
    EXPECT_DOUBLE_EQ(Stage().itemList->next->y, 2);
}

}  // namespace
}  // namespace worldtest
