// Parsing script files into batches of commands: the format, file switches,
// the story skip and every parse error with its detail line.
#include "chara/enemy_chara.h"
#include "chara/sound_effects.h"
#include "script/meirei.h"
#include "script/script_reader.h"
#include "script/class_words.h"
#include "script/stage.h"
#include "script_fixture.h"
#include "world/stage_state.h"
#include "world/world.h"

namespace scripttest {
namespace {

using ParserTest = ScriptTest;

// An enemy class that only keeps the difficulty it was built for.
class DifficultyProbe : public EnemyChara {
public:
    // Takes the same position, direction and difficulty that CreateEnemy is given, so that
    // MakeEnemy can build the class. Handing the difficulty on to EnemyChara is what lets the test
    // ask Hard() later.
    DifficultyProbe(int x, int y, int direction, Difficulty difficulty) : EnemyChara(x, y, direction, difficulty) {}
};

// Walks one script through three calls that refill the same context: seven commands up to
// EndStory, eight from StartMission to EndMission, then one from the file that Goto names.
TEST_F(ParserTest, WorkedExampleFormsBatchesAtStartMissionEndMissionAndFileSwitches) {
    WriteScript("data/test.sin",
                "/* first scene */\n"
                "StartStory\nBackGraphSet room.png\nTatieDraw L Off hero.png\nPlayMusic calm.mid\n"
                "Mes L Hero {\nReady?\nLet's_go!\n}\nHideMesBox\nEndStory\n"
                "StartMission stage1.txt\n"
                "CharaPut Player 320 400 8\nCharaPut Friend 360 400 8\nItemPut HpRecovery 320 96\n"
                "Target CharaPut First 200 96 2\nNextZyouken AllTargetDefeat\nStop\nEndMission\n"
                "Goto next.sin\n");
    // The script says just "next.sin", yet the file lies in data/: it is found because the
    // directory of the running script is put in front of the name.
    WriteScript("data/next.sin", "Wait 5\n");

    auto context = ParseFirstBatch("data\\test.sin");
    ASSERT_EQ(context->commands.size(), 7u);
    EXPECT_NE(As<Meirei_StartStory>(*context, 0), nullptr);
    ASSERT_NE(As<Meirei_BackGraphSet>(*context, 1), nullptr);
    EXPECT_EQ(As<Meirei_BackGraphSet>(*context, 1)->file, "room.png");
    EXPECT_FALSE(As<Meirei_BackGraphSet>(*context, 1)->isGame);
    auto* tatie = As<Meirei_TatieDraw>(*context, 2);
    ASSERT_NE(tatie, nullptr);
    EXPECT_EQ(tatie->file, "hero.png");
    EXPECT_EQ(tatie->side, 0);
    EXPECT_FALSE(tatie->turn);
    EXPECT_NE(As<Meirei_PlayMusic>(*context, 3), nullptr);
    auto* mes = As<Meirei_Mes>(*context, 4);
    ASSERT_NE(mes, nullptr);
    // The words between the braces are joined with a backslash, the mark for a line break, so two
    // words make two lines. The underscore stays as it is written.
    EXPECT_EQ(mes->text, "Ready?\\Let's_go!");
    EXPECT_EQ(mes->nameL, "Hero");
    EXPECT_EQ(mes->nameR, "");
    EXPECT_NE(As<Meirei_HideMesBox>(*context, 5), nullptr);
    EXPECT_NE(As<Meirei_EndStory>(*context, 6), nullptr);

    // The new batch replaces the old one: the size is 8, not 7 + 8. Pointers taken from the first
    // batch, such as tatie and mes, must not be used from here on.
    ParseNext(*context);
    ASSERT_EQ(context->commands.size(), 8u);
    ASSERT_NE(As<Meirei_StartMission>(*context, 0), nullptr);
    EXPECT_EQ(As<Meirei_StartMission>(*context, 0)->map, "stage1.txt");
    auto* put = As<Meirei_CharaPut>(*context, 1);
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->name, "Player");
    EXPECT_EQ(put->x, 320);
    EXPECT_EQ(put->y, 400);
    EXPECT_EQ(put->direction, 8);
    EXPECT_EQ(As<Meirei_CharaPut>(*context, 2)->name, "Friend");
    EXPECT_EQ(As<Meirei_ItemPut>(*context, 3)->className, "HpRecovery");
    auto* target = As<Meirei_Target>(*context, 4);
    ASSERT_NE(target, nullptr);
    // Target covers both sides, and the word after it decides: CharaPut gives an ally, EnemyPut an
    // enemy built while parsing. The arguments that follow are those of the plain command.
    EXPECT_FALSE(target->isEnemy);
    EXPECT_EQ(target->name, "First");
    EXPECT_EQ(As<Meirei_NextZyouken>(*context, 5)->kind, 1);
    EXPECT_NE(As<Meirei_Stop>(*context, 6), nullptr);
    EXPECT_NE(As<Meirei_EndMission>(*context, 7), nullptr);
    EXPECT_EQ(std::string(scriptDir), "data\\");

