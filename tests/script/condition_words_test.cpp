// Each clear and failure word of a mission script, read from a script and run
// with the situation it names brought about through the characters themselves:
// the word must end the mission the right way, and only once that happens.
#include "script/class_words.h"
#include "script_fixture.h"
#include "support/world_fixture.h"

namespace scripttest {
namespace {

using worldtest::TestEnemy;
using worldtest::TestPlayer;

enum class Who { Player, Friend, CountedEnemy, OtherEnemy };
enum class What { Falls, EntersZone };
enum class End { Cleared, Failed, StillRunning };

// The stage frame the event happens in, and the one where a stage still going
// on is given up through the pause menu: long enough for any fade of death.
constexpr int kEventFrame = 3;
constexpr int kGiveUpFrame = 80;

Chara* Find(Who who) {
    if (who == Who::Player) return Stage().playerChara;
    if (who == Who::Friend) return Stage().friendChara;
    for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy())
        if (enemy->counted == (who == Who::CountedEnemy)) return enemy;
    return nullptr;
}

// Counts the stage's frames and makes the event happen in one of them.
class EventSyori : public FakeSyori {
public:
    EventSyori(Who who, What what) : who_(who), what_(what) {}
    void OnInput() override {
        if (!playClockRunning) return;
        if (++stageFrames == kEventFrame) {
            Chara* chara = Find(who_);
            ASSERT_NE(chara, nullptr);
            if (what_ == What::Falls) {
                chara->TakeDamage(0, chara->hp, 0);
            } else {
                chara->x = 350;  // the middle of the zone the script sets
                chara->y = 50;
            }
        }
        if (stageFrames == kGiveUpFrame) pauseRequested = true;
    }
    PauseResult PauseMenu() override { return PauseResult::BackToMenu; }

    int stageFrames = 0;

private:
    Who who_;
    What what_;
};

struct Case {
    const char* name;
    const char* word;   // the condition command with its word
    const char* setUp;  // placed after the player and the zone
    Who who;
    What what;
    End end;
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

// The player's class is Hero, the friend's Helper, enemies are Blobs;
// "Target CharaPut Helper" counts the friend, "Target CharaPut Hero" the player
// (each also lists a character of its class, put far off where it stays).
const char kCountedFriend[] = "FriendChara Helper CharaPut Friend 150 300 2 Target CharaPut Helper 4000 4000 2";
const char kFriendAndPlayerCounted[] =
    "FriendChara Helper CharaPut Friend 150 300 2 Target CharaPut Helper 4000 4000 2 "
    "Target CharaPut Hero 4000 4100 2";
const char kCountedAndOtherEnemy[] = "Target EnemyPut Blob 600 600 2 EnemyPut Blob 700 600 2";

class ConditionWordTest : public ScriptTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        savedPlayers_ = playerClassWords;
        savedEnemies_ = enemyClassWords;
        playerClassWords.push_back({"Hero", MakePlayer<TestPlayer>});
        playerClassWords.push_back({"Helper", MakePlayer<TestPlayer>});
        enemyClassWords.push_back({"Blob", MakeEnemy<TestEnemy>});
    }
    void TearDown() override {
        ScriptTest::TearDown();
        playerClassWords = savedPlayers_;
        enemyClassWords = savedEnemies_;
    }

private:
    std::vector<PlayerClassWord> savedPlayers_;
    std::vector<EnemyClassWord> savedEnemies_;
};

TEST_P(ConditionWordTest, EndsTheMissionOnlyOnceItsSituationArises) {
    const Case& row = GetParam();
    WriteScript("m.txt", "0 tiles.png 32");
    WriteFile("tiles.png", SolidPng(160, 32, 0xFF202020));
    WriteScript("s.sin", std::string("StartMission m.txt ControlChara Hero CharaPut Player 100 300 2 "
                                     "SetFlagZone Start 300 0 SetFlagZone End 400 100 ") +
                             row.setUp + " " + row.word + " Stop EndMission");
    EventSyori events(row.who, row.what);
    const RunState result = RunScript("s.sin", &events);

    EXPECT_GE(events.stageFrames, kEventFrame) << "the stage ended before the event";
    switch (row.end) {
        case End::Cleared:
            EXPECT_EQ(result, RunState::Cleared);
            EXPECT_EQ(events.gameOverCalls, 0);
            break;
        case End::Failed:
            EXPECT_EQ(result, RunState::Failed);
            EXPECT_EQ(events.gameOverCalls, 1);
            break;
        case End::StillRunning:
            EXPECT_EQ(result, RunState::BackToMenu);
            EXPECT_EQ(events.stageFrames, kGiveUpFrame);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, ConditionWordTest,
    testing::Values(
        Case{"AllDefeatLastEnemyFalls", "NextZyouken AllDefeat", "EnemyPut Blob 600 600 2", Who::OtherEnemy,
             What::Falls, End::Cleared},
        Case{"AllDefeatOneOfTwoFalls", "NextZyouken AllDefeat", kCountedAndOtherEnemy, Who::OtherEnemy, What::Falls,
             End::StillRunning},
        Case{"AllTargetDefeatCountedEnemyFalls", "NextZyouken AllTargetDefeat", kCountedAndOtherEnemy,
             Who::CountedEnemy, What::Falls, End::Cleared},
        Case{"AllTargetDefeatOtherEnemyFalls", "NextZyouken AllTargetDefeat", kCountedAndOtherEnemy,
             Who::OtherEnemy, What::Falls, End::StillRunning},
        Case{"GotoFragZonePlayerEnters", "NextZyouken GotoFragZone", "", Who::Player, What::EntersZone,
             End::Cleared},
        Case{"GotoFragZoneFriendEnters", "NextZyouken GotoFragZone", kCountedFriend, Who::Friend, What::EntersZone,
             End::StillRunning},
        Case{"AllTaketoFragZoneCountedFriendEnters", "NextZyouken AllTaketoFragZone", kCountedFriend, Who::Friend,
             What::EntersZone, End::Cleared},
        Case{"AllTaketoFragZoneOnlyPlayerEnters", "NextZyouken AllTaketoFragZone", kCountedFriend, Who::Player,
             What::EntersZone, End::StillRunning},
        Case{"MissAllTargetDefeatLastCountedAllyFalls", "MissZyouken AllTargetDefeat", kCountedFriend, Who::Friend,
             What::Falls, End::Failed},
        Case{"MissAllTargetDefeatOneOfTwoFalls", "MissZyouken AllTargetDefeat", kFriendAndPlayerCounted,
             Who::Friend, What::Falls, End::StillRunning},
        Case{"MissTargetDefeatOneOfTwoFalls", "MissZyouken TargetDefeat", kFriendAndPlayerCounted, Who::Friend,
             What::Falls, End::Failed},
        Case{"MissTargetDefeatUncountedFriendFalls", "MissZyouken TargetDefeat",
             "FriendChara Helper CharaPut Friend 150 300 2", Who::Friend, What::Falls, End::StillRunning},
        // The TaketoFragZone row: a counted enemy reaching the zone is the
        // failure this word names, not an ally lost or the allies all gone.
        Case{"MissTaketoFragZoneCountedEnemyEnters", "MissZyouken TaketoFragZone", kCountedAndOtherEnemy,
             Who::CountedEnemy, What::EntersZone, End::Failed},
        Case{"MissTaketoFragZoneOtherEnemyEnters", "MissZyouken TaketoFragZone", kCountedAndOtherEnemy,
             Who::OtherEnemy, What::EntersZone, End::StillRunning}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scripttest
