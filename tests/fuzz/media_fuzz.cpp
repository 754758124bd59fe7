// Sound and music lengths (WAV, MP3, MIDI, Ogg by their first bytes): whatever
// the bytes, -1 or a count of milliseconds, and never a hang.
#include <vector>

#include "fuzz_harness.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

void CheckLength(const std::uint8_t* data, std::size_t size) {
    const int ms = platform::detail::MediaLengthMs(std::vector<unsigned char>(data, data + size));
    if (ms < -1) {
        std::fprintf(stderr, "media length %d is neither -1 nor milliseconds\n", ms);
        abort();
    }
}

}  // namespace

const bool fuzz::kWorkInScratch = true;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunInput([&] { CheckLength(data, size); }, [] {});
    return 0;
}