    // Goto switches files at once; the script found under scriptDir sets it anew.
    ParseNext(*context);
    ASSERT_EQ(context->commands.size(), 1u);
    EXPECT_EQ(As<Meirei_Wait>(*context, 0)->milliseconds, 5);
    // The path recorded is the one that opened, with its directory, not the bare word of the
    // script.
    EXPECT_EQ(syori.switched, std::vector<std::string>{"data\\next.sin"});
    EXPECT_EQ(std::string(scriptDir), "data\\");
    EXPECT_TRUE(FileRead_eof(context->scriptFile));
}

TEST_F(ParserTest, CommentsSkipUpToAWordEndingTheCommentOrToTheEndOfTheFile) {
    // "/*x*/" opens a comment and is not itself tested for the closing mark;
    // "b*/" closes one, the mark attached to the end of a word.
    WriteScript("s.sin", "/* a b */ Wait 1 /* a b*/ Wait 5 /*x*/ still Wait 9 */ Wait 2 /* open to the end Wait 3");
    auto context = ParseFirstBatch("s.sin");
    ASSERT_EQ(context->commands.size(), 3u);
    EXPECT_EQ(As<Meirei_Wait>(*context, 0)->milliseconds, 1);
    EXPECT_EQ(As<Meirei_Wait>(*context, 1)->milliseconds, 5);
    EXPECT_EQ(As<Meirei_Wait>(*context, 2)->milliseconds, 2);
    EXPECT_TRUE(FileRead_eof(context->scriptFile));
}

TEST_F(ParserTest, MessageTextsAndNames) {
    struct Case {
        const char* script;
        const char* text;
        const char* left;
        const char* right;
    };
    // A text without braces is a single word. With braces the first word is taken as text whatever
    // it is, so in "{ } x }" the first closing brace becomes a line and the second ends the block.
    // Mes Double and DoubleMes give the same command, and a full-width space does not part words.
    const Case cases[] = {
        {"Mes R Guard Hello", "Hello", "", "Guard"},
        {"Mes Blank { a b }", "a\\b", "", ""},
        {"Mes L Hero { } x }", "}\\x", "Hero", ""},
        {"Mes Double A B { one two three }", "one\\two\\three", "A", "B"},
        {"DoubleMes 左 右 {\n一行目\n二行目\n}", "一行目\\二行目", "左", "右"},
        {"Mes L 名前 全角　空白", "全角　空白", "名前", ""},
    };
    for (const Case& c : cases) {
        WriteScript("s.sin", c.script);
        auto context = ParseFirstBatch("s.sin");
        ASSERT_EQ(context->commands.size(), 1u) << c.script;
        auto* mes = As<Meirei_Mes>(*context, 0);
        ASSERT_NE(mes, nullptr) << c.script;
        EXPECT_EQ(mes->text, c.text) << c.script;
        EXPECT_EQ(mes->nameL, c.left) << c.script;
        EXPECT_EQ(mes->nameR, c.right) << c.script;
        // Each row writes s.sin again and opens it anew, so this row's handle is given back first.
        FileRead_close(context->scriptFile);
    }
}

TEST_F(ParserTest, BackslashInsideAShiftJisCharacterIsNoLineBreak) {
    // 表 is 0x95 0x5C: its second byte is the backslash byte.
    WriteFile("s.sin", "Mes Blank \x95\x5c\x8e\xa6 Select { a\\b c }");
    // WriteFile puts down the raw bytes, so the script holds exactly the pair 95 5C followed by 8E
    // A6.
    auto context = ParseFirstBatch("s.sin");
    ASSERT_EQ(context->commands.size(), 2u);
    // Taking the byte 5C by itself would cut the first character in half and put a line break in
    // the middle of the word.
    EXPECT_EQ(As<Meirei_Mes>(*context, 0)->text, "表示");
    ASSERT_NE(As<Meirei_Select>(*context, 1), nullptr);
    EXPECT_EQ(As<Meirei_Select>(*context, 1)->text, "a\\b\\c");  // a real backslash stays a break
}

TEST_F(ParserTest, SubWordsAreStoredAsTheirKinds) {
    WriteScript("s.sin",
                "NextZyouken AllDefeat NextZyouken AllTaketoFragZone NextZyouken Reset "
                "MissZyouken TaketoFragZone MissZyouken Reset TatieDraw R On p.png "
                "TargetHpDraw Off SetFlagZone End 5 -6 NotEnterZone Start 7 8 EffectWait FadeOutWhite "
                "BackGraphSet Game Case_2 Start Stop Wait -3");
    auto context = ParseFirstBatch("s.sin");
    // Fifteen commands are written, but Case_2 leaves nothing in the batch, so the indexes after
    // BackGraphSet are one lower than a count of the script's words suggests.
    ASSERT_EQ(context->commands.size(), 14u);
    EXPECT_EQ(As<Meirei_NextZyouken>(*context, 0)->kind, 0);
    EXPECT_EQ(As<Meirei_NextZyouken>(*context, 1)->kind, 3);
    // Reset is stored as -1 for both condition commands, apart from the kinds of real conditions,
    // which start at 0.
    EXPECT_EQ(As<Meirei_NextZyouken>(*context, 2)->kind, -1);
    EXPECT_EQ(As<Meirei_MissZyouken>(*context, 3)->kind, 2);
    EXPECT_EQ(As<Meirei_MissZyouken>(*context, 4)->kind, -1);
    EXPECT_EQ(As<Meirei_TatieDraw>(*context, 5)->side, 1);
    EXPECT_TRUE(As<Meirei_TatieDraw>(*context, 5)->turn);
    EXPECT_FALSE(As<Meirei_TargetHpDraw>(*context, 6)->on);
    auto* flag = As<Meirei_SetFlagZone>(*context, 7);
    EXPECT_TRUE(flag->isEnd);
    EXPECT_EQ(flag->x, 5);
    EXPECT_EQ(flag->y, -6);
    EXPECT_FALSE(As<Meirei_NotEnterZone>(*context, 8)->isEnd);
    EXPECT_EQ(As<Meirei_EffectWait>(*context, 9)->kind, 0);
    // The word Game stands where a file name would, and sets this flag instead of naming a
    // picture.
    EXPECT_TRUE(As<Meirei_BackGraphSet>(*context, 10)->isGame);
    // Case_2 makes nothing; Start and Stop make the same command.
    EXPECT_NE(As<Meirei_Stop>(*context, 11), nullptr);
    EXPECT_NE(As<Meirei_Stop>(*context, 12), nullptr);
    EXPECT_EQ(As<Meirei_Wait>(*context, 13)->milliseconds, -3);
}

TEST_F(ParserTest, EnemiesAreBuiltAtTheRunsDifficultyAlsoAgainForARetry) {
    // The class word has to be known before the parse, because EnemyPut builds its enemy while the
    // script is being read.
    enemyClassWords.push_back({"Probe", MakeEnemy<DifficultyProbe>});
    WriteScript("s.sin", "EnemyPut Probe 1 2 2 Target EnemyPut Probe 3 4 2");
    auto context = ParseFirstBatch("s.sin", Difficulty::Hard);
    ASSERT_EQ(context->commands.size(), 2u);
    auto* put = As<Meirei_EnemyPut>(*context, 0);
    auto* target = As<Meirei_Target>(*context, 1);
    // The first round looks at the enemies the parse built, the second at those Reset built. A
    // difficulty kept just for the parse would pass round 0 and fail round 1.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(put->prepared, nullptr);
        ASSERT_NE(target->prepared, nullptr);
        EXPECT_TRUE(put->prepared->Hard()) << "round " << round;
        EXPECT_TRUE(target->prepared->Hard()) << "round " << round;
        // Placed, then built again as a retried batch does.
        for (const auto& command : context->commands) {
            // Execute hands the prepared enemy over to the stage, so Reset has to build another
            // before the command can run again.
            command->Execute(*context);
            command->Reset();
        }
    }
    // Two rounds of two commands have put four probes in the stage's list, while the commands hold
    // the two that the last Reset built. The list and the commands are therefore cleared
    // separately.
    DeleteEnemyList();
    context->commands.clear();
    // Removes the last entry, whatever it is, so this relies on nothing having been added after
    // Probe.
    enemyClassWords.pop_back();
    Stage().ResetForNewGame();  // the placed target was counted
    ReleaseAllSoundEffects();
}

