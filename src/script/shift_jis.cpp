/*
 * Converts strings between CP932 and UTF-8 through iconv. Pure ASCII text is copied without
 * opening a converter; other text goes through Convert in pieces of up to 256 bytes, with one '?'
 * for each byte it has to skip.
 */
#include "script/shift_jis.h"

#include <iconv.h>

#include <cerrno>

namespace {

constexpr const char* kSjis = "CP932";
constexpr const char* kUtf8 = "UTF-8";

std::string Convert(std::string_view input, const char* to, const char* from) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    // With no converter available the text is passed on unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);

    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        // E2BIG only means that the buffer is full: iconv has already advanced in and inLeft, so
        // the next pass carries on from there.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // Invalid or truncated sequence: mark it and go on with the next byte.
            out.push_back('?');
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    // CP932 maps every ASCII byte to itself, backslash included.
    if (IsAscii(sjis)) return std::string(sjis);
    return Convert(sjis, kUtf8, kSjis);
}

std::string Utf8ToSjis(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return Convert(utf8, kSjis, kUtf8);
}
