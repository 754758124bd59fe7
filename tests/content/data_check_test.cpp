#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_folder.h"
#include "data_check.h"

namespace {

// A working directory with a small data/ folder: a main script that goes
// through a story, a mission on a two-file map and a GoSub file.
class DataCheckFixture : public CheckFolderTest {
protected:
    void SetUp() override {
        CheckFolderTest::SetUp();
        for (const char* f : {"data/bg.png", "data/tiles.png", "data/tree.png", "data/se.wav", "data/music/x.mid"})
            Write(f, "x");
        Write("data/maps/m.txt", "1\n1 0 0 4 1\ntiles.png\n32\n");
        Write("data/maps/d.txt", "-1\nm.txt\ngazoudata: tree.png 64 96\nhaiti: 100 100 1\nend\n");
        Write("data/sub.sin", "Mes Blank 戻る\nReturn\n");
    }
    static std::string GoodScript() {
        return "/* 確認用 */\n"                        // 1
               "StartStory\n"                          // 2
               "BackGraphSet data\\bg.png\n"           // 3
               "PlayMusic music\\x.mid\n"              // 4: found through the script's folder
               "TatieDraw L Off bg.png\n"              // 5
               "Mes L 長老 { 一行目 二行目 三行目 四行目 }\n"  // 6
               "Mes Double ファースト コマンド はい\n"  // 7
               "Select { はい いいえ }\n"              // 8
               "Case_1 Case_2 Case_3 Case_4\n"         // 9
               "EndStory\n"                            // 10
               "StartMission maps\\d.txt\n"            // 11
               "CharaPut Player 100 100 8\n"           // 12
               "EnemyPut Slime 200 100 2\n"            // 13
               "PlaySound Back se.wav\n"               // 14: found through data\ too
               "NextZyouken AllDefeat\n"               // 15
               "Stop\n"                                // 16
               "SetMiniGraph tree.png 0 0 100\n"       // 17
               "BackGraphSet Game\n"                   // 18
               "EndMission\n"                          // 19
               "GoSub sub.sin\n";                      // 20
    }

