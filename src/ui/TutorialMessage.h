// The picture of one tutorial step, bobbing gently up and down, anchored on
// the point the caller gives. Creating it records the step as done in the
// saved game at once, so each page is shown once in the life of a save.
#pragma once

#include <string>

#include "data/GameEnums.h"
#include "engine/scene/Node.h"

class TutorialMessage : public eng::Node {
public:
    static constexpr const char* kNoPicture = "invisible_1x1.png";

    static eng::Ptr<TutorialMessage> create(PROGRESS_ENUM step, eng::Vec2 position);
    bool init(PROGRESS_ENUM step, eng::Vec2 position);

    // The step's picture file, and the point of it placed on the position.
    static std::string getFileName(PROGRESS_ENUM step);
    static eng::Vec2 getLocalPos(PROGRESS_ENUM step);

private:
    void addMessageSprite(PROGRESS_ENUM step, eng::Vec2 position);
};
