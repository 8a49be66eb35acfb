/*
 * Turns XML property-list text into a tree of PlistValue and back, and converts single values
 * between number, text and bool. Reading recurses through parseValue and parseDict, and a failure
 * at any depth comes back as nullopt through every caller, so a document is accepted whole or not
 * at all. Writing recurses through writeValue and writeDict into a pugixml document, which is then
 * saved to a string. The number parsers serve both the reader and the conversions.
 */
#include "engine/storage/PlistValue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

namespace eng {
namespace {

// Deeper documents are refused rather than risking the stack on hostile input.
constexpr int kMaxDepth = 200;

// The result points into the caller's characters, so it is valid only as long as they are. Text
// made only of whitespace gives an empty view, which both number parsers refuse.
std::string_view trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(ws);
    return s.substr(first, last - first + 1);
}

// Base 10 only, and the whole trimmed text must be used up: " 42 " gives 42, while "12px" and
// "4.5" give nullopt. strtoll tells overflow only through errno, so that is cleared first.
std::optional<long long> parseInteger(std::string_view text) {
    std::string s(trimmed(text));
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(s.c_str(), &end, 10);
    if (errno == ERANGE || end != s.c_str() + s.size()) return std::nullopt;
    return value;
}

// Unlike parseInteger, this does not refuse overflow: "1e999" reads as infinity. strtod also
// accepts the "inf", "-inf" and "nan" that formatReal writes, so those values can be read back.
std::optional<double> parseReal(std::string_view text) {
    std::string s(trimmed(text));
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return value;
}

std::optional<PlistValue> parseValue(const pugi::xml_node& node, int depth);

std::optional<PlistDict> parseDict(const pugi::xml_node& node, int depth) {
    PlistDict dict;
    pugi::xml_node child = node.first_child();
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        return n;
    };
    // Each pass takes a key and its value, then leaves child on the value so that the loop step
    // lands on the next key. Comments and stray text between elements are skipped. A key without a
    // value refuses the document, and for a repeated key the last value wins.
    for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
        if (std::string_view(child.name()) != "key") return std::nullopt;
        std::string key = child.text().get();
        pugi::xml_node valueNode = nextElement(child.next_sibling());
        if (!valueNode) return std::nullopt;
        auto value = parseValue(valueNode, depth + 1);
        if (!value) return std::nullopt;
        dict.insert_or_assign(std::move(key), std::move(*value));
        child = valueNode;
    }
    return dict;
}

std::optional<PlistValue> parseValue(const pugi::xml_node& node, int depth) {
    // The root dictionary is depth 1, so an element at depth 200 is still read and one at 201
    // refuses the document.
    if (depth > kMaxDepth) return std::nullopt;
    std::string_view name = node.name();
    if (name == "dict") {
        auto dict = parseDict(node, depth);
        if (!dict) return std::nullopt;
        return PlistValue(std::move(*dict));
    }
    if (name == "array") {
        PlistArray array;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            auto value = parseValue(child, depth + 1);
            if (!value) return std::nullopt;
            array.push_back(std::move(*value));
        }
        return PlistValue(std::move(array));
    }
    // Dates and data keep their text undecoded, and writeValue puts them out as string elements.
    if (name == "string" || name == "date" || name == "data") return PlistValue(std::string(node.text().get()));
    if (name == "integer") {
        auto value = parseInteger(node.text().get());
        if (!value) return std::nullopt;
        return PlistValue(*value);
    }
    if (name == "real") {
        auto value = parseReal(node.text().get());
        if (!value) return std::nullopt;
        return PlistValue(*value);
    }
    if (name == "true") return PlistValue(true);
    if (name == "false") return PlistValue(false);
    return std::nullopt;
}

// 0.1 is settled at 15 digits, while 0.1 + 0.2 needs 17 and gives "0.30000000000000004". A whole
// number such as 2 prints without a point, so it becomes "2.0".
std::string formatReal(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buffer[40];
    // Shortest form that reads back to the same double.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, d);
        if (std::strtod(buffer, nullptr) == d) break;
    }
    std::string s = buffer;
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

void writeValue(pugi::xml_node parent, const PlistValue& value);

void writeDict(pugi::xml_node node, const PlistDict& dict) {
    for (const auto& [key, value] : dict) {
        // The key is left out too: written alone, it would make parseDict take the next key
        // element as its value and refuse the document.
        if (std::holds_alternative<std::monostate>(value.v)) continue;  // nothing to write
        node.append_child("key").text().set(key.c_str());
        writeValue(node, value);
    }
}

void writeValue(pugi::xml_node parent, const PlistValue& value) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>) {
                parent.append_child(x ? "true" : "false");
            } else if constexpr (std::is_same_v<T, long long>) {
                parent.append_child("integer").text().set(std::to_string(x).c_str());
            } else if constexpr (std::is_same_v<T, double>) {
                parent.append_child("real").text().set(formatReal(x).c_str());
            } else if constexpr (std::is_same_v<T, std::string>) {
                parent.append_child("string").text().set(x.c_str());
            } else if constexpr (std::is_same_v<T, PlistArray>) {
                pugi::xml_node array = parent.append_child("array");
                for (const PlistValue& item : x) {
                    // Empty items are dropped and later ones move down, so 1, empty, 3 reads back
                    // as two items.
                    if (!std::holds_alternative<std::monostate>(item.v)) writeValue(array, item);
                }
            } else if constexpr (std::is_same_v<T, PlistDict>) {
                writeDict(parent.append_child("dict"), x);
            }
        },
        value.v);
}

}  // namespace

std::optional<long long> PlistValue::asInt() const {
    if (auto* i = std::get_if<long long>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) {
        // Out of range (or not a number) has no integer to give.
        if (!(std::fabs(*d) < 9.2e18)) return std::nullopt;
        return static_cast<long long>(*d);
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        // The integer form comes first because a double cannot hold every 64-bit value:
        // "9223372036854775807" would round up to 2^63 and be refused below. "2.9" fails here and
        // gives 2 from the second try.
        if (auto i = parseInteger(*s)) return i;
        if (auto d = parseReal(*s); d && std::fabs(*d) < 9.2e18) return static_cast<long long>(*d);
    }
    return std::nullopt;
}

std::optional<double> PlistValue::asReal() const {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<long long>(&v)) return static_cast<double>(*i);
    if (auto* s = std::get_if<std::string>(&v)) return parseReal(*s);
    return std::nullopt;
}

std::optional<bool> PlistValue::asBool() const {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<long long>(&v)) return *i != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        // The words must match exactly, so "True" gives nullopt; numeric text is true unless it is
        // zero.
        std::string_view t = trimmed(*s);
        if (t == "true" || t == "YES" || t == "yes") return true;
        if (t == "false" || t == "NO" || t == "no") return false;
        if (auto d = parseReal(t)) return *d != 0;
    }
    return std::nullopt;
}

std::optional<PlistDict> parsePlistDict(const std::string& xml) {
    pugi::xml_document doc;
    // Keep a string made only of spaces as it was written, and keep carriage
    // returns: the writer leaves them raw, so folding them would change strings.
    unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), flags);
    if (!result) return std::nullopt;
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) == "plist") {
        root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    }
    // A bare dict root is accepted as well as one that is the first element inside plist.
    if (!root || std::string_view(root.name()) != "dict") return std::nullopt;
    return parseDict(root, 1);
}

std::string writePlistDict(const PlistDict& dict) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // Entries come out sorted by key, whatever order they were added in.
    writeDict(plist.append_child("dict"), dict);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace eng
