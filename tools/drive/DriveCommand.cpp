/*
 * Turns one line of text into a typed command, or into a message saying why it cannot be one;
 * nothing is carried out here. parseCommand splits the line at white space, chooses by the first
 * word, and checks the number of words before it reads any of them. A result has its first part
 * set on success and its second on failure. errorJson wraps a message as a JSON object.
 */
#include "DriveCommand.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <sstream>

#include "engine/core/Clock.h"

namespace drive {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<int> toInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Refuses "3x" and the empty string, and also a number too large for int, which from_chars
    // reports through ec.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> toFloat(const std::string& s) {
    // from_chars for float is not in every standard library here; strtof with a full-match check.
    if (s.empty()) return std::nullopt;
    // The empty string had to be turned away first: strtof would leave end at its start, which is
    // also its end, and the match below would pass with 0.
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

ParseResult fail(std::string message) { return {std::nullopt, std::move(message)}; }

// Shared by the four touch verbs. w[0] is the verb, there because parseCommand has refused empty
// lines, and it opens each message. Without an ID the touch gets 0.
ParseResult parseTouch(TouchPhase phase, const std::vector<std::string>& w) {
    if (w.size() != 3 && w.size() != 4) return fail(w[0] + " takes X Y [ID]");
    auto x = toFloat(w[1]), y = toFloat(w[2]);
    if (!x || !y) return fail(w[0] + ": X and Y must be numbers");
    int id = 0;
    if (w.size() == 4) {
        auto parsed = toInt(w[3]);
        if (!parsed || *parsed < 0) return fail(w[0] + ": ID must be a whole number from 0");
        id = *parsed;
    }
    return {TouchEvent{phase, *x, *y, id}, {}};
}

}  // namespace

std::optional<std::time_t> parseLocalTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
    // Seconds are optional: "2026-05-02T08:00" fills 5 fields and leaves second at 0, and ":30"
    // after it makes 6. A character following the seconds lands in tail, makes 7 and is refused.
    if (n != 5 && n != 6) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || hour < 0 ||
        minute < 0 || second < 0 || year < 1970)
        return std::nullopt;
    eng::LocalTime t{year, month, day, hour, minute, second};
    return eng::Clock::fromLocal(t);
}

ParseResult parseCommand(const std::string& line) {
    auto w = words(line);
    if (w.empty()) return fail("empty command");
    const std::string& verb = w[0];
    if (verb == "set") {
        if (w.size() != 3) return fail("set takes KEY VALUE");
        // The two words are tried before toInt and pass a bool, while "1" passes an int, so the
        // two are not interchangeable.
        if (w[2] == "true") return {SetValue{w[1], true}, {}};
        if (w[2] == "false") return {SetValue{w[1], false}, {}};
        auto v = toInt(w[2]);
        if (!v) return fail("set: VALUE must be an int, true or false");
        return {SetValue{w[1], *v}, {}};
    }
    if (verb == "frames") {
        if (w.size() != 2) return fail("frames takes N");
        auto n = toInt(w[1]);
        if (!n || *n < 0) return fail("frames: N must be a whole number from 0");
        return {Frames{*n}, {}};
    }
    if (verb == "clock") {
        if (w.size() != 2) return fail("clock takes a time like 2026-05-02T08:00");
        auto t = parseLocalTime(w[1]);
        if (!t) return fail("clock: not a time like 2026-05-02T08:00");
        return {SetClock{*t}, {}};
    }
    if (verb == "down") return parseTouch(TouchPhase::down, w);
    if (verb == "move") return parseTouch(TouchPhase::move, w);
    if (verb == "up") return parseTouch(TouchPhase::up, w);
    if (verb == "cancel") return parseTouch(TouchPhase::cancel, w);
    if (verb == "tap") {
        if (w.size() != 3) return fail("tap takes X Y");
        auto x = toFloat(w[1]), y = toFloat(w[2]);
        if (!x || !y) return fail("tap: X and Y must be numbers");
        return {Tap{*x, *y}, {}};
    }
    if (verb == "scene") {
        if (w.size() != 2 && w.size() != 3) return fail("scene takes CLASS [STAGE_INDEX]");
        // With no third word the index stays nullopt, which keeps "no stage given" apart from
        // stage index 0.
        ReplaceScene r{w[1], std::nullopt};
        if (w.size() == 3) {
            auto i = toInt(w[2]);
            if (!i) return fail("scene: STAGE_INDEX must be a whole number");
            r.stageIndex = *i;
        }
        return {r, {}};
    }
    if (verb == "host") {
        if (w.size() != 2) return fail("host takes NATIVE_METHOD");
        return {HostReport{w[1]}, {}};
    }
    if (verb == "shot") {
        // The line was split at white space, so a file name with a space counts as two words and
        // is refused here.
        if (w.size() != 2) return fail("shot takes FILE");
        return {Shot{w[1]}, {}};
    }
    if (verb == "state") {
        if (w.size() != 1) return fail("state takes nothing");
        return {State{}, {}};
    }
    return fail("unknown command \"" + verb + "\"");
}

std::string errorJson(const std::string& message) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("error");
    // The writer escapes the text, which matters because the unknown-command message puts quotes
    // around the verb.
    writer.String(message.c_str(), static_cast<rapidjson::SizeType>(message.size()));
    writer.EndObject();
    // GetString points into the local buffer; the returned string takes its copy before the buffer
    // goes away.
    return buffer.GetString();
}

}  // namespace drive
