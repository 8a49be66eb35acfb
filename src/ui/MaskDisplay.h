// Tutorial spotlights: the whole window is dimmed except over the targets,
// touches elsewhere are blocked, and the spotlight ends when the player
// touches a target or, for other masks, anywhere. The circle and rectangle
// masks cut holes into the dim; the sprite mask lifts the target nodes above
// it and puts them back when it ends. ModalLayerColor dims the window and
// swallows every touch until its owner removes it.
//
// A mask is added to a scene's root layer, which covers the screen from its
// lower-left corner: holes, targets and touches are all in screen points.
// Scenes add the tutorial picture and finger as the mask's children.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

// Which touch ends a mask; any other value never ends it.
enum ResponsCases {
    // Circle and rectangle: a touch going down in a hole ends the mask and
    // goes on to what lies under it. Sprite: a release on a target ends the
    // mask one frame later.
    RESPONS_TARGET = 1,
    // Any touch is swallowed, and its release ends the mask.
    RESPONS_ANYWHERE = 2,
};

struct CircleParam {
    float radius = 0;
    eng::Vec2 position{0, 0};
};

struct RectParam {
    eng::Size size;
    eng::Vec2 position{0, 0};  // the centre
};

// A target lifted by the sprite mask and where it came from.
struct SpriteParams {
    eng::Ptr<eng::Node> node;
    eng::Weak<eng::Node> parent;
    float zOrder = 0;
};

using MaskCallback = std::function<void(eng::Node* parent)>;

class MaskDisplay : public eng::Node {
public:
    // The dim of every mask: black at alpha 128.
    static constexpr eng::Color4B kDim{0, 0, 0, 128};

    // Runs when the mask ends, on the mask's former parent's next action step,
    // with that parent as its argument.
    void setEndedCallback(MaskCallback callback) { endedCallback = std::move(callback); }
    void initCallBack() { endedCallback = nullptr; }
    // Resumes a paused game loop, schedules the callback and removes the mask
    // with its children.
    void endMasking();
    // The hit test of a touch; nothing in the base.
    virtual void checkAndRemove(const eng::Touch&) {}

    ResponsCases getResponsCase() const { return responsCase; }

protected:
    // The common start: window-sized, the way it ends, no callback.
    void initMask(ResponsCases how);

    ResponsCases responsCase = static_cast<ResponsCases>(0);
    eng::Ptr<eng::TouchListener> touchListener;
    MaskCallback endedCallback;
};

// Holes cut into the dim: the shared part of the circle and rectangle masks.
class MaskDisplayWithHoles : public MaskDisplay {
protected:
    // Puts the dim, clipped by the stencil (inverted), and sets up the listener.
    void buildDim(eng::Ptr<eng::Node> stencil);
    // The first hole (in order) the touch hits lets it through and ends the mask.
    void endOnHit(const eng::Touch& touch, const std::function<bool(size_t, eng::Vec2)>& hits, size_t holes);
    eng::Ptr<eng::LayerColor> blindLayer;
};

class MaskDisplayByCircle : public MaskDisplayWithHoles {
public:
    static eng::Ptr<MaskDisplayByCircle> create(const std::vector<CircleParam>& targets, ResponsCases how);
    bool init(const std::vector<CircleParam>& targets, ResponsCases how);
    void checkAndRemove(const eng::Touch& touch) override;

    virtual std::vector<CircleParam> getTargets() const { return targets; }
    virtual void setTargets(std::vector<CircleParam> list) { targets = std::move(list); }
    virtual eng::Ptr<eng::LayerColor> getBlindLayer() const { return blindLayer; }
    virtual void setBlindLayer(eng::Ptr<eng::LayerColor> layer) { blindLayer = std::move(layer); }
    virtual std::vector<eng::Ptr<eng::DrawNode>> getSeekSpot() const { return seekSpot; }
    virtual void setSeekSpot(std::vector<eng::Ptr<eng::DrawNode>> spots) { seekSpot = std::move(spots); }

private:
    std::vector<CircleParam> targets;
    std::vector<eng::Ptr<eng::DrawNode>> seekSpot;
};

class MaskDisplayByRect : public MaskDisplayWithHoles {
public:
    static eng::Ptr<MaskDisplayByRect> create(const std::vector<RectParam>& targets, ResponsCases how);
    bool init(const std::vector<RectParam>& targets, ResponsCases how);
    void checkAndRemove(const eng::Touch& touch) override;

    virtual eng::Ptr<eng::LayerColor> getBlindLayer() const { return blindLayer; }
    virtual void setBlindLayer(eng::Ptr<eng::LayerColor> layer) { blindLayer = std::move(layer); }
    virtual std::vector<eng::Ptr<eng::Sprite>> getTargets() const { return targets; }
    virtual void setTargets(std::vector<eng::Ptr<eng::Sprite>> list) { targets = std::move(list); }

private:
    std::vector<eng::Ptr<eng::Sprite>> targets;  // the hole sprites of the stencil
};

class MaskDisplayBySprite : public MaskDisplay {
public:
    // The nodes must be in the scene graph with a parent.
    static eng::Ptr<MaskDisplayBySprite> create(const std::vector<eng::Node*>& targets, ResponsCases how);
    bool init(const std::vector<eng::Node*>& targets, ResponsCases how);
    void checkAndRemove(const eng::Touch& touch) override;

    // Puts every lifted target back into its old parent, at its old z order
    // and position.
    void removeAllTargets();
    void resetSeekSpot(eng::Node*) { removeAllTargets(); }

    virtual eng::Ptr<eng::LayerColor> getBlindLayer() const { return blindLayer; }
    virtual void setBlindLayer(eng::Ptr<eng::LayerColor> layer) { blindLayer = std::move(layer); }
    virtual std::vector<SpriteParams> getTargets() const { return targets; }
    virtual void setTargets(std::vector<SpriteParams> list) { targets = std::move(list); }

private:
    void delayRemove();
    eng::Ptr<eng::LayerColor> blindLayer;
    std::vector<SpriteParams> targets;
};

class ModalLayerColor : public MaskDisplay {
public:
    // The colour is not used: the layer always dims to black at alpha 128.
    static eng::Ptr<ModalLayerColor> create(eng::Color4B colour);
    bool init(eng::Color4B colour);

    virtual eng::Ptr<eng::LayerColor> getBlindLayer() const { return blindLayer; }
    virtual void setBlindLayer(eng::Ptr<eng::LayerColor> layer) { blindLayer = std::move(layer); }

private:
    eng::Ptr<eng::LayerColor> blindLayer;
};
