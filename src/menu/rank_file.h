// rank.dat's bytes: the scramble, the numbers, the reader, and a whole file
// to and from RankingData. Bytes in, bytes out: opening and writing the file
// is the ranking's own business (menu/ranking.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "menu/ranking.h"

// The key rank.dat is scrambled with (five ASCII characters, a build setting).
extern const char* const kRankKey;

// XORs every byte but spaces and line feeds with its file offset and the key;
// applying it twice with the same position gives the text back.
std::string ScrambleText(std::string_view text, long position, std::string_view key = kRankKey);

// Appends a number at the end of file (its offset is file.size()): optional
// sign, base-252 digits least significant first, scrambled, then one 0x00.
void WriteRankNumber(std::string& file, int value);

// Sequential reader over the bytes of a ranking file. Every malformed piece
// (the file ending early, an over-long token, a number that does not fit an
// int) is reported through failed() instead of being read past.
class RankReader {
public:
    explicit RankReader(std::string bytes) : bytes_(std::move(bytes)) {}

    // Offset of the next byte that is neither a space nor a line feed (the
    // reading position is left on it), or -1 at the end.
    long SkipRankSpaces();
    // The rest of the line (at most 79 bytes) without its CR LF end.
    std::string ReadLine();
    // Bytes up to the next space or line feed, which is left for the next read.
    std::string ReadToken();
    int ReadRankNumber();

    bool failed() const { return failed_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// The file contents SaveRanking writes for the data.
std::string EncodeRanking(const RankingData& data);
// The lists and flags of a file's contents (fileName is left as it comes);
// nothing when the bytes are not a whole ranking file.
std::optional<RankingData> DecodeRanking(std::string bytes);
