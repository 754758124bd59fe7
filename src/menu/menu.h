// The screens outside play. Each screen's Run runs its own frame loop and
// returns the next screen, or null to end the program.
#pragma once

class Menu {
public:
    // A registered screen is deleted by ReleaseAllMenus when a game starts.
    explicit Menu(bool registerScreen);
    virtual ~Menu();
    virtual Menu* Run() = 0;

    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
};

// The title screen, made on first use.
Menu* GetTitle();
// Deletes every registered screen and the ranking data; the shared menu
// background, fonts and sounds and the frame services stay (ReleaseMenuMedia).
void ReleaseAllMenus();
