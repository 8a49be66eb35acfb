// Small helpers that the field's actors share: the decoration random draw and
// the motions of the leaf layers (a flutter of swings and a row of jolts).
// Effects that follow the sound setting are the widgets' playEffect, which
// comes with this header.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "ui/WidgetSupport.h"

namespace field {

// The folder of a stage's pictures for a time of day ("stage7/m/").
std::string stageFolder(int stageNumber, const std::string& dayType);

// The pictures of every sheet in a stage's folder, its tex sheet included:
// what a scene may decode ahead, together with its own sheets.
std::vector<std::string> fieldSheetPictures(const std::string& folder);

// Loads the sheets of a stage's folder ("stage7/m/") other than its tex
// sheet, decoding their pictures side by side. The sheets hold the field's
// large pictures trimmed, under the names of their files.
void loadFieldSheets(const std::string& folder);

// A field picture by its file name: the frame of that name when a loaded
// sheet holds it (same size and place, far less memory), else the file.
eng::Ptr<eng::Sprite> fieldPicture(const std::string& file);

// A fresh draw of the decoration random source modulo n; 0 when n < 1.
int draw(int n);

// n swings out and back, one every 0.4 s, each in a new random direction and
// each smaller, from `amplitude` points down to about amplitude / n.
void flutter(eng::Node* target, int count, int amplitude);

// 2n jolts left and right, one every 0.1 s, from 10 points down.
void jolt(eng::Node* target, int count);

}  // namespace field
