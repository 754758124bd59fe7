// The autoplay through the runner: the shipped campaign from the title to the
// result screen with each hero, in Japanese and in English, a flag-zone
// mission behind walls reached through a choice, an escort to that zone, the
// same run twice, and the options it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "menu/ranking.h"

namespace {

// Far beyond what a run needs (the first chapter and the castle chapters take
// about 18000 frames, most of them story), so that only a stuck autoplay meets it.
constexpr int kFrameLimit = 200000;

// No file of the test's own: data/ links the shipped data/test.sin too.
const std::vector<std::string> kShippedData;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The word after `label` in the line, empty when there is none.
std::string After(const std::string& line, const std::string& label) {
    const std::vector<std::string> words = Words(line);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == label) return words[i + 1];
    return "";
}

std::string TimeText(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2d'%.2d\"%.3d", ms / 60000, ms % 60000 / 1000, ms % 1000);
    return text;
}

// A shipped script up to the last `cut` in it (its hand-over to the next
// script), as the game reads its bytes.
std::string ScriptBefore(const GameDir& dir, const std::string& script, const std::string& cut) {
    const std::string bytes = dir.Read("data/scripts/" + script);
    const std::size_t end = bytes.rfind(cut);
    EXPECT_NE(end, std::string::npos) << script << " has no " << cut;
    return bytes.substr(0, end);
}

// The part of a script's bytes from `start` to its next EndMission, which it
// keeps: one mission, with any story before it.
std::string MissionFrom(const std::string& bytes, std::size_t start) {
    const std::size_t end = start == std::string::npos ? start : bytes.find("EndMission", start);
    EXPECT_NE(end, std::string::npos) << "no mission there";
    return end == std::string::npos ? std::string() : bytes.substr(start, end - start) + "EndMission\n";
}

struct Hero {
    const char* option;
    int code;  // as rank.dat codes it; the friend is the other hero
    const char* choice;    // the answer to the castle's choice of routes
    const char* routeMap;  // the mission only that route plays
    friend std::ostream& operator<<(std::ostream& out, const Hero& h) { return out << h.option; }
};

class AutoplayCampaign : public testing::TestWithParam<Hero> {};

// Every mission line reports a map, an outcome and the hit points; the run
// takes the chosen route to the castle, ends with a clear after the dragon,
// as many failures as continues, and the rank entry that rank.dat holds. Its
// replay, kept with the entry and as the last run's, plays back to the same
// lines to the millisecond and leaves the ranking as it was. The English
// campaign plays the same run.
TEST_P(AutoplayCampaign, ClearsTheShippedCampaignAndRanksTheRun) {
    const Hero& hero = GetParam();
    GameDir dir(kShippedData);
    const GameRunResult r = dir.Run("", kFrameLimit, {}, {"--autoplay", "--hero", hero.option, "--choose", hero.choice});
    std::printf("%s", r.out.c_str());  // the lines are the finding, kept in the test log
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 2u) << r.out;
    int failures = 0;
    bool routeTaken = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> words = Words(lines[i]);
        ASSERT_EQ(words.size(), 11u) << lines[i];
        EXPECT_EQ(words[0], "mission");
        EXPECT_EQ(words[1].rfind("data\\maps\\", 0), 0u) << lines[i];
        routeTaken = routeTaken || words[1] == hero.routeMap;
        EXPECT_TRUE(words[2] == "clear" || words[2] == "failure") << lines[i];
        if (words[2] == "failure") ++failures;
        EXPECT_EQ(After(lines[i], "continues"), std::to_string(failures - (words[2] == "failure")));
    }
    EXPECT_TRUE(routeTaken) << r.out;
    EXPECT_EQ(Words(lines[lines.size() - 2])[1], "data\\maps\\castle02_deco.txt");
    EXPECT_EQ(Words(lines[lines.size() - 2])[2], "clear");
    const std::string& end = lines.back();
    EXPECT_EQ(Words(end)[0], "end");
    EXPECT_EQ(Words(end)[1], "clear");
    EXPECT_EQ(After(end, "continues"), std::to_string(failures));
    EXPECT_EQ(After(end, "rank"), "1");
    EXPECT_EQ(After(end, "rank.dat"), "written");

    const auto ranking = LoadRanking((dir.Path() / "rank.dat").c_str());
    ASSERT_NE(ranking, nullptr);
    const auto& list = ranking->lists[RankListIndex(Difficulty::Normal, hero.code, 1 - hero.code)];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].continues, failures);
    EXPECT_EQ(After(end, "time"), TimeText(list[0].time));

    const std::string replay = dir.Read(kLastReplay);
    EXPECT_EQ(dir.Read(ReplayFileName(RankListIndex(Difficulty::Normal, hero.code, 1 - hero.code), list[0])), replay);
    EXPECT_LT(replay.size(), 100u * 1024);  // packed: a run of about ten minutes
    std::printf("replay %zu bytes\n", replay.size());
    const std::string rankBefore = dir.Read("rank.dat");
    const GameRunResult played = dir.Run("", kFrameLimit, {}, {"--replay", (dir.Path() / kLastReplay).string()});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out, r.out);
    EXPECT_EQ(dir.Read("rank.dat"), rankBefore);
    EXPECT_EQ(dir.Read(kLastReplay), replay);

    // The English story differs from the Japanese only in its texts, so the
    // same run plays every mission to the same millisecond.
    GameDir english(kShippedData);
    ASSERT_TRUE(std::filesystem::exists(english.Path() / "data/en/test.sin"));
    const GameRunResult en = english.Run(
        "", kFrameLimit, {}, {"--autoplay", "--hero", hero.option, "--choose", hero.choice, "--lang", "en"});
    EXPECT_EQ(en.status, 0) << en.err;
    EXPECT_EQ(en.out, r.out);
}

