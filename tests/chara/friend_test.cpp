// The First as the friend: its thinking rhythm, the warp to the user's
// character and the choices of its AI.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "chara/first.h"
#include "chara/first_shots.h"
#include "enemy/slime.h"
#include "platform/platform.h"
#include "support/world_fixture.h"

namespace {

// Counts its thoughts and records the keys its Act receives.
class WatchedFirst : public PlayerChara_First {
public:
    using PlayerChara_First::PlayerChara_First;
    // The base Think runs first because it writes the whole table and would wipe out a mark set
    // before it.
    void Think(unsigned char out[256]) override {
        PlayerChara_First::Think(out);
        ++thoughts;
        out[key::C] = static_cast<unsigned char>(thoughts);  // marks which thought the keys came from
    }
    void Act(unsigned char keys[256], int supportKey) override {
        lastMark = keys[key::C];
        PlayerChara_First::Act(keys, supportKey);
    }
    int thoughts = 0;
    int lastMark = 0;
};

class FriendTest : public WorldTest {};

struct RhythmCase {
    int frameMs;
    int expectedThoughts;  // in 10 frames
    friend std::ostream& operator<<(std::ostream& out, const RhythmCase& c) { return out << c.frameMs << " ms frames"; }
};

class FriendRhythmTest : public WorldTest, public testing::WithParamInterface<RhythmCase> {};

TEST_P(FriendRhythmTest, ThinksEvery15MsAndReplaysItsKeysInBetween) {
    frameTime = GetParam().frameMs;
    PlacePlayer<PlayerChara_First>(300, 300, 2);
    auto* mate = PlaceFriend<WatchedFirst>(320, 300, 2);
    for (int frame = 0; frame < 10; ++frame) {
        mate->AutoControl();
        EXPECT_EQ(mate->lastMark, mate->thoughts) << "Act gets the keys of the latest thought";
    }
    EXPECT_EQ(mate->thoughts, GetParam().expectedThoughts);
}

// Time left over after a thought is dropped. With 10 ms frames a thought falls on every second
// frame, 5 in 10; carrying the spare 5 ms over would give 6. Frames of 15 or 16 ms reach the limit
// in one go.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FriendRhythmTest,
                         testing::Values(RhythmCase{16, 10}, RhythmCase{15, 10}, RhythmCase{10, 5}));

TEST_F(FriendTest, WarpsOnAGlidingToTheUserAndPlaysTheWarpSoundOnce) {
    PlacePlayer<PlayerChara_First>(300, 300, 2);
    auto* mate = PlaceFriend<PlayerChara_First>(100, 300, 2);

    HoldKeys({key::A});
    mate->AutoControl();
    EXPECT_EQ(mate->state, chara_state::kWarping);
    EXPECT_DOUBLE_EQ(mate->x, 116);
    ASSERT_NE(warpSound, nullptr);
    EXPECT_EQ(CheckSoundMem(warpSound->handle), 1);

    // A stays held, so it is no longer pressed: the warp goes on silently.
    platform::Headless().AdvanceClock(10000);  // long after the sound ended
    // The second call with A makes it a held key instead of a new press.
    HoldKeys({key::A});
    int frames = 1;
    // After 11 frames 200 - 176 = 24 px are left, after 12 only 8, which is within the 20 px. The
    // limit of 100 frames stops a warp that never arrives.
    while (mate->state == chara_state::kWarping && frames < 100) {
        mate->AutoControl();
        EXPECT_EQ(CheckSoundMem(warpSound->handle), 0) << "frame " << frames;
        ++frames;
    }
    // 200 px at 16 px a frame, stopping once within the two radii (20 px).
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(mate->state, chara_state::kNormal) << "arrival is cleared by the next thought";
    EXPECT_LE(300 - mate->x, 20);
}

TEST_F(FriendTest, AIsWarpKeyDoesNothingWhileKnockedBackDyingOrAlreadyTouching) {
    PlacePlayer<PlayerChara_First>(300, 300, 2);
    auto* mate = PlaceFriend<PlayerChara_First>(100, 300, 2);
    // The knock-back lasts 60 ms, so it is still going on after the 16 ms of this frame.
    mate->TakeDamage(0, 1, 4);
    HoldKeys({key::A});
    mate->AutoControl();
    EXPECT_EQ(mate->state, chara_state::kKnockedBack);

    mate->state = chara_state::kNormal;
    mate->x = mate->prevX = 285;  // within the two radii
    // Letting go first makes the next A a new press. Without it the warp would fail for want of a
    // press, and the test would say nothing about the distance.
    HoldKeys({});
    HoldKeys({key::A});
    mate->AutoControl();
    EXPECT_EQ(mate->state, chara_state::kNormal);
    EXPECT_DOUBLE_EQ(mate->x, 285);

    // A dying friend falls where it is: no glide to the user.
    mate->state = chara_state::kDying;
    mate->x = mate->prevX = 100;
    // The friend is 200 px away and A is newly pressed, so only the state can prevent the warp.
    HoldKeys({});
    HoldKeys({key::A});
    mate->AutoControl();
    EXPECT_NE(mate->state, chara_state::kWarping);
    EXPECT_DOUBLE_EQ(mate->x, 100);
}

