/*
 * Checks which data and pictures folders are picked from the environment and the desktop's
 * user-dirs.dirs file, and that a missing chain of folders is created on request. The settings
 * cases share one scratch folder as HOME. Each rewrites the settings file there and asks for both
 * folders in a forked child, whose exit code says which answer was wrong.
 */
#include "engine/platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/support/Scratch.h"

namespace eng {
namespace {

// Each case runs in a child so that its environment stays its own.
TEST(UserFolders, FollowTheUsersSettings) {
    test::ScratchFolder home;
    struct Case {
        const char* label;
        const char* dataHome;  // null: unset
        std::string userDirs;  // "" : no file
        std::string wantData;
        std::string wantPictures;
    };
    // Wanted paths have no trailing slash, so "/media/shots/" has to come back as "/media/shots";
    // other keys, comment lines and leading blanks before the entry must not hide it.
    const std::vector<Case> cases = {
        {"defaults", nullptr, "", home / ".local/share/tepotepo", home / "Pictures"},
        {"data home set", "/srv/data", "", "/srv/data/tepotepo", home / "Pictures"},
        {"a relative data home is ignored", "relative/place", "", home / ".local/share/tepotepo", home / "Pictures"},
        {"pictures under home", nullptr, "# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home / ".local/share/tepotepo", home / "Bilder"},
        {"absolute pictures", nullptr, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/media/shots/\"\n",
         home / ".local/share/tepotepo", "/media/shots"},
        {"a relative pictures entry is ignored", nullptr, "XDG_PICTURES_DIR=\"Pics\"\n", home / ".local/share/tepotepo",
         home / "Pictures"},
    };
    // A settings file left by the case before would still be read, so it goes first; unlink just
    // fails when there is none.
    for (const Case& c : cases) {
        ::unlink((home / ".config/user-dirs.dirs").c_str());
        if (!c.userDirs.empty()) test::writeFile(home / ".config/user-dirs.dirs", c.userDirs);
        int code = test::runInChild([&] {
            setenv("HOME", home.path().c_str(), 1);
            // An XDG_CONFIG_HOME inherited from the tester's desktop would point away from the
            // .config folder written above.
            unsetenv("XDG_CONFIG_HOME");
            if (c.dataHome) {
                setenv("XDG_DATA_HOME", c.dataHome, 1);
            } else {
                unsetenv("XDG_DATA_HOME");
            }
            if (userDataFolder() != c.wantData) return 1;
            if (userPicturesFolder() != c.wantPictures) return 2;
            return 0;
        });
        EXPECT_EQ(code, 0) << c.label << " (1: data folder, 2: pictures folder)";
    }
}

TEST(UserFolders, MakeFoldersCreatesTheWholeChain) {
    test::ScratchFolder scratch;
    EXPECT_TRUE(makeFolders(scratch / "a/b/c"));
    EXPECT_TRUE(test::exists(scratch / "a/b/c"));
    EXPECT_TRUE(makeFolders(scratch / "a/b/c")) << "already there";
    test::writeFile(scratch / "file", "x");
    EXPECT_FALSE(makeFolders(scratch / "file")) << "a file is not a folder";
    EXPECT_FALSE(makeFolders(scratch / "file/below"));
}

}  // namespace
}  // namespace eng