INSTANTIATE_TEST_SUITE_P(Heroes, AutoplayCampaign, testing::Values(Hero{"first", 0, "1", "data\\maps\\castle_waterway_deco.txt"},
                                         Hero{"swordman", 1, "2", "data\\maps\\castle_wall_deco.txt"}),
                         [](const testing::TestParamInfo<Hero>& info) { return std::string(info.param.option); });

// A walled field: a high wall hangs from the top at x 480, a no-entry zone
// narrows the way round its foot, and a second high wall rises from the
// bottom at x 800, so the flag zone at the top right is only reached along an S.
const char* const kWalledField =
    "6\n"
    "1 0 0 40 1\n"
    "1 0 928 40 1\n"
    "1 0 32 1 28\n"
    "1 1248 32 1 28\n"
    "1 480 32 1 20\n"
    "1 800 300 1 20\n"
    "data\\tiles\\field.png\n"
    "32\n";

// The second choice leads to the walled field; the first would play a
// mission on the shipped field before it.
const char* const kZoneScript = R"(StartStory
Mes L 案内 {
どちらの道を行く？
}
Select {
北の道
南の道
}
EndStory
Case_1
StartMission data\maps\field01_deco.txt
CharaPut Player 640 720 8
NextZyouken AllDefeat
Stop
EndMission
Case_2
StartMission data\walled_field.txt
CharaPut Player 160 480 6
CharaPut Friend 160 540 6
SetFlagZone Start 900 120
SetFlagZone End 1000 220
NotEnterZone Start 440 672
NotEnterZone End 700 820
NextZyouken GotoFragZone
Stop
EndMission
)";

