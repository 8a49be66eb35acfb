/*
 * Turns the manifest, its palette and its tables into a flat list of outputs with their frames,
 * every parameter filled in. The reader goes line by line and remembers which sheets are open; a
 * frame or table line adds to all of them, and a new sheet, picture or font line closes them.
 * Parameters are layered, with the more specific source written last so that it wins. Malformed
 * entries stop the reading with a BakeError that names the file and, for a bad line, its number.
 */
#include "Manifest.h"

#include <set>
#include <sstream>

namespace bake {
namespace {

// Cuts at tabs and at runs of two or more spaces, so a single space stays inside a value: "a b",
// two spaces, "c" gives "a b" and "c". A run of separators counts as one gap, so an empty cell
// cannot be written as nothing; readTable takes "-" for it.
std::vector<std::string> splitColumns(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < line.size(); ++i) {
        bool sep = line[i] == '\t' || (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ');
        if (sep) {
            if (!trim(cur).empty()) out.push_back(trim(cur));
            cur.clear();
            while (i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '\t')) ++i;
        } else {
            cur += line[i];
        }
    }
    if (!trim(cur).empty()) out.push_back(trim(cur));
    return out;
}

// Splits at any whitespace and knows no quotes, so names and paths in a manifest line cannot
// contain spaces.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

std::string where(const fs::path& file, int line) { return file.string() + ":" + std::to_string(line); }

struct Options {
    std::vector<std::string> positional;
    Params named;
};

// Sorts words from index `from` on into positional and key=value ones. Only the first '=' splits,
// so "name=a=b" gives the key "name" and the value "a=b".
Options options(const std::vector<std::string>& words, size_t from, const std::string& at) {
    Options o;
    for (size_t i = from; i < words.size(); ++i) {
        size_t eq = words[i].find('=');
        if (eq == std::string::npos)
            o.positional.push_back(words[i]);
        else if (!o.named.emplace(words[i].substr(0, eq), words[i].substr(eq + 1)).second)
            throw BakeError(at, "option " + words[i].substr(0, eq) + " given twice");
    }
    return o;
}

double scaleOption(const Options& o, const std::string& at) {
    auto it = o.named.find("scale");
    if (it == o.named.end()) return 1;
    // atof gives 0 for text that does not start with a number, so "scale=big" fails the range test
    // below along with zero and negative values.
    double v = std::atof(it->second.c_str());
    if (v <= 0 || v > 8) throw BakeError(at, "bad scale " + it->second);
    return v;
}

// Stops on a misspelt option, which would otherwise be ignored without a word. Positional words
// are left to the caller to count.
void checkKnown(const Options& o, std::initializer_list<const char*> known, const std::string& at) {
    for (const auto& [k, v] : o.named) {
        bool ok = false;
        for (const char* n : known) ok = ok || k == n;
        if (!ok) throw BakeError(at, "unknown option " + k);
    }
}

}  // namespace

// The first line that is neither blank nor a comment names the columns. `rows` and `lines` grow
// together, so lines[i] is the place of rows[i] in the file, which later messages rely on.
Table readTable(const fs::path& file) {
    std::istringstream in(readFile(file));
    Table t;
    std::vector<std::string> header;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string s = trim(line);
        if (s.empty() || s[0] == '#') continue;
        std::vector<std::string> cols = splitColumns(line);
        if (header.empty()) {
            header = cols;
            continue;
        }
        // Since empty cells close up, a forgotten value shifts the rest to the left; the count is
        // what reveals it.
        if (cols.size() != header.size())
            throw BakeError(where(file, lineNo), "has " + std::to_string(cols.size()) + " columns, the header has " +
                                                     std::to_string(header.size()));
        Params row;
        // "-" stands for an empty value, and its column is still present in the row.
        for (size_t i = 0; i < cols.size(); ++i) row[header[i]] = cols[i] == "-" ? "" : cols[i];
        t.rows.push_back(std::move(row));
        t.lines.push_back(lineNo);
    }
    if (header.empty()) throw BakeError(file.string(), "table without a header line");
    return t;
}

