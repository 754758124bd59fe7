// The game in a window.
#include <memory>

#include "app/startup.h"
#include "platform/window_backend.h"

int main() {
    platform::UseBackend(std::make_unique<platform::WindowBackend>());
    GameMain();
}
