// Whole missions through the runner with the menu's default choices: each
// pair of user's character and friend clears a small Slime mission, the user
// fighting by scripted keys and the friend by its AI, with S calling the
// friend's support attack.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game_run.h"
#include "menu/ranking.h"

namespace {

// Three Slimes just above the start; the mission is cleared when all are beaten.
constexpr const char* kMission =
    "StartMission data\\maps\\field01_deco.txt\n"
    "CharaPut Player 640 720 8\n"
    "CharaPut Friend 690 750 8\n"
    "EnemyPut Slime 640 620 2\n"
    "EnemyPut Slime 700 640 2\n"
    "EnemyPut Slime 580 640 2\n"
    "NextZyouken AllDefeat\n"
    "Stop\n"
    "EndMission\n";

constexpr int kStageStart = 20;   // the first frames of the stage come after the menus
constexpr int kSupportFrame = 30;  // S: the friend's support attack
// The user stops here and the friend finishes the fight: keys after the clear
// would leave the result screen and start another game.
constexpr int kFightEnd = 80;
constexpr int kFrames = 600;

enum class Fighting { HoldZ, TapZ, Idle };

struct MissionCase {
    const char* name;
    bool swordManControlled;  // the second line of the character choice
    Fighting user;
    int playerIndex, friendIndex;  // as the result screen ranks them: 0 First, 1 SwordMan
};

// Title "Start", NORMAL, the character; each key goes down on its own frame.
std::string MenuKeys(bool swordMan) {
    if (swordMan) return "1 Z\n3 -\n5 Z\n7 -\n9 Down\n11 -\n13 Z\n15 -\n";
    return "1 Z\n3 -\n5 Z\n7 -\n9 Z\n11 -\n";
}

// The user's part of the fight: the First holds Z and shoots upwards; the
// SwordMan walks up and slashes on fresh presses of Z.
std::string FightKeys(Fighting user) {
    std::string keys;
    for (int frame = kStageStart; frame < kFightEnd; frame += 2) {
        const bool support = frame == kSupportFrame;
        std::string held;
        switch (user) {
            case Fighting::HoldZ: held = "Z"; break;
            case Fighting::TapZ: held = frame % 4 == 0 ? "Up Z" : "Up"; break;
            case Fighting::Idle: break;
        }
        if (support) held += held.empty() ? "S" : " S";
        keys += std::to_string(frame) + " " + (held.empty() ? "-" : held) + "\n";
    }
    return keys + std::to_string(kFightEnd) + " -\n";
}

class MissionTest : public testing::TestWithParam<MissionCase> {};

TEST_P(MissionTest, ClearsTheSlimeMission) {
    const MissionCase& c = GetParam();
    GameDir dir;
    dir.WriteScript("data/test.sin", kMission);
    const std::string name = c.name;
    const GameRunResult r = dir.Run(MenuKeys(c.swordManControlled) + FightKeys(c.user), kFrames,
                                    {{45, name + "-fight.png"}, {70, name + "-later.png"}, {kFrames, name + "-end.png"}});
    EXPECT_EQ(r.status, 125) << r.err;  // still on the result screen when the frames run out
    EXPECT_TRUE(dir.Exists(name + "-fight.png"));

    // Only a cleared run is ranked, in the list of its pair of characters.
    ASSERT_TRUE(dir.Exists("rank.dat")) << "the mission was not cleared";
    const auto ranking = LoadRanking((dir.Path() / "rank.dat").c_str());
    ASSERT_NE(ranking, nullptr);
    size_t rankedRuns = 0;
    for (const auto& list : ranking->lists) rankedRuns += list.size();
    EXPECT_EQ(rankedRuns, 1u) << "one game, cleared once";
    const auto& ranked = ranking->lists[RankListIndex(Difficulty::Normal, c.playerIndex, c.friendIndex)];
    ASSERT_EQ(ranked.size(), 1u);
    EXPECT_EQ(ranked[0].continues, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MenuDefaults, MissionTest,
    testing::Values(MissionCase{"FirstWithSwordMan", false, Fighting::HoldZ, 0, 1},
                    MissionCase{"SwordManWithFirst", true, Fighting::TapZ, 1, 0},
                    MissionCase{"IdleFirstWithSwordMan", false, Fighting::Idle, 0, 1},
                    MissionCase{"IdleSwordManWithFirst", true, Fighting::Idle, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
