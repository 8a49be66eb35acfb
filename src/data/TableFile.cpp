/*
 * Opens a JSON table, checks its frame and turns its records into typed values. The TableFile
 * constructor either sets ok_ or notes a reason and stops; readAll() then gives each record a
 * RecordReader, whose reads look a member up and check its type. The first fault sets failed_, and
 * reads after it give zero or empty values, so a build function needs no checks of its own.
 * Reasons go to one process-wide list.
 */
#include "data/TableFile.h"

#include <cmath>
#include <limits>

#include "data/ValueRange.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
std::vector<TableProblem>& problemList() {
    static std::vector<TableProblem> list;
    return list;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

std::vector<TableProblem> TableFile::problems() { return problemList(); }

void TableFile::noteProblem(const std::string& file, const std::string& reason) {
    auto& list = problemList();
    std::erase_if(list, [&](const TableProblem& p) { return p.file == file; });
    if (!reason.empty()) list.push_back({file, reason});
}

TableFile::TableFile(std::string fileName, const std::string& tag) : fileName_(std::move(fileName)) {
    // Clears the reason left by an earlier load, so a reload that succeeds leaves no entry behind.
    noteProblem(fileName_, "");
    std::optional<std::string> text = eng::FileUtils::instance().getStringFromFile(fileName_);
    if (!text) {
        noteProblem(fileName_, "not found");
        return;
    }
    // The flag makes badly encoded text inside strings a parse error.
    doc_.Parse<rapidjson::kParseValidateEncodingFlag>(text->c_str(), text->size());
    if (doc_.HasParseError()) {
        noteProblem(fileName_, "not valid JSON (at byte " + std::to_string(doc_.GetErrorOffset()) + ")");
        return;
    }
    if (!doc_.IsObject()) {
        noteProblem(fileName_, "the root is not an object");
        return;
    }
    auto name = doc_.FindMember("name");
    // The type test has to come before GetString(), which RapidJSON allows on strings only.
    if (name == doc_.MemberEnd() || !name->value.IsString() || tag != name->value.GetString()) {
        noteProblem(fileName_, "its \"name\" is not " + quoted(tag));
        return;
    }
    auto data = doc_.FindMember("data");
    if (data == doc_.MemberEnd() || !data->value.IsArray()) {
        noteProblem(fileName_, "it has no \"data\" array");
        return;
    }
    // Set last, so size() and readAll() treat the file as empty unless all the checks passed.
    ok_ = true;
}

// Needs a file that is ok() and an index below size(), as record() checks neither. The file is
// held by reference and must outlive the reader.
RecordReader::RecordReader(const TableFile& file, size_t index) : file_(file), index_(index) {
    if (!file_.record(index_).IsObject()) fail("", "is not an object");
}

std::string RecordReader::where(const std::string& path) const {
    return "record " + std::to_string(index_) + (path.empty() ? "" : ", member " + path);
}

// After a fault v is only a filler zero; holding it to a range would log a warning about a value
// the file never held.
template <typename T>
T RecordReader::heldAt(const std::string& path, T v, T lo, T hi) const {
    return failed_ ? v : valueRange::held(file_.fileName() + ": " + where(path), v, lo, hi);
}

void RecordReader::fail(const std::string& path, const std::string& what) {
    // noteProblem() replaces a file's entry, so without this return a later fault would overwrite
    // the first reason.
    if (failed_) return;
    failed_ = true;
    eng::logError(file_.fileName() + ": " + where(path) + " " + what + "; the table is left empty");
    TableFile::noteProblem(file_.fileName(), where(path) + " " + what);
}

const rapidjson::Value* RecordReader::member(const rapidjson::Value& from, const char* key, const std::string& path) {
    // Also covers a record that is not an object: the constructor has already failed it, so
    // FindMember() is not called on it.
    if (failed_) return nullptr;
    auto it = from.FindMember(key);
    if (it == from.MemberEnd()) {
        fail(path, "is missing");
        return nullptr;
    }
    return &it->value;
}

int RecordReader::toInt(const rapidjson::Value& v, const std::string& path) {
    if (v.IsInt()) return v.GetInt();
    // 3000000000 ends here, while 3.0 is stored as a double and is reported below as not an
    // integer.
    if (v.IsInt64() || v.IsUint64()) {
        fail(path, "is outside the 32-bit range");
    } else if (v.IsNumber()) {
        fail(path, "is not an integer");
    } else {
        fail(path, "is not a number");
    }
    return 0;
}

float RecordReader::toFloat(const rapidjson::Value& v, const std::string& path) {
    if (!v.IsNumber()) {
        fail(path, "is not a number");
        return 0;
    }
    const double d = v.GetDouble();
    // Compared as a double before the cast: 1e39 is a valid double but exceeds the largest float,
    // about 3.4e38.
    if (std::abs(d) > std::numeric_limits<float>::max()) {
        fail(path, "is outside the float range");
        return 0;
    }
    return static_cast<float>(d);
}

int RecordReader::readInt(const char* key) {
    std::string path = quoted(key);
    const rapidjson::Value* v = member(file_.record(index_), key, path);
    return v ? toInt(*v, path) : 0;
}

// A fault in the outer object is reported under its own name; path is used just for the inner
// member.
const rapidjson::Value* RecordReader::nestedMember(const char* object, const char* key, const std::string& path) {
    const rapidjson::Value* o = member(file_.record(index_), object, quoted(object));
    if (!o) return nullptr;
    if (!o->IsObject()) {
        fail(quoted(object), "is not an object");
        return nullptr;
    }
    return member(*o, key, path);
}

int RecordReader::readInt(const char* object, const char* key) {
    std::string path = quoted(object) + "." + quoted(key);
    const rapidjson::Value* v = nestedMember(object, key, path);
    return v ? toInt(*v, path) : 0;
}

float RecordReader::readFloat(const char* key) {
    std::string path = quoted(key);
    const rapidjson::Value* v = member(file_.record(index_), key, path);
    return v ? toFloat(*v, path) : 0;
}

float RecordReader::readFloat(const char* object, const char* key) {
    std::string path = quoted(object) + "." + quoted(key);
    const rapidjson::Value* v = nestedMember(object, key, path);
    return v ? toFloat(*v, path) : 0;
}

// The plain read finishes before heldAt() starts, so failed_ is already up to date there. A 0 read
// with the range 1..9 comes back as 1.
int RecordReader::readInt(const char* key, int lo, int hi) { return heldAt(quoted(key), readInt(key), lo, hi); }

int RecordReader::readInt(const char* object, const char* key, int lo, int hi) {
    return heldAt(quoted(object) + "." + quoted(key), readInt(object, key), lo, hi);
}

float RecordReader::readFloat(const char* key, float lo, float hi) {
    return heldAt(quoted(key), readFloat(key), lo, hi);
}

float RecordReader::readFloat(const char* object, const char* key, float lo, float hi) {
    return heldAt(quoted(object) + "." + quoted(key), readFloat(object, key), lo, hi);
}

std::string RecordReader::readString(const char* key) {
    std::string path = quoted(key);
    const rapidjson::Value* v = member(file_.record(index_), key, path);
    if (!v) return {};
    if (!v->IsString()) {
        fail(path, "is not a string");
        return {};
    }
    // The length is passed so that a string with a zero character inside is kept whole.
    return std::string(v->GetString(), v->GetStringLength());
}

// Order and duplicates are kept, and an empty array gives an empty list without a fault.
std::vector<int> RecordReader::readIntList(const char* array, const char* key) {
    std::vector<int> out;
    const rapidjson::Value* a = member(file_.record(index_), array, quoted(array));
    if (!a) return out;
    if (!a->IsArray()) {
        fail(quoted(array), "is not an array");
        return out;
    }
    for (rapidjson::SizeType i = 0; i < a->Size(); ++i) {
        std::string at = quoted(array) + "[" + std::to_string(i) + "]";
        const rapidjson::Value& e = (*a)[i];
        if (!e.IsObject()) {
            fail(at, "is not an object");
            return {};
        }
        const rapidjson::Value* v = member(e, key, at + "." + quoted(key));
        if (!v) return {};
        out.push_back(toInt(*v, at + "." + quoted(key)));
        // On a fault toInt() has returned 0 and it is already in the list, so the list is dropped
        // whole.
        if (failed_) return {};
    }
    return out;
}
