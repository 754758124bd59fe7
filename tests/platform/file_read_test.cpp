// The file reader: paths, bounded conversions, words, lines and the end.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures.h"
#include "platform/platform.h"

namespace {

using FileReadTest = fixtures::Headless;

// Pins down what the FileRead functions return, using small files that each test writes into the
// fixture's folder and reads back through a handle. Reads on one handle share a position, so the
// checks in a test depend on their order: each starts where the last one stopped. The end of the
// file is reported differently by function: -1 from getc, scanf and gets, but 0 from word.
TEST_F(FileReadTest, OpensBackslashPathsAndFailsWithZero) {
    dir.Write("data/sub/a.txt", std::string("x"));
    std::string path = dir.Path() + "\\data\\sub\\a.txt";
    int f = FileRead_open(path.c_str());
    ASSERT_NE(f, 0);
    EXPECT_EQ(FileRead_getc(f), 'x');
    EXPECT_EQ(FileRead_getc(f), -1);
    EXPECT_EQ(FileRead_close(f), 0);
    EXPECT_EQ(FileRead_open((dir.Path() + "/none.txt").c_str()), 0);
}

TEST_F(FileReadTest, ScanfReadsNumbersAndBoundedWords) {
    int f = FileRead_open(dir.Write("s.txt", std::string("Mes  -12\r\n ABCDEFGHIJ 7")).c_str());
    ASSERT_NE(f, 0);
    char word[5];
    // The filler makes a missing terminator show up, since the buffer holds exactly four
    // characters and the closing zero.
    std::memset(word, '#', sizeof word);
    int number = 0;
    ASSERT_EQ(FileRead_scanf(f, "%4s %d", word, &number), 2);
    EXPECT_STREQ(word, "Mes");
    EXPECT_EQ(number, -12);
    // At most four bytes are stored; the rest of the word is what comes next.
    ASSERT_EQ(FileRead_scanf(f, "%4s", word), 1);
    EXPECT_STREQ(word, "ABCD");
    ASSERT_EQ(FileRead_scanf(f, "%4s", word), 1);
    EXPECT_STREQ(word, "EFGH");
    ASSERT_EQ(FileRead_scanf(f, "%4s%d", word, &number), 2);
    EXPECT_STREQ(word, "IJ");
    EXPECT_EQ(number, 7);
    // Running out of input gives -1, while text that does not fit the conversion gives 0, as the
    // "abc" file shows below.
    EXPECT_EQ(FileRead_scanf(f, "%d", &number), -1);
    // A number conversion on a word stores nothing.
    int g = FileRead_open(dir.Write("w.txt", std::string("abc")).c_str());
    EXPECT_EQ(FileRead_scanf(g, "%d", &number), 0);
}

TEST_F(FileReadTest, WordReportsATooLongWordAndConsumesIt) {
    int f = FileRead_open(dir.Write("w.txt", std::string("short averyverylongword next")).c_str());
    char buffer[8];
    EXPECT_EQ(FileRead_word(f, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "short");
    // Seven characters and the terminator fit. The other ten of the 17-letter word are skipped,
    // not kept for the next call, which therefore reads "next".
    EXPECT_EQ(FileRead_word(f, buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "averyve");
    EXPECT_EQ(FileRead_word(f, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "next");
    EXPECT_EQ(FileRead_word(f, buffer, sizeof buffer), 0);
}

TEST_F(FileReadTest, EofHoldsOnceOnlyWhiteSpaceRemains) {
    int f = FileRead_open(dir.Write("e.txt", std::string("one two \r\n\t \n")).c_str());
    char buffer[8];
    EXPECT_FALSE(FileRead_eof(f));
    FileRead_scanf(f, "%7s", buffer);
    EXPECT_FALSE(FileRead_eof(f));
    FileRead_scanf(f, "%7s", buffer);
    EXPECT_STREQ(buffer, "two");
    EXPECT_TRUE(FileRead_eof(f));
    int empty = FileRead_open(dir.Write("empty.txt", std::string()).c_str());
    EXPECT_TRUE(FileRead_eof(empty));
}

TEST_F(FileReadTest, GetsReturnsLinesAndPiecesOfLongLines) {
    int f = FileRead_open(dir.Write("g.txt", std::string("ab\r\n0123456789\nz")).c_str());
    char buffer[6];
    EXPECT_EQ(FileRead_gets(buffer, sizeof buffer, f), 4);
    EXPECT_STREQ(buffer, "ab\r\n");
    EXPECT_EQ(FileRead_gets(buffer, sizeof buffer, f), 5);
    EXPECT_STREQ(buffer, "01234");
    // Four bytes of the first line, its \r\n included, plus a piece of five make 9.
    EXPECT_EQ(FileRead_tell(f), 9);
    EXPECT_EQ(FileRead_gets(buffer, sizeof buffer, f), 5);
    EXPECT_STREQ(buffer, "56789");
    // The ten digits filled two pieces exactly, so the newline comes back as a piece of its own.
    EXPECT_EQ(FileRead_gets(buffer, sizeof buffer, f), 1);
    EXPECT_STREQ(buffer, "\n");
    EXPECT_EQ(FileRead_gets(buffer, sizeof buffer, f), 1);
    EXPECT_STREQ(buffer, "z");
    EXPECT_EQ(FileRead_gets(buffer, sizeof buffer, f), -1);
    EXPECT_EQ(FileRead_seek(f, 1, SEEK_SET), 0);
    EXPECT_EQ(FileRead_getc(f), 'b');
    // The file is 16 bytes long, so offset 100 lies past its end and the seek must report failure.
    EXPECT_NE(FileRead_seek(f, 100, SEEK_SET), 0);
    // Bytes pass through unconverted (a Shift_JIS letter).
    int sjis = FileRead_open(dir.Write("sjis.txt", fixtures::Bytes{0x82, 0xA0}).c_str());
    // Bytes of 0x80 and above must come back as positive values, here 130, so that they cannot be
    // mistaken for the -1 that marks the end.
    EXPECT_EQ(FileRead_getc(sjis), 0x82);
    EXPECT_EQ(FileRead_getc(sjis), 0xA0);
}

}  // namespace