TEST_F(ParserTest, WrongWordsAreFatalErrorSevenWithTheWord) {
    const std::string longWord(40, 'W');  // command words hold 31 bytes
    const std::string longName(40, 'n');  // speaker names hold 39 bytes
    const std::string longLine(300, 'x');  // texts hold 299 bytes
    struct Case {
        std::string script;
        std::string detail;
    };
    // The detail is the word that was refused, not the command before it. Words are matched with
    // their case, so "wait", "l" and "on" fail. A word must also suit its command: TargetDefeat
    // belongs to MissZyouken and AllDefeat to NextZyouken, and each is refused by the other. Words
    // that are too long are reported whole, not cut to the size that would have fitted.
    const Case cases[] = {
        {"Case_5", "Case_5"},
        {"// comment", "//"},
        {"wait 10", "wait"},
        {"表示", "表示"},
        {"Mes Left A b", "Left"},
        {"TatieDraw l Off x.png", "l"},
        {"TatieDraw L Yes x.png", "Yes"},
        {"Target ItemPut Slime 1 2 3", "ItemPut"},
        {"NextZyouken TargetDefeat", "TargetDefeat"},
        {"MissZyouken AllDefeat", "AllDefeat"},
        {"EffectWait FadeOutBlack", "FadeOutBlack"},
        {"TargetHpDraw on", "on"},
        {"PlaySound Later x.wav", "Later"},
        {"SetFlagZone Begin 1 2", "Begin"},
        {"NotEnterZone Stop 1 2", "Stop"},
        {"Wait ten", "ten"},
        {longWord, longWord},
        {"Mes L " + longName + " hi", longName},
        {"Mes Blank { a " + longLine + " }", longLine},
        {"Wait", "Wait"},  // an argument missing at the end of the file
        // Enemies are built while parsing, so a wrong class stops the parse.
        {"EnemyPut Dragon 0 0 2", "Dragon"},
        {"Target EnemyPut Dragon 0 0 2", "Dragon"},
    };
    for (const Case& c : cases) {
        WriteScript("s.sin", c.script);
        // The parse runs in a child process, since the fatal error ends the process with code 7.
        // The script must be written before that, and nothing the parse changes in memory reaches
        // the next row.
        EXPECT_EXIT(ParseFirstBatch("s.sin"), testing::ExitedWithCode(7),
                    FatalText(7, "命令データに間違いがあります。\n" + c.detail + "\n"))
            << c.script;
    }
}

