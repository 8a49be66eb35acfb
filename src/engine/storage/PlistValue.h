// Values of an XML property list: the sheets' frame dictionaries and the
// per-stage drop files are read and written through this type.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

struct PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDict = std::map<std::string, PlistValue>;

struct PlistValue {
    std::variant<std::monostate, bool, long long, double, std::string, PlistArray, PlistDict> v;

    PlistValue() = default;
    PlistValue(bool b) : v(b) {}
    PlistValue(int i) : v(static_cast<long long>(i)) {}
    PlistValue(long long i) : v(i) {}
    PlistValue(double d) : v(d) {}
    PlistValue(std::string s) : v(std::move(s)) {}
    PlistValue(const char* s) : v(std::string(s)) {}
    PlistValue(PlistArray a) : v(std::move(a)) {}
    PlistValue(PlistDict d) : v(std::move(d)) {}

    const PlistDict* asDict() const { return std::get_if<PlistDict>(&v); }
    const PlistArray* asArray() const { return std::get_if<PlistArray>(&v); }
    const std::string* asString() const { return std::get_if<std::string>(&v); }
    // Integers and reals convert; a string holding a number does too.
    std::optional<long long> asInt() const;
    std::optional<double> asReal() const;
    std::optional<bool> asBool() const;
};

// Parses an XML property list whose root is a dictionary; nullopt when it is not one.
std::optional<PlistDict> parsePlistDict(const std::string& xml);
std::string writePlistDict(const PlistDict& dict);

}  // namespace eng
