// The game in a window; with --autoplay it plays itself as a demo.
#include <cstdio>
#include <memory>
#include <string>

#include "app/startup.h"
#include "app/user_folder.h"
#include "autoplay/autoplay.h"
#include "platform/window_backend.h"

int main(int argc, char** argv) {
    AutoplayOptions autoplay;
    autoplay.endAtResult = false;  // the demo stays until the window is closed or F4
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (!ReadAutoplayOption(argc, argv, i, autoplay, error)) error = std::string("unknown option ") + argv[i];
        if (!error.empty()) {
            std::fprintf(stderr, "vantrel: %s\nusage: vantrel\n%s", error.c_str(), kAutoplayUsage);
            return 2;
        }
    }
    // The backend first: it shows the player why the folder cannot be used.
    platform::UseBackend(std::make_unique<platform::WindowBackend>());
    EnterUserFolder();
    if (autoplay.enabled) RunAutoplay(autoplay);
    GameMain();
}
