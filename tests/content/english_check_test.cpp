// The English story's check: an English mirror of a small Japanese story,
// faithful, then with one fault at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check_folder.h"
#include "check_support.h"
#include "data_check.h"

namespace fs = std::filesystem;

namespace {

// Builds a small game folder holding a Japanese story and its English mirror, runs
// CheckEnglishData over it and compares the problems it returns. SetUp writes both trees afresh; a
// test may then change, add or remove a file under data/en/ before it calls Check. The two
// chapters below run line for line, so the line numbers in the expected problems can be counted
// off either one. Adding or removing a script line in one chapter therefore calls for the same in
// the other, and for new numbers in the expectations.
const char* kJapaneseChapter =
    "/* 第一章 */\n"                               // 1
    "StartStory\n"                                 // 2
    "BackGraphSet data\\bg.png\n"                  // 3
    "Mes L 長老 { よく来た。 南の草原へ。 }\n"     // 4
    "Select { 行く 待つ }\n"                       // 5
    "Case_1 Case_2 Case_3 Case_4\n"                // 6
    "EndStory\n"                                   // 7
    "StartMission data\\maps\\m.txt\n"             // 8
    "CharaPut Player 100 100 8\n"                  // 9
    "EnemyPut Slime 200 100 2\n"                   // 10
    "Caption 長老 data\\face.png 2000 来るぞ\n"    // 11
    "NextZyouken AllDefeat\n"                      // 12
    "Stop\n"                                       // 13
    "EndMission\n"                                 // 14
    "Return\n";                                    // 15

// Comments are free, and a message may take more lines than the Japanese.
const char* kEnglishChapter =
    "/* Chapter one */\n"
    "StartStory\n"
    "BackGraphSet data\\bg.png\n"
    "Mes L Elder { Welcome,_both_of_you. Slimes_have_settled "
    "in_the_south_field. }\n"
    "Select { Go Wait }\n"
    "Case_1 Case_2 Case_3 Case_4\n"
    "EndStory\n"
    "StartMission data\\maps\\m.txt\n"
    "CharaPut Player 100 100 8\n"
    "EnemyPut Slime 200 100 2\n"
    "Caption The_Elder data\\face.png 2000 Here_they_come!\n"
    "NextZyouken AllDefeat\n"
    "Stop\n"
    "EndMission\n"
    "Return\n";

class EnglishCheck : public CheckFolderTest {
protected:
    // The base SetUp has to come first: it sets root_, which Write builds its paths on, and clears
    // the folder.
    void SetUp() override {
        CheckFolderTest::SetUp();
        for (const char* f : {"data/bg.png", "data/tiles.png", "data/face.png"}) Write(f, "x");
        Write("data/maps/m.txt", "1\n1 0 0 4 1\ndata\\tiles.png\n32\n");
        Write("data/test.sin", "/* 入口 */\nGoSub data\\scripts\\ch.sin\n");
        Write("data/scripts/ch.sin", kJapaneseChapter);
        Write("data/en/test.sin", "/* The way in */\nGoSub data\\en\\scripts\\ch.sin\n");
        Write("data/en/scripts/ch.sin", kEnglishChapter);
    }
    // Only workDir is set. The font and its size stay at the DataCheckSetup defaults, the same
    // ones the width test below measures with.
    std::vector<std::string> Check() {
        DataCheckSetup setup;
        setup.workDir = root_.string();
        return CheckEnglishData(setup);
    }
};

// The mirror also differs in its speaker names, choice words, caption text and GoSub path, so none
// of these may be reported as a difference.
TEST_F(EnglishCheck, AcceptsAFaithfulMirror) { EXPECT_EQ(Joined(Check()), ""); }

TEST_F(EnglishCheck, HasNothingToCheckWithoutTheEnglishMainScript) {
    // The leftover chapter holds an unknown command and no longer mirrors the Japanese one, so
    // reading it would give something to report.
    fs::remove(root_ / "data/en/test.sin");
    Write("data/en/scripts/ch.sin", "Wiat 100\n");  // a leftover the game never reads
    EXPECT_EQ(Joined(Check()), "");
}

// Each case replaces the first occurrence of from in one English file and expects exactly one
// problem containing expect. The count matters as much as the text: a dropped Stop shifts the
// lines after it against the Japanese chapter, and that must still give one problem, not one for
// each shifted line.
TEST_F(EnglishCheck, FindsEachDifferenceAndOverflowWithFileAndLine) {
    struct Case {
        const char* file;  // under data/en/
        const char* from;
        const char* to;
        const char* expect;
    };
    // Has to outlive cases, because the last case keeps only a pointer into this string.
    const std::string longCaption(54, 'x');  // 53 half-width characters fit the caption's line
    const Case cases[] = {
        {"scripts/ch.sin", "EnemyPut Slime 200", "EnemyPut Slime 210",
         "data/en/scripts/ch.sin:10: '210' where data/scripts/ch.sin:10 has '200'"},
        {"scripts/ch.sin", "NextZyouken AllDefeat", "NextZyouken AllTargetDefeat",
         "data/en/scripts/ch.sin:12: 'AllTargetDefeat' where data/scripts/ch.sin:12 has 'AllDefeat'"},
        {"scripts/ch.sin", "2000 Here", "3000 Here", ":11: '3000' where data/scripts/ch.sin:11 has '2000'"},
        {"scripts/ch.sin", "Select { Go Wait }", "Select { Go_or_wait }",
         ":5: a choice of 1 rows where data/scripts/ch.sin:5 has a choice of 2 rows"},
        {"scripts/ch.sin", "Mes L Elder", "Mes Double Elder First",
         ":4: 'Double' where data/scripts/ch.sin:4 has 'L'"},
        {"scripts/ch.sin", "Stop\n", "", ":13: 'EndMission' where data/scripts/ch.sin:13 has 'Stop'"},
        {"scripts/ch.sin", "Return\n", "Return\nStartStory\nEndStory\n",
         ":16: 'StartStory' after the end of data/scripts/ch.sin"},
        {"scripts/ch.sin", "Mes L Elder", "Mes L 長老", "data/en/scripts/ch.sin:4: '長老' is not ASCII"},
        // Regression: a braced text was reported at its brace, not at its first line.
        {"scripts/ch.sin", "{ Welcome,", "{\nようこそ、", "data/en/scripts/ch.sin:5: 'ようこそ、_both_of_you."},
        // The English story must not fall back into the Japanese one.
        {"test.sin", "data\\en\\scripts\\ch.sin", "data\\scripts\\ch.sin",
         "data/en/test.sin:2: 'data\\scripts\\ch.sin' where data/test.sin:2 has 'data\\scripts\\ch.sin' "
         "(the English one is data\\en\\scripts\\ch.sin)"},
        {"scripts/ch.sin", "Here_they_come!", longCaption.c_str(), ":11: caption 'xxx"},
    };
    for (const Case& c : cases) {
        // Wipes the fault of the case before, on top of the setup gtest has already run. Without
        // it the changed main script would still be in place when the caption case after it runs.
        SetUp();
        // The main script's text repeats what SetUp wrote, so the two have to be changed together.
        std::string script = std::string(c.file) == "test.sin" ? "/* The way in */\nGoSub data\\en\\scripts\\ch.sin\n"
                                                              : kEnglishChapter;
        const size_t at = script.find(c.from);
        // Stops at a from text that the script no longer holds; replace would throw on npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        script.replace(at, std::string(c.from).size(), c.to);
        Write(std::string("data/en/") + c.file, script);
        const std::vector<std::string> problems = Check();
        ASSERT_EQ(problems.size(), 1u) << c.to << "\n" << Joined(problems);
        EXPECT_NE(problems[0].find(c.expect), std::string::npos) << problems[0];
    }
}

TEST_F(EnglishCheck, MeasuresEnglishLinesInTheMessageFont) {
    // The check measures a text as written, underscores and all: that is
    // the width the game draws only while the font's underscore is as wide
    // as its space.
    const TextWidth font(DataCheckSetup().fontPath, DataCheckSetup().fontSize);
    ASSERT_TRUE(font.ok());
    EXPECT_EQ(font.Measure("go_on"), font.Measure("go on"));

    // 54 characters are 540 px in the message font, 55 one character too many.
    std::string line;
    // The line has no space in it, since a space would split it into two message lines, each
    // narrow enough for the box. It comes to 28 x and 27 underscores.
    for (int i = 0; i < 55; ++i) line += i % 2 ? '_' : 'x';
    std::string script = kEnglishChapter;
    // 19 is the length of the replaced text, the third and last line of the message. The new text
    // becomes a line of its own, and the other two stay as they were.
    script.replace(script.find("in_the_south_field."), 19, line);
    Write("data/en/scripts/ch.sin", script);
    const std::vector<std::string> problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find("data/en/scripts/ch.sin:4: line '" + line + "' is 550 px wide; the box fits 540"),
              std::string::npos)
        << problems[0];
}

TEST_F(EnglishCheck, WantsAJapaneseOriginalForEveryEnglishScript) {
    Write("data/en/scripts/extra.sin", "Return\n");
    const std::vector<std::string> problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_EQ(problems[0], "data/en/scripts/extra.sin:0: has no Japanese original data/scripts/extra.sin");
}

}  // namespace
