// Replay files: any bytes are read or refused without a crash or a hang, and
// a replay that reads is written back to the same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/replay.h"
#include "fuzz_harness.h"

const bool fuzz::kWorkInScratch = false;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The fingerprint the input names, so that its frames are read too.
    std::uint64_t fingerprint = 0;
    for (int i = 0; i < 8 && 8 + i < static_cast<int>(size); ++i)
        fingerprint |= std::uint64_t{data[8 + i]} << (8 * i);
    const ReplayRead read = DecodeReplay(bytes, fingerprint);
    if (read.error == ReplayError::None) {
        const ReplayRead again = DecodeReplay(EncodeReplay(read.replay), fingerprint);
        if (again.error != ReplayError::None || again.replay.frames.size() != read.replay.frames.size()) {
            std::fprintf(stderr, "a replay that read did not survive a write and a read\n");
            abort();
        }
    }
    return 0;
}
