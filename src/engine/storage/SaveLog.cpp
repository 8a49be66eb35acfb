#include "engine/storage/SaveLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace eng {
namespace {

constexpr uint32_t kLogMagic = 0x377f0682;  // the low bit tells the checksums' byte order
constexpr size_t kLogHeader = 32;
constexpr size_t kFrameHeader = 24;
constexpr size_t kTokenOffset = 60;  // the user version in the database header

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t littleEndian32(const unsigned char* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
}

// The log's running checksum over a run of 8-byte pairs of words.
void addChecksum(const unsigned char* p, size_t size, bool bigEndianWords, uint32_t& s0, uint32_t& s1) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const uint32_t a = bigEndianWords ? bigEndian32(p + i) : littleEndian32(p + i);
        const uint32_t b = bigEndianWords ? bigEndian32(p + i + 4) : littleEndian32(p + i + 4);
        s0 += a + s1;
        s1 += b + s0;
    }
}

}  // namespace

std::optional<uint32_t> saveFileToken(const std::string& savePath) {
    unsigned char header[100];
    int fd = ::open(savePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const bool whole = ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    ::close(fd);
    static const char kMagic[] = "SQLite format 3";
    if (!whole || std::memcmp(header, kMagic, sizeof kMagic) != 0) return std::nullopt;
    return bigEndian32(header + kTokenOffset);
}

LogMatch matchLogToSave(const std::string& savePath, const std::string& logPath) {
    struct stat st {};
    if (lstat(logPath.c_str(), &st) != 0) return LogMatch::empty;
    if (!S_ISREG(st.st_mode)) return LogMatch::foreign;
    // Read a frame at a time: a log can be large, and what is beside a save
    // is outside input.
    int fd = ::open(logPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return LogMatch::empty;
    auto readAt = [fd](unsigned char* into, size_t size, off_t at) {
        return ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
    };
    unsigned char header[kLogHeader];
    bool committed = false;
    std::optional<uint32_t> pending, firstToken;  // the header page's token: in this transaction, in the first commit
    if (readAt(header, sizeof header, 0) && (bigEndian32(header) & ~1u) == kLogMagic) {
        const bool bigEndianWords = (bigEndian32(header) & 1u) != 0;
        const uint32_t pageSize = bigEndian32(header + 8) == 1 ? 65536 : bigEndian32(header + 8);
        uint32_t s0 = 0, s1 = 0;
        addChecksum(header, 24, bigEndianWords, s0, s1);
        const bool valid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 &&
                           s0 == bigEndian32(header + 24) && s1 == bigEndian32(header + 28);
        const uint32_t salt1 = bigEndian32(header + 16), salt2 = bigEndian32(header + 20);
        std::vector<unsigned char> frame(kFrameHeader + pageSize);
        for (off_t at = kLogHeader; valid && readAt(frame.data(), frame.size(), at);
             at += static_cast<off_t>(frame.size())) {
            if (bigEndian32(&frame[8]) != salt1 || bigEndian32(&frame[12]) != salt2) break;
            addChecksum(frame.data(), 8, bigEndianWords, s0, s1);
            addChecksum(&frame[kFrameHeader], pageSize, bigEndianWords, s0, s1);
            if (s0 != bigEndian32(&frame[16]) || s1 != bigEndian32(&frame[20])) break;
            if (bigEndian32(frame.data()) == 1 && !pending) pending = bigEndian32(&frame[kFrameHeader + kTokenOffset]);
            if (bigEndian32(&frame[4]) != 0) {  // a commit: the frames so far are read
                committed = true;
                if (!firstToken) firstToken = pending;
                if (firstToken) break;
            }
        }
    }
    ::close(fd);
    if (!committed) return LogMatch::empty;
    const std::optional<uint32_t> token = saveFileToken(savePath);
    if (!token) return LogMatch::foreign;
    if (firstToken) return *firstToken == *token ? LogMatch::belongs : LogMatch::foreign;
    // A log without the header page was written by a store that kept no token.
    return *token == 0 ? LogMatch::belongs : LogMatch::foreign;
}

}  // namespace eng
