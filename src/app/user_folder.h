// Where an installed game keeps its settings and records. The game reads data/
// and writes config.ini and rank.dat relative to its working directory; the
// installed programs make that directory the player's own folder
// ($XDG_DATA_HOME/vantrel, by default ~/.local/share/vantrel), with data/ a
// link to the installed data. Run from a checkout they leave it alone.
#pragma once

#include <filesystem>
#include <string>

struct UserFolder {
    enum class Kind {
        Checkout,   // no installed data beside the program: the working directory
                    // stays
        Installed,  // folder is ready: made if new, data/ linked to the installed
                    // data
        Error,      // message says what is wrong and what to do
    };
    Kind kind = Kind::Checkout;
    std::filesystem::path folder;
    std::string message;
};

// Arranges the folder for a program at `program` (installed when bin/ holds it
// beside ../share/vantrel/data, or games/ beside ../share/games/vantrel/data).
// xdgDataHome and home are the environment's values, null when unset. Touches no file but the folder and
// its data link: config.ini and rank.dat are never moved or rewritten.
UserFolder ArrangeUserFolder(const std::filesystem::path& program, const char* xdgDataHome, const char* home);

// Changes into an arranged folder (a checkout's stays). On an error tells the
// player, in a message box as well as on standard error, since a game started
// from the desktop's menu has no terminal, and returns false.
bool EnterUserFolder(const UserFolder& user);
// For the programs' main, once the backend is chosen: arranges the folder for
// the running program and enters it; on an error ends with status 1.
void EnterUserFolder();
