// What the menu, collection and story screens share: wrapping a root layer in
// a scene, loading a sheet, the heading that slides in from the left edge,
// the menu music rule and the two-frame flip-books of trees and characters.
// Effects that follow the sound setting are the widgets' playEffect.
#pragma once

#include <string>

#include "app/scene/SceneMusic.h"
#include "data/GameEnums.h"
#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "ui/WidgetSupport.h"

namespace scenekit {

// A new scene holding the layer; null when the layer is null.
eng::Ptr<eng::Scene> wrap(eng::Ptr<eng::Node> layer);

template <class Layer, class... Args>
eng::Ptr<eng::Scene> sceneOf(Args&&... args) {
    return wrap(Layer::create(std::forward<Args>(args)...));
}

void loadSheet(const std::string& plist, const std::string& texture);

// Headings hang by their left middle two of their heights below the top edge:
// placed one width left of the design area, they slide in over 0.3 s.
inline constexpr float kHeadingSlideTime = 0.3f;
void slideInHeading(eng::Node& heading);

// The music rules, shared with the home screen.
using scenemusic::arriveWithMenuMusic;
using scenemusic::menuMusicContinuesAfter;
using scenemusic::restartMusicIfSoundOn;

// Two frames of loaded sheets shown by turns, each for `seconds`, for ever.
eng::Ptr<eng::Action> flipBook(const std::string& first, const std::string& second, float seconds);

// A first-visit page over one button, once per installation: the screen is
// dimmed but for the target, which alone ends the page; the step's picture
// stands above it and a finger points at it. Nothing when the step is done.
void guideOnTarget(eng::Node& layer, eng::Node* target, PROGRESS_ENUM step);

// Purges the engine's cached textures and data, as scenes do before a change.
void purgeCaches();

}  // namespace scenekit