struct ThinkCase {
    const char* name;
    int facing;
    int enemyX, enemyY;  // 0, 0: no enemy
    int playerX, playerY;
    std::vector<int> pressed;  // every other entry stays 0
    friend std::ostream& operator<<(std::ostream& out, const ThinkCase& c) { return out << c.name; }
};

class FriendThinkTest : public WorldTest, public testing::WithParamInterface<ThinkCase> {};

// The friend stands at (300, 300) with a full special gauge.
TEST_P(FriendThinkTest, PressesTheKeys) {
    const ThinkCase& c = GetParam();
    PlacePlayer<PlayerChara_First>(c.playerX, c.playerY, 2);
    auto* mate = PlaceFriend<PlayerChara_First>(300, 300, c.facing);
    if (c.enemyX || c.enemyY) PlaceEnemy<EnemyChara_Slime>(c.enemyX, c.enemyY, 2);
    unsigned char out[256];
    // Filled with a value Think does not use, so that an entry it failed to write would show up.
    std::memset(out, 7, sizeof out);
    mate->Think(out);
    unsigned char expected[256] = {};
    // X is expected as a new press, 2, since the gauge is full; the other keys are held, 1.
    for (int code : c.pressed) expected[code] = code == key::X ? 2 : 1;
    for (int code = 0; code < 256; ++code) EXPECT_EQ(out[code], expected[code]) << "key " << code;
}

// An enemy within 320 px comes before the user, so the first four rows have no Down key although
// the user stands 200 px below. At 200 px the friend only shoots or turns; at 80 px, or 85 on the
// diagonal, it backs away as well. Without a target it follows from 100 px but stays put at 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, FriendThinkTest,
    testing::Values(ThinkCase{"ShootsAnEnemyItFaces", 6, 500, 300, 300, 500, {key::Z, key::X}},
                    ThinkCase{"TurnsTowardsAnEnemyElsewhere", 8, 500, 300, 300, 500, {key::Right, key::X}},
                    ThinkCase{"BacksAwayFromACloseEnemyWhileShooting", 6, 380, 300, 300, 500,
                              {key::Z, key::X, key::Left}},
                    ThinkCase{"DiagonalTargetAndRetreat", 3, 360, 360, 300, 500,
                              {key::Z, key::X, key::Up, key::Left}},
                    ThinkCase{"IgnoresEnemiesBeyond320PxAndFollowsTheUser", 6, 700, 300, 300, 400, {key::Down}},
                    ThinkCase{"StaysNearTheUser", 6, 0, 0, 300, 340, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendTest, DropsItsTargetWhenItDiesAndAfterAWarp) {
    PlacePlayer<PlayerChara_First>(300, 500, 2);
    auto* mate = PlaceFriend<PlayerChara_First>(300, 300, 6);
    auto* far = PlaceEnemy<EnemyChara_Slime>(500, 300, 2);
    unsigned char out[256];
    mate->Think(out);
    ASSERT_EQ(mate->target.get(), far);

    auto* near = PlaceEnemy<EnemyChara_Slime>(300, 200, 2);
    mate->Think(out);
    EXPECT_EQ(mate->target.get(), far) << "keeps its prey while it lives";
    // Arriving from a warp makes the friend choose afresh, and the nearer Slime, 100 px away
    // against 200, wins.
    mate->state = chara_state::kWarpArrived;
    mate->Think(out);
    EXPECT_EQ(mate->target.get(), near);
    mate->state = chara_state::kNormal;

    near->state = chara_state::kDying;
    mate->Think(out);
    EXPECT_EQ(mate->target.get(), far);
    delete far;  // an enemy whose fade ended
    // The deletion has emptied the watching pointer, and the Slime left over is dying, so it is no
    // target either.
    mate->Think(out);
    EXPECT_EQ(mate->target.get(), nullptr);
}

}  // namespace
