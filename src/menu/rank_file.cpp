// rank.dat: every text and number is scrambled on its own with the offset of
// its first byte, so separators (spaces, line feeds) and the CR LF line ends
// stay readable and the reader can find the pieces before unscrambling them.
#include "menu/rank_file.h"

#include <cstdint>
#include <utility>

#include "core/config.h"

#ifndef VANTREL_RANK_KEY
// Turns RankingData into bytes and back. EncodeRanking appends two text lines, three numbers and a
// fixed number of slots per list, and DecodeRanking must read them in exactly that order. The
// scramble of a piece depends on where it starts, so the writer passes the current file size and
// the reader takes the offset from SkipRankSpaces before it consumes the piece. RankReader's
// failure flag stays set once raised, which lets the decoder read several numbers and check
// afterwards.
#define VANTREL_RANK_KEY "vt102"
#endif
// The size includes the terminating NUL, hence 6 for five characters.
static_assert(sizeof(VANTREL_RANK_KEY) == 6, "the rank.dat key is five characters");

const char* const kRankKey = VANTREL_RANK_KEY;

namespace {

constexpr const char* kMagicLine = "kelpa rank";
constexpr const char* kEmptySlot = "X";
constexpr const char* kLineEnd = "\r\n";
constexpr int kDigitBase = 252;
constexpr std::size_t kMaxLineBytes = 79;
// Longest token the reader accepts: a sign, the digits, the 0x00 and a CR.
constexpr std::size_t kMaxTokenBytes = 15;

// Digit bytes that would stop the reader are stored as 0x7C-0x7F instead.
constexpr std::pair<unsigned char, unsigned char> kReplaced[] = {
    {0x2D, 0x7C}, {0x00, 0x7D}, {0x20, 0x7E}, {0x0A, 0x7F}};

bool IsSeparator(unsigned char b) { return b == ' ' || b == '\n'; }

// The order of the numbers is the file format: DecodeRanking reads them back in the same sequence.
void AppendEntry(std::string& file, const RankEntry& entry) {
    file += ScrambleText(entry.version, static_cast<long>(file.size()));
    const int numbers[] = {entry.date.year, entry.date.month, entry.date.day, entry.date.hour,
                           entry.date.minute, entry.date.second, entry.time, entry.continues};
    for (int number : numbers) {
        file += ' ';
        WriteRankNumber(file, number);
    }
}

}  // namespace

// Position is the file offset of the first byte of text. A byte left plain because its scrambled
// form is forbidden gives that same forbidden value on the second pass and is left alone again, so
// the round trip holds. It does not hold for a 0x00 in the input, so callers keep that byte out.
std::string ScrambleText(std::string_view text, long position, std::string_view key) {
    std::string out(text);
    if (key.empty()) return out;
    std::size_t j = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (IsSeparator(b)) {
            // Restarting the key after a separator lets the reader unscramble a single token
            // without knowing what came before it.
            j = 0;
            continue;
        }
        const auto m = static_cast<unsigned char>((position + static_cast<long>(i)) % 255);
        const auto s = static_cast<unsigned char>(b ^ m ^ static_cast<unsigned char>(key[j]));
        // A byte whose scrambled form would be a separator or NUL is stored as it is.
        if (s != 0x0A && s != 0x20 && s != 0x00) out[i] = static_cast<char>(s);
        j = (j + 1) % key.size();
    }
    return out;
}

void WriteRankNumber(std::string& file, int value) {
    std::string text;
    auto magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        text += '-';
        // Negating as unsigned gives 2^31 for the smallest int, where negating the int itself
        // would overflow.
        magnitude = 0u - magnitude;
    }
    // The body runs at least once, so zero is written as one digit.
    do {
        // Digits 0 to 251 become bytes 128 to 255 and then 0 to 123, which leaves 0x7C-0x7F free
        // for the replacements. For example, 300 is 48 + 1 * 252 and gives the bytes 176 and 129;
        // digit 128 gives 0x00 and is stored as 0x7D.
        auto b = static_cast<unsigned char>((magnitude % kDigitBase + 128) % 256);
        for (auto [plain, stored] : kReplaced)
            if (b == plain) b = stored;
        text += static_cast<char>(b);
        magnitude /= kDigitBase;
    } while (magnitude != 0);
    file += ScrambleText(text, static_cast<long>(file.size()));
    // Added after scrambling, so it stays a plain 0x00 that ReadRankNumber can search for.
    file += '\0';
}

long RankReader::SkipRankSpaces() {
    while (pos_ < bytes_.size() && IsSeparator(static_cast<unsigned char>(bytes_[pos_]))) ++pos_;
    if (pos_ >= bytes_.size()) return -1;
    return static_cast<long>(pos_);
}

std::string RankReader::ReadLine() {
    std::string line;
    while (pos_ < bytes_.size() && line.size() < kMaxLineBytes) {
        const char c = bytes_[pos_++];
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        line += c;
    }
    return line;
}

