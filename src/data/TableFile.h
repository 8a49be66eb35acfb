// Reading the game's JSON tables. Every table file is an object whose "name"
// is the table's tag and whose "data" is an array of records. A file that is
// missing, does not parse, has another tag or no "data" array gives no records
// and says nothing in the game; a record with a missing member, a member of
// the wrong type, an integer outside 32 bits or a number outside the float
// range empties its whole table and is logged with the file, record and
// member. Either way the reason is kept in
// TableFile::problems(), so a host can say which table came out empty.
#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TableProblem {
    std::string file;
    std::string reason;
};

class RecordReader;

class TableFile {
public:
    // Reads the file through the asset search paths and checks its frame.
    TableFile(std::string fileName, const std::string& tag);

    bool ok() const { return ok_; }
    size_t size() const { return ok_ ? doc_["data"].Size() : 0; }
    const rapidjson::Value& record(size_t i) const { return doc_["data"][static_cast<rapidjson::SizeType>(i)]; }
    const std::string& fileName() const { return fileName_; }

    // Builds one Record per element of "data" with build(reader). The result
    // is empty when the frame was bad or any record was malformed.
    template <typename Record>
    std::vector<Record> readAll(const std::function<Record(RecordReader&)>& build);

    // Why tables came out empty since start-up, one entry per file (a reload
    // of the file replaces its entry).
    static std::vector<TableProblem> problems();
    // Notes a reason for a file, replacing an earlier one; "" forgets it.
    static void noteProblem(const std::string& file, const std::string& reason);

private:
    std::string fileName_;
    rapidjson::Document doc_;
    bool ok_ = false;
};

// Reads the members of one record; the first fault is logged and noted and
// every later read returns a zero value. The forms with a range hold a value
// outside it to the nearest bound, with a log line naming the file, the
// record and the member; the table stays whole.
class RecordReader {
public:
    RecordReader(const TableFile& file, size_t index);

    int readInt(const char* key);
    int readInt(const char* object, const char* key);
    int readInt(const char* key, int lo, int hi);
    int readInt(const char* object, const char* key, int lo, int hi);
    float readFloat(const char* key);
    float readFloat(const char* object, const char* key);
    float readFloat(const char* key, float lo, float hi);
    float readFloat(const char* object, const char* key, float lo, float hi);
    std::string readString(const char* key);
    // An array of objects, each holding one int member: [{"key": 3}, ...].
    std::vector<int> readIntList(const char* array, const char* key);

    bool failed() const { return failed_; }

private:
    const rapidjson::Value* member(const rapidjson::Value& from, const char* key, const std::string& path);
    // object.key of the record; null (with the fault noted) when either is missing or object is no object.
    const rapidjson::Value* nestedMember(const char* object, const char* key, const std::string& path);
    int toInt(const rapidjson::Value& v, const std::string& path);
    float toFloat(const rapidjson::Value& v, const std::string& path);
    void fail(const std::string& path, const std::string& what);
    std::string where(const std::string& path) const;
    // v held to lo..hi and logged as the record's member at path, unless a
    // fault came first.
    template <typename T>
    T heldAt(const std::string& path, T v, T lo, T hi) const;

    const TableFile& file_;
    size_t index_;
    bool failed_ = false;
};

template <typename Record>
std::vector<Record> TableFile::readAll(const std::function<Record(RecordReader&)>& build) {
    std::vector<Record> out;
    if (!ok_) return out;
    for (size_t i = 0; i < size(); ++i) {
        RecordReader reader(*this, i);
        Record r = build(reader);
        if (reader.failed()) return {};
        out.push_back(std::move(r));
    }
    return out;
}
