/*
 * Turns a list of source files into jobs, works out which outputs are out of date, and makes those
 * on a pool of threads. Each job carries a hash of what goes into its output; an output is left
 * alone when the same hash stands in the stamp file and the output file still exists. A job calls
 * external programs inside a scratch folder of its own, reads their raw sound back for the steps
 * done in memory, and ends in encode(), which levels the sound and moves the finished MP3 into
 * place. The workers share the job counter, the failure flag, the report and the new stamps. The
 * stamps are written last, after all workers have joined.
 */
#include "Baker.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "Levels.h"
#include "Midi.h"
#include "Pcm.h"
#include "Recipe.h"
#include "Spawn.h"
#include "Tune.h"

namespace fs = std::filesystem;

namespace soundbake {
namespace {

// Part of every output's hash: raise it whenever a change here changes what comes out.
constexpr const char* kToolVersion = "tepo-bake-sound 7";
// Beside the picture baker's own records, out of the folders that the game searches.
constexpr const char* kStampFile = ".bake/sound-stamps";
constexpr int kMusicKbps = 128;
constexpr int kEffectKbps = 96;
// Sound that a looped effect must have beyond its stated length, 11025 frames at 44100 Hz; it is
// blended into the start of the loop.
constexpr double kLoopFadeSeconds = 0.25;
// The same for tunes, 441 frames. It can be this short because the two passes being blended are
// nearly alike.
constexpr double kTuneSeamSeconds = 0.01;
constexpr double kSynthGain = 0.5;

// The second parameter lets a hash go on from an earlier one: fnv1a(b, fnv1a(a)) equals fnv1a(a +
// b). The bytes are taken as unsigned, since a negative char would be widened with its sign and
// change the upper bits of h as well.
std::uint64_t fnv1a(const std::string& data, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Padded with zeros to 16 digits, plus the closing null, so that equal hashes are equal strings
// when compared with the stamp file.
std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Reads in binary, so the hash covers the exact bytes of the source. On failure out keeps its old
// content.
bool readText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

// One output file and how to make it in its own scratch folder.
struct Job {
    std::string output;  // relative to the output folder, "bgm/menu.mp3"
    std::string source;  // what an error names, "music/menu.abc" or "sound/effects.txt:12"
    std::uint64_t hash = 0;
    // Returns false with the bare reason in error; bake() puts the source in front of it. It runs
    // on a worker thread, so it may write only to its own work folder and target.
    std::function<bool(const fs::path& work, const fs::path& target, std::string& error)> make;
};

struct Context {
    BakeOptions options;
};

// Runs a program; on failure fills error with the program's name and its own message.
bool run(const std::vector<std::string>& argv, const fs::path& work, std::string& error,
         const std::vector<std::string>& failWords = {}) {
    // The log is named after the program, so two runs of one program in the same folder use the
    // same log path.
    const fs::path log = work / (fs::path(argv[0]).filename().string() + ".log");
    const SpawnResult r = spawnAndWait(argv, log);
    if (!r.started) {
        // When the program could not be started, the output field holds the reason and is passed
        // on as it is.
        error = r.output;
        return false;
    }
    bool flagged = false;
    // A fail word anywhere in the output counts as a failure even with exit code 0. This is how a
    // tune that abc2midi converts with a mere warning can still be refused.
    for (const std::string& w : failWords) flagged = flagged || r.output.find(w) != std::string::npos;
    if (r.exitCode != 0 || flagged) {
        // Without fail words of the caller's own, "rror" is looked for, which matches both "Error"
        // and "error".
        std::string message =
            pickMessage(r.output, failWords.empty() ? std::vector<std::string>{"rror", "FAIL"} : failWords);
        const std::string how = r.exitCode < 0 ? " crashed on it" : " rejected it";
        error = argv[0] + how + (message.empty() ? "" : ": " + message);
        return false;
    }
    return true;
}

std::vector<std::string> abc2midi(const fs::path& abc, const fs::path& mid) {
    return {"abc2midi", abc.string(), "-o", mid.string()};
}

// Renders without MIDI input, shell or chatter to a file of bare 32-bit floats. Such a file has no
// header, so the reader must be told the layout: two channels at kSampleRate.
std::vector<std::string> fluidsynth(const fs::path& soundfont, const fs::path& mid, const fs::path& raw) {
    return {"fluidsynth",
            "-n",
            "-i",
            "-q",
            "-o",
            "synth.dynamic-sample-loading=1",
            "-g",
            std::to_string(kSynthGain),
            "-r",
            std::to_string(kSampleRate),
            "-O",
            "float",
            "-T",
            "raw",
            "-F",
            raw.string(),
            soundfont.string(),
            mid.string()};
}

// Joint stereo at the music bit rate for two channels, mono at the lower effect rate for one.
std::vector<std::string> lame(const fs::path& wav, const fs::path& mp3, bool stereo) {
    return {"lame",
            "--quiet",
            "--noreplaygain",
            "-m",
            stereo ? "j" : "m",
            "-b",
            std::to_string(stereo ? kMusicKbps : kEffectKbps),
            wav.string(),
            mp3.string()};
}

// A file that cannot be read gives an empty vector, which midiLengthSeconds() then turns down as
// not being MIDI.
std::vector<char> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Last step of tunes and effects alike. It changes pcm in place, and the channel count alone
// decides between the stereo and the mono encoding.
bool encode(Pcm& pcm, double targetDb, const fs::path& work, const fs::path& target, std::string& error) {
    level(pcm, targetDb, kPeakCeilingDb);
    const fs::path wav = work / "final.wav";
    if (!writeWav16(wav, pcm)) {
        error = "cannot write " + wav.string();
        return false;
    }
    // The MP3 is written next to its target, as "menu.mp3.part", and renamed only once lame has
    // succeeded. The rename stays within one folder, and a failed encoding leaves the former
    // output as it was.
    const fs::path tmp = target.string() + ".part";
    if (!run(lame(wav, tmp, pcm.channels == 2), work, error)) return false;
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) error = "cannot write " + target.string() + ": " + ec.message();
    return !ec;
}

// A tune: three passes are synthesised and the second is kept, so its start already carries the sound that
// rings on from the end of the first. The synthesiser places notes only to the nearest block of samples, so
// the passes differ by a hair; the first moments of the third pass are faded into the start of the kept one,
// and the end then runs into the start without a seam.
bool makeTune(const Context& ctx, const fs::path& abcPath, const Tune& tune, const fs::path& work,
              const fs::path& target, std::string& error) {
    // The tune is first converted once by itself: this gives the exact length of one pass and
    // refuses a source that draws warnings.
    const fs::path one = work / "one.mid";
    if (!run(abc2midi(abcPath, one), work, error, {"Error", "Warning"})) return false;
    const std::vector<char> bytes = readBytes(one);
    const auto loopSeconds = midiLengthSeconds({bytes.begin(), bytes.end()});
    if (!loopSeconds || *loopSeconds <= 0) {
        error = "abc2midi wrote no playable music";
        return false;
    }
    const fs::path passesAbc = work / "passes.abc";
    const fs::path passesMid = work / "passes.mid";
    if (!writeText(passesAbc, repeatTune(tune, 3))) {
        error = "cannot write " + passesAbc.string();
        return false;
    }
    if (!run(abc2midi(passesAbc, passesMid), work, error, {"Error"})) return false;
    const fs::path raw = work / "passes.raw";
    if (!run(fluidsynth(ctx.options.soundfont, passesMid, raw), work, error)) return false;
    Pcm rendered;
    if (!readRawFloat(raw, 2, kSampleRate, rendered)) {
        error = "fluidsynth wrote nothing";
        return false;
    }
    // For a pass of 10 s, loopFrames is 441000 and fadeFrames 441. The slice starts at frame
    // 441000, where the second pass begins, and takes 441441 frames, of which the last 441 belong
    // to the third pass.
    const std::size_t loopFrames = std::size_t(std::lround(*loopSeconds * kSampleRate));
    const std::size_t fadeFrames = std::size_t(kTuneSeamSeconds * kSampleRate);
    Pcm loop = slice(rendered, loopFrames, loopFrames + fadeFrames);
    // Straight weights add up to 1, which keeps the level steady when both sounds are nearly the
    // same; equal-power weights would swell by up to 3 dB in the middle. slice() delivers the full
    // count of frames, padded if need be, so the length check in foldLoop() is met.
    foldLoop(loop, loopFrames, fadeFrames, Fold::straight);
    return encode(loop, kMusicLoudnessDb, work, target, error);
}

// Wraps the notes of a recipe in a small ABC tune. The unit length is a sixteenth, so at tempo 120
// a plain note lasts 0.125 s and one with the length 4 lasts 0.5 s. K: has to close the header,
// and the MIDI program and the notes follow it.
std::string phraseAbc(const EffectRecipe& r) {
    std::ostringstream abc;
    abc << "X:1\nT:" << r.name << "\nM:none\nL:1/16\nQ:1/4=" << r.tempo << "\nK:C\n%%MIDI program " << r.program << "\n"
        << r.notes << "\n";
    return abc.str();
}

bool makeEffect(const Context& ctx, const EffectRecipe& r, const fs::path& work, const fs::path& target,
                std::string& error) {
    const std::string rate = std::to_string(kSampleRate);
    // Raw files carry no format, so these options must stand before each raw file name that sox is
    // given, for input and output alike.
    const std::vector<std::string> rawFloat = {"-t", "raw", "-r", rate, "-e", "floating-point", "-b", "32"};
    // First the bare sound, then the further effects in a run of their own, so that a bad effect is
    // reported as such and not as a bad wave.
    fs::path made = work / "made.raw";
    // Describes made.raw for the second sox run: one channel from the sox synthesiser, two from
    // fluidsynth. That run mixes either down to one.
    int channels = 1;
    if (!r.synth.empty()) {
        std::vector<std::string> sox = {"sox", "-V1", "-n", "-c", "1"};
        sox.insert(sox.end(), rawFloat.begin(), rawFloat.end());
        sox.insert(sox.end(), {made.string(), "synth"});
        sox.insert(sox.end(), r.synth.begin(), r.synth.end());
        if (!run(sox, work, error)) return false;
    } else {
        const fs::path abc = work / "phrase.abc";
        const fs::path mid = work / "phrase.mid";
        if (!writeText(abc, phraseAbc(r))) {
            error = "cannot write " + abc.string();
            return false;
        }
        if (!run(abc2midi(abc, mid), work, error, {"Error", "Warning"})) return false;
        if (!run(fluidsynth(ctx.options.soundfont, mid, made), work, error)) return false;
        channels = 2;
    }
    const fs::path raw = work / "effect.raw";
    std::vector<std::string> sox = {"sox", "-V1"};
    sox.insert(sox.end(), rawFloat.begin(), rawFloat.end());
    sox.insert(sox.end(), {"-c", std::to_string(channels), made.string()});
    sox.insert(sox.end(), rawFloat.begin(), rawFloat.end());
    sox.insert(sox.end(), {"-c", "1", raw.string()});
    // Effects have to come after the output file on a sox command line. With none given, the run
    // still brings the sound to mono.
    sox.insert(sox.end(), r.then.begin(), r.then.end());
    if (!run(sox, work, error)) return false;

    Pcm pcm;
    if (!readRawFloat(raw, 1, kSampleRate, pcm) || pcm.frames() == 0) {
        error = "the recipe makes no sound";
        return false;
    }
    // A single effect should sound at once when it is triggered. In a loop the silence at the
    // start is part of the timing, and cutting it would also use up sound that the fold needs.
    if (!r.loop) trimLeadingSilence(pcm, -60.0);
    applyVibrato(pcm, r.vibratoHz, r.vibratoCents);
    if (r.loop) {
        // A loop of 2 s takes 88200 frames and 11025 more for the fade, so the recipe must make at
        // least 2.25 s of sound.
        const std::size_t loopFrames = std::size_t(r.length * kSampleRate);
        const std::size_t fade = std::size_t(kLoopFadeSeconds * kSampleRate);
        if (!foldLoop(pcm, loopFrames, fade)) {
            error = "a loop of " + std::to_string(r.length) + " s needs " +
                    std::to_string(r.length + kLoopFadeSeconds) + " s of sound, the recipe makes " +
                    std::to_string(pcm.seconds()) + " s";
            return false;
        }
    } else {
        // The length is an upper limit. With a length of 1 s and 0.4 s of sound, slice() pads to
        // 44100 frames and the trim takes the padding off again, leaving a tail of 0.01 s. The
        // fades come last so that the fade-out ends on the real end of the sound.
        if (r.length > 0) pcm = slice(pcm, 0, std::size_t(r.length * kSampleRate));
        trimTrailingSilence(pcm, -70.0);
        applyFades(pcm, r.fadeIn, r.fadeOut);
    }
    // The measurement gives either -200, when no block is louder than -60 dB, or a value above
    // -60, so this limit divides the two cases. A sound that stays under -60 dB throughout is
    // therefore refused as well.
    if (gatedLoudnessDb(pcm) < -100.0) {
        error = "the recipe makes only silence";
        return false;
    }
    // The recipe's gain moves the target and not the samples: a gain of 3 gives -18 dB, and
    // level() then brings the sound there.
    return encode(pcm, kEffectLoudnessDb + r.gainDb, work, target, error);
}

// Stands for the bank in the hashes by path and size, without reading its contents. A size that
// cannot be found counts as 0.
std::string fileKey(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    return p.string() + ":" + std::to_string(ec ? 0 : size);
}

bool collectJobs(const Context& ctx, std::vector<Job>& jobs, std::string& error) {
    const fs::path& src = ctx.options.src;
    const std::string bankKey = fileKey(ctx.options.soundfont);
    // The order in which a folder is listed is not defined, so sorting keeps the job order, and
    // which of two equal effect names gets reported, the same from run to run. A missing folder
    // gives no files and no error.
    auto sorted = [](const fs::path& dir, const std::string& ext) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    };

