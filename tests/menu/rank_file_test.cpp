// rank.dat's pieces: the scramble and the number encoding, written and read back.
#include <gtest/gtest.h>

#include <climits>

#include "rank_fixture.h"

namespace {

// The plain sign-and-digit bytes of an encoded number (the file is the number alone).
std::string PlainDigits(const std::string& file) {
    // The number starts the file, so scrambling it again from offset 0 undoes the scramble. The
    // last byte is the unscrambled terminator and is dropped; the file must not be empty.
    return ScrambleText(file.substr(0, file.size() - 1), 0);
}

TEST(RankNumber, EncodesBase252DigitsWithReplacedBytes) {
    struct Case {
        int value;
        std::string plain;
    };
    // Digits come lowest first, each stored as 0x80 plus the digit, modulo 256. Digits 0 to 251
    // thus fill 0x80 to 0xFF and 0x00 to 0x7B, which leaves 0x7C to 0x7F free to replace the four
    // reserved bytes. 3600000 is 180 + 173 * 252 + 56 * 63504; 173 would give 0x2D, the '-', so it
    // becomes 0x7C.
    const Case cases[] = {
        {0, Bytes({0x80})},
        {128, Bytes({0x7D})},  // 0x00 would end the number
        {160, Bytes({0x7E})},  // a space would end the token
        {138, Bytes({0x7F})},  // so would a line feed
        {173, Bytes({0x7C})},  // '-' is kept for the sign
        {252, Bytes({0x80, 0x81})},
        {-1, Bytes({'-', 0x81})},
        {3600000, Bytes({0x34, 0x7C, 0xB8})},  // digits 180, 173, 56
    };
    for (const Case& c : cases) {
        std::string file;
        WriteRankNumber(file, c.value);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file.back(), '\0') << c.value;
        EXPECT_EQ(PlainDigits(file), c.plain) << c.value;
    }
}

TEST(RankNumber, ReadsBackWhatWasWrittenAtAnyOffset) {
    // 251, 252 and 63504 (252 squared) sit where a digit carries; INT_MIN has a magnitude one
    // above INT_MAX.
    const int values[] = {0, 1, 127, 128, 138, 160, 173, 251, 252, 63504, 3600000, -1, -3600000, INT_MAX, INT_MIN};
    // The scramble depends on the offset in the file; 254 and 255 lie on either side of its wrap.
    for (long prefix : {0L, 1L, 254L, 255L, 1000L}) {
        std::string file(static_cast<std::size_t>(prefix), '\n');
        for (int v : values) {
            WriteRankNumber(file, v);
            file += ' ';
        }
        RankReader reader(file);
        for (int v : values) EXPECT_EQ(reader.ReadRankNumber(), v) << "prefix " << prefix;
        EXPECT_FALSE(reader.failed());
    }
}

TEST(RankNumber, FlagsTokensItCannotRead) {
    struct Case {
        const char* what;
        std::string file;
    };
    std::string tooLong, overflowFive, overflowFour, noDigit, unterminated;
    AppendRawNumber(tooLong, std::string(16, '\x81'));
    // The fifth digit alone is worth 252^4 = 4032758016, already above INT_MAX.
    AppendRawNumber(overflowFive, Bytes({0x80, 0x80, 0x80, 0x80, 0x81}));
    AppendRawNumber(overflowFour, Bytes({0x7B, 0x7B, 0x7B, 0x7B}));  // 252^4 - 1
    AppendRawNumber(noDigit, "-");
    unterminated = ScrambleText(Bytes({0x81, 0x81}), 0);
    const Case cases[] = {{"empty", ""},
                          {"too long", tooLong},
                          {"five digits", overflowFive},
                          {"above INT_MAX", overflowFour},
                          {"sign only", noDigit},
                          {"no terminator", unterminated}};
    for (const Case& c : cases) {
        RankReader reader(c.file);
        reader.ReadRankNumber();
        EXPECT_TRUE(reader.failed()) << c.what;
    }
}

TEST(ScrambleText, RoundTripsAndKeepsSeparators) {
    const std::string text = "kelpa rank\nX 1.02 -abc\x7f\x80\xff";
    for (long position : {0L, 1L, 7L, 254L, 255L, 256L, 10000L}) {
        const std::string scrambled = ScrambleText(text, position, "vt102");
        ASSERT_EQ(scrambled.size(), text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\n')
                EXPECT_EQ(scrambled[i], c);
            else
                EXPECT_TRUE(scrambled[i] != ' ' && scrambled[i] != '\n' && scrambled[i] != '\0') << i;
        }
        // Separators stay in place, so the key restarts at the same bytes and the second XOR
        // cancels the first.
        EXPECT_EQ(ScrambleText(scrambled, position, "vt102"), text) << position;
    }
}

TEST(ScrambleText, UsesOffsetKeyAndKeyRestartAfterSpace) {
    const std::string key = "vt102";
    // "ab ab" at offset 3: the key starts again after the space.
    const std::string out = ScrambleText("ab ab", 3, key);
    // Each byte is XORed with its offset and a key character. The space at offset 5 restarts the
    // key but not the offset, so the second 'a' meets 6 and 'v'.
    EXPECT_EQ(out[0], 'a' ^ 3 ^ 'v');
    EXPECT_EQ(out[1], 'b' ^ 4 ^ 't');
    EXPECT_EQ(out[3], 'a' ^ 6 ^ 'v');
    EXPECT_EQ(out[4], 'b' ^ 7 ^ 't');
    // The offset counts modulo 255.
    EXPECT_EQ(ScrambleText("Q", 255 + 9, key), ScrambleText("Q", 9, key));
}

TEST(ScrambleText, LeavesBytesWhoseScrambleWouldBeASeparator) {
    const std::string key = "vt102";
    for (long position : {0L, 40L, 300L}) {
        const auto m = static_cast<char>(position % 255);
        for (char forbidden : {' ', '\n', '\0'}) {
            // XOR is undone by itself, so this byte would scramble to exactly the forbidden one.
            // At position 300 the offset part is 45.
            const std::string plain(1, static_cast<char>(forbidden ^ m ^ 'v'));
            EXPECT_EQ(ScrambleText(plain, position, key), plain) << position;
        }
    }
}

}  // namespace
