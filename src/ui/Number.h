// A number or a short text in the game's rounded bitmap font: coin counts,
// costs, levels and owned counts. By default the text ends at the node's
// position and grows to the left. Large 64-bit values are shortened to at
// most three leading digits, one more after a comma and a letter (K, M, G,
// T, P). The picture name and the three ints of the creators are accepted
// for the callers' sake and not used.
#pragma once

#include <string>

#include "engine/text/Label.h"

class Number : public eng::Node {
public:
    static constexpr const char* kFont = "rounded_m.fnt";
    static constexpr float kLabelScale = 0.6f;

    // Plain decimal, no shortening.
    static eng::Ptr<Number> create(int value, const std::string& charMapFile, int width, int height, int start);
    // The text as it stands.
    static eng::Ptr<Number> create(const std::string& text, const std::string& charMapFile, int width, int height,
                                   int start);
    static eng::Ptr<Number> create(const char* text, const std::string& charMapFile, int width, int height, int start) {
        return create(std::string(text), charMapFile, width, height, start);
    }
    // Shortened as setNum(long long) does.
    static eng::Ptr<Number> create(long long value, const std::string& charMapFile, int width, int height, int start);

    virtual bool init(const std::string& text, const std::string& charMapFile, int width, int height, int start);
    bool init(long long value, const std::string& charMapFile, int width, int height, int start);

    void setNum(const std::string& text);
    void setNum(long long value);
    void setNum(int value);
    // The anchor of the node and of its label: (0, 0.5) makes the text start
    // at the position.
    void setAligned(eng::Vec2 anchor);
    void setObjectColor(eng::Color3B colour);
    virtual eng::Label* getLabelNum() const { return labelNum.get(); }

    // "1234" -> "1,2K": what setNum(long long) shows.
    static std::string shorten(long long value);

private:
    void makeLabel(const std::string& text);
    eng::Ptr<eng::Label> labelNum;
};
