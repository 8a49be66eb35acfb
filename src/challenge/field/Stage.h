// The root of one challenge stage. It loads the stage's sprite sheet, owns
// the base node on which the whole field hangs (backgrounds, leaf layers,
// tree, rare character, sheep, dust and moving scenery) and moves that base
// node as the camera: a zoom to a point of the field, the same eased out,
// and a short shake. It brings the rare character to its depth when it comes
// out or falls, runs the sand dust that follows the sheep while it is pushed
// back, and pauses the game loop for a tutorial. Each stage is a subclass
// that states its own pictures and scenery (Stages.h).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "challenge/field/ChallengeSheep.h"
#include "challenge/field/LeafLayer.h"
#include "challenge/field/Rare.h"
#include "challenge/field/Tree.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// The sand dust behind the sheep: two endless emitters, silent until started.
class Dust : public eng::Node {
public:
    static eng::Ptr<Dust> create() { return eng::create<Dust>(); }
    bool init() override;
    // Emission begins anew.
    void startDust();
    // Particles already out live their life out.
    void stopDust();
    const std::vector<eng::ParticleSystem*>& getEmitters() const { return emitters; }

private:
    std::vector<eng::ParticleSystem*> emitters;  // children of the dust
};

// What tells one stage's field from another's; the rest is shared.
struct StageLayout {
    int number = 1;
    eng::Vec2 rareHome{150, -695};
    const char* backTrunk = "tree.png";  // the back layer's trunk picture
    const char* backLeaf = "leaf0.png";
    const char* frontLeaf = "leaf1.png";
    const char* frontSecond = "";  // a second front picture; "" hands the layer the folder
    int frontDepth = 5;
    int rareDepth = 4;
    int stripDepth = 3;  // the back ground strip
    bool secondBack = true;
};

// Depths on the base node.
namespace stage_depth {
inline constexpr int back0 = 1, clouds = 2, back1 = 3, leaves = 5, twinkles = 9, sheep = 10, tree = 11, rareFallen = 12,
                     falling = 14, earth = 15, flying = 16, dust = 17, sunshine = 18;
}

class Stage : public eng::Node {
public:
    ~Stage() override;
    virtual bool init(int stageNumber, const std::string& dayType);
    virtual eng::Node* getBaseNode() const { return baseNode; }
    virtual Tree* getTree() const { return tree; }
    virtual ChallengeSheep* getSheep() const { return sheep; }
    virtual Rare* getRare() const { return rare; }

    // Shows the field point `focus` at the stage's origin at `scale`: at once
    // when the duration is 0, else over the duration after whatever ran on
    // the base node has been stopped, and not at all while the whole field
    // is shown.
    void anmZoom(float duration, float scale, eng::Vec2 focus);
    // The same eased out, beside what already runs.
    void anmZoomEaseOut(float duration, float scale, eng::Vec2 focus);
    // `count` jolts 0.06 s apart, each 20 points in a random direction and back.
    void shakeView(int count);
    void stopZoom();
    // Set: the stage shrinks to a tenth and animated zooms are dropped.
    void setAllView(bool on);
    bool isAllView() const { return allView; }

    void addDust();
    void stopDust();
    bool isDustFollowing() const { return dustFollowing; }

    void anmRareAppear();
    void anmRareFall();

    static void pauseGameLoop();
    static void resumeGameLoop();

    void update(float dt) override;

    int getStageNumber() const { return stageNumber; }
    const std::string& getFolder() const { return folder; }
    Dust* getDust() const { return dust; }
    eng::Sprite* getBack0() const { return back0; }
    eng::Sprite* getBack1() const { return back1; }
    eng::Sprite* getEarth() const { return earth; }

protected:
    // Builds the stage's field: the common part, both backgrounds, the leaf
    // layers and their tree, the rare character and the ground.
    template <class TreeT, class RareT>
    void build(const std::string& dayType, const StageLayout& layout);

    // Drifting clouds of `kinds` pictures ("cloud%d.png"), scaled by `scale`.
    void addClouds(int count, int kinds, float scale);
    // Stage 1: objects flying across the whole sky.
    void addFlyingObjects(int count);
    // Stage 3: objects that flutter across.
    void addFlutteringObjects(int count);
    // Stage 7: objects falling from above the screen.
    void addFallingObjects(int count);
    // Stage 10: five twinkles at fixed places.
    void addTwinkles();

    eng::Node* baseNode = nullptr;  // every field is a child of the stage's graph
    eng::Sprite* back0 = nullptr;
    eng::Sprite* back1 = nullptr;
    eng::Sprite* earth = nullptr;
    Tree* tree = nullptr;
    ChallengeSheep* sheep = nullptr;
    Rare* rare = nullptr;
    Dust* dust = nullptr;
    bool allView = false;
    std::string folder;
    int stageNumber = 0;

private:
    eng::Sprite* addPicture(const std::string& name, int depth);
    void finishBuild(const StageLayout& layout, LeafLayer* backLayer, LeafLayer* frontLayer,
                     const eng::Ptr<Tree>& newTree, const eng::Ptr<Rare>& newRare);
    bool dustFollowing = false;
    int rareDepth = 4;
};

template <class TreeT, class RareT>
void Stage::build(const std::string& dayType, const StageLayout& layout) {
    using Back = typename TreeT::BackLayer;
    using Front = typename TreeT::FrontLayer;
    Stage::init(layout.number, dayType);
    const std::string f = folder;
    back0 = addPicture("back0.png", stage_depth::back0);
    if (layout.secondBack) back1 = addPicture("back1.png", stage_depth::back1);

    eng::Ptr<Back> backLayer;
    if constexpr (requires { Back::create(f, f, f); })
        backLayer = Back::create(f + layout.backTrunk, f + layout.backLeaf, f);
    else
        backLayer = Back::create(f + layout.backTrunk, f + layout.backLeaf);
    eng::Ptr<Front> frontLayer;
    if constexpr (requires { Front::create(f); })
        frontLayer = Front::create(f + layout.frontLeaf);
    else
        frontLayer = Front::create(f + layout.frontLeaf, *layout.frontSecond ? f + layout.frontSecond : f);
    auto newTree = TreeT::create();
    newTree->setFrontTree(frontLayer.get());
    newTree->setBackTree(backLayer.get());
    baseNode->addChild(backLayer, stage_depth::leaves);
    baseNode->addChild(frontLayer, layout.frontDepth);
    backLayer->setPosition(-650, 0);
    frontLayer->setPosition(-650, 0);
    finishBuild(layout, backLayer.get(), frontLayer.get(), newTree, RareT::create());
}
