/*
 * Sends each message to the installed sink or, without one, to standard error, with one mutex
 * keeping lines from different threads apart.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace eng {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkRef() {
    static LogSink sink;
    return sink;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return "debug";
        case LogLevel::info: return "info";
        case LogLevel::warning: return "warning";
        case LogLevel::error: return "error";
    }
    return "?";
}
}  // namespace

void log(LogLevel level, const std::string& tag, const std::string& message) {
    // The lock is held while the sink runs, so a sink must not call log or setLogSink: the mutex
    // is not recursive.
    std::lock_guard lock(logMutex());
    if (sinkRef()) {
        sinkRef()(level, tag, message);
        return;
    }
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), tag.c_str(), message.c_str());
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    return std::exchange(sinkRef(), std::move(sink));
}

}  // namespace eng
