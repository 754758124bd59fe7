// The game in a window.
#include <memory>

#include "app/startup.h"
#include "app/user_folder.h"
#include "platform/window_backend.h"

int main() {
    EnterUserFolder();
    platform::UseBackend(std::make_unique<platform::WindowBackend>());
    GameMain();
}
