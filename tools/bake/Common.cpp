/*
 * Reads and writes whole files, hashes content and trims text for the rest of the baker.
 */
#include "Common.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bake {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BakeError(path.string(), "missing source (cannot be read)");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, std::string_view data) {
    fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) throw BakeError(path.string(), "cannot be written");
    }
    // The block above has closed the stream, so the temporary is complete before it takes the
    // target's name.
    fs::rename(tmp, path);
}

Hasher& Hasher::add(std::string_view data) {
    for (unsigned char c : data) {
        h_ ^= c;
        h_ *= 1099511628211ull;
    }
    // Adding the length keeps the pieces apart: "ab", "c" and "a", "bc" hash differently.
    return add(static_cast<uint64_t>(data.size()));
}

Hasher& Hasher::add(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        // Takes the lowest byte first by shifting, so the machine's byte order does not matter.
        h_ ^= (value >> (i * 8)) & 0xff;
        h_ *= 1099511628211ull;
    }
    return *this;
}

std::string Hasher::hex() const {
    // Sixteen digits and the terminating zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
    return buf;
}

std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace bake
