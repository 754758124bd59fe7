// rank.dat: a file that loads is written back, and what was written loads to
// the same bytes again.
#include "fuzz_harness.h"
#include "menu/rank_file.h"

namespace {

void RoundTrip() {
    const auto data = LoadRanking("rank.dat");
    if (!data) return;
    const std::string written = EncodeRanking(*data);
    const std::string again = fuzz::ScratchDir() + "/again.dat";
    fuzz::WriteInput("again.dat", reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
    const auto reloaded = LoadRanking(again.c_str());
    if (!reloaded || EncodeRanking(*reloaded) != written) {
        std::fprintf(stderr, "rank.dat did not survive a save and a reload\n");
        abort();
    }
}

}  // namespace

const bool fuzz::kWorkInScratch = true;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput("rank.dat", data, size);
    fuzz::RunInput(RoundTrip, [] {});
    return 0;
}
