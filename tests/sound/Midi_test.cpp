#include "Midi.h"

#include <gtest/gtest.h>

#include "Tune.h"

using soundbake::midiLengthSeconds;

namespace {

// A format 1 file at 480 ticks a beat: a tempo track that plays a beat at 120 bpm, then switches to
// 240 bpm, and a note track that ends two beats after its start.
std::vector<std::uint8_t> twoTempoFile() {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xe0,
            // tempo track: 0: 500000 us a beat; 480: 250000 us a beat; end at 480
            'M', 'T', 'r', 'k', 0, 0, 0, 19, 0x00, 0xff, 0x51, 3, 0x07, 0xa1, 0x20, 0x83, 0x60, 0xff, 0x51, 3, 0x03,
            0xd0, 0x90, 0x00, 0xff, 0x2f, 0x00,
            // note track: note on at 0, off at 960 (running status), end of track at 960
            'M', 'T', 'r', 'k', 0, 0, 0, 12, 0x00, 0x90, 60, 100, 0x87, 0x40, 60, 0, 0x00, 0xff, 0x2f, 0x00};
}

}  // namespace

TEST(Midi, FollowsTempoChangesToTheLastTrackEnd) {
    const auto seconds = midiLengthSeconds(twoTempoFile());
    ASSERT_TRUE(seconds.has_value());
    // One beat at 0.5 s, then one more at 0.25 s.
    EXPECT_NEAR(*seconds, 0.75, 1e-9);
}

TEST(Midi, RefusesWhatIsNotAMidiFile) {
    EXPECT_FALSE(midiLengthSeconds({}).has_value());
    EXPECT_FALSE(midiLengthSeconds({'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96}).has_value());
    std::vector<std::uint8_t> cut = twoTempoFile();
    cut.resize(30);
    EXPECT_FALSE(midiLengthSeconds(cut).has_value());
}

TEST(Tune, RepeatsTheBodyAfterTheHeader) {
    soundbake::Tune tune;
    std::string error;
    ASSERT_TRUE(soundbake::splitTune("X:1\nT:t\nK:G\nV:1\nGABc|\nV:2\nG,4|\n", tune, error)) << error;
    EXPECT_EQ(soundbake::repeatTune(tune, 2), "X:1\nT:t\nK:G\nV:1\nGABc|\nV:2\nG,4|\nV:1\nGABc|\nV:2\nG,4|\n");
    EXPECT_FALSE(soundbake::splitTune("X:1\nT:no key\nabc|\n", tune, error));
    EXPECT_FALSE(soundbake::splitTune("X:1\nK:C\n\n", tune, error));
}
