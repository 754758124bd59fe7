// vantrel-assetgen CONTENT_DIR OUT_DIR [--contact-sheet FILE]
// vantrel-assetgen --icons DATA_DIR OUT_DIR
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assetgen.h"

int main(int argc, char** argv) {
    // Tested first, because these four arguments would otherwise pass as a CONTENT_DIR and an
    // OUT_DIR.
    if (argc == 4 && std::strcmp(argv[1], "--icons") == 0) return WriteIcons(argv[2], argv[3]) ? 0 : 1;
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s CONTENT_DIR OUT_DIR [--contact-sheet FILE]\n"
                     "       %s --icons DATA_DIR OUT_DIR\n",
                     argv[0], argv[0]);
        return 2;
    }
    GenPaths paths{argv[1], argv[2]};
    std::filesystem::create_directories(paths.out);
    // The first failing step stops the chain. CheckData comes last because it reads what the
    // earlier steps wrote. A failed step exits with 1, wrong usage with 2.
    bool ok = GenerateImages(paths) && GenerateSounds(paths) && GenerateMusic(paths) && GenerateScripts(paths) &&
              CheckData(paths);
    if (ok && argc >= 5 && std::strcmp(argv[3], "--contact-sheet") == 0) ok = WriteContactSheet(paths, argv[4]);
    return ok ? 0 : 1;
}
