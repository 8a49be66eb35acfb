/*
 * Bakes the manifest's sheets, pictures and fonts, the JSON tables and the system font into the
 * output folder, redoing only what changed. Each output becomes a Job with a hash of its inputs; a
 * job is dirty when that hash differs from the stored one or one of its files is missing. Frames
 * of dirty jobs are rendered in parallel, then sheets are packed in parallel, and fonts and copies
 * follow one by one. One SourceCache serves both the hashing and the baking. Once baking starts,
 * the state is saved on success and on failure alike, so finished jobs are not repeated.
 */
#include "Baker.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>

#include "BitmapFont.h"
#include "Manifest.h"
#include "Parallel.h"
#include "Sheet.h"
#include "Svg.h"
#include "Text.h"

namespace bake {
namespace {

constexpr const char* kStateFile = ".bake/state.txt";

struct Job {
    std::string id;  // the output path, relative to the baked folder
    uint64_t hash = 0;
    std::vector<fs::path> outputs;  // files it writes, all must exist to skip it
    // Points into manifest.outputs, which must stay unchanged while the jobs exist; null for
    // copies, which set extra instead.
    const OutputSpec* recipe = nullptr;
    std::function<void()> extra;  // for copies: does the whole job
};

// Each line holds a hash, a space and an id. The id is read to the end of the line, so it may
// contain spaces. A missing file gives an empty map, which makes every job dirty.
std::map<std::string, std::string> readState(const fs::path& file) {
    std::map<std::string, std::string> state;
    std::ifstream in(file);
    std::string hash, id;
    while (in >> hash && std::getline(in >> std::ws, id)) state[id] = hash;
    return state;
}

void writeState(const fs::path& file, const std::map<std::string, std::string>& state) {
    std::string s;
    for (const auto& [id, hash] : state) s += hash + " " + id + "\n";
    writeFile(file, s);
}

// Extensions include the dot and match case exactly; a folder that does not exist gives an empty
// list.
std::vector<fs::path> filesUnder(const fs::path& dir, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        for (const char* x : extensions)
            if (ext == x) out.push_back(e.path());
    }
    // Directory iteration has no fixed order, and the job hashes take the files in this order;
    // unsorted, a hash could change with no file changed.
    std::sort(out.begin(), out.end());
    return out;
}

// The tables whose words the game shows: the data files and the pictures'
// tables (sound recipes are never shown).
std::vector<fs::path> textTables(const BakeOptions& opt) {
    std::vector<fs::path> out = filesUnder(opt.src / "data", {".json"});
    for (const fs::path& f : filesUnder(opt.src / "art", {".tsv"})) out.push_back(f);
    return out;
}

std::vector<fs::path> codeFiles(const BakeOptions& opt) {
    std::vector<fs::path> out;
    for (const fs::path& dir : opt.code)
        for (const fs::path& f : filesUnder(dir, {".cpp", ".h"})) {
            bool skip = false;
            for (const fs::path& s : opt.codeSkip) {
                // For src/engine/a.cpp, the skipped folder src/engine gives "a.cpp", so the file
                // is left out; src/ui gives "../engine/a.cpp", so it stays. An empty result means
                // that no relative path exists and counts as outside.
                auto rel = f.lexically_relative(s);
                skip = skip || (!rel.empty() && *rel.begin() != "..");
            }
            if (!skip) out.push_back(f);
        }
    return out;
}

// Shows one line that is rewritten in place, and stays silent unless it is asked for and stderr is
// a terminal. Workers call step() concurrently, so the mutex guards both the count and the
// printing.
class Progress {
public:
    Progress(bool on, size_t total) : on_(on && isatty(STDERR_FILENO)), total_(total) {}
    void step(const std::string& what) {
        if (!on_) return;
        std::lock_guard lock(mutex_);
        ++done_;
        // Returns to the start of the line and clears it, so a short name leaves no tail of a
        // longer one.
        std::fprintf(stderr, "\r\033[Kbake [%zu/%zu] %s", done_, total_, what.c_str());
        std::fflush(stderr);
    }
    void end() {
        if (on_ && done_ > 0) std::fprintf(stderr, "\r\033[K");
    }

private:
    bool on_;
    size_t total_, done_ = 0;
    std::mutex mutex_;
};

void validateJson(const std::string& text, const fs::path& file) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        size_t at = doc.GetErrorOffset();
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min(at, text.size()), '\n'));
        throw BakeError(file.string(), std::string("JSON does not parse: line ") + std::to_string(line) + ": " +
                                           rapidjson::GetParseError_En(doc.GetParseError()));
    }
}

}  // namespace

