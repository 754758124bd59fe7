// The character base: damage, knock-back, death, the friend's control, the
// watching pointer, the sprite drawing and the picture and sound registries.
#include "core/fatal.h"
#include "support/world_fixture.h"

namespace worldtest {
namespace {

using CharaTest = StageTest;
using namespace chara_state;

// Knock-back lasts 15 ms per unit, so 4 gives 60 ms. A lethal hit that also knocks back does not
// start the death at once: 5 - 10 = -5, yet the character is only knocked back, and dies when that
// time has run out.
TEST_F(CharaTest, TakeDamageKnocksBackOrKillsAtOnce) {
    struct Case {
        const char* name;
        int state, knockbackable, knockback;
        double hp;
        int expectedState, expectedKnockbackTime;
    };
    const Case cases[] = {
        {"knock-back", kNormal, 1, 4, 100, kKnockedBack, 60},
        {"lethal without knock-back", kNormal, 1, 0, 5, kDying, 0},
        {"lethal with knock-back dies after it", kNormal, 1, 4, 5, kKnockedBack, 60},
        {"not knockbackable", kNormal, 0, 4, 5, kDying, 0},
        {"dying loses hp only", kDying, 1, 4, 100, kDying, 60},
        {"dead stays dead", kDead, 1, 0, 5, kDead, 0},
    };
    for (const Case& c : cases) {
        TestEnemy enemy(0, 0, 2);
        enemy.state = c.state;
        enemy.knockbackable = c.knockbackable;
        enemy.hp = c.hp;
        enemy.knockbackTime = 0;
        enemy.TakeDamage(1.5, 10, c.knockback);
        EXPECT_EQ(enemy.state, c.expectedState) << c.name;
        EXPECT_EQ(enemy.knockbackTime, c.expectedKnockbackTime) << c.name;
        EXPECT_DOUBLE_EQ(enemy.hp, c.hp - 10) << c.name;
        EXPECT_DOUBLE_EQ(enemy.knockbackAngle, 1.5) << c.name;
    }
}

// Two 16 ms frames against a 30 ms knock-back: the first leaves 14 ms and slides 16 px at angle 0,
// the second reaches -2, so it returns 1, resets the time to 0 and moves nothing. Only then does
// the character, at -5 hit points, start dying.
TEST_F(CharaTest, KnockBackSlidesUntilItsTimeRunsOutThenAKilledCharacterDies) {
    TestEnemy enemy(100, 100, 2);
    enemy.hp = 5;
    enemy.TakeDamage(0, 10, 2);  // 30 ms
    EXPECT_EQ(enemy.EnemyKnockbackStep(), 0);
    EXPECT_DOUBLE_EQ(enemy.x, 116);
    EXPECT_EQ(enemy.state, kKnockedBack);
    EXPECT_EQ(enemy.EnemyKnockbackStep(), 1);  // 30 - 32 <= 0: ends without sliding
    EXPECT_DOUBLE_EQ(enemy.x, 116);
    EXPECT_EQ(enemy.state, kDying);
    EXPECT_EQ(enemy.knockbackTime, 0);

    TestEnemy big(0, 0, 2);
    big.TakeDamage(0, 1, 4);
    // 44 of the 60 ms remain after this step, so x stays at 0 because of the false argument, not
    // because the time ran out.
    big.EnemyKnockbackStep(false);
    EXPECT_DOUBLE_EQ(big.x, 0);
}

TEST_F(CharaTest, PlayerSideDeathEndsInStateFiveAndCountsACountedAlly) {
    TestPlayer* player = PlacePlayer(0, 0);
    player->counted = true;
    Stage().targetAllies = 2;
    player->state = kDying;
    // 450 ms of fading less one 16 ms frame leaves 434, and alpha follows the time left: 245.9,
    // cut to 245.
    EXPECT_EQ(player->Dying(), 0);
    EXPECT_EQ(player->deathTime, 434);
    EXPECT_EQ(player->alpha, static_cast<int>(434 / 450.0 * 255));
    // One 16 ms frame brings this to exactly 0, which already ends the fade: Dying returns 1 and
    // the counted ally is taken off the stage's number.
    player->deathTime = 16;
    EXPECT_EQ(player->Dying(), 1);
    EXPECT_EQ(player->state, kDead);
    EXPECT_EQ(Stage().targetAllies, 1);
    EXPECT_TRUE(Stage().targetAllyLost);
    EXPECT_EQ(Stage().playerChara, player);  // the dead stay in their slot
}

TEST_F(CharaTest, EnemyDeathLeavesTheListAndCountsACountedTarget) {
    TestEnemy* survivor = PlaceEnemy(0, 0);
    TestEnemy* dying = PlaceEnemy(0, 0);
    dying->counted = true;
    Stage().remainingTargets = 1;
    dying->deathTime = 10;
    EXPECT_EQ(dying->Dying(), 1);
    EXPECT_EQ(Stage().remainingTargets, 0);
    EXPECT_EQ(Stage().enemyList, survivor);
    EXPECT_EQ(survivor->prev, nullptr);
}

TEST_F(CharaTest, WatchingPointersEmptyWhenTheirCharacterIsDeleted) {
    TestEnemy* enemy = PlaceEnemy(0, 0);
    // The watchers come about in different ways, by construction, copy, assignment and as a shot's
    // owner, and the deletion must empty them all. The released one let go beforehand, so the
    // deletion must also cope with a watcher that has left.
    CharaPtr<EnemyChara> target = enemy;
    CharaPtr<EnemyChara> copy = target;
    CharaPtr<EnemyChara> moved;
    moved = enemy;
    TestShot* shot = Fire(0, 0, enemy);
    CharaPtr<EnemyChara> released = enemy;
    released = nullptr;
    delete enemy;
    EXPECT_EQ(target.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(moved.get(), nullptr);
    EXPECT_EQ(shot->owner.get(), nullptr);
    EXPECT_EQ(Stage().enemyList, nullptr);

    // A deleted player-side character leaves its slot empty.
    TestPlayer* friendOne = PlaceFriend(0, 0);
    delete friendOne;
    EXPECT_EQ(Stage().friendChara, nullptr);
}

TEST_F(CharaTest, FriendWarpsToThePlayerOnAAndPlaysTheWarpSoundOnce) {
    WriteFile("data/warp02.wav", [] {
        const fixtures::Bytes wav = fixtures::Wav(22050, 100);
        return std::string(wav.begin(), wav.end());
    }());
    TestPlayer* player = PlacePlayer(0, 0);
    TestPlayer* friendOne = PlaceFriend(100, 0);
    ASSERT_NE(warpSound, nullptr);
    platform::Headless().HoldKeys({key::A});
    PollInput();
    friendOne->AutoControl();
    EXPECT_EQ(friendOne->state, kWarping);
    EXPECT_DOUBLE_EQ(friendOne->x, 84);  // 1 px per ms
    EXPECT_EQ(friendOne->acts, 0);       // no action while warping
    EXPECT_EQ(CheckSoundMem(warpSound->handle), 1);
    // Stopped by hand, so that finding it playing later could only mean the warp had started it
    // again.
    StopSoundMem(warpSound->handle);

    PollInput();  // A held, not pressed again: the warp goes on by its state
    // Together with the call above, x goes 84, 68, 52, 36, 20. At 20, the sum of the radii, the
    // friend has arrived, and the same call goes on to think and act.
    for (int frame = 0; frame < 4; ++frame) friendOne->AutoControl();
    EXPECT_EQ(CheckSoundMem(warpSound->handle), 0);
    EXPECT_EQ(friendOne->state, kNormal);  // arrived (101), then cleared by the thought
    EXPECT_LE(friendOne->x - player->x, 20);
    EXPECT_GT(friendOne->acts, 0);
}

TEST_F(CharaTest, FriendCannotWarpWhileKnockedBackOrTouchingThePlayer) {
    PlacePlayer(0, 0);
    TestPlayer* friendOne = PlaceFriend(100, 0);
    platform::Headless().HoldKeys({key::A});
    PollInput();
    friendOne->state = kKnockedBack;
    friendOne->knockbackTime = 60;
    friendOne->AutoControl();
    EXPECT_NE(friendOne->state, kWarping);
    friendOne->state = kNormal;
    friendOne->x = 20;  // exactly the sum of the radii
    friendOne->AutoControl();
    EXPECT_DOUBLE_EQ(friendOne->x, 20);
    EXPECT_EQ(friendOne->state, kNormal);
}

// Waiting time adds up to 10, then 20, which passes 15, brings a thought and starts again from 0.
// So the second and fourth frames think. Act runs in all four, but the first has no keys yet: 7 px
// three times gives 521.
TEST_F(CharaTest, FriendThinksEvery15MsAndReplaysItsKeysBetweenThoughts) {
    PlacePlayer(0, 0);
    TestPlayer* friendOne = PlaceFriend(500, 500);
    friendOne->thinkDirection = 6;
    frameTime = 10;
    for (int frame = 0; frame < 4; ++frame) friendOne->AutoControl();
    EXPECT_EQ(friendOne->thoughts, 2);
    EXPECT_EQ(friendOne->acts, 4);
    EXPECT_DOUBLE_EQ(friendOne->x, 500 + 3 * 7.0);  // walks right from its first thought on
}

TEST_F(CharaTest, WalkingSpriteShowsTheFrameOfItsCycleInTheRowOfItsFacing) {
    // A 24-cell sheet of 4x4 cells, 6 across: cell n is coloured n + 1.
    std::vector<std::uint32_t> pixels(24 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) pixels[static_cast<std::size_t>(y * 24 + x)] = 0xFF000000u | static_cast<std::uint32_t>((y / 4) * 6 + x / 4 + 1);
    const fixtures::Bytes png = fixtures::Png(24, 16, pixels);
    WriteFile("sheet.png", std::string(png.begin(), png.end()));
    ImageSet* sheet = nullptr;
    LoadImageOnce(&sheet, "sheet.png", 24, 6, 4, 4, 4);
    PlacePlayer(0, 0);
    struct Case {
        int direction, walkTime, cell;
    };
    // Three cells belong to a facing, so 6 starts at cell 12 and 9 at 21. Within them 80 ms shows
    // the first cell, 0 and 160 the middle one, 230 and 299 the last: 21 + 2 = 23. Direction 5
    // falls back to the cells of 2.
    const Case cases[] = {{2, 80, 0}, {2, 0, 1}, {2, 160, 1}, {2, 299, 2}, {6, 80, 12}, {9, 230, 23}, {5, 80, 0}};
    for (const Case& c : cases) {
        ClearDrawScreen();
        DrawWalkingChara(0, 0, c.direction, c.walkTime, sheet);
        EXPECT_EQ(platform::Headless().DrawPixel(320, 240), static_cast<std::uint32_t>(c.cell + 1))
            << c.direction << " " << c.walkTime;
    }
    ImageSet* empty = nullptr;
    // LoadImageOnce treats a missing picture as fatal and ends the program with code 3.
    // EXPECT_EXIT runs it in a child process, so the tests carry on.
    EXPECT_EXIT(LoadImageOnce(&empty, "nowhere.png", 1, 1, 1, 4, 4), testing::ExitedWithCode(3), "ErrorNo.3");
}

TEST_F(CharaTest, ImageRegistryReleasesEveryPictureAndEmptiesItsSlot) {
    WritePicture("a.png", 8, 8, 0xFFFFFFFF);
    ImageSet* slot = nullptr;
    EXPECT_EQ(LoadImageSet(&slot, "nowhere.png", 1, 1, 1, 8, 8), -1);
    EXPECT_EQ(imageSetList, nullptr);
    LoadImageOnce(&slot, "a.png", 4, 2, 2, 4, 4);
    ImageSet* loaded = slot;
    LoadImageOnce(&slot, "a.png", 4, 2, 2, 4, 4);  // loaded once only
    EXPECT_EQ(slot, loaded);
    EXPECT_EQ(imageSetList, loaded);
    EXPECT_EQ(loaded->next, nullptr);
    ReleaseAllImageSets();
    // ReleaseAllImageSets takes no argument, so the registry must have kept the slot's address at
    // loading; a slot has to outlive its registration.
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(imageSetList, nullptr);
}

TEST_F(CharaTest, SoundRegistryKeepsLoadableSoundsAndAnEmptySlotIsSilent) {
    const fixtures::Bytes wav = fixtures::Wav(22050, 50);
    WriteFile("beep.wav", std::string(wav.begin(), wav.end()));
    SoundEffectEntry* missing = nullptr;
    EXPECT_EQ(RegisterSoundEffect(&missing, "nowhere.wav", 100), -1);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(soundEffectList, nullptr);
    // An empty slot is a valid argument, so a missing sound file costs only the sound.
    PlaySoundEffectAt(0, missing);

    SoundEffectEntry* beep = nullptr;
    SoundEffectEntry* older = nullptr;
    ASSERT_EQ(RegisterSoundEffect(&older, "beep.wav", 50), 1);
    ASSERT_EQ(RegisterSoundEffect(&beep, "beep.wav", 50), 1);
    EXPECT_EQ(soundEffectList, beep);
    PlacePlayer(0, 0);
    PlaySoundEffectAt(2000, beep);
    EXPECT_EQ(CheckSoundMem(beep->handle), 1);
    // Both slots were filled from the same file, yet each has its own entry, and the release
    // empties both.
    ReleaseAllSoundEffects();
    EXPECT_EQ(beep, nullptr);
    EXPECT_EQ(older, nullptr);
    EXPECT_EQ(soundEffectList, nullptr);
}

}  // namespace
}  // namespace worldtest
