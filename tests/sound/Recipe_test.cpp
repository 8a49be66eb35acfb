/*
 * Feeds recipe text straight to parseRecipes and checks the fields it fills in, then the messages
 * it gives for lines it refuses. The file name passed along is just the label that starts an
 * error, as in "fx.txt:2: ". Each parse gets its own vector and error string, so no result carries
 * over.
 */
#include "Recipe.h"

#include <gtest/gtest.h>

using soundbake::EffectRecipe;
using soundbake::parseRecipes;

TEST(Recipe, ReadsEveryFieldOfALine) {
    std::vector<EffectRecipe> out;
    std::string error;
    ASSERT_TRUE(
        parseRecipes("# comment\n\nhum.mp3: synth 0.5 sine 300 ; then lowpass 900 ; vibrato 6 40 ; "
                     "gain -2 ; fade 0.01 0.2 ; length 0.4 ; loop\n"
                     "tick.mp3: notes c'e' ; program 12 ; tempo 180\n",
                     "effects.txt", out, error))
        << error;
    // Stops the test here on a wrong count, since out[0] and out[1] are read below.
    ASSERT_EQ(out.size(), 2u);
    const EffectRecipe& hum = out[0];
    EXPECT_EQ(hum.name, "hum.mp3");
    EXPECT_EQ(hum.line, 3);
    // The arguments stay text, split at the spaces and without the field's name.
    EXPECT_EQ(hum.synth, (std::vector<std::string>{"0.5", "sine", "300"}));
    EXPECT_EQ(hum.then, (std::vector<std::string>{"lowpass", "900"}));
    EXPECT_DOUBLE_EQ(hum.vibratoHz, 6);
    EXPECT_DOUBLE_EQ(hum.vibratoCents, 40);
    EXPECT_DOUBLE_EQ(hum.gainDb, -2);
    EXPECT_DOUBLE_EQ(hum.fadeIn, 0.01);
    EXPECT_DOUBLE_EQ(hum.fadeOut, 0.2);
    EXPECT_DOUBLE_EQ(hum.length, 0.4);
    EXPECT_TRUE(hum.loop);
    EXPECT_EQ(out[1].notes, "c'e'");
    EXPECT_EQ(out[1].program, 12);
    EXPECT_DOUBLE_EQ(out[1].tempo, 180);
    // The loop flag of the line before must not carry over.
    EXPECT_FALSE(out[1].loop);
}

TEST(Recipe, NamesTheLineAndTheReasonOfABadLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Some reasons concern one value, such as 128 just past the top of 0 to 127; others concern
    // fields that need or exclude each other. The texts are fragments, so the rest of a message
    // may change freely.
    const Case cases[] = {
        {"a.mp3: synth 0.1 sine 400 ; gian -2", "unknown field 'gian'"},
        {"a.mp3: synth 0.1 sine 400 ; gain loud", "not a number"},
        {"a.mp3: synth 0.1 sine 400 ; gain -9", "gain must be between"},
        {"a.mp3: synth 0.1 sine 400 ; fade 0.1", "takes 2 number"},
        {"a.mp3: synth 0.1 sine 400 ; notes c", "either 'synth' or 'notes'"},
        {"a.mp3: gain -1", "either 'synth' or 'notes'"},
        {"a.mp3: notes cde", "needs a 'program'"},
        {"a.mp3: notes cde ; program 128", "from 0 to 127"},
        {"a.mp3: synth 0.1 sine 400 ; tempo 90", "belong to 'notes'"},
        {"a.mp3: synth 2 brownnoise ; loop", "needs a 'length'"},
        {"a.mp3: synth 0.1 sine 400 ; gain -1 ; gain -2", "given twice"},
        {"a.wav: synth 0.1 sine 400", "ending in .mp3"},
        {"no colon here", "expected 'name.mp3"},
    };
    for (const Case& c : cases) {
        std::vector<EffectRecipe> out;
        std::string error;
        EXPECT_FALSE(parseRecipes(std::string("ok.mp3: synth 0.1 sine 400\n") + c.line + "\n", "fx.txt", out, error))
            << c.line;
        EXPECT_NE(error.find("fx.txt:2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

// The two lines differ in length and pitch, so the name alone makes the duplicate, and the error
// points at the second.
TEST(Recipe, RejectsAFileListedTwice) {
    std::vector<EffectRecipe> out;
    std::string error;
    EXPECT_FALSE(parseRecipes("a.mp3: synth 0.1 sine 400\na.mp3: synth 0.2 sine 500\n", "fx.txt", out, error));
    EXPECT_NE(error.find("fx.txt:2: a.mp3: listed twice"), std::string::npos) << error;
}
