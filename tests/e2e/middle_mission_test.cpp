// A mission against each of the BigSlime, the TankSlime and the Toge through
// the runner: the stage is reached, the enemy is drawn in its own colours, and
// the run goes on to the frame limit with no fatal error.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "game_run.h"

namespace {

constexpr int kFrames = 400;
constexpr int kEarlyShot = 60;   // well into the stage (the menus take the first 20 frames)
constexpr int kLaterShot = 200;

struct Foe {
    const char* name;
    bool hard;
    const char* enemyPuts;
    const char* sprite;   // the enemy's picture, under data/
    int cellW, cellH;     // its first cell, at the picture's top left
    int minPixels;        // pixels of its body colour the early picture must show
    friend std::ostream& operator<<(std::ostream& out, const Foe& foe) { return out << foe.name; }
};

// Title "Start", the difficulty, the First; each key goes down on its own frame.
std::string MenuKeys(bool hard) {
    if (hard) return "1 Z\n3 -\n5 Down\n7 -\n9 Z\n11 -\n13 Z\n15 -\n";
    return "1 Z\n3 -\n5 Z\n7 -\n9 Z\n11 -\n";
}

// The user's First keeps shooting.
std::string FightKeys() { return "20 Z\n"; }

std::string Mission(const Foe& foe) {
    return std::string("StartMission data\\maps\\field01_deco.txt\n"
                       "CharaPut Player 640 720 8\n"
                       "CharaPut Friend 690 750 8\n") +
           foe.enemyPuts +
           "NextZyouken AllDefeat\n"
           "Stop\n"
           "EndMission\n";
}

// The most common colour of the first cell of a picture that is not the black
// it is drawn on (its transparent parts).
long BodyColour(const Foe& foe) {
    const Picture sprite(std::string(VANTREL_DATA_DIR) + "/" + foe.sprite);
    std::map<long, int> counts;
    for (int y = 0; y < foe.cellH; ++y)
        for (int x = 0; x < foe.cellW; ++x) {
            const long colour = sprite.Pixel(x, y);
            if (colour > 0) ++counts[colour];
        }
    long best = -1;
    int bestCount = 0;
    for (const auto& [colour, count] : counts)
        if (count > bestCount) best = colour, bestCount = count;
    return best;
}

int CountColour(const Picture& shot, long colour) {
    int count = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (shot.Pixel(x, y) == colour) ++count;
    return count;
}

class MiddleMissionTest : public testing::TestWithParam<Foe> {};

TEST_P(MiddleMissionTest, StageShowsTheEnemyAndRunsToTheFrameLimit) {
    const Foe& foe = GetParam();
    GameDir dir;
    dir.WriteScript("data/test.sin", Mission(foe));
    const std::string name = foe.name;
    const GameRunResult r = dir.Run(MenuKeys(foe.hard) + FightKeys(), kFrames,
                                    {{kEarlyShot, name + "-early.png"}, {kLaterShot, name + "-later.png"},
                                     {kFrames, name + "-end.png"}});
    for (const char* when : {"-early.png", "-later.png", "-end.png"}) KeepCopy(dir, name + when, name + when);
    EXPECT_EQ(r.status, 125) << r.err;
    EXPECT_NE((r.out + r.err).find("frame limit"), std::string::npos);

    const long body = BodyColour(foe);
    ASSERT_NE(body, -1) << "the enemy's picture did not load";
    const Picture early(dir.Path() / (name + "-early.png"));
    ASSERT_TRUE(early.Loaded());
    EXPECT_GE(CountColour(early, body), foe.minPixels) << std::hex << "body colour " << body;
}

INSTANTIATE_TEST_SUITE_P(
    Foes, MiddleMissionTest,
    testing::Values(Foe{"BigSlime", false, "EnemyPut BigSlime 640 560 2\n", "bigSlime.png", 150, 150, 500},
                    Foe{"TankSlimeHard", true, "EnemyPut TankSlime 880 700 4\n", "TankSlime.png", 150, 109, 300},
                    Foe{"Toge", false, "EnemyPut Toge 560 580 2\nEnemyPut Toge 720 580 2\nEnemyPut Toge 640 540 2\n",
                        "toge.png", 50, 50, 100}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
