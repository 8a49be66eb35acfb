// What the fixtures of several test folders share: where the built assets
// and the drawn pictures lie, pictures of one colour made on the spot, a
// fresh director running an empty scene with a root layer, and the takes of
// what the game logged, played and asked of the host.
#pragma once

#include <string>
#include <vector>

#include "app/bridge/RecordingHost.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The built assets: the folder TEPO_ASSETS names, else the build tree's.
std::string builtAssets();
// A folder in the build tree for pictures the tests draw, to be looked at.
std::string picturesFolder(const std::string& name);

namespace fixtures {

// The game's asset folders, as a scene that loads everything searches them.
const std::vector<std::string>& gameFolders();

// A texture of one colour.
eng::Ptr<eng::Texture> solid(int width, int height, eng::Color4B colour);
// A sprite frame covering a texture of one colour.
eng::Ptr<eng::SpriteFrame> solidFrame(int width, int height, eng::Color4B colour);

// Resets the director to a frame of the given pixels on the design size
// 640 by 1136, running, and measures the view again.
void resetDirector(eng::Director& director, eng::Size frame, eng::ResolutionPolicy policy);

struct RootScene {
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Layer> root;
};
// Runs a new scene whose only child is an empty layer, and steps one frame.
RootScene runRootScene(eng::Director& director, const std::string& layerName = "");

// How many distinct colours a picture holds, sampled every 8 pixels: a screen
// that drew nothing but its clear colour has one.
size_t distinctColours(const eng::PixelImage& image);

// Sends every log line to `lines` as "tag: message" until the sink is reset.
void collectLog(std::vector<std::string>& lines);
// The effects started since the last take, by file name.
std::vector<std::string> takeEffects();
// The host methods called since the last take, by name.
std::vector<std::string> takeHostMethods(RecordingHost& host);

}  // namespace fixtures