TEST_F(ParserTest, WordsAtTheirLimitsStillFit) {
    const std::string name(39, 'n');
    // 297 bytes of x, one backslash for the break and the y make 299, the most a text holds. The
    // joining marks count towards the limit, not just the words.
    WriteScript("s.sin", "Mes L " + name + " { " + std::string(297, 'x') + " y }");
    auto context = ParseFirstBatch("s.sin");
    ASSERT_EQ(context->commands.size(), 1u);
    EXPECT_EQ(As<Meirei_Mes>(*context, 0)->nameL, name);
    EXPECT_EQ(As<Meirei_Mes>(*context, 0)->text.size(), 299u);
}

TEST_F(ParserTest, GoSubReturnsAfterItsWordAndAFileWithoutReturnEndsTheScript) {
    WriteScript("main.sin", "Wait 1 GoSub sub.sin Wait 3 GoSub open.sin Wait 9");
    WriteScript("sub.sin", "Wait 2 Return");
    WriteScript("open.sin", "Wait 4");
    auto context = ParseFirstBatch("main.sin");
    ASSERT_EQ(context->commands.size(), 4u);
    // The words of a called file go into the caller's batch at the place of the GoSub: 1 from
    // main.sin, 2 from sub.sin, 3 from main.sin again, 4 from open.sin.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(As<Meirei_Wait>(*context, i)->milliseconds, int(i) + 1);
    // Still set because open.sin ended without Return; the first GoSub, which did return, must
    // have left it clear for the second to be taken in the same way.
    EXPECT_TRUE(context->inGoSub);
    EXPECT_TRUE(FileRead_eof(context->scriptFile));  // the run ends here; Wait 9 is never read
    // A GoSub is not reported as a file switch, unlike a Goto.
    EXPECT_TRUE(syori.switched.empty());
}

