// Whether the write-ahead log left beside a save after an unclean end was
// written on that save. Each save carries a token in its file header (the
// database's user version), and the store gives it a new one whenever the
// file itself changes (a checkpoint), so a file with token T holds exactly
// what the log of generation T was written on. The first frame of every log
// generation holds the header page with its token; a log whose token is not
// the save's (a save copied in over an older one, a backup restored) does not
// belong to it and must never be replayed into it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

enum class LogMatch {
    empty,    // no log, or none of its frames would be read
    belongs,  // written on this save (or both come from before saves carried a token)
    foreign,  // written on another file, or beside no save at all
};

// Reads the log at logPath (as SQLite would: only committed frames whose
// salts and checksums hold) against the header of the save at savePath.
// Neither file is followed through a link.
LogMatch matchLogToSave(const std::string& savePath, const std::string& logPath);

// The token in a save file's header; nothing when the file is missing,
// a link, or not a database.
std::optional<uint32_t> saveFileToken(const std::string& savePath);

}  // namespace eng
