// A small asset tree in a fresh temporary folder, with the real font, for
// tests that run whole bakes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Baker.h"

namespace bake::test {

class BakeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the source tree (folders made as needed).
    void write(const std::string& relative, const std::string& text);
    BakeReport bake();
    fs::path out(const std::string& relative) const { return root / "out" / relative; }

    fs::path root;  // holds assets/, src/ and out/
    BakeOptions options;
};

// A valid square SVG of the given side with one filled rectangle inside.
std::string squareSvg(int side, int x, int y, int w, int h, const std::string& fill = "{{outline}}");

}  // namespace bake::test
