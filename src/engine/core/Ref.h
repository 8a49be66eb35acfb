// Ownership: every scene-graph object is held through a counted handle.
// Parents own their children; a callback that can outlive a node keeps a Weak.
#pragma once

#include <memory>
#include <utility>

namespace eng {

template <class T>
using Ptr = std::shared_ptr<T>;
template <class T>
using Weak = std::weak_ptr<T>;

// Two-phase construction: allocate, then run init(args...); a failed init
// yields null and the object is freed.
template <class T, class... Args>
Ptr<T> create(Args&&... args) {
    auto object = std::make_shared<T>();
    if (!object->init(std::forward<Args>(args)...)) return nullptr;
    return object;
}

// The same with a chosen initialiser, for classes with several init variants:
//   createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); })
template <class T, class Init>
Ptr<T> createWith(Init&& init) {
    auto object = std::make_shared<T>();
    if (!init(*object)) return nullptr;
    return object;
}

}  // namespace eng
