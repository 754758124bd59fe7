// The game in a window.
#include "app/startup.h"
#include "platform/backend.h"

int main() {
    platform::SelectBackend(platform::Backend::Window);
    GameMain();
}
