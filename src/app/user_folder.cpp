// The installed game's folder in the player's data directory.
#include "app/user_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Where an installation keeps the data, from its root, by the folder holding the
// programs: bin/ for `cmake --install`, games/ for the Debian package.
struct Layout {
    const char* programs;
    const char* data;
};
constexpr Layout kLayouts[] = {{"bin", "share/vantrel/data"}, {"games", "share/games/vantrel/data"}};

// The installed data of a program at `program`; empty from a checkout.
fs::path InstalledData(const fs::path& program) {
    std::error_code ec;
    for (const Layout& layout : kLayouts) {
        const fs::path data = program.parent_path().parent_path() / layout.data;
        if (program.parent_path().filename() == layout.programs && fs::is_directory(data, ec)) return data;
    }
    return {};
}

UserFolder Failure(const fs::path& folder, const std::string& what) {
    return {UserFolder::Kind::Error, folder,
            "Vantrel cannot use its folder " + folder.string() + ": " + what +
                ".\nSettings (config.ini) and records (rank.dat) are kept there; "
                "make it writable, or set "
                "XDG_DATA_HOME to a writable directory."};
}

// The XDG base directory rules: a relative or empty XDG_DATA_HOME is ignored.
fs::path DataHome(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return xdgDataHome;
    if (home && *home) return fs::path(home) / ".local" / "share";
    return {};
}

}  // namespace

UserFolder ArrangeUserFolder(const fs::path& program, const char* xdgDataHome, const char* home) {
    const fs::path data = InstalledData(program);
    if (data.empty()) return {};

    const fs::path dataHome = DataHome(xdgDataHome, home);
    if (dataHome.empty())
        return {UserFolder::Kind::Error,
                {},
                "Vantrel cannot find the user's data folder: neither HOME nor "
                "XDG_DATA_HOME is set."};
    const fs::path folder = dataHome / "vantrel";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Failure(folder, ec.message());
    if (!fs::is_directory(folder, ec)) return Failure(folder, "it is not a directory");
    // Checked before anything is written: a folder that cannot take a new
    // config.ini or rank.dat would lose the run's settings or records later.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return Failure(folder, "it is read-only");

    // data/ points at this installation; one left by an older or moved
    // installation is replaced. A real directory there is the player's: kept, and
    // reported.
    const fs::path link = folder / "data";
    const fs::file_status status = fs::symlink_status(link, ec);
    if (fs::is_symlink(status)) {
        if (fs::read_symlink(link, ec) == data && !ec) return {UserFolder::Kind::Installed, folder, {}};
        fs::remove(link, ec);
        if (ec) return Failure(folder, "its old data link cannot be replaced: " + ec.message());
    } else if (fs::exists(status)) {
        return Failure(folder, link.string() + " is in the way of the link to " + data.string() + "; move it aside");
    }
    fs::create_directory_symlink(data, link, ec);
    if (ec) return Failure(folder, "the link to the game data cannot be made: " + ec.message());
    return {UserFolder::Kind::Installed, folder, {}};
}

bool EnterUserFolder(const UserFolder& user) {
    std::error_code ec;
    if (user.kind == UserFolder::Kind::Installed) fs::current_path(user.folder, ec);
    if (user.kind != UserFolder::Kind::Error && !ec) return true;
    const std::string message =
        ec ? Failure(user.folder, "it cannot be entered: " + ec.message()).message : user.message;
    ShowErrorMessage(message.c_str(), "Vantrel");
    return false;
}

void EnterUserFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return;  // no /proc: behave as from a checkout
    if (!EnterUserFolder(ArrangeUserFolder(program, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))))
        EndProcess(1);
}
