#include "engine/platform/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace eng {
namespace {

// "" when this user has no home folder that can be told: never a shared
// folder in its place.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return "";
}

// An XDG base variable counts only when it holds an absolute path; "" when
// neither it nor the home folder is known.
std::string xdgBase(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    std::string home = homeFolder();
    return home.empty() ? "" : home + "/" + fallbackUnderHome;
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// user-dirs.dirs holds shell-style lines: XDG_PICTURES_DIR="$HOME/Pictures".
// Only "$HOME/..." and absolute paths are meaningful there.
std::string picturesFromUserDirs() {
    std::string config = xdgBase("XDG_CONFIG_HOME", ".config");
    if (config.empty()) return "";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
            value.pop_back();
        }
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            std::string home = homeFolder();
            if (home.empty()) return "";
            value = home + value.substr(5);
        }
        if (!value.empty() && value[0] == '/') return withoutTrailingSlash(value);
    }
    return "";
}

}  // namespace

std::string userDataFolder() {
    std::string base = xdgBase("XDG_DATA_HOME", ".local/share");
    return base.empty() ? "" : base + "/tepotepo";
}

std::string userPicturesFolder() {
    std::string fromFile = picturesFromUserDirs();
    if (!fromFile.empty()) return fromFile;
    std::string home = homeFolder();
    return home.empty() ? "" : home + "/Pictures";
}

std::string absoluteFolder(const std::string& path) {
    if (path.empty()) return "";
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec) return "";
    std::string out = full.lexically_normal().string();
    // "//x" names the same folder as "/x" here; a leading pair of slashes
    // would read as a host name in a file address.
    while (out.size() > 1 && out[0] == '/' && out[1] == '/') out.erase(0, 1);
    return withoutTrailingSlash(out);
}

std::string executableFolder() {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return "";
    std::string path(buffer.data(), static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool makeFolders(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    for (size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
        std::string part = path.substr(0, pos);
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
    }
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace eng
