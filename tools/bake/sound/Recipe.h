// The effects table: one line per effect file, each a list of fields that say how the sound is made
// (a synthesiser patch or a short phrase on a chosen instrument) and how it is trimmed, faded and levelled.
//
//   name.mp3: field value ; field value ; ...
//
// Fields: synth <synthesiser arguments> | notes <ABC notes> with program <0-127> and tempo <beats per minute>
// | then <further sound effects> | vibrato <Hz> <cents> | gain <dB> | fade <in s> <out s> | length <s> | loop.
#pragma once

#include <string>
#include <vector>

namespace soundbake {

struct EffectRecipe {
    std::string name;  // the output file, "button.mp3"
    int line = 0;
    std::string text;  // the whole line, for the change check
    std::vector<std::string> synth;
    std::string notes;
    int program = -1;
    double tempo = 120.0;
    std::vector<std::string> then;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double gainDb = 0.0;
    double fadeIn = 0.002;
    double fadeOut = 0.03;
    double length = 0.0;  // 0: as long as the sound lasts
    bool loop = false;
};

// Reads a whole table. On the first bad line, returns false with "<file>:<line>: <name>: <reason>".
bool parseRecipes(const std::string& text, const std::string& fileName, std::vector<EffectRecipe>& out,
                  std::string& error);

}  // namespace soundbake
