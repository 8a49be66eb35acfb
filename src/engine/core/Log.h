// One-line log messages to standard error, kept for tests to inspect.
#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { debug, info, warning, error };

void log(LogLevel level, const std::string& tag, const std::string& message);
inline void logInfo(const std::string& message) { log(LogLevel::info, "tepo", message); }
inline void logError(const std::string& message) { log(LogLevel::error, "tepo", message); }

// Tests and the driver can watch every line; returns the previous sink.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
LogSink setLogSink(LogSink sink);

}  // namespace eng
