// config.ini: read into the settings from the default values.
#include "core/config.h"
#include "fuzz_harness.h"

const bool fuzz::kWorkInScratch = true;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput("config.ini", data, size);
    fuzz::RunInput([] { ReadConfig(); }, [] { ResetConfigDefaults(); });
    return 0;
}