    for (const fs::path& abcPath : sorted(src / "music", ".abc")) {
        const std::string source = "music/" + abcPath.filename().string();
        std::string text;
        Tune tune;
        if (!readText(abcPath, text)) {
            error = source + ": cannot read it";
            return false;
        }
        std::string why;
        if (!splitTune(text, tune, why)) {
            error = source + ": " + why;
            return false;
        }
        Job job;
        job.output = "bgm/" + abcPath.stem().string() + ".mp3";
        job.source = source;
        job.hash = fnv1a(text, fnv1a(std::string(kToolVersion) + "|tune|" + bankKey));
        // The job outlives this loop, so the path and the tune are captured by value. ctx is
        // captured by reference and belongs to bake(), which joins its workers before it returns.
        job.make = [&ctx, abcPath, tune](const fs::path& work, const fs::path& target, std::string& err) {
            return makeTune(ctx, abcPath, tune, work, target, err);
        };
        jobs.push_back(std::move(job));
    }

    std::map<std::string, std::string> effectSources;
    for (const fs::path& table : sorted(src / "sound", ".txt")) {
        const std::string tableName = "sound/" + table.filename().string();
        std::string text;
        if (!readText(table, text)) {
            error = tableName + ": cannot read it";
            return false;
        }
        std::vector<EffectRecipe> recipes;
        if (!parseRecipes(text, tableName, recipes, error)) return false;
        for (EffectRecipe& r : recipes) {
            const std::string source = tableName + ":" + std::to_string(r.line);
            // Effect names must be unique across all tables, because two equal names would write
            // the same file from two threads.
            if (!effectSources.emplace(r.name, source).second) {
                error = source + ": " + r.name + ": also made by " + effectSources[r.name];
                return false;
            }
            Job job;
            job.output = "se/" + r.name;
            job.source = source + ": " + r.name;
            // The bank counts only for recipes with notes, so another bank does not cause the
            // purely synthesised effects to be remade.
            job.hash = fnv1a(r.text, fnv1a(std::string(kToolVersion) + "|effect|" + (r.notes.empty() ? "" : bankKey)));
            job.make = [&ctx, r](const fs::path& work, const fs::path& target, std::string& err) {
                return makeEffect(ctx, r, work, target, err);
            };
            jobs.push_back(std::move(job));
        }
    }
    return true;
}

// A missing stamp file gives an empty map, so everything counts as out of date. The order, hash
// and then output, must match what bake() writes.
std::map<std::string, std::string> readStamps(const fs::path& path) {
    std::map<std::string, std::string> stamps;
    std::ifstream in(path);
    std::string hash, output;
    while (in >> hash >> output) stamps[output] = hash;
    return stamps;
}

// One line that rewrites itself on a terminal; elsewhere only the closing line is printed.
class Progress {
public:
    explicit Progress(int total) : total_(total), live_(isatty(STDOUT_FILENO)) {}
    // Called from several workers, hence the lock around the counter and the printing. Failed jobs
    // are counted too.
    void step(const std::string& name) {
        std::lock_guard lock(mutex_);
        ++done_;
        if (live_) {
            std::printf("\r\033[Ksound: [%d/%d] %s", done_, total_, name.c_str());
            std::fflush(stdout);
        }
    }
    // Meant for after the workers have joined, so it takes no lock. The summary is left out when
    // the report holds an error.
    void finish(const BakeReport& report) {
        if (live_ && done_ > 0) std::printf("\r\033[K");
        if (report.error.empty()) {
            std::printf("sound: %d made, %d up to date\n", report.made, report.upToDate);
        }
        std::fflush(stdout);
    }

private:
    std::mutex mutex_;
    int total_;
    int done_ = 0;
    bool live_;
};

}  // namespace

