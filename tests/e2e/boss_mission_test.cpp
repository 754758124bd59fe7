// A HARD mission against each boss through the runner. The user's First
// stands in a walled pen beside the boss and never shoots, so the boss runs
// through its whole cycle; the walls stop every shot and beam aimed at her.
// The pictures of chosen frames show each attack in the boss's own colours.
// Then the Sorcerer's fight, set up as a campaign boss fight, is won by the
// autoplay with each hero.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "game_run.h"

namespace {

// Title "Start", HARD on the level screen, the First; one key per frame.
const char* const kHardMenuKeys = "1 Z\n3 -\n5 Down\n7 -\n9 Z\n11 -\n13 Z\n15 -\n";

// A 1280x960 field walled all round, with a 2x2-tile pen of high blocks
// around (700, 480).
const char* const kArena =
    "8\n"
    "1 0 0 40 1\n"
    "1 0 928 40 1\n"
    "1 0 32 1 28\n"
    "1 1248 32 1 28\n"
    "1 636 416 1 4\n"
    "1 732 416 1 4\n"
    "1 668 416 2 1\n"
    "1 668 512 2 1\n"
    "data\\tiles\\field.png\n"
    "32\n";

std::string Mission(const std::string& enemyPut) {
    return "StartMission data\\bosses_arena.txt\n"
           "CharaPut Player 700 480 4\n" +
           enemyPut +
           "NextZyouken AllDefeat\n"
           "Stop\n"
           "EndMission\n";
}

bool Near(long a, long b) {
    using namespace colour;
    return a >= 0 && std::abs(R(a) - R(b)) <= 12 && std::abs(G(a) - G(b)) <= 12 && std::abs(B(a) - B(b)) <= 12;
}

// Body colours of the pictures under data/, as drawn.
constexpr long kRingShot = 0xff4a78;     // core_tama.png
constexpr long kCoreBeam = 0xff3a70;     // core_laser_b.png
constexpr long kFlame = 0xe83818;        // darkDragon_fire.png
constexpr long kDarkBeam = 0x9a30e0;     // darkDragon_laser_b_dark.png
constexpr long kRedBeam = 0xff7a20;      // darkDragon_laser_b_red.png
constexpr long kOrb = 0xc850f0;          // sorcerer_orb.png
constexpr long kBolt = 0xe850c0;         // sorcerer_bolt.png
constexpr long kRuneRim = 0xb060f0;      // sorcerer_circle.png
constexpr long kNone = -1;

struct Sight {
    int frame;
    const char* what;  // names the picture
    long shows;        // a colour that must cover at least minPixels
    int minPixels;
    long absent;       // a colour that must not show at all (kNone: no check)
};

struct BossRun {
    const char* name;
    const char* enemyPut;
    int frames;
    std::vector<Sight> sights;
    friend std::ostream& operator<<(std::ostream& out, const BossRun& r) { return out << r.name; }
};

class BossMissionTest : public testing::TestWithParam<BossRun> {};

TEST_P(BossMissionTest, HardFightShowsEveryAttackAndRunsToTheFrameLimit) {
    const BossRun& run = GetParam();
    GameDir dir;
    dir.Write("data/bosses_arena.txt", kArena);
    dir.WriteScript("data/test.sin", Mission(run.enemyPut));
    std::vector<std::pair<int, std::string>> shots;
    for (const Sight& sight : run.sights)
        shots.emplace_back(sight.frame, std::string(run.name) + "-" + sight.what + ".png");
    const GameRunResult r = dir.Run(kHardMenuKeys, run.frames, shots);
    EXPECT_EQ(r.status, 125) << r.err;
    EXPECT_NE((r.out + r.err).find("frame limit"), std::string::npos);

    for (const Sight& sight : run.sights) {
        const std::string file = std::string(run.name) + "-" + sight.what + ".png";
        KeepCopy(dir, file, file);
        const Picture shot(dir.Path() / file);
        ASSERT_TRUE(shot.Loaded()) << file;
        const int seen = shot.Count(0, 0, 640, 480, [&](long c) { return Near(c, sight.shows); });
        EXPECT_GE(seen, sight.minPixels) << sight.what << ": colour " << std::hex << sight.shows;
        if (sight.absent != kNone) {
            EXPECT_EQ(shot.Count(0, 0, 640, 480, [&](long c) { return Near(c, sight.absent); }), 0)
                << sight.what << ": colour " << std::hex << sight.absent;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossMissionTest,
    testing::Values(
        // The stage starts near frame 24; a frame is about 16 ms.
        BossRun{"Core",
                "EnemyPut Core 440 480 2\n",
                520,
                {{100, "ring", kRingShot, 250, kCoreBeam},  // rings only come on HARD
                 {320, "rails-beam", kCoreBeam, 500, kNone},  // the beam between the rails, up to the pen
                 {500, "turning-lasers", kCoreBeam, 1500, kNone}}},
        BossRun{"DarkDragon",
                "EnemyPut DarkDragon 480 380 2\n",
                380,
                {{100, "breath", kFlame, 400, kDarkBeam},
                 {240, "dark-fans", kDarkBeam, 4000, kRedBeam},
                 {360, "red-sweep", kRedBeam, 900, kNone}}},
        // His ring with its lane, the circles of a blink (where he stands and
        // where he goes), then a fan from his new point.
        BossRun{"Sorcerer",
                "EnemyPut Sorcerer 820 400 2\n",
                260,
                {{100, "ring", kOrb, 400, kBolt},
                 {140, "blink-circles", kRuneRim, 300, kNone},
                 {240, "fan", kBolt, 100, kOrb}}}),
    [](const testing::TestParamInfo<BossRun>& info) { return std::string(info.param.name); });

// The Sorcerer's own arena: a walled hall with four pillars, and a fifth
// pillar over the blink point to the right of his start, which he never takes.
const char* const kSorcererHall =
    "9\n"
    "1 0 0 40 1\n"
    "1 0 928 40 1\n"
    "1 0 32 1 28\n"
    "1 1248 32 1 28\n"
    "1 288 288 2 2\n"
    "1 928 288 2 2\n"
    "1 288 608 2 2\n"
    "1 928 608 2 2\n"
    "1 816 368 2 2\n"
    "data\\tiles\\castle.png\n"
    "32\n";

// The fight as a boss fight of the campaign is set up, through the game's
// own words: a counted Sorcerer, his hp bar, his tune, a clear when he falls
// and the explosion after it.
const char* const kSorcererFight = R"(StartMission data\sorcerer_hall.txt
CharaPut Player 640 820 8
CharaPut Friend 700 820 8
Target EnemyPut Sorcerer 640 400 2
ItemPut HpRecovery 160 480
ItemPut HpRecovery 1120 480
TargetHpDraw On
NextZyouken AllTargetDefeat
PlayMusic data\music\sorcerer.mid
Stop
PlaySound Back data\tm2_bom003.wav
Wait 1500
EndMission
)";

class SorcererAutoplay : public testing::TestWithParam<const char*> {};

// Both heroes beat him on NORMAL with the other as their friend, reading the
// fight only through the view of the play.
TEST_P(SorcererAutoplay, BothHeroesWinTheFightOnNormal) {
    GameDir dir;
    dir.Write("data/sorcerer_hall.txt", kSorcererHall);
    dir.WriteScript("data/test.sin", kSorcererFight);
    const GameRunResult r = dir.Run("", 40000, {}, {"--autoplay", "--hero", GetParam()});
    std::printf("%s", r.out.c_str());  // the lines are the finding, kept in the test log
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("mission data\\sorcerer_hall.txt clear ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nend clear "), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Heroes, SorcererAutoplay, testing::Values("first", "swordman"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