TEST(Autoplay, WalksAroundWallsAndANoEntryZoneIntoTheFlagZone) {
    GameDir dir;
    dir.Write("data/walled_field.txt", kWalledField);
    dir.WriteScript("data/test.sin", kZoneScript);
    const GameRunResult r = dir.Run("", kFrameLimit, {}, {"--autoplay", "--choose", "2"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(Words(lines[0])[1], "data\\walled_field.txt");
    EXPECT_EQ(Words(lines[0])[2], "clear");
    EXPECT_EQ(After(lines[0], "continues"), "0");
    EXPECT_EQ(Words(lines[1])[1], "clear");
}

// An escort of the game's own along the same S: リーネ follows the heroes
// around the walls and must stand in the flag zone with them, and her fall
// would fail the mission.
TEST(Autoplay, BringsTheScholarAroundTheWallsIntoTheFlagZone) {
    const char* const script = R"(StartMission data\walled_field.txt
CharaPut Player 160 480 6
CharaPut Friend 160 540 6
Target CharaPut Scholar 120 500 6
EnemyPut Slime 600 200 2
EnemyPut RedSlime 1000 700 2
SetFlagZone Start 900 120
SetFlagZone End 1000 220
NotEnterZone Start 440 672
NotEnterZone End 700 820
NextZyouken AllTaketoFragZone
MissZyouken TargetDefeat
Stop
EndMission
)";
    for (const char* hero : {"first", "swordman"}) {
        SCOPED_TRACE(hero);
        GameDir dir;
        dir.Write("data/walled_field.txt", kWalledField);
        dir.WriteScript("data/test.sin", script);
        // About 300 frames of play: a stall meets the limit soon.
        const GameRunResult r = dir.Run("", 5000, {}, {"--autoplay", "--hero", hero});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(Words(lines[0])[2], "clear");
        EXPECT_EQ(After(lines[0], "continues"), "0");
    }
}

// Same options, date and data: the same run, frame for frame, on HARD where
// the enemies use the game's random numbers most. The first chapter is
// enough, and the whole campaign on HARD is a challenge the autoplay need not
// win.
TEST(Autoplay, SameOptionsGiveTheSameRun) {
    std::string outs[2];
    for (std::string& out : outs) {
        GameDir dir({"test.sin"});
        dir.WriteScript("data/test.sin", "GoSub data\\scripts\\chapter1.sin\n");
        const GameRunResult r = dir.Run("", kFrameLimit, {}, {"--autoplay", "--difficulty", "hard"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        out = r.out;
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_NE(outs[0].find("end clear"), std::string::npos) << outs[0];
}

// Regression: on HARD the autoplay replayed one loss on each route for ever:
// the swordman at the wall's gun, whose only place to strike it from was its
// firing lane, and the shooter caught alone by the drained waterway's first
// pack; and the shooter stalled for good at the wall's bell, firing into the
// west tower's wall at guards pinned on its far side. Each route, played on
// its own up to its hand-over to the castle, must now be got through by each
// hero (continues allowed) well within the frames a clean run takes today
// (about 6000 for the waterway's maze, 5000 for the wall): the route's script
// stands in for test.sin without its last Goto, so the game is cleared where
// the route ends.
TEST(Autoplay, EachCastleRouteIsGotThroughOnHard) {
    for (const char* script : {"route_wall.sin", "route_waterway.sin"}) {
        for (const char* hero : {"first", "swordman"}) {
            SCOPED_TRACE(std::string(script) + " " + hero);
            GameDir dir({"test.sin"});
            dir.Write("data/test.sin", ScriptBefore(dir, script, "Goto data\\scripts\\chapter8"));
            const GameRunResult r = dir.Run("", 12000, {}, {"--autoplay", "--difficulty", "hard", "--hero", hero});
            EXPECT_NE(r.out.find("end clear"), std::string::npos) << r.out << r.err;
        }
    }
}

// Plays test.sin as `script` makes it, on HARD with each hero: within
// `frames` the run must end with a clear whose last mission was on `lastMap`
// (continues allowed). A stall meets the frame limit.
void ExpectEachHeroClearsOnHard(const std::function<std::string(GameDir&)>& script, int frames, const char* lastMap) {
    for (const char* hero : {"first", "swordman"}) {
        SCOPED_TRACE(hero);
        GameDir dir({"test.sin"});
        dir.Write("data/test.sin", script(dir));  // the bytes as the game reads them
        const GameRunResult r = dir.Run("", frames, {}, {"--autoplay", "--difficulty", "hard", "--hero", hero});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_GE(lines.size(), 2u) << r.out;
        EXPECT_EQ(Words(lines[lines.size() - 2])[1], lastMap);
        EXPECT_EQ(Words(lines.back())[1], "clear") << r.out;
    }
}

// Regression: on HARD the great hall looped for ever. Its four guns homed on
// the heroes across the whole hall, and the chamber gun, free to line up on
// and charge a hero at its side, killed the swordman in four seconds. The
// waterway and its hall, played in one script up to the hand-over to the Core
// (as the campaign reaches them, without the chapter's story), must now be
// got through by each hero with at most five continues in the hall.
TEST(Autoplay, TheGreatHallOnHardIsGotThroughWithFewContinues) {
    for (const char* hero : {"first", "swordman"}) {
        SCOPED_TRACE(hero);
        GameDir dir({"test.sin"});
        dir.Write("data/test.sin", ScriptBefore(dir, "route_waterway.sin", "Goto data\\scripts\\chapter8_waterway") +
                                       ScriptBefore(dir, "chapter8_waterway.sin", "Goto data\\scripts\\chapter8"));
        const GameRunResult r = dir.Run("", 40000, {}, {"--autoplay", "--difficulty", "hard", "--hero", hero});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        int hallFailures = 0;
        for (const std::string& line : Lines(r.out)) {
            const std::vector<std::string> words = Words(line);
            if (words.size() > 2 && words[1] == "data\\maps\\castle_hall_deco.txt" && words[2] == "failure") ++hallFailures;
        }
        EXPECT_LE(hallFailures, 5) << r.out;
        EXPECT_NE(r.out.find("end clear"), std::string::npos) << r.out;
    }
}

// Regression: on HARD the escort out of the lower ruins once stalled for
// good. Slimes chasing the counted dolls by the exit, or the hero, were pinned
// behind the upper hall's high pillars, and the hero stood shooting at them or
// pressed into a corner. The escort is now リーネ herself, led round the
// east crypt, across the pillared hall under the black-robed man's fire and
// out by the stair at the north passage's east end: the chapter on its own
// must end there, continues allowed.
TEST(Autoplay, TheRuinsEscortOnHardEndsWithoutAStall) {
    ExpectEachHeroClearsOnHard([](GameDir&) { return std::string("GoSub data\\scripts\\chapter4.sin\n"); }, 60000,
                               "data\\maps\\ruins01_deco.txt");
}

// Regression: on the castle's spiral stair the autoplay stalled for good.
// Slimes left behind on the outer ring walked at the heroes on the inner one
// and stayed pressed against the wall between, in the friend's sight, and the
// heroes stood shooting at the wall. The rings are now too far apart for that
// and every flight's enemies must fall before the next: the stair on its own
// (the chapter's script up to its first mission's end) is got through on
// HARD by each hero, continues allowed, well within the frames it takes
// today (about 10000 for ファースト, who needs a continue since the inner
// ring got three more slimes).
TEST(Autoplay, TheSpiralStairOnHardEndsWithoutAStall) {
    ExpectEachHeroClearsOnHard(
        [](GameDir& dir) { return MissionFrom(dir.Read("data/scripts/chapter9.sin"), 0); },
        25000, "data\\maps\\castle_stair_deco.txt");
}

// Regression: on HARD ヴァルグ's fight looped for ever with ファースト. Below
// half his hp he called casters wherever he stood, their slimes pinned her in
// a corner by a potion, and she fell twenty times in a row. The ring of
// pillars now leaves him three points and the fire grates leave his casters
// nowhere to stand: his fight on its own (cut from the chapter's script) is won
// by each hero on HARD, continues allowed, well within the frames it takes
// today (about 14000 with two continues).
TEST(Autoplay, ValgsFightOnHardEndsWithoutALoop) {
    ExpectEachHeroClearsOnHard(
        [](GameDir& dir) {
            const std::string script = dir.Read("data/scripts/chapter9.sin");
            const std::string sanctum = "StartMission data\\maps\\castle_sanctum_deco.txt";
            const std::size_t antechamber = script.find(sanctum);
            return MissionFrom(script, script.find(sanctum, antechamber + 1));
        },
        30000, "data\\maps\\castle_sanctum_deco.txt");
}

// Regression: on HARD the spring once stalled for good in its antechamber.
// Slimes set on the approach to the guardian's hall chased the heroes below
// them, pressed into the approach's side walls and stayed there, and the
// hero stood shooting at them through the wall. The chapter on its own must
// end with the spring closed, continues allowed.
TEST(Autoplay, TheSpringOnHardEndsWithoutAStall) {
    ExpectEachHeroClearsOnHard([](GameDir&) { return std::string("GoSub data\\scripts\\chapter5.sin\n"); }, 60000,
                               "data\\maps\\ruins02_deco.txt");
}

struct BadOption {
    std::vector<std::string> args;
    const char* message;
};

TEST(Autoplay, RefusesOptionValuesItDoesNotKnow) {
    const BadOption cases[] = {
        {{"--autoplay", "--choose", "5"}, "bad --choose"},
        {{"--autoplay", "--choose", "0"}, "bad --choose"},
        {{"--autoplay", "--difficulty", "easy"}, "bad --difficulty"},
        {{"--autoplay", "--hero", "elder"}, "bad --hero"},
        {{"--autoplay", "--hero"}, "--hero needs a value"},
    };
    GameDir dir(kShippedData);
    for (const BadOption& c : cases) {
        SCOPED_TRACE(c.message);
        const GameRunResult r = dir.Run("", 10, {}, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