fs::path findSoundfont() {
    std::string dirs = "/usr/local/share:/usr/share";
    // The user's folders are searched before the standard ones: "/opt/share" makes the list
    // "/opt/share:/usr/local/share:/usr/share". The folder outranks the name, so any of the three
    // banks in an earlier folder wins over one in a later folder.
    if (const char* xdg = std::getenv("XDG_DATA_DIRS"); xdg && *xdg) dirs = std::string(xdg) + ":" + dirs;
    std::istringstream in(dirs);
    std::string dir;
    while (std::getline(in, dir, ':')) {
        for (const char* name : {"sounds/sf3/MuseScore_General_Lite.sf3", "sounds/sf3/MuseScore_General.sf3",
                                 "sounds/sf2/MuseScore_General.sf2"}) {
            fs::path p = fs::path(dir) / name;
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    }
    return {};
}

BakeReport bake(const BakeOptions& options) {
    BakeReport report;
    Context ctx{options};
    std::vector<Job> jobs;
    // A source that cannot be read or parsed ends the run here, before any output or stamp has
    // been touched.
    if (!collectJobs(ctx, jobs, report.error)) return report;

    const fs::path stampPath = options.out / kStampFile;
    std::map<std::string, std::string> stamps = readStamps(stampPath);
    // Holds pointers into jobs, which must not grow or be reordered from here on.
    std::vector<Job*> todo;
    std::map<std::string, std::string> next;
    for (Job& job : jobs) {
        std::error_code ec;
        // count() comes first so that the lookup by key does not add an empty entry for an unknown
        // output.
        const bool fresh = !options.force && stamps.count(job.output) && stamps[job.output] == hex(job.hash) &&
                           fs::is_regular_file(options.out / job.output, ec);
        if (fresh) {
            next[job.output] = hex(job.hash);
            ++report.upToDate;
        } else {
            todo.push_back(&job);
        }
    }
    // Outputs of sources that are gone.
    for (const auto& [output, hash] : stamps) {
        // Only files named in the stamps are removed; others lying in the output folder are left
        // alone.
        const bool wanted = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.output == output; });
        std::error_code ec;
        if (!wanted) fs::remove(options.out / output, ec);
    }

    if (!todo.empty()) {
        // Asked only when there is something to make. The return skips the writing of stamps, so
        // the old ones stay.
        if (options.soundfont.empty()) {
            report.error = "no instrument bank found (install musescore-general-soundfont-small or pass --soundfont)";
            return report;
        }
        std::error_code ec;
        fs::create_directories(options.out / "bgm", ec);
        fs::create_directories(options.out / "se", ec);
        // The process id keeps two bakers running at the same time out of each other's scratch
        // files.
        const fs::path scratch = fs::temp_directory_path() / ("tepo-bake-sound-" + std::to_string(getpid()));
        fs::create_directories(scratch, ec);

        Progress progress(int(todo.size()));
        std::mutex mutex;
        std::atomic<std::size_t> nextJob{0};
        std::atomic<bool> failed{false};
        auto worker = [&] {
            for (;;) {
                // The atomic increment hands each index to one worker only, and the index also
                // names the scratch folder.
                const std::size_t i = nextJob++;
                // After a failure no new job is begun, but those already running finish and are
                // recorded if they succeed.
                if (i >= todo.size() || failed) return;
                Job& job = *todo[i];
                const fs::path work = scratch / std::to_string(i);
                std::error_code wec;
                fs::create_directories(work, wec);
                std::string error;
                const bool ok = job.make(work, options.out / job.output, error);
                fs::remove_all(work, wec);
                std::lock_guard lock(mutex);
                if (ok) {
                    // A stamp is entered only after success, so a failed or unstarted job has none
                    // and is made again in the next run.
                    next[job.output] = hex(job.hash);
                    ++report.made;
                } else if (!failed.exchange(true)) {
                    // exchange() returns the former value, so only the first failure gets here and
                    // later ones cannot overwrite its message.
                    report.error = job.source + ": " + error;
                }
                progress.step(job.output);
            }
        };
        // hardware_concurrency() may return 0 when the count is unknown, hence the minimum of 1.
        // With 8 cores and 3 jobs, 3 threads are started.
        unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
        threads = std::min<unsigned>(threads, unsigned(todo.size()));
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
        for (std::thread& t : pool) t.join();
        fs::remove_all(scratch, ec);
        progress.finish(report);
    } else {
        Progress(0).finish(report);
    }

    // Written even after a failed job, so that the outputs that did succeed are not made again. An
    // earlier error takes precedence over a failure to write this file.
    std::string text;
    for (const auto& [output, hash] : next) text += hash + " " + output + "\n";
    std::error_code dirError;
    fs::create_directories(stampPath.parent_path(), dirError);
    if (!writeText(stampPath, text) && report.error.empty()) report.error = "cannot write " + stampPath.string();
    return report;
}

}  // namespace soundbake
