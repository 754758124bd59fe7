// Stand-ins until the menu screens exist: the scene loop ends at once.
#include "menu/menu.h"

Menu::Menu(bool) {}
Menu::~Menu() = default;
Menu* GetTitle() { return nullptr; }
