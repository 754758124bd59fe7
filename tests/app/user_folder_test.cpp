// The installed programs' folder in the player's data directory: made on the
// first start, its data link kept pointing at the installation, and every
// folder it cannot use reported without touching the player's files.
#include "app/user_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless_backend.h"

namespace fs = std::filesystem;

namespace {

// An installation under a fresh temporary root: root/usr/bin/vantrel beside
// root/usr/share/vantrel/data, and root/home for the player.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("vantrel-user-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(Data());
        fs::create_directories(root_ / "usr" / "bin");
        fs::create_directories(Home());
        previous_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    fs::path Program() const { return root_ / "usr" / "bin" / "vantrel"; }
    fs::path Data() const { return root_ / "usr" / "share" / "vantrel" / "data"; }
    fs::path Home() const { return root_ / "home"; }
    fs::path Folder() const { return Home() / ".local" / "share" / "vantrel"; }
    UserFolder Arrange(const char* xdg = nullptr) const { return ArrangeUserFolder(Program(), xdg, Home().c_str()); }

    fs::path root_, previous_;
};

TEST_F(UserFolderTest, FirstStartMakesTheFolderWithTheDataLinked) {
    const UserFolder user = Arrange();
    ASSERT_EQ(user.kind, UserFolder::Kind::Installed) << user.message;
    EXPECT_EQ(user.folder, Folder());
    EXPECT_EQ(fs::read_symlink(Folder() / "data"), Data());
    // A second start finds it ready.
    EXPECT_EQ(Arrange().kind, UserFolder::Kind::Installed);
}

// The Debian package keeps the programs in games/ and the data in share/games.
TEST_F(UserFolderTest, TheGamesLayoutLinksItsOwnData) {
    const fs::path games = root_ / "usr" / "share" / "games" / "vantrel" / "data";
    fs::create_directories(games);
    fs::create_directories(root_ / "usr" / "games");
    const UserFolder user = ArrangeUserFolder(root_ / "usr" / "games" / "vantrel", nullptr, Home().c_str());
    ASSERT_EQ(user.kind, UserFolder::Kind::Installed) << user.message;
    EXPECT_EQ(fs::read_symlink(Folder() / "data"), games);
    // Each folder of programs takes only its own layout's data.
    fs::remove_all(Data());
    EXPECT_EQ(Arrange().kind, UserFolder::Kind::Checkout);
}

TEST_F(UserFolderTest, XdgDataHomeWinsWhenAbsolute) {
    const fs::path xdg = root_ / "xdg";
    EXPECT_EQ(Arrange(xdg.c_str()).folder, xdg / "vantrel");
    EXPECT_TRUE(fs::is_symlink(xdg / "vantrel" / "data"));
    // The base directory rules ignore a relative value.
    EXPECT_EQ(Arrange("relative/dir").folder, Folder());
}

TEST_F(UserFolderTest, ALinkToAnotherInstallationIsRefreshedAndTheRecordsStay) {
    fs::create_directories(Folder());
    fs::create_directory_symlink("/opt/old/share/vantrel/data", Folder() / "data");
    std::ofstream(Folder() / "rank.dat") << "records";
    ASSERT_EQ(Arrange().kind, UserFolder::Kind::Installed);
    EXPECT_EQ(fs::read_symlink(Folder() / "data"), Data());
    std::ifstream in(Folder() / "rank.dat");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "records");
}

TEST_F(UserFolderTest, NoInstalledDataBesideTheProgramMeansACheckout) {
    fs::remove_all(Data());
    EXPECT_EQ(Arrange().kind, UserFolder::Kind::Checkout);
    EXPECT_FALSE(fs::exists(Folder()));
    // A build folder with data/ beside it is no bin/ of an installation either.
    EXPECT_EQ(ArrangeUserFolder(root_ / "build" / "vantrel", nullptr, Home().c_str()).kind, UserFolder::Kind::Checkout);
}

// Folders the game cannot use: a clear message naming the folder, nothing
// made or removed. /proc refuses new directories even to root, who ignores
// permission bits, so it stands for an unwritable data directory.
TEST_F(UserFolderTest, UnusableFoldersAreReportedByName) {
    fs::create_directories(Folder() / "data");
    std::ofstream(Folder() / "data" / "mine.txt") << "player's own";
    const UserFolder inTheWay = Arrange();
    EXPECT_EQ(inTheWay.kind, UserFolder::Kind::Error);
    EXPECT_NE(inTheWay.message.find((Folder() / "data").string()), std::string::npos) << inTheWay.message;
    EXPECT_TRUE(fs::exists(Folder() / "data" / "mine.txt"));

    const UserFolder unwritable = Arrange("/proc/vantrel-cannot-be-here");
    EXPECT_EQ(unwritable.kind, UserFolder::Kind::Error);
    EXPECT_NE(unwritable.message.find("/proc/vantrel-cannot-be-here/vantrel"), std::string::npos) << unwritable.message;

    std::ofstream(root_ / "file") << "not a folder";
    const fs::path fileHome = root_ / "file";
    EXPECT_EQ(Arrange(fileHome.c_str()).kind, UserFolder::Kind::Error);

    EXPECT_EQ(ArrangeUserFolder(Program(), nullptr, nullptr).kind, UserFolder::Kind::Error);
}

// A player who started the game from the desktop's menu has no terminal: a
// folder that cannot be used reaches the message box, and the game stays
// where it was started.
TEST_F(UserFolderTest, AnUnusableFolderIsShownInAMessageBox) {
    const platform::HeadlessBackend& headless = platform::StartHeadless();
    EXPECT_FALSE(EnterUserFolder(Arrange("/proc/vantrel-cannot-be-here")));
    // Arranged, then gone before it was entered.
    const UserFolder vanished = Arrange();
    fs::remove_all(Folder());
    EXPECT_FALSE(EnterUserFolder(vanished));
    EXPECT_EQ(fs::current_path(), previous_);
    ASSERT_EQ(headless.ShownErrors().size(), 2u);
    EXPECT_NE(headless.ShownErrors()[0].find("/proc/vantrel-cannot-be-here/vantrel"), std::string::npos);
    EXPECT_NE(headless.ShownErrors()[1].find(Folder().string()), std::string::npos) << headless.ShownErrors()[1];

    ASSERT_TRUE(EnterUserFolder(Arrange()));
    EXPECT_EQ(fs::current_path(), Folder());
    EXPECT_EQ(headless.ShownErrors().size(), 2u) << "a usable folder showed an error";
}

}  // namespace
