// The baker run as the build runs it, on small sources in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "sound/support/Decoded.h"

namespace fs = std::filesystem;
using soundtest::runBaker;
using soundtest::ScratchDir;

namespace {

const char* kTick = "tick.mp3: synth 0.2 sine 880 ; fade 0.005 0.05\n";

// Each bar holds 2 + 2 eighths, a full 2/4 bar, so the notation program has nothing to warn about.
// Two bars played twice are 8 beats, or 2 seconds at 240 a minute.
const char* kTune =
    "X:1\nT:t\nM:2/4\nL:1/8\nQ:1/4=240\nK:C\n%%MIDI program 12\n"
    "|: c2 e2 | g2 e2 :|\n";

}  // namespace

// The runs share one pair of folders and each builds on the outputs left by the run before, so the
// steps can't be reordered or split up.
TEST(Baker, MakesOnlyWhatChangedAndRemovesWhatIsGone) {
    ScratchDir src("src"), out("out");
    src.write("sound/effects.txt", kTick);
    src.write("music/short.abc", kTune);

    auto first = runBaker(src.path(), out.path());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("2 made, 0 up to date"), std::string::npos) << first.output;
    ASSERT_TRUE(fs::is_regular_file(out.path() / "se/tick.mp3"));
    ASSERT_TRUE(fs::is_regular_file(out.path() / "bgm/short.mp3"));

    auto again = runBaker(src.path(), out.path());
    EXPECT_NE(again.output.find("0 made, 2 up to date"), std::string::npos) << again.output;

    // The tick line is repeated unchanged. Only tock may be made, which shows that a change is
    // judged per recipe line and not for effects.txt as a whole; tick and the tune are the 2 up to
    // date.
    src.write("sound/effects.txt", std::string(kTick) + "tock.mp3: synth 0.2 sine 660\n");
    auto added = runBaker(src.path(), out.path());
    EXPECT_NE(added.output.find("1 made, 2 up to date"), std::string::npos) << added.output;

    // No source changes here, so comparing sources alone would miss the loss; the baker has to
    // look for the output file too.
    fs::remove(out.path() / "se/tick.mp3");
    auto restored = runBaker(src.path(), out.path());
    EXPECT_NE(restored.output.find("1 made, 2 up to date"), std::string::npos) << "a lost output is made again";

    // Tick's output exists again by now, so its absence after this run can only come from the
    // baker removing it.
    src.write("sound/effects.txt", "tock.mp3: synth 0.2 sine 660\n");
    auto removed = runBaker(src.path(), out.path());
    EXPECT_EQ(removed.exitCode, 0) << removed.output;
    EXPECT_FALSE(fs::exists(out.path() / "se/tick.mp3"));
    EXPECT_TRUE(fs::exists(out.path() / "se/tock.mp3"));
}

// A bad effect is named by file, line and output, a bad tune by its file alone.
TEST(Baker, StopsNamingTheBadSourceAndWhy) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        // One bar too long: the notation program warns, and a warning in a tune is an error here.
        {"music/bad.abc", "X:1\nT:t\nM:2/4\nL:1/8\nK:C\n|: c2 e2 g2 | c4 :|\n", "music/bad.abc: abc2midi rejected it"},
        {"music/nokey.abc", "X:1\nT:t\nc2 e2|\n", "music/nokey.abc: no K: line"},
        {"sound/effects.txt", "tick.mp3: synth 0.2 sine 880 ; colour blue\n",
         "sound/effects.txt:1: tick.mp3: unknown field 'colour'"},
        {"sound/effects.txt", "tick.mp3: synth 0.2 sine 880 ; then nosucheffect 3\n",
         "sound/effects.txt:1: tick.mp3: sox rejected it"},
        {"sound/effects.txt", "tick.mp3: notes c2 [[e ; program 12\n",
         "sound/effects.txt:1: tick.mp3: abc2midi rejected it"},
    };
    // Fresh folders for each case leave the bad file as the only source, so nothing from an
    // earlier case can cause the failure.
    for (const Case& c : cases) {
        ScratchDir src("src"), out("out");
        src.write(c.file, c.text);
        auto run = runBaker(src.path(), out.path());
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}