// Keeps each colour as it was written; the parsed value only proves that it is valid. A later line
// with the same name replaces the earlier one.
Params readPalette(const fs::path& file) {
    std::istringstream in(readFile(file));
    Params p;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> w = splitWords(line);
        if (w.empty() || w[0][0] == '#') continue;
        Rgba c;
        // A third word must begin a comment: "sky #88ccff # noon" passes, "sky #88ccff noon" does
        // not.
        if (w.size() < 2 || !parseColour(w[1], c) || (w.size() > 2 && w[2][0] != '#'))
            throw BakeError(where(file, lineNo), "expected \"name #rrggbb\", then an optional # comment");
        p[w[0]] = w[1];
    }
    return p;
}

// Source, table and charset paths are resolved against the manifest's own folder, while output
// paths stay as written or expanded.
Manifest readManifest(const fs::path& file) {
    Manifest m;
    m.file = file;
    fs::path base = file.parent_path();
    fs::path palette = base / "parts" / "palette.txt";
    if (fs::exists(palette)) {
        m.palette = palette;
        m.colours = readPalette(palette);
    }
    std::istringstream in(readFile(file));
    std::string line;
    int lineNo = 0;
    // The sheets that the following frame and table lines fill: one, or one per
    // row of the sheet's `each` table, with that row's values as parameters.
    std::vector<std::pair<size_t, Params>> sheets;
    std::set<std::string> outputPaths;
    auto addOutput = [&](OutputSpec o, const std::string& at) -> OutputSpec& {
        // Also catches an `each` sheet whose path expands to the same text for two rows.
        if (!outputPaths.insert(o.path).second) throw BakeError(at, o.path + " is made twice");
        m.outputs.push_back(std::move(o));
        return m.outputs.back();
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::string at = where(file, lineNo);
        std::string s = trim(line);
        if (s.empty() || s[0] == '#') continue;
        std::vector<std::string> w = splitWords(s);
        const std::string& verb = w[0];
        if (verb == "sheet") {
            Options o = options(w, 1, at);
            checkKnown(o, {"each"}, at);
            if (o.positional.size() != 1 || !o.positional[0].ends_with(".plist"))
                throw BakeError(at, "expected: sheet <name>.plist [each=<rows.tsv>]");
            Table each;
            // One empty row stands in for a missing `each` table, so the loop below makes exactly
            // one sheet without a special case.
            each.rows.emplace_back();
            if (o.named.count("each")) each = readTable(base / o.named["each"]);
            sheets.clear();
            for (const Params& row : each.rows) {
                OutputSpec out;
                out.kind = OutputKind::Sheet;
                out.path = expandParams(o.positional[0], row, at, false);
                out.origin = at;
                addOutput(std::move(out), at);
                // An index, not a pointer, because later outputs can make the vector move its
                // elements.
                sheets.emplace_back(m.outputs.size() - 1, row);
            }
        } else if (verb == "picture") {
            Options o = options(w, 1, at);
            checkKnown(o, {"scale"}, at);
            if (o.positional.size() != 2 || !o.positional[0].ends_with(".png"))
                throw BakeError(at, "expected: picture <name>.png <source.svg>");
            OutputSpec out;
            out.kind = OutputKind::Picture;
            out.path = o.positional[0];
            out.origin = at;
            FrameSpec f;
            f.name = fs::path(out.path).filename().string();
            f.source = base / o.positional[1];
            f.params = m.colours;
            f.scale = scaleOption(o, at);
            f.origin = at;
            out.frames.push_back(std::move(f));
            addOutput(std::move(out), at);
            // Closes the open sheets, so a frame line after a picture is an error and does not
            // join an earlier sheet.
            sheets.clear();
        } else if (verb == "font") {
            Options o = options(w, 1, at);
            checkKnown(o, {"size", "charset"}, at);
            if (o.positional.size() != 1 || !o.positional[0].ends_with(".fnt"))
                throw BakeError(at, "expected: font <name>.fnt");
            OutputSpec out;
            out.kind = OutputKind::Font;
            out.path = o.positional[0];
            out.origin = at;
            // Text that is not a number becomes 0 here and fails the range test; without the
            // option the default size stays.
            if (o.named.count("size")) out.fontSize = std::atoi(o.named["size"].c_str());
            if (out.fontSize < 8 || out.fontSize > 256) throw BakeError(at, "bad font size");
            if (o.named.count("charset")) out.charset = base / o.named["charset"];
            addOutput(std::move(out), at);
            sheets.clear();
        } else if (verb == "frame" || verb == "table") {
            if (sheets.empty()) throw BakeError(at, verb + " outside a sheet");
            Options o = options(w, 1, at);
            // With `each`, one frame or table line is expanded again for every open sheet, using
            // that sheet's row.
            for (const auto& [sheetIndex, sheetRow] : sheets) {
                std::vector<FrameSpec> made;
                if (verb == "frame") {
                    checkKnown(o, {"scale", "file"}, at);
                    if (o.positional.size() != 2) throw BakeError(at, "expected: frame <name>.png <source.svg>");
                    FrameSpec f;
                    f.params = m.colours;
                    // Overwrites palette entries of the same name, so a sheet's row can recolour
                    // its frames.
                    for (const auto& [k, v] : sheetRow) f.params[k] = v;
                    f.name = expandParams(o.positional[0], f.params, at, false);
                    f.source = base / expandParams(o.positional[1], f.params, at, false);
                    f.origin = at;
                    made.push_back(std::move(f));
                } else {
                    checkKnown(o, {"scale", "file", "template", "name", "cross"}, at);
                    if (o.positional.size() != 1 || !o.named.count("name"))
                        throw BakeError(at, "expected: table <rows.tsv> template=<source.svg> name=<pattern>");
                    fs::path rowsFile = base / o.positional[0];
                    Table rows = readTable(rowsFile);
                    Table cross;
                    // As with `each`, a single empty row lets the loops below run once per table
                    // row when there is no `cross`.
                    cross.rows.emplace_back();
                    cross.lines.push_back(0);
                    fs::path crossFile;
                    if (o.named.count("cross")) {
                        crossFile = base / o.named["cross"];
                        cross = readTable(crossFile);
                    }
                    // Each row is paired with every cross row before the next row starts: 3 rows
                    // and 2 cross rows give 6 frames, the first two from row one.
                    for (size_t r = 0; r < rows.rows.size(); ++r) {
                        for (size_t c = 0; c < cross.rows.size(); ++c) {
                            std::string rowAt = where(rowsFile, rows.lines[r]);
                            FrameSpec f;
                            // Order matters, as later values replace earlier ones: palette, sheet
                            // row, cross row, then the table's own row.
                            f.params = m.colours;
                            for (const auto& [k, v] : sheetRow) f.params[k] = v;
                            for (const auto& [k, v] : cross.rows[c]) f.params[k] = v;
                            for (const auto& [k, v] : rows.rows[r]) f.params[k] = v;
                            // A row may name its own template; otherwise the table's.
                            std::string tmpl = f.params.count("template") ? f.params["template"] : o.named["template"];
                            // A "-" in a row's `template` column counts as present but empty, so
                            // it ends here and does not fall back to the table's template.
                            if (tmpl.empty()) throw BakeError(rowAt, "no template for this row");
                            f.source = base / expandParams(tmpl, f.params, rowAt, false);
                            f.name = expandParams(o.named["name"], f.params, rowAt, false);
                            f.origin = rowAt;
                            made.push_back(std::move(f));
                        }
                    }
                }
                for (FrameSpec& f : made) {
                    f.scale = scaleOption(o, at);
                    if (o.named.count("file")) f.alsoFile = o.named["file"];
                    // A parameter beats the line's option even when it is empty, so "-" in a
                    // `file` column turns the loose copy off for that row.
                    if (f.params.count("file")) f.alsoFile = f.params["file"];
                    // Checked after expansion, since the ending may come from a parameter.
                    if (!f.name.ends_with(".png")) throw BakeError(f.origin, "frame name " + f.name + " lacks .png");
                    m.outputs[sheetIndex].frames.push_back(std::move(f));
                }
            }
        } else {
            throw BakeError(at, "unknown entry \"" + verb + "\"");
        }
    }
    return m;
}

}  // namespace bake
