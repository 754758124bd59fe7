// The title and the selection screens: cursors, decisions and where they lead.
#include "chara/enemy_chara.h"
#include "screen_fixture.h"
#include "script/script.h"
#include "script/class_words.h"
#include "world/world.h"

namespace {

// An enemy that only shows the difficulty the script run handed it.
class DifficultyProbe : public EnemyChara {
public:
    DifficultyProbe(int x, int y, int direction, Difficulty difficulty) : EnemyChara(x, y, direction, difficulty) {}
};

TEST_F(ScreenTest, TitleCursorWrapsAndDecides) {
    struct Case {
        std::initializer_list<const char*> keys;
        int cursor;  // where the decision was made
    };
    const Case cases[] = {
        {{"Up", "Z"}, 3},                 // Start -> Exit
        {{"Up", "Down", "Z"}, 0},         // Exit -> Start
        {{"Down", "Down", "Down", "A"}, 3},
        {{"Down", "Z"}, 1},
        {{"Down", "Down", "Z"}, 2},
    };
    for (const Case& c : cases) {
        Drive(Taps(c.keys));
        auto* title = static_cast<Title*>(GetTitle());
        const int start = GetNowCount();
        Menu* next = title->Run();
        EXPECT_EQ(title->cursor, c.cursor);
        switch (c.cursor) {
            case 0:
                EXPECT_NE(dynamic_cast<LevelSelect*>(next), nullptr);
                break;
            case 1:
                EXPECT_NE(dynamic_cast<Ranking*>(next), nullptr);
                break;
            case 2:
                EXPECT_NE(dynamic_cast<Option*>(next), nullptr);
                break;
            default:
                EXPECT_EQ(next, nullptr);
                // Exit does not wait for the cancel sound.
                EXPECT_LT(GetNowCount() - start, 200);
        }
    }
}

TEST_F(ScreenTest, XOnTitleKeepsTheTitleForHalfASecond) {
    Drive(Taps({"X"}));
    Menu* title = GetTitle();
    const int start = GetNowCount();
    EXPECT_EQ(title->Run(), nullptr);
    const int elapsed = GetNowCount() - start;
    // X went down in frame 2, about 33 ms after the start; then 500 ms more.
    EXPECT_GE(elapsed, 500);
    EXPECT_LT(elapsed, 600);
    // The menu is still shown, without the cursor.
    EXPECT_TRUE(GreenIn(295, 250, 340, 270));
    EXPECT_FALSE(GreenIn(265, 250, 290, 330));
}

TEST_F(ScreenTest, CursorsAreKeptBetweenVisits) {
    // Title: Start; LevelSelect: Down, X; Title: Z; LevelSelect: Z.
    Drive(Taps({"Z", "Down", "X", "Z", "Z"}));
    auto* title = static_cast<Title*>(GetTitle());
    Menu* level = title->Run();
    ASSERT_EQ(level->Run(), title);
    EXPECT_EQ(title->cursor, 0);
    ASSERT_EQ(title->Run(), level);
    auto* player = dynamic_cast<PlayerSelect*>(level->Run());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(static_cast<LevelSelect*>(level)->cursor, 1);
    EXPECT_EQ(player->difficulty, Difficulty::Hard);
    // A player of the menus reads the same through the base class.
    const Menu& seen = *level;
    EXPECT_EQ(seen.Kind(), ScreenKind::LevelSelect);
    EXPECT_EQ(seen.Cursor(), 1);
    EXPECT_FALSE(seen.Shown());
}

TEST_F(ScreenTest, FriendFollowsThePlayerUntilBothHardClears) {
    struct Case {
        bool unlocked;
        int player;
        int expectedFriend;  // for the Starter that follows
    };
    const Case cases[] = {{false, 0, 1}, {false, 1, 0}, {true, 0, 2}, {true, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << " player " << c.player);
        // PlayerSelect: player; MikataSelect (when shown): Down, Z.
        std::string script = c.player == 1 ? Taps({"Down", "Z", "Down", "Z"}) : Taps({"Z", "Down", "Z"});
        Drive(script);
        Menu* playerSelect = GetPlayerSelect(Difficulty::Normal);
        rankingData->hardClearFirst = c.unlocked ? 1 : 0;
        rankingData->hardClearSwordMan = c.unlocked ? 1 : 0;
        Menu* next = playerSelect->Run();
        if (c.unlocked) {
            auto* mikata = dynamic_cast<MikataSelect*>(next);
            ASSERT_NE(mikata, nullptr);
            EXPECT_EQ(mikata->cursor, 1 - c.player);  // opens on the other character
            next = mikata->Run();
        }
        auto* starter = dynamic_cast<Starter*>(next);
        ASSERT_NE(starter, nullptr);
        EXPECT_EQ(starter->difficulty, Difficulty::Normal);
        EXPECT_EQ(starter->player, c.player);
        EXPECT_EQ(starter->friendChara, c.expectedFriend);
    }
}

TEST_F(ScreenTest, CancelLeadsBackThroughTheChain) {
    Drive(Taps({"X", "X", "X"}));
    Menu* mikata = GetMikataSelect(Difficulty::Hard, 1);
    rankingData->hardClearFirst = rankingData->hardClearSwordMan = 1;
    auto* player = dynamic_cast<PlayerSelect*>(mikata->Run());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->difficulty, Difficulty::Hard);
    Menu* level = player->Run();
    EXPECT_NE(dynamic_cast<LevelSelect*>(level), nullptr);
    EXPECT_EQ(level->Run(), GetTitle());
}

