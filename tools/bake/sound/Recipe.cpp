/*
 * Turns the text of an effects table into recipes, one line at a time, and stops at the first bad
 * line. parseRecipes cuts a line at its first colon into name and fields and cuts the fields at
 * semicolons; applyField then checks each field and stores it. Rules that tie two fields together
 * wait until the whole line is read, because fields may come in any order. Inside, a reason is
 * passed as a string that is empty on success, and the file name and line number are added in one
 * place.
 */
#include "Recipe.h"

#include <charconv>
#include <set>
#include <sstream>

#include "Levels.h"

namespace soundbake {
namespace {

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    // Must come before the substr below, which throws when its start is npos.
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole string has to be used up: from_chars reads 12 out of "12x", but p then stops short of
// end and the value is refused.
bool number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Parses one "field value" part into the recipe; returns the reason when it is wrong.
std::string applyField(const std::string& part, EffectRecipe& r, std::set<std::string>& seen) {
    const auto space = part.find_first_of(" \t");
    const std::string field = part.substr(0, space);
    // A bare field such as "loop" has no blank, so space is npos. That suits substr(0, npos)
    // above, which takes everything, but substr(npos) would throw.
    const std::string value = space == std::string::npos ? "" : trim(part.substr(space));
    const std::vector<std::string> args = words(value);
    // parseRecipes reads this set afterwards to learn whether 'program' or 'tempo' was written,
    // which the recipe alone cannot tell for a tempo of 120, the default.
    if (!seen.insert(field).second) return "field '" + field + "' given twice";

    // Stores straight into the recipe, so the callers check ranges after the store. b may be null
    // when count is 1, since it is only dereferenced for a larger count.
    auto numbers = [&](std::size_t count, double* a, double* b) -> std::string {
        if (args.size() != count) return "field '" + field + "' takes " + std::to_string(count) + " number(s)";
        if (!number(args[0], *a) || (count > 1 && !number(args[1], *b))) {
            return "field '" + field + "' has a value that is not a number: '" + value + "'";
        }
        return {};
    };

    if (field == "synth") {
        if (args.empty()) return "field 'synth' needs the synthesiser's arguments";
        r.synth = args;
    } else if (field == "notes") {
        if (value.empty()) return "field 'notes' needs ABC notes";
        r.notes = value;
    } else if (field == "program") {
        double p = 0;
        if (auto e = numbers(1, &p, nullptr); !e.empty()) return e;
        // Read as a double so that 12.5 gets this message: 12.5 != int(12.5), which is 12. The
        // range is tested before the cast because a double too large for int has no defined
        // conversion.
        if (p < 0 || p > 127 || p != int(p)) return "program must be a whole number from 0 to 127";
        r.program = int(p);
    } else if (field == "tempo") {
        if (auto e = numbers(1, &r.tempo, nullptr); !e.empty()) return e;
        if (r.tempo < 20 || r.tempo > 400) return "tempo must be between 20 and 400 beats per minute";
    } else if (field == "then") {
        if (args.empty()) return "field 'then' needs at least one effect";
        r.then = args;
    } else if (field == "vibrato") {
        if (auto e = numbers(2, &r.vibratoHz, &r.vibratoCents); !e.empty()) return e;
        if (r.vibratoHz <= 0 || r.vibratoHz > 40 || r.vibratoCents <= 0 || r.vibratoCents > 600) {
            return "vibrato takes a rate above 0 and up to 40 Hz and a depth above 0 and up to 600 cents";
        }
    } else if (field == "gain") {
        if (auto e = numbers(1, &r.gainDb, nullptr); !e.empty()) return e;
        // A recipe can only lower its effect, never raise it; 0 leaves it as it is.
        if (r.gainDb < -kMaxEffectTrimDb || r.gainDb > 0) {
            return "gain must be between -" + std::to_string(int(kMaxEffectTrimDb)) + " and 0 dB";
        }
    } else if (field == "fade") {
        if (auto e = numbers(2, &r.fadeIn, &r.fadeOut); !e.empty()) return e;
        if (r.fadeIn < 0 || r.fadeOut < 0) return "fades cannot be negative";
    } else if (field == "length") {
        if (auto e = numbers(1, &r.length, nullptr); !e.empty()) return e;
        // Zero is refused because a length of 0 in the recipe stands for "not given", which the
        // loop check in parseRecipes relies on.
        if (r.length <= 0 || r.length > 30) return "length must be above 0 and at most 30 seconds";
    } else if (field == "loop") {
        if (!args.empty()) return "field 'loop' takes no value";
        // Whether a length goes with it is checked in parseRecipes, as 'length' may follow later
        // on the line.
        r.loop = true;
    } else {
        return "unknown field '" + field + "'";
    }
    return {};
}

}  // namespace

bool parseRecipes(const std::string& text, const std::string& fileName, std::vector<EffectRecipe>& out,
                  std::string& error) {
    std::istringstream in(text);
    std::string line;
    std::set<std::string> names;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // file.
        ++number;
        // getline leaves the '\r' of a CRLF ending, and trim does not remove it, so it would end
        // up in the last field's value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        auto fail = [&](const std::string& name, const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + (name.empty() ? "" : name + ": ") + why;
            return false;
        };
        // Only the first colon divides, so ABC notes may hold colons of their own.
        const auto colon = content.find(':');
        if (colon == std::string::npos) return fail("", "expected 'name.mp3: field value ; ...'");
        EffectRecipe r;
        r.name = trim(content.substr(0, colon));
        r.line = number;
        r.text = content;
        // Five characters is the shortest name, as in "a.mp3". The size test also keeps the
        // subtraction after it from wrapping below zero.
        if (r.name.size() < 5 || r.name.substr(r.name.size() - 4) != ".mp3" ||
            r.name.find_first_of("/\\ ") != std::string::npos) {
            return fail(r.name, "the name must be a plain file name ending in .mp3");
        }
        if (!names.insert(r.name).second) return fail(r.name, "listed twice");
        std::set<std::string> seen;
        std::istringstream parts(content.substr(colon + 1));
        std::string part;
        // The cut is made before any field is looked at, so no value can contain a semicolon,
        // notes included.
        while (std::getline(parts, part, ';')) {
            part = trim(part);
            // Allows a semicolon at the end of the line or two in a row.
            if (part.empty()) continue;
            if (auto why = applyField(part, r, seen); !why.empty()) return fail(r.name, why);
        }
        // Equal means both are missing or both are given, and either case is refused.
        if (r.synth.empty() == r.notes.empty()) return fail(r.name, "give either 'synth' or 'notes'");
        if (!r.notes.empty() && r.program < 0) return fail(r.name, "'notes' needs a 'program'");
        if (r.notes.empty() && (seen.count("program") || seen.count("tempo"))) {
            return fail(r.name, "'program' and 'tempo' belong to 'notes'");
        }
        if (r.loop && r.length <= 0) return fail(r.name, "a 'loop' needs a 'length'");
        // Lines are appended as they pass, so after a failure out still holds the recipes above
        // the bad line.
        out.push_back(std::move(r));
    }
    return true;
}

}  // namespace soundbake
