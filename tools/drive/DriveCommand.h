// The driver's line protocol: one command a line in, one JSON object a line out.
// Parsing is kept apart from running so that it can be tested on its own.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace drive {

struct SetValue {  // set KEY VALUE: an int, true or false, into the store
    std::string key;
    std::variant<bool, int> value;
};
struct Frames {
    int count = 0;
};
struct SetClock {
    std::time_t time = 0;  // local time, as the game reads it
};
enum class TouchPhase { down, move, up, cancel };
struct TouchEvent {
    TouchPhase phase = TouchPhase::down;
    float x = 0, y = 0;  // scene points
    int id = 0;
};
struct Tap {
    float x = 0, y = 0;
};
struct ReplaceScene {
    std::string className;
    std::optional<int> stageIndex;
};
struct HostReport {
    std::string method;
};
struct Shot {
    std::string file;
};
struct State {};

using Command = std::variant<SetValue, Frames, SetClock, TouchEvent, Tap, ReplaceScene, HostReport, Shot, State>;

struct ParseResult {
    std::optional<Command> command;
    std::string error;  // set when command is empty
};

ParseResult parseCommand(const std::string& line);

// "2026-05-01T12:00" (seconds optional) in local time.
std::optional<std::time_t> parseLocalTime(const std::string& text);

// A JSON line {"error": message}.
std::string errorJson(const std::string& message);

}  // namespace drive
