// Program entry: start-up, the scene loop and shutdown.
#pragma once

class Menu;

// Told of every screen the scene loop runs, before and after its Run (the
// autoplay follows the menus this way). The screen is alive in both calls.
class SceneObserver {
public:
    virtual void BeforeScreen(Menu& /*screen*/) {}
    virtual void AfterScreen(Menu& /*screen*/) {}

protected:
    ~SceneObserver() = default;
};

void StartUp();
// StartUp, the scene loop, shutdown; never returns (the process ends with its status).
[[noreturn]] void GameMain();
[[noreturn]] void GameMain(SceneObserver& observer);