BakeReport runBake(const BakeOptions& opt) {
    const unsigned threads = opt.threads ? opt.threads : defaultThreads();
    BakeReport report;
    SourceCache cache;
    const fs::path artDir = opt.src / "art";
    const fs::path manifestFile = artDir / "manifest.txt";

    // Has to run before any font is baked, since bakeBitmapFont takes its font from Fonts::get().
    Fonts::init(opt.fontFile);
    // Goes into every manifest job and the font copy, so a new font file rebakes them all.
    const std::string fontHash = Hasher().add(cache.read(opt.fontFile)).hex();

    Manifest manifest;
    // Without a manifest only the tables and the system font are baked.
    if (fs::exists(manifestFile)) manifest = readManifest(manifestFile);

    std::vector<Job> jobs;
    // Sheets and pictures.
    for (const OutputSpec& o : manifest.outputs) {
        Job job;
        job.id = o.path;
        job.recipe = &o;
        Hasher h;
        h.add(kBakerVersion).add(static_cast<uint64_t>(o.kind)).add(o.path).add(fontHash);
        if (o.kind == OutputKind::Font) {
            job.outputs = {opt.out / o.path, opt.out / fs::path(o.path).replace_extension(".png")};
            h.add(static_cast<uint64_t>(o.fontSize));
            // The characters come from the tables, the code and the character-set file.
            std::vector<fs::path> texts = textTables(opt);
            if (!o.charset.empty()) {
                if (!fs::exists(o.charset)) throw BakeError(o.charset.string(), "missing source, named at " + o.origin);
                texts.push_back(o.charset);
            }
            // Whole files are hashed, not the characters in them, so any edit to a table or code
            // file rebakes the font, even one that adds no character. The loop that fills the
            // CharSet below must read the same files, or a change would go unnoticed.
            for (const fs::path& f : texts) h.add(f.lexically_relative(opt.src).string()).add(cache.read(f));
            for (const fs::path& f : codeFiles(opt)) h.add(f.filename().string()).add(cache.read(f));
        } else {
            std::map<std::string, const FrameSpec*> names;
            job.outputs.push_back(opt.out / o.path);
            if (o.kind == OutputKind::Sheet)
                job.outputs.push_back(opt.out / fs::path(o.path).replace_extension(".png"));
            for (const FrameSpec& f : o.frames) {
                // The first frame with each name stays in the map, so the error can cite both
                // places.
                auto [it, fresh] = names.emplace(f.name, &f);
                if (!fresh)
                    throw BakeError(f.origin, "frame name " + f.name + " given twice in " + o.path + " (first at " +
                                                  it->second->origin + ")");
                if (!fs::exists(f.source)) throw BakeError(f.source.string(), "missing source, named at " + f.origin);
                h.add(f.name).add(static_cast<uint64_t>(f.scale * 1000)).add(f.alsoFile);
                for (const auto& [k, v] : f.params) h.add(k).add(v);
                // Covers every file that svgInputs lists for the frame, so a change in any of them
                // makes the job dirty.
                for (const fs::path& in : svgInputs(f.source, cache))
                    h.add(in.lexically_relative(opt.src).string()).add(cache.read(in));
                if (!f.alsoFile.empty()) job.outputs.push_back(opt.out / f.alsoFile / f.name);
            }
        }
        job.hash = h.value();
        jobs.push_back(std::move(job));
    }
    // Data tables, copied once checked.
    {
        // All tables form one job: a change in one copies them all again.
        Job job;
        job.id = "data/*.json";
        Hasher h;
        h.add(kBakerVersion);
        std::vector<fs::path> files = filesUnder(opt.src / "data", {".json"});
        for (const fs::path& f : files) {
            h.add(f.filename().string()).add(cache.read(f));
            job.outputs.push_back(opt.out / "data" / f.filename());
        }
        job.hash = h.value();
        // The lambda runs after this block has ended, so it holds its own copy of the file list;
        // the cache lives as long as runBake.
        job.extra = [&cache, files, out = opt.out] {
            for (const fs::path& f : files) {
                const std::string& text = cache.read(f);
                // Checked before it is written, so a broken table never reaches the output. Tables
                // before it in the list are already copied by then, but the job is not recorded
                // and runs again next time.
                validateJson(text, f);
                writeFile(out / "data" / f.filename(), text);
            }
        };
        if (!files.empty()) jobs.push_back(std::move(job));
    }
    // The system font, with its licence.
    {
        Job job;
        job.id = "fonts/" + opt.fontFile.filename().string();
        fs::path font = opt.out / "fonts" / opt.fontFile.filename();
        fs::path licence = opt.out / "fonts" / (opt.fontFile.stem().string() + "-LICENSE.txt");
        job.outputs = {font, licence};
        Hasher h;
        h.add(kBakerVersion).add(fontHash);
        for (const fs::path& n : opt.fontNotes) h.add(cache.read(n));
        job.hash = h.value();
        job.extra = [&cache, &opt, font, licence] {
            writeFile(font, cache.read(opt.fontFile));
            std::string text;
            for (const fs::path& n : opt.fontNotes) text += cache.read(n) + "\n";
            writeFile(licence, text);
        };
        jobs.push_back(std::move(job));
    }
    report.outputs = static_cast<int>(jobs.size());

    const fs::path stateFile = opt.out / kStateFile;
    // Starts from the old entries, so the jobs skipped this time keep their lines when the whole
    // file is rewritten.
    std::map<std::string, std::string> state = readState(stateFile);
    std::vector<Job*> dirty;
    for (Job& j : jobs) {
        bool present = std::all_of(j.outputs.begin(), j.outputs.end(), [](const fs::path& p) { return fs::exists(p); });
        auto it = state.find(j.id);
        // The state holds the hex form of a hash taken over the job's hash; finished() must build
        // it in the same way, or every job would look changed on each run.
        if (!present || it == state.end() || it->second != Hasher().add(j.hash).hex()) dirty.push_back(&j);
    }
    if (dirty.empty()) return report;

    // Every frame of every changed sheet and picture, rendered on all cores.
    struct Task {
        Job* job;
        const FrameSpec* frame;
        TrimmedFrame result;
    };
    std::vector<Task> tasks;
    for (Job* j : dirty)
        if (j->recipe && j->recipe->kind != OutputKind::Font)
            for (const FrameSpec& f : j->recipe->frames) tasks.push_back({j, &f, {}});
    // Counts one step per rendered frame and one per finished output: a sheet of 12 frames and a
    // font make 12 + 2 = 14.
    Progress progress(opt.progress, tasks.size() + dirty.size());
    // Changes the state and the report without a lock of its own, so calls from parallel workers
    // must hold finishMutex.
    auto finished = [&](Job& j) {
        state[j.id] = Hasher().add(j.hash).hex();
        report.baked.push_back(j.id);
        progress.step(j.id);
    };
    // Keep what did bake, even when a later output fails.
    struct SaveState {
        std::function<void()> save;
        ~SaveState() {
            // The destructor may run while a BakeError is on its way up; a second exception
            // leaving it would end the program.
            try {
                save();
            } catch (...) {
            }
        }
    } saver{[&] {
        progress.end();
        writeState(stateFile, state);
    }};

    parallelFor(tasks.size(), threads, [&](size_t i) {
        Task& t = tasks[i];
        Image full;
        try {
            full = renderSvg(prepareSvg(t.frame->source, t.frame->params, cache), t.frame->scale);
        } catch (const BakeError& e) {
            // Name the row or line that asked for the picture too: a caption lives there.
            std::string reason = std::string(e.what()).substr(e.file().size() + 2);
            throw BakeError(e.file(), reason + "; in " + t.frame->name + ", made at " + t.frame->origin);
        }
        // A picture is written at full size; only sheet frames are trimmed and kept for packing.
        if (t.job->recipe->kind == OutputKind::Picture) {
            full.writePng(opt.out / t.job->recipe->path);
        } else {
            if (!t.frame->alsoFile.empty()) full.writePng(opt.out / t.frame->alsoFile / t.frame->name);
            t.result = trimFrame(t.frame->name, full);
        }
        progress.step(t.job->id + " " + t.frame->name);
    });

    std::vector<Job*> sheets;
    for (Job* j : dirty) {
        // Recorded here on a single thread, after all frames are rendered, so no lock is needed.
        if (j->recipe && j->recipe->kind == OutputKind::Picture)
            finished(*j);
        else if (j->recipe && j->recipe->kind == OutputKind::Sheet)
            sheets.push_back(j);
    }
    std::mutex finishMutex;
    parallelFor(sheets.size(), threads, [&](size_t s) {
        Job& j = *sheets[s];
        std::vector<TrimmedFrame> frames;
        // Each worker moves out only the results of its own sheet, so no two touch the same task.
        // The frames keep their manifest order.
        for (Task& t : tasks)
            if (t.job == &j) frames.push_back(std::move(t.result));
        SheetLayout layout = packFrames(frames, j.recipe->path);
        fs::path plist = opt.out / j.recipe->path;
        fs::path png = fs::path(plist).replace_extension(".png");
        composeSheet(frames, layout).writePng(png);
        writeFile(plist, writePlist(layout, png.filename().string()));
        std::lock_guard lock(finishMutex);
        finished(j);
    });

    // One job at a time, since bakeBitmapFont spreads its glyphs over the threads itself.
    for (Job* j : dirty) {
        if (j->recipe && j->recipe->kind == OutputKind::Font) {
            CharSet chars;
            // The order of these calls decides which file an error names, because a CharSet keeps
            // the first source of each character.
            addAscii(chars);
            for (const fs::path& f : textTables(opt)) {
                if (f.extension() == ".json")
                    addJsonFile(chars, cache.read(f), f.string());
                else
                    addTextFile(chars, cache.read(f), f.string());
            }
            if (!j->recipe->charset.empty())
                addTextFile(chars, cache.read(j->recipe->charset), j->recipe->charset.string());
            for (const fs::path& f : codeFiles(opt)) addCodeFile(chars, cache.read(f), f.string());
            BitmapFontStyle style;
            style.size = j->recipe->fontSize;
            style.outline = manifest.colours.count("outline") ? manifest.colours["outline"] : "#5b3a29";
            fs::path fnt = opt.out / j->recipe->path;
            fs::path page = fs::path(fnt).replace_extension(".png");
            BakedFont font = bakeBitmapFont(chars, style, page.filename().string(), j->recipe->path, threads);
            font.page.writePng(page);
            writeFile(fnt, font.fnt);
            finished(*j);
        } else if (j->extra) {
            j->extra();
            finished(*j);
        }
    }
    return report;
}

}  // namespace bake
