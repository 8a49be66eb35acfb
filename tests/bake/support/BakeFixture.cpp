#include "bake/support/BakeFixture.h"

#include <fstream>
#include <random>

namespace bake::test {

void BakeFixture::SetUp() {
    std::random_device rd;
    root = fs::temp_directory_path() / ("bake_test_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root / "assets");
    fs::create_directories(root / "src");
    options.src = root / "assets";
    options.out = root / "out";
    options.code = {root / "src"};
    options.fontFile = TEPO_BAKE_FONT;
    options.threads = 4;
    write("art/parts/palette.txt", "outline #5b3a29  # brown\nwhite #ffffff\n");
    write("art/parts/defs.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><defs>"
          "<rect id=\"dot\" width=\"8\" height=\"8\" fill=\"{{outline}}\"/></defs></svg>");
    write("art/a.svg", squareSvg(64, 10, 20, 30, 12));
    write("art/b.svg", squareSvg(64, 0, 0, 64, 64, "{{white}}"));
    write("art/button.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:bake=\"urn:tepotepo:bake\" width=\"200\" height=\"80\">"
          "<defs><bake:include href=\"parts/defs.svg\"/></defs>"
          "<rect x=\"4\" y=\"{{y}}\" width=\"192\" height=\"60\" rx=\"30\" fill=\"{{face}}\"/>"
          "<use href=\"#dot\" x=\"20\" y=\"30\"/>"
          "<bake:text x=\"10\" y=\"{{y}}\" width=\"180\" height=\"60\" size=\"30\" fill=\"#fff\" "
          "stroke=\"{{outline}}\" stroke-width=\"6\">{{caption}}</bake:text></svg>");
    write("art/buttons.tsv", "# rows\nid\tcaption\tface\nok\tOK\t#ffab4a\nback\tもどる\t#7cc8ee\n");
    write("art/states.tsv", "state  y\nup  6\ndown  12\n");
    write("art/manifest.txt",
          "sheet tex/test.plist\n"
          "  frame a.png a.svg\n"
          "  frame b.png b.svg file=image\n"
          "  table buttons.tsv template=button.svg cross=states.tsv name=btn_{{id}}_{{state}}.png\n"
          "sheet tex/other.plist\n"
          "  frame big.png a.svg scale=2\n"
          "picture image/back/pic.png a.svg\n"
          "font fonts/test.fnt size=40 charset=font/chars.txt\n");
    write("art/font/chars.txt", "ねこ\n");
    write("data/table.json", "{\"name\": \"t\", \"data\": [\"りんご\", {\"n\": \"\\u3046\"}]}");
    write("../src/game.cpp", "// ここは数えない\nconst char* s = \"ひつじ\";\n");
}

void BakeFixture::TearDown() {
    std::error_code ec;
    fs::remove_all(root, ec);
}

void BakeFixture::write(const std::string& relative, const std::string& text) {
    fs::path p = (root / "assets" / relative).lexically_normal();
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

BakeReport BakeFixture::bake() { return runBake(options); }

std::string squareSvg(int side, int x, int y, int w, int h, const std::string& fill) {
    auto s = std::to_string(side);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\"><rect x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

}  // namespace bake::test
