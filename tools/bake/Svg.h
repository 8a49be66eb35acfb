// SVG sources: the template and include conventions that the baker resolves
// before librsvg sees a picture, the text boxes it lays out with Pango, and
// rendering to a picture at a given scale.
//
//   {{name}}                      a parameter: a table column, or a colour of the palette
//   <bake:include href="f.svg"/>  the children of f.svg's <defs> (or of its root), in place
//   <bake:text x y width height size fill stroke stroke-width align valign wrap rotate>
//       caption</bake:text>       text in the rounded font, checked to fit its box
//
// Text is drawn over the rest of the picture, in document order.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Common.h"
#include "Image.h"
#include "Text.h"

namespace bake {

using Params = std::map<std::string, std::string>;

// Replaces every {{name}} in `text` by its value, XML-escaped; an unknown name
// stops the bake, naming `file`.
std::string expandParams(std::string_view text, const Params& params, const std::string& file, bool escapeXml);

// Reads each file once per bake, from any thread.
class SourceCache {
public:
    const std::string& read(const fs::path& path);

private:
    std::mutex mutex_;
    std::map<fs::path, std::string> files_;
};

// The files a source pulls in through <bake:include>, itself first; found by
// a scan of the text, so that deciding what to bake again stays cheap.
std::vector<fs::path> svgInputs(const fs::path& file, SourceCache& cache);

struct TextBlock {
    std::string text;
    TextBox box;
    TextStyle style;
};

struct PreparedSvg {
    std::string file;  // for messages
    std::string svg;   // plain SVG, ready for librsvg
    std::vector<TextBlock> texts;
};

PreparedSvg prepareSvg(const fs::path& file, const Params& params, SourceCache& cache);
// Renders at `scale` (1 pixel per point at 1); the canvas is the SVG's
// width and height times the scale, rounded up.
Image renderSvg(const PreparedSvg& svg, double scale);

}  // namespace bake