std::string RankReader::ReadToken() {
    std::string token;
    while (pos_ < bytes_.size() && !IsSeparator(static_cast<unsigned char>(bytes_[pos_]))) {
        // A token of exactly 15 bytes passes; a sixteenth byte before a separator fails.
        if (token.size() == kMaxTokenBytes) {
            failed_ = true;
            return {};
        }
        token += bytes_[pos_++];
    }
    return token;
}

int RankReader::ReadRankNumber() {
    const long offset = SkipRankSpaces();
    if (offset < 0) {
        failed_ = true;
        return 0;
    }
    const std::string token = ReadToken();
    if (failed_) return 0;
    // Scrambling never makes a 0x00, so the first one ends the number.
    const std::size_t end = token.find('\0');
    if (end == std::string::npos) {  // the file ended inside the number
        failed_ = true;
        return 0;
    }
    // The sign and digits were scrambled as one text, so they are unscrambled together from the
    // offset of the first byte.
    const std::string text = ScrambleText(std::string_view(token).substr(0, end), offset);

    std::size_t first = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) first = 1;
    if (first == text.size()) {  // no digit at all
        failed_ = true;
        return 0;
    }
    // Largest magnitude an int holds: 2^31 for a negative value, 2^31 - 1 otherwise.
    const std::int64_t limit = negative ? (std::int64_t{1} << 31) : (std::int64_t{1} << 31) - 1;
    std::int64_t value = 0;
    std::int64_t weight = 1;
    for (std::size_t i = first; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        for (auto [plain, stored] : kReplaced)
            if (b == stored) b = plain;
        // Undoes the shift of WriteRankNumber: byte 176 is -80 as a signed char and gives 48, and
        // byte 0 gives 128.
        const int digit = static_cast<signed char>(b) + 128;
        if (digit != 0) {
            // The weight is tested first, so a nonzero digit beyond the range fails while zero
            // digits there are harmless. The sums are 64-bit and cannot overflow before the
            // comparison.
            if (weight > limit || value + digit * weight > limit) {
                failed_ = true;
                return 0;
            }
            value += digit * weight;
        }
        // The weight stops growing once it exceeds the limit, so a long token cannot overflow it.
        if (weight <= limit) weight *= kDigitBase;
    }
    return static_cast<int>(negative ? -value : value);
}

std::string EncodeRanking(const RankingData& data) {
    std::string file = ScrambleText(kMagicLine, 0);
    file += kLineEnd;
    file += ScrambleText(kVersionText, static_cast<long>(file.size()));
    file += kLineEnd;
    WriteRankNumber(file, data.skipUnlocked);
    file += ' ';
    WriteRankNumber(file, data.hardClearFirst);
    file += ' ';
    WriteRankNumber(file, data.hardClearSwordMan);
    file += kLineEnd;
    for (const auto& list : data.lists) {
        for (int slot = 0; slot < kRankSlots; ++slot) {
            // Unused slots are filled with the marker, so each list takes kRankSlots lines;
            // entries beyond that are not written.
            if (slot < static_cast<int>(list.size()))
                AppendEntry(file, list[slot]);
            else
                file += ScrambleText(kEmptySlot, static_cast<long>(file.size()));
            file += kLineEnd;
        }
    }
    return file;
}

std::optional<RankingData> DecodeRanking(std::string bytes) {
    RankingData data;
    RankReader reader(std::move(bytes));
    long offset = reader.SkipRankSpaces();
    // The magic text contains a space, so it is read as a line and not as a token.
    if (offset < 0 || ScrambleText(reader.ReadLine(), offset) != kMagicLine) return std::nullopt;
    offset = reader.SkipRankSpaces();
    if (offset < 0) return std::nullopt;
    reader.ReadLine();  // the version of the program that wrote the file

    data.skipUnlocked = reader.ReadRankNumber();
    data.hardClearFirst = reader.ReadRankNumber();
    data.hardClearSwordMan = reader.ReadRankNumber();
    for (auto& list : data.lists) {
        for (int slot = 0; slot < kRankSlots && !reader.failed(); ++slot) {
            offset = reader.SkipRankSpaces();
            if (offset < 0) return std::nullopt;
            const std::string token = ScrambleText(reader.ReadToken(), offset);
            if (reader.failed() || token.empty()) return std::nullopt;
            // Only the first byte is compared because the token of an empty slot still carries the
            // CR of its line end.
            if (token[0] == 'X') continue;
            if (token.size() > kMaxVersionLength) return std::nullopt;
            RankEntry entry;
            entry.version = token;
            entry.date.year = reader.ReadRankNumber();
            entry.date.month = reader.ReadRankNumber();
            entry.date.day = reader.ReadRankNumber();
            entry.date.hour = reader.ReadRankNumber();
            entry.date.minute = reader.ReadRankNumber();
            entry.date.second = reader.ReadRankNumber();
            entry.time = reader.ReadRankNumber();
            entry.continues = reader.ReadRankNumber();
            // After a failed read this entry may hold zeros, but the failure check below discards
            // the whole result.
            list.push_back(std::move(entry));
        }
        if (reader.failed()) break;
    }
    if (reader.failed()) return std::nullopt;
    return data;
}