TEST_F(ScreenTest, ReleaseAllMenusFreesScreensButNotTheStarter) {
    Drive("");
    GetTitle();
    GetLevelSelect();
    Menu* starter = MakeStarter(Difficulty::Normal, 0, 1);
    ASSERT_NE(rankingData, nullptr);
    const int background = titleBackImage, font = menuFont, headerFont = menuHeaderFont;
    ReleaseAllMenus();
    EXPECT_EQ(rankingData, nullptr);
    // The Starter lives on; the next one replaces it.
    EXPECT_EQ(static_cast<Starter*>(starter)->friendChara, 1);
    GetTitle();
    EXPECT_NE(rankingData, nullptr);  // made again with the new screen
    // Regression: the result screen after a game opened with a 14 ms frame,
    // because the game's start released the background and fonts and the
    // result screen decoded and rendered them again. They are kept, the same handles.
    EXPECT_EQ(titleBackImage, background);
    EXPECT_EQ(menuFont, font);
    EXPECT_EQ(menuHeaderFont, headerFont);
    ReleaseMenuMedia();
    EXPECT_EQ(titleBackImage, -1);
    EXPECT_EQ(menuFont, -1);
    EXPECT_EQ(menuHeaderFont, -1);
}

TEST_F(ScreenTest, StarterRunsTheGameThenTheResultRanksIt) {
    // A main script without a mission ends after its one batch: the game
    // counts as cleared. The probe it places shows the run's difficulty.
    enemyClassWords.push_back({"Probe", MakeEnemy<DifficultyProbe>});
    WriteFile("data/test.sin", "EnemyPut Probe 0 0 2");
    Drive(Taps({"Z"}));
    GetTitle();
    static_cast<LevelSelect*>(GetLevelSelect())->cursor = 1;
    auto* result = dynamic_cast<Result*>(MakeStarter(Difficulty::Hard, 1, 2)->Run());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->outcome, RunState::Cleared);
    EXPECT_EQ(result->Kind(), ScreenKind::Result);
    EXPECT_EQ(result->Cursor(), -1);
    ASSERT_NE(Stage().enemyList, nullptr);
    EXPECT_TRUE(Stage().enemyList->Hard());
    DeleteEnemyList();
    enemyClassWords.pop_back();
    EXPECT_STREQ(playerCharaName, "SwordMan");
    EXPECT_EQ(GetNormalSyori()->continueCount, 0);
    // The screens made before the game are gone: a fresh LevelSelect starts on NORMAL.
    EXPECT_EQ(static_cast<LevelSelect*>(GetLevelSelect())->cursor, 0);

    EXPECT_NE(dynamic_cast<Title*>(result->Run()), nullptr);
    ASSERT_TRUE(result->Shown());
    EXPECT_TRUE(result->Shown()->cleared);
    EXPECT_EQ(result->Shown()->rank, 1);
    EXPECT_TRUE(result->Shown()->rankSaved);
    const auto saved = LoadRanking();
    EXPECT_EQ(saved->lists[RankListIndex(Difficulty::Hard, 1, 2)].size(), 1u);
    EXPECT_EQ(saved->hardClearSwordMan, 1);
}

}  // namespace
