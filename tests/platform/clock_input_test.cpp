// The virtual clock, the date, random numbers, key scripts and the pad.
#include <gtest/gtest.h>

#include <set>

#include "fixtures.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace {

using ClockTest = fixtures::Headless;
using InputTest = fixtures::Headless;

// Checks that a headless run is repeatable: time moves only by the sleeps, flips and explicit
// advances made here, the date comes from the options, and a seed fixes the random numbers. Input
// tests parse a key script into HeadlessOptions, restart the platform with it and then poll. Each
// GetHitKeyStateAll call in the script tests steps one frame, so the number and order of polls
// decide which script line is in force when the pad or ProcessMessage is read.
TEST_F(ClockTest, SleepAndFlipMoveTheVirtualClock) {
    EXPECT_EQ(GetNowCount(), 0);
    SleepMs(16);
    EXPECT_EQ(GetNowCount(), 16);
    ScreenFlip();
    EXPECT_EQ(GetNowCount(), 17);
    // A negative sleep must count for nothing: 17 + 100 gives the 117 below only if the -5 is
    // ignored.
    SleepMs(-5);
    platform::Headless().AdvanceClock(100);
    EXPECT_EQ(GetNowCount(), 117);
    platform::StartHeadless();
    EXPECT_EQ(GetNowCount(), 0);
}

TEST_F(ClockTest, DateIsFixedForTheRun) {
    platform::HeadlessOptions options;
    options.date = {2030, 12, 31, 23, 59, 58};
    // The fixture has already started the platform with default options, so the date takes effect
    // only through this restart.
    platform::StartHeadless(options);
    DateData d{};
    ASSERT_EQ(GetDateTime(&d), 0);
    EXPECT_EQ(d.Year, 2030);
    EXPECT_EQ(d.Mon, 12);
    EXPECT_EQ(d.Sec, 58);
}

TEST_F(ClockTest, RandomIsRepeatableAndCoversZeroToMaxInclusive) {
    SRand(1234);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(GetRand(6));
    SRand(1234);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(GetRand(6), first[static_cast<std::size_t>(i)]);
    std::set<int> seen(first.begin(), first.end());
    // Seeing both 0 and 6 proves that the maximum is included. The seed is fixed, so these 200
    // draws cannot fail by chance on some runs.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(GetRand(0), 0);
    for (int i = 0; i < 1000; ++i) {
        int value = GetRand(1000000);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 1000000);
    }
    SRand(1);
    int a = GetRand(1000000);
    SRand(2);
    EXPECT_NE(a, GetRand(1000000));
}

TEST(KeyScriptTest, ParsesGoodLinesAndNamesTheBadOne) {
    std::vector<platform::KeyScriptLine> lines;
    std::string error;
    // Six lines of text give four entries: the comment and the blank line are dropped, and the
    // carriage return does not stick to "Pad4".
    ASSERT_TRUE(platform::ParseKeyScript("# menu\n\n1 Z\n5 Up Pad4\r\n9 -\n12 close\n", lines, error)) << error;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].frame, 1);
    EXPECT_EQ(lines[1].keys, (std::vector<std::string>{"Up", "Pad4"}));
    EXPECT_TRUE(lines[2].keys.empty());
    EXPECT_FALSE(lines[2].close);
    EXPECT_TRUE(lines[3].close);

    struct Bad {
        const char* text;
        const char* line;
    } bad[] = {{"1 Z\n2 Q\n", "line 2"}, {"x Z\n", "line 1"}, {"3 Z\n\n2 X\n", "line 3"},
               {"1\n", "line 1"},       {"1 Z -\n", "line 1"}, {"-1 Z\n", "line 1"}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(platform::ParseKeyScript(b.text, lines, error)) << b.text;
        EXPECT_NE(error.find(b.line), std::string::npos) << error;
    }
}

TEST_F(InputTest, KeyScriptHoldsKeysFromItsFrameOn) {
    platform::HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyScript("2 Z Left\n4 -\n5 Pad4 PadUp\n6 close\n", options.keyScript, error));
    platform::StartHeadless(options);
    char keys[256];
    auto held = [&] {
        std::vector<int> codes;
        for (int i = 0; i < 256; ++i)
            if (keys[i]) codes.push_back(i);
        return codes;
    };
    GetHitKeyStateAll(keys);
    EXPECT_EQ(platform::Headless().Frame(), 1);
    EXPECT_TRUE(held().empty());
    GetHitKeyStateAll(keys);
    EXPECT_EQ(held(), (std::vector<int>{key::Z, key::Left}));
    // Frame 3 has no line of its own, so the keys from frame 2 stay down until the "-" of frame 4.
    GetHitKeyStateAll(keys);
    EXPECT_EQ(held(), (std::vector<int>{key::Z, key::Left}));
    GetHitKeyStateAll(keys);
    EXPECT_TRUE(held().empty());
    GetHitKeyStateAll(keys);
    EXPECT_TRUE(held().empty());
    // Pad names reach only the pad state: at frame 5 the keyboard is empty while Pad4 gives 16 <<
    // 3 = 128, joined with the bit for up.
    EXPECT_EQ(GetJoypadInputState(kPadInputFirst), 128 | pad::Up);
    EXPECT_EQ(ProcessMessage(), 0);
    GetHitKeyStateAll(keys);
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(InputTest, PadNamesAndOverridesGiveTheirBits) {
    const std::pair<const char*, int> names[] = {{"Pad1", 16},    {"Pad2", 32},     {"Pad9", 4096},
                                                 {"Pad10", 8192}, {"PadDown", 1},   {"PadLeft", 2},
                                                 {"PadRight", 4}, {"PadUp", 8}};
    for (auto [name, bits] : names) {
        platform::HeadlessOptions options;
        std::string error;
        ASSERT_TRUE(platform::ParseKeyScript(std::string("1 ") + name + "\n", options.keyScript, error));
        platform::StartHeadless(options);
        char keys[256];
        GetHitKeyStateAll(keys);
        EXPECT_EQ(GetJoypadInputState(kPadInputFirst), bits) << name;
    }
    platform::Headless().SetPad(pad::Button1 << 3 | pad::Left);
    EXPECT_EQ(GetJoypadInputState(kPadInputFirst), 128 | 2);
    EXPECT_EQ(GetJoypadInputState(2), 0);
    platform::Headless().HoldKeys({key::X, key::Esc});
    char keys[256];
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[key::X], 1);
    EXPECT_EQ(keys[key::Esc], 1);
    EXPECT_EQ(keys[key::Z], 0);
}

TEST_F(InputTest, WaitKeyEndsAtTheNextScriptedKeyOrAtOnce) {
    platform::HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyScript("1 Z\n3 -\n7 Esc\n", options.keyScript, error));
    platform::StartHeadless(options);
    char keys[256];
    GetHitKeyStateAll(keys);
    // Z is already down from frame 1 and frame 3 only releases it, so the wait runs on to Esc at
    // frame 7. With no script left, the next call returns 0 instead of hanging.
    EXPECT_EQ(WaitKey(), key::Esc);
    EXPECT_EQ(WaitKey(), 0);
}

}  // namespace
