// The screens outside play. Each screen's Run runs its own frame loop and
// returns the next screen, or null to end the program.
#pragma once

class Menu {
public:
    explicit Menu(bool registerScreen);
    virtual ~Menu();
    virtual Menu* Run() = 0;
};

// The title screen, made on first use.
Menu* GetTitle();
