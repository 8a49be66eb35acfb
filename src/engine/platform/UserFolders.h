// Where this user's things live on a desktop: the game's data folder, the
// pictures folder for screenshots, and the folder of the running program.
// Paths come back without a trailing '/'.
#pragma once

#include <string>

namespace eng {

// $XDG_DATA_HOME/tepotepo, else ~/.local/share/tepotepo; "" when neither
// that variable nor the user's home folder is known. Not created here.
std::string userDataFolder();
// XDG_PICTURES_DIR from the user's user-dirs.dirs, else ~/Pictures; "" when
// neither can be told.
std::string userPicturesFolder();
// The same folder as an absolute path without "." or ".." parts (relative
// paths are taken from the working folder); "" when it cannot be told.
std::string absoluteFolder(const std::string& path);
// The folder holding the running executable, "" when it cannot be told.
std::string executableFolder();
// Creates a folder and its missing parents; true when it exists afterwards.
bool makeFolders(const std::string& path);

}  // namespace eng
