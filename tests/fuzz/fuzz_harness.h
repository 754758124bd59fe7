// What every fuzz target shares: one headless platform for the whole run, a
// fatal error that ends the input rather than the process, and the check that
// an input which ended normally left no file open.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/headless_backend.h"
#include "platform/internal.h"

namespace fuzz {

// Thrown by EndProcess (a fatal error, or the game ending) through the game's frames.
struct EndedProcess {
    int status;
};

[[noreturn]] inline void ThrowEnded(int status) { throw EndedProcess{status}; }

// A scratch folder for the input files, made once per run.
inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/vantrel-fuzz-XXXXXX";
        return std::string(mkdtemp(pattern) ? pattern : "/tmp");
    }();
    return dir;
}

// Starts the platform and installs the hook; the working folder is the
// source tree (for data\...) or the scratch folder (for config.ini, rank.dat).
inline void Start(bool workInScratch) {
    platform::StartHeadless();
    platform::endProcessHook = ThrowEnded;
    const std::string dir = workInScratch ? ScratchDir() : std::string(VANTREL_SOURCE_DIR);
    if (chdir(dir.c_str()) != 0) abort();
}

inline std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchDir() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

// Runs one input; a fatal error ends it and closes its files. `reset`
// then releases what the game keeps between calls, in either case.
template <class Body, class Reset>
void RunInput(Body body, Reset reset) {
    try {
        body();
        if (platform::Headless().OpenFiles() != 0) {
            std::fprintf(stderr, "an input that ended normally left %d file(s) open\n", platform::Headless().OpenFiles());
            abort();
        }
    } catch (const EndedProcess&) {
        // The platform stayed up (see endProcessHook); only the files the
        // input left open go with it. A full reset would reload the fonts.
        platform::detail::ReleaseFiles();
        clsDx();
    }
    reset();
}

// Each target says where it works: the scratch folder (true) or the source tree.
extern const bool kWorkInScratch;

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Start(fuzz::kWorkInScratch);
    return 0;
}
