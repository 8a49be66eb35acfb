// The detail window of one collection entry (an item, a tree's droplet or a
// rare character): its name, its stage, how many the player owns, an
// explanation and its picture or two-frame animation, with a return button.
// An entry not obtained yet shows question marks for its texts and a black
// silhouette for its picture; its owned count still shows. The window
// swallows every touch outside its return button while it is up.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

class CollectionPopup : public eng::Node {
public:
    enum CollectionPopupKind {
        COLLECTION_KIND_ITEM = 0,
        COLLECTION_KIND_RARE_CHARA = 1,
        COLLECTION_KIND_DROP_OF_TREES = 2,
    };

    static eng::Ptr<CollectionPopup> create(CollectionPopupKind kind, bool obtained);
    bool init(CollectionPopupKind kind, bool obtained);

    // Names of more than eight (three-byte) characters shrink to that width.
    void setName(const std::string& name);
    void setNameByParam(const std::string& name, float scale, eng::Vec2 position);
    void setStageName(const std::string& stageName);
    void setNumber(int count);
    void setExp(const std::string& text);
    void setExp(const std::string& text, int fontSize, eng::Vec2 position);
    void setImage(const std::string& frameName);
    void setImageByParam(const std::string& frameName, float scale, eng::Vec2 position);
    // Two frames, one second each, for ever (still and black when not obtained).
    void setAnimationGraphic(const std::string& firstFrame, const std::string& secondFrame);
    eng::Size getWindowSize() const { return windowSprite->getContentSize(); }

    virtual bool getHideByTouchFlg() const { return hideByTouchFlg; }
    virtual void setHideByTouchFlg(bool on) { hideByTouchFlg = on; }

    eng::Sprite* getWindowSprite() const { return windowSprite.get(); }
    // The text shown for an entry: itself, or one "？" per three bytes when
    // the entry has not been obtained.
    std::string shownText(const std::string& text) const;
    // The scale setName gives a name of this many bytes.
    static float nameScale(size_t bytes);

private:
    void addNameLabel(const std::string& name, float scale, eng::Vec2 position);
    void addExpLabel(const std::string& text, float fontSize, eng::Vec2 position);
    eng::Ptr<eng::Sprite> addPicture(const std::string& frameName, float scale, eng::Vec2 position);

    bool obtainedFlg = false;
    eng::Ptr<eng::Sprite> windowSprite;
    CollectionPopupKind popupKind = COLLECTION_KIND_ITEM;
    bool hideByTouchFlg = false;
};
