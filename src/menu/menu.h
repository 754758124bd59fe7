// The screens outside play. Each screen's Run runs its own frame loop and
// returns the next screen, or null to end the program.
#pragma once

#include <optional>

// The screens a player of the menus tells apart.
enum class ScreenKind { Other, Title, LevelSelect, PlayerSelect, MikataSelect, Result };

// What the result screen's last Run showed.
struct ResultShown {
    static constexpr int kNotRanked = -2;     // the run was not cleared
    static constexpr int kOutOfRanking = -1;  // "圏外"
    bool cleared = false;
    int rank = kNotRanked;  // the place 1-10, kOutOfRanking or kNotRanked
    bool rankSaved = false;  // rank.dat was rewritten
};

class Menu {
public:
    // A registered screen is deleted by ReleaseAllMenus when a game starts.
    explicit Menu(bool registerScreen);
    virtual ~Menu();
    virtual Menu* Run() = 0;

    virtual ScreenKind Kind() const { return ScreenKind::Other; }
    // The row the cursor is on, counted from 0; -1 on a screen without one.
    virtual int Cursor() const { return -1; }
    // Only the result screen has shown one.
    virtual std::optional<ResultShown> Shown() const { return std::nullopt; }

    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
};

// The title screen, made on first use.
Menu* GetTitle();
// Deletes every registered screen and the ranking data; the shared menu
// background, fonts and sounds and the frame services stay (ReleaseMenuMedia).
void ReleaseAllMenus();

// Told of every screen the scene loop runs, before and after its Run (the
// autoplay follows the menus this way). The screen is alive in both calls.
class SceneObserver {
public:
    virtual void BeforeScreen(Menu& /*screen*/) {}
    virtual void AfterScreen(Menu& /*screen*/) {}

protected:
    ~SceneObserver() = default;
};