TEST_F(ParserTest, GotoTakesTheDirectoryOfThePathThatOpened) {
    WriteScript("data/test.sin", "Goto story\\one.sin");
    WriteScript("data/story/one.sin", "GoSub two.sin Wait 2");
    WriteScript("data/story/two.sin", "Wait 1 Return");
    auto context = ParseFirstBatch("data\\test.sin");
    EXPECT_EQ(std::string(scriptDir), "data\\story\\");
    EXPECT_EQ(syori.switched, std::vector<std::string>{"data\\story\\one.sin"});
    ASSERT_EQ(context->commands.size(), 2u);
    EXPECT_EQ(As<Meirei_Wait>(*context, 1)->milliseconds, 2);

    // A target that cannot be opened ends with code 4, the error of a missing file, and not with
    // 7, the error of a wrong word.
    WriteScript("lost.sin", "Goto nowhere.sin");
    EXPECT_EXIT(ParseFirstBatch("lost.sin"), testing::ExitedWithCode(4),
                FatalText(4, "テキストデータの読み込みに失敗しました。\n"));
}

TEST_F(ParserTest, ScriptDirIsTheDirectoryPartOfThePath) {
    // The directory runs up to and including the last backslash, so a bare file name gives an
    // empty one and "x\" is kept whole. Backslashes at the front are dropped and doubled ones
    // become one: \\a\\b\c.sin gives a\b\.
    const std::pair<const char*, const char*> cases[] = {
        {"data\\test.sin", "data\\"}, {"test.sin", ""}, {"\\\\a\\\\b\\c.sin", "a\\b\\"}, {"x\\", "x\\"}};
    for (const auto& [path, dir] : cases) {
        SetScriptDir(path);
        EXPECT_EQ(std::string(scriptDir), dir) << path;
    }
}

TEST_F(ParserTest, StorySkipDropsWholeScenesWhileParsing) {
    const char* script = "StartStory Mes L A b BackGraphSet x.png EndStory Wait 7";
    WriteScript("s.sin", script);
    // The flag is read during the parse, so it has to be set before the batch is made. The four
    // commands from StartStory to EndStory are dropped, both ends included, and just the Wait is
    // left.
    syori.storySkip = 1;
    auto skipped = ParseFirstBatch("s.sin");
    ASSERT_EQ(skipped->commands.size(), 1u);
    EXPECT_EQ(As<Meirei_Wait>(*skipped, 0)->milliseconds, 7);

    syori.storySkip = 0;
    auto shown = ParseFirstBatch("s.sin");
    // All five commands are made although x.png does not exist: BackGraphSet keeps the name and
    // does not open the picture while parsing.
    EXPECT_EQ(shown->commands.size(), 5u);
}

TEST_F(ParserTest, SelectEndsTheBatchAndStartMissionAsTheLastWordMakesNothing) {
    WriteScript("s.sin", "Wait 1 Select { a b } Wait 2 StartMission   \n");
    auto context = ParseFirstBatch("s.sin");
    // Wait 1 and the Select. What follows has to wait for the next batch, since the choice made
    // decides where the script goes on.
    ASSERT_EQ(context->commands.size(), 2u);
    ParseNext(*context);
    ASSERT_EQ(context->commands.size(), 1u);
    // The word StartMission ends this batch but belongs to the next one, and the flag carries it
    // over. With no map name left to read, the next call makes an empty batch, where a Wait
    // without its number is a fatal error.
    EXPECT_TRUE(context->startMissionPending);
    EXPECT_TRUE(FileRead_eof(context->scriptFile));
    ParseNext(*context);
    EXPECT_TRUE(context->commands.empty());
}

}  // namespace
}  // namespace scripttest
