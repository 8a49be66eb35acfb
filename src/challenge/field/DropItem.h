// An item shaken out of the tree: it falls onto the tree's item layer,
// bounces, and lies there until a touch picks it up; it then hops, waits its
// turn, rises, fades and is removed. The first item of a kind the player has
// never collected blinks a "new" mark while it lies there. `Sizuku` is the
// tree's droplet: it falls without turning, and when it is touched it waits
// until every item of the hit is picked up, then flies off the top.
#pragma once

#include <functional>

#include "engine/render/Sprite.h"

class DropItem : public eng::Sprite {
public:
    using DeleteCallback = std::function<void(DropItem*)>;

    // Null when the item's picture is not loaded.
    static eng::Ptr<DropItem> create(int itemId);
    virtual bool init(int itemId);

    // Places the item and remembers the point as where it falls to and from.
    // Calls through the sprite itself (the engine's moves) only move it.
    void setPosition(const eng::Vec2& p);
    eng::Vec2 getBasePosition() const { return basePosition; }

    virtual void anmFall();
    // The touch is in scene coordinates; true when it took the item.
    virtual bool getItem(eng::Vec2 touch, float delay);
    virtual int getRarerity() const { return rarerity; }
    virtual int getNumber() const { return number; }
    virtual int getCategory() const { return category; }

    void setDeleteCallback(DeleteCallback callback) { deleteCallback = std::move(callback); }
    void removeSpriteNew();
    eng::Sprite* getSpriteNew() const { return spriteNew; }
    bool isTouchLocked() const { return touchLockFlg != 0; }

    void update(float dt) override;

protected:
    // Whether the touch lies in the 200-point square round the item's origin.
    bool hits(eng::Vec2 touch) const;
    void placeMark();

    int rarerity = 0;
    int number = 0;
    int category = 0;
    eng::Vec2 basePosition{0, 0};
    DeleteCallback deleteCallback;
    eng::Sprite* spriteNew = nullptr;  // a child of the item's parent
    int touchLockFlg = 0;
};

class Sizuku : public DropItem {
public:
    // The droplet of the stage being played.
    static eng::Ptr<Sizuku> create();
    bool init() override;
    void anmFall() override;
    bool getItem(eng::Vec2 touch, float delay) override;
    virtual void getAnimation();

    eng::Sprite* getDroplet() const { return droplet; }

private:
    eng::Sprite* droplet = nullptr;
};
