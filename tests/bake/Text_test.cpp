#include "Text.h"

#include <gtest/gtest.h>

#include "Image.h"

namespace bake {
namespace {

// Draws into a scratch picture; returns the error, or "" when the text fit.
std::string fit(const std::string& text, TextBox box, bool wrap, Image* into = nullptr) {
    Fonts::init(TEPO_BAKE_FONT);
    Image scratch(400, 300);
    Image& img = into ? *into : scratch;
    cairo_surface_t* s = img.surface();
    cairo_t* cr = cairo_create(s);
    TextStyle style;
    style.size = 30;
    style.wrap = wrap;
    style.stroke = {0.36, 0.23, 0.16, 1};
    style.strokeWidth = 6;
    std::string error;
    try {
        drawText(cr, text, box, style, "t.svg");
    } catch (const BakeError& e) {
        error = e.what();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return error;
}

TEST(TextBoxes, TextMustFitItsBoxOutlineIncluded) {
    struct Case {
        const char* text;
        TextBox box;
        bool wrap;
        const char* error;  // "" when it fits
    } cases[] = {
        {"もどる", {0, 0, 200, 60}, false, ""},
        {"もどる", {0, 0, 90, 60}, false, "wide"},  // 3 letters of 30 plus the outline
        {"もどる", {0, 0, 200, 30}, false, "high"},
        {"ひと\\nやすみ", {0, 0, 200, 90}, false, ""},
        {"ひと\\nやすみ", {0, 0, 200, 50}, false, "high"},
        {"ながいながいおはなしのはじまり", {0, 0, 200, 200}, true, ""},
        {"ながいながいおはなしのはじまり", {0, 0, 200, 60}, true, "high"},
        {"ながいながいおはなしのはじまり", {0, 0, 200, 200}, false, "wide"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n")) text.replace(at, 2, "\n");
        std::string error = fit(text, c.box, c.wrap);
        if (*c.error == 0) {
            EXPECT_EQ(error, "") << c.text;
        } else {
            EXPECT_NE(error.find("overflows its box"), std::string::npos) << c.text << ": " << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(TextBoxes, AlignmentPlacesTheInkInsideTheBox) {
    Fonts::init(TEPO_BAKE_FONT);
    for (Align align : {Align::Left, Align::Center, Align::Right}) {
        Image img(400, 100);
        cairo_surface_t* s = img.surface();
        cairo_t* cr = cairo_create(s);
        TextStyle style;
        style.size = 30;
        style.align = align;
        drawText(cr, "OK", {50, 10, 300, 80}, style, "t.svg");
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        Box ink = img.opaqueBox();
        EXPECT_GE(ink.x, 50);
        EXPECT_LE(ink.x + ink.w, 350);
        double centre = ink.x + ink.w / 2.0;
        double want = align == Align::Left ? 50 + ink.w / 2.0 : align == Align::Center ? 200 : 350 - ink.w / 2.0;
        EXPECT_NEAR(centre, want, 6);
        EXPECT_NEAR(ink.y + ink.h / 2.0, 50, 6) << "middle by default";
    }
}

}  // namespace
}  // namespace bake
