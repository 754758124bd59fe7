// What a mission line of the autoplay says about the hit points left.
#include <gtest/gtest.h>

#include "autoplay/autoplay.h"

namespace {

struct HpCase {
    double hp, maxHp;
    const char* text;
};

// Regression: a friend killed by a hit larger than its last hit points was
// reported as "friend -2/100"; a dead character has none left.
TEST(AutoplayLine, HpLeftIsNeverBelowZero) {
    const HpCase cases[] = {
        {50, 50, "50/50"},
        {37.5, 100, "37/100"},
        {0, 50, "0/50"},
        {-2, 100, "0/100"},
        {-120, 100, "0/100"},
    };
    for (const HpCase& c : cases) EXPECT_EQ(HpLeftText(c.hp, c.maxHp), c.text) << c.hp;
}

}  // namespace
