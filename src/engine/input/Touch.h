// One finger on the screen, in design points (y-up, the running scene's space).
#pragma once

#include "engine/core/Types.h"

namespace eng {

enum class TouchPhase { began, moved, ended, cancelled };

class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // For the dispatcher: a new position of the same finger.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 location_{0, 0};
    Vec2 previous_{0, 0};
    Vec2 start_{0, 0};
};

}  // namespace eng
