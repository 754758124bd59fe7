/*
 * Converts text between UTF-8 and CP932 in either direction through one shared iconv loop, which
 * rebuilds the output from empty on each call.
 */
#include "sjis.h"

#include <iconv.h>

#include <cerrno>

namespace {

bool Convert(const char* to, const char* from, const std::string& in, std::string& out, size_t& badOffset) {
    out.clear();
    badOffset = 0;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    bool ok = true;
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        // E2BIG only means the buffer filled up: iconv has advanced src and srcLeft, so the next
        // round carries on from there.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // iconv leaves src at the start of the sequence it rejected.
            badOffset = static_cast<size_t>(src - in.data());
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

}  // namespace

bool Utf8ToCp932(const std::string& utf8, std::string& out, size_t& badOffset) {
    return Convert("CP932", "UTF-8", utf8, out, badOffset);
}

bool Cp932ToUtf8(const std::string& cp932, std::string& out, size_t& badOffset) {
    return Convert("UTF-8", "CP932", cp932, out, badOffset);
}