    // Overwrites the main script and checks the whole folder afresh, so one test can call it
    // repeatedly with different scripts.
    std::vector<std::string> Check(const std::string& mainScript) {
        Write("data/test.sin", mainScript);
        DataCheckSetup setup;
        setup.workDir = root_.string();
        return CheckGameData(setup);
    }
};

TEST_F(DataCheckFixture, AcceptsAGoodScriptWithItsMapsAndGoSubFile) {
    EXPECT_EQ(Joined(Check(GoodScript())), "");
}

TEST_F(DataCheckFixture, RejectsEachFaultWithFileAndLine) {
    struct Case {
        const char* line;    // appended as line 21 of the good script
        const char* expect;  // part of the problem text
    };
    const Case cases[] = {
        {"Mes L 長老 あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ", "px wide"},
        {"Mes L 長老 { 一 二 三 四 五 }", "has 5 lines"},
        {"PlayMusic data\\music\\none.mid", "music 'data\\music\\none.mid' not found"},
        {"TatieDraw L Off nobody.png", "portrait 'nobody.png' not found"},
        {"Mes L 長老 表示", "backslash"},
        {"Mes L あいうえおかきくけこさしすせそたちつてと ok", "speaker name"},
        {"Mes Left 長老 x", "unknown Mes position 'Left'"},
        {"NextZyouken AllDead", "unknown clear condition"},
        {"EnemyPut Dragon 0 0 2", "unknown enemy class 'Dragon'"},
        {"FriendChara Scholar", "unknown character class 'Scholar'"},
        // Regression: an escort written with the slot name counted nobody and could never be cleared.
        {"Target CharaPut Friend 120 100 2", "Target CharaPut Friend counts nobody"},
        {"Wiat 100", "'Wiat' is not a command"},
        {"Wait soon", "not a number"},
        {"BackGraphSet Game", "outside a mission"},
        {"Mes L 長老 { 開いたまま", "ends before the } closing"},
        {"SetFlagZone End 100 300 SetFlagZone Start 200 200 Stop", "SetFlagZone End 100 300 lies up or left of its Start"},
        {"NotEnterZone Start 0 300 NotEnterZone End 300 200", "the rectangle is empty"},
        {"NotEnterZone End 300 200", "NotEnterZone End without a Start"},
        {"Caption 長老 nobody.png 1000 来るぞ", "caption face 'nobody.png' not found"},
        {"Caption 長老 tree.png 0 来るぞ", "caption time 0 shows nothing"},
        {"Caption 長老 tree.png 1000 あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ", "px wide; the line fits 480"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Check(GoodScript() + c.line + "\n");
        ASSERT_EQ(problems.size(), 1u) << c.line << "\n" << Joined(problems);
        EXPECT_NE(problems[0].find("data/test.sin:21: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.expect), std::string::npos) << problems[0];
    }
}

TEST_F(DataCheckFixture, KnowsTheEnemiesAddedToTheOriginalCast) {
    for (const std::string word : {"Mage", "Bat", "ShieldSlime", "Sorcerer"})
        EXPECT_EQ(Joined(Check(GoodScript() + "Target EnemyPut " + word + " 200 100 2\n")), "") << word;
}

TEST_F(DataCheckFixture, ACaptionFindsItsFaceLikeAnOverlay) {
    // The face is given without a folder and still found in data/. The same line with a missing
    // face or a time of 0 is among the faults above.
    EXPECT_EQ(Joined(Check(GoodScript() + "Caption 長老 tree.png 1500 来るぞ\n")), "");
}

TEST_F(DataCheckFixture, AnEscortIsPlacedAndCountedByTheScholarsWord) {
    // A mission of its own, since the one in the good script has already ended. Placed by her
    // class word she is accepted as a counted target, unlike the slot name Friend.
    const std::string escort = "StartMission maps\\d.txt\n"
                               "CharaPut Player 100 100 8\n"
                               "Target CharaPut Scholar 120 100 8\n"
                               "NextZyouken AllTaketoFragZone\n"
                               "Stop\n"
                               "EndMission\n";
    EXPECT_EQ(Joined(Check(GoodScript() + escort)), "");
}

TEST_F(DataCheckFixture, FollowsMapsAndReportsTheirMissingFiles) {
    // The good script stays as it is; the faults are reached from its StartMission through d.txt
    // to m.txt. Each is reported under the file it stands in with that file's own line number, and
    // the missing end on the last line there is.
    Write("data/maps/m.txt", "1\n1 0 0 4 1\nnotiles.png\n32\n");
    Write("data/maps/d.txt", "-1\nm.txt\ngazoudata: bush.png 64 96\nhaiti: 100 100 1\n");
    const std::string all = Joined(Check(GoodScript()));
    EXPECT_NE(all.find("data/maps/m.txt:3: tile strip 'notiles.png' not found"), std::string::npos) << all;
    EXPECT_NE(all.find("data/maps/d.txt:3: decoration image 'bush.png' not found"), std::string::npos) << all;
    EXPECT_NE(all.find("data/maps/d.txt:4: no 'end'"), std::string::npos) << all;
}

TEST_F(DataCheckFixture, GoSubFileWithoutReturnIsReported) {
    Write("data/sub.sin", "Mes Blank 戻らない\n");
    const std::string all = Joined(Check(GoodScript()));
    // The problem is placed at the last line of the called file, not at the GoSub in the main
    // script.
    EXPECT_NE(all.find("data/sub.sin:1: the GoSub file ends without Return"), std::string::npos) << all;
}

// Regression: the walk followed only the first case's Goto, so a fault in
// the file of any later case never failed the build.
TEST_F(DataCheckFixture, EveryCaseOfAChoiceIsWalkedAndEveryRowNeedsItsMarker) {
    // left.sin is valid though it has no Return: it is reached by Goto, and only a GoSub has to
    // come back.
    Write("data/left.sin", "Mes Blank 左\n");
    Write("data/right.sin", "Mes Blank 右\nWiat 100\n");
    // Only two choices are shown, but markers are wanted for all four rows, and Case_4 is left out
    // on purpose. Case_1 and Case_3 stand together and share the Goto that follows. The fault in
    // right.sin can be reached only through Case_2.
    const std::string branches =
        "Select { 左 右 }\n"        // 1
        "Case_1 Case_3\n"           // 2
        "Goto data\\left.sin\n"     // 3
        "Case_2\n"                  // 4
        "Goto data\\right.sin\n";   // 5
    const std::vector<std::string> problems = Check(branches);
    ASSERT_EQ(problems.size(), 2u) << Joined(problems);
    // The missing marker is reported at the line of the Select, not where the marker would belong.
    EXPECT_NE(problems[0].find("data/test.sin:1: choice row 4 has no Case_4"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("data/right.sin:2: 'Wiat' is not a command"), std::string::npos) << problems[1];

    // With the file repaired and Case_4 added nothing is left to report, even though two cases now
    // lead to the same file.
    Write("data/right.sin", "Mes Blank 右\n");
    EXPECT_EQ(Joined(Check(branches + "Case_4\nGoto data\\right.sin\n")), "");
}

// A closed room of high walls, a water strip across it and a pillar in its
// north half, where the heroes start.
TEST_F(DataCheckFixture, PlacementsMustStandClearOfHighBlocksAndInTheHeroesReach) {
    Write("data/maps/r.txt",
          "6\n1 0 0 20 1\n1 0 0 1 20\n1 608 0 1 20\n1 0 608 20 1\n0 32 288 18 2\n1 256 64 2 2\ntiles.png\n32\n");
    struct Case {
        const char* line;    // line 23, after StartMission maps\r.txt and CharaPut Player 100 100 8
        const char* expect;  // the problem, or "" for none
    };
    const Case cases[] = {
        // Regression: route_waterway put a heal in the water strip that no one could reach.
        {"ItemPut HpRecovery 300 320", "HpRecovery at 300 320 is where no hero can reach to pick it up"},
        // Regression: chapter 8 put a heal inside a pillar of the Core's arena.
        {"ItemPut HpRecovery 288 96", "HpRecovery at 288 96 is inside a high block"},
        {"EnemyPut Slime 288 130 2", "Slime at 288 130 is inside a high block"},
        // Regression: chapter 2 spawned a slime in the river.
        {"EnemyPut Slime 300 320 2", "Slime at 300 320 stands in a low block"},
        {"Target CharaPut Scholar 300 500 2", "Scholar at 300 500 is where no hero can reach"},
        {"NotEnterZone Start 400 32 NotEnterZone End 420 288 EnemyPut Toge 500 100 4", "Toge at 500 100 is where no hero can reach"},
        {"ItemPut HpRecovery 330 96", ""},  // touched from beside the pillar
        {"EnemyPut Slime 300 288 2", ""},   // on the water's edge, from where the collision pushes it out
        {"EnemyPut Bat 300 320 2", ""},
        {"EnemyPut Bat 300 500 2", ""},
        {"EnemyPut Bat 700 100 2", "Bat at 700 100 is walled off from the heroes even to a flyer"},
        {"EnemyPut Core 288 96 2", ""},
        {"EnemyPut TankSlime 300 500 2", ""},
        {"ChangeMap maps\\m.txt ItemPut HpRecovery 300 500", ""},  // the heroes keep their places on an open map
        {"StartMission maps\\m.txt CharaPut Player 100 100 8 ChangeMap maps\\r.txt ItemPut HpRecovery 300 500",
         "HpRecovery at 300 500 is where no hero can reach"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Check(GoodScript() + "StartMission maps\\r.txt\n"
                                                        "CharaPut Player 100 100 8\n" + c.line + "\nStop\nEndMission\n");
        if (*c.expect == '\0') {
            EXPECT_EQ(Joined(problems), "") << c.line;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.line << "\n" << Joined(problems);
        EXPECT_NE(problems[0].find("data/test.sin:23: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.expect), std::string::npos) << problems[0];
    }
}

}  // namespace
