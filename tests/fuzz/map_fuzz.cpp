// Maps: a file of either form loaded, then drawn once.
#include "chara/image_set.h"
#include "fuzz_harness.h"
#include "world/map.h"

namespace {

void LoadAndDraw(const std::string& path) {
    // A rejected file is a normal end of the input, so RunInput still checks that the loader left
    // no file open.
    if (LoadMapFile(path.c_str(), "") != 0) return;
    DrawMap();
}

}  // namespace

const bool fuzz::kWorkInScratch = false;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The returned path is absolute, so the file opens although the working folder is the source
    // tree.
    const std::string path = fuzz::WriteInput("map.txt", data, size);
    fuzz::RunInput([&] { LoadAndDraw(path); },
                   [] {
                       ReleaseMap();
                       ReleaseDecorations();
                       ReleaseAllImageSets();
                   });
    return 0;
}
