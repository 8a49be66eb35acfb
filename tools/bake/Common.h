// Small helpers shared by every part of the baker: the error that stops a
// bake, whole-file reads and writes, and the content hash behind the
// incremental rebuilds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bake {

namespace fs = std::filesystem;

// Raised for anything that must stop the bake; the message names the file
// and the reason, as the person fixing the source needs it.
class BakeError : public std::runtime_error {
public:
    BakeError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), file_(file) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

std::string readFile(const fs::path& path);
// Writes through a temporary beside the target so a reader never sees half a file.
void writeFile(const fs::path& path, std::string_view data);

// 64-bit FNV-1a; stable across runs and machines.
class Hasher {
public:
    Hasher& add(std::string_view data);
    Hasher& add(uint64_t value);
    uint64_t value() const { return h_; }
    std::string hex() const;

private:
    uint64_t h_ = 1469598103934665603ull;
};

// Bumped whenever a change to the baker alters what it writes, so that every
// output is baked again.
inline constexpr std::string_view kBakerVersion = "tepo-bake 2";

std::string trim(std::string_view s);

}  // namespace bake
