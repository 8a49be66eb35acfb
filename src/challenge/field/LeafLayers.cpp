/*
 * Describes each stage's tree pictures as a plan and hands it to LeafLayer::build, which makes the
 * sprites. The init of a back layer with faces then shows face 0. A picture's role in the plan
 * decides which shake moves it later. Depths count only among children of the same parent, so
 * numbers on the trunk node and on the layer don't compare.
 */
#include "challenge/field/LeafLayers.h"

#include "engine/core/Ref.h"

using Role = LeafLayer::Role;

namespace {
constexpr int kFaceEffectScale = 2;

// The back layer of stages 1 to 5: the trunk node carries the trunk picture
// and the faces, the leaves hang behind it.
LeafLayer::Plan trunkAndLeaf(const std::string& tree, const std::string& leaf) {
    // The leaves at 1 lie behind the trunk node at 2. The faces at 3 only have to beat the trunk
    // picture at 2 inside that node.
    return {.trunkDepth = 2,
            .pictures = {{tree, true, 2, Role::trunk}, {leaf, false, 1, Role::leaf}},
            .faceDepth = 3,
            .facesOnTrunk = true,
            .amplitude = BackLeafLayer::kAmplitude,
            .spareDepth = 0};
}

// trunkDepth and faceDepth keep their default of -1, so a front layer gets neither a trunk node
// nor faces.
LeafLayer::Plan front(std::vector<LeafLayer::Picture> pictures) {
    return {.pictures = std::move(pictures), .amplitude = FrontLeafLayer::kAmplitude};
}
}  // namespace

// ---- back layers -----------------------------------------------------------

eng::Ptr<BackTree1> BackTree1::create(const std::string& tree, const std::string& leaf) {
    return eng::create<BackTree1>(tree, leaf);
}
eng::Ptr<BackTree2> BackTree2::create(const std::string& tree, const std::string& leaf) {
    return eng::create<BackTree2>(tree, leaf);
}
eng::Ptr<BackTree3> BackTree3::create(const std::string& tree, const std::string& leaf) {
    return eng::create<BackTree3>(tree, leaf);
}
eng::Ptr<BackTree4> BackTree4::create(const std::string& tree, const std::string& leaf) {
    return eng::create<BackTree4>(tree, leaf);
}
eng::Ptr<BackTree5> BackTree5::create(const std::string& tree, const std::string& leaf) {
    return eng::create<BackTree5>(tree, leaf);
}

bool BackTree1::init(const std::string& tree, const std::string& leaf) {
    if (!Node::init()) return false;
    build(trunkAndLeaf(tree, leaf));
    // build adds all four faces without choosing one, so the first is picked here.
    setFace(0);
    return true;
}

bool BackTree4::init(const std::string& tree, const std::string& leaf) {
    if (!Node::init()) return false;
    build(trunkAndLeaf(tree, leaf));
    // Must follow build, which makes the trunk node the glows hang on, and precede setFace(0),
    // which hides both glows.
    addFaceEffect();
    setFace(0);
    return true;
}

// The glows are kept apart from `pictures` and `faces`, so adjustScale leaves them at
// kFaceEffectScale.
void BackTree4::addFaceEffect() {
    for (int i = 1; i <= 2; ++i) {
        auto glow = eng::Sprite::createWithSpriteFrameName("face" + std::to_string(i) + "_ef.png");
        glow->setScale(kFaceEffectScale);
        faceEffects.push_back(glow.get());
        (trunk ? trunk : this)->addChild(glow, 3);
    }
}

void BackTree4::setFace(int face) {
    showFace(face);
    setFaceEffect(face);
}

void BackTree4::setFaceEffect(int face) {
    // Entry i belongs to face i + 1: face 2 shows entry 1, while faces 0 and 3 match none and hide
    // both.
    for (size_t i = 0; i < faceEffects.size(); ++i) faceEffects[i]->setVisible(static_cast<int>(i) + 1 == face);
}

eng::Ptr<BackTree6> BackTree6::create(const std::string& tree, const std::string& leaf, const std::string& folder) {
    return eng::create<BackTree6>(tree, leaf, folder);
}
bool BackTree6::init(const std::string& tree, const std::string& leaf, const std::string& folder) {
    if (!Node::init()) return false;
    // The leaves at 4 cover the whole trunk node at 3, faces included: the faces' 5 ranks them
    // only inside that node. tree0.png at 1 lies behind the main trunk picture there.
    build({.trunkDepth = 3,
           .pictures = {{tree, true, 3, Role::trunk},
                        {leaf, false, 4, Role::leaf},
                        {folder + "tree0.png", true, 1, Role::trunk}},
           .faceDepth = 5,
           .facesOnTrunk = true,
           .amplitude = kAmplitude,
           .spareDepth = 0});
    setFace(0);
    return true;
}

eng::Ptr<BackTree7> BackTree7::create(const std::string& tree, const std::string& leaf, const std::string& folder) {
    return eng::create<BackTree7>(tree, leaf, folder);
}
bool BackTree7::init(const std::string& tree, const std::string& leaf, const std::string& folder) {
    if (!Node::init()) return false;
    // With no trunk node, everything hangs on the layer and shakeTree finds the trunk picture by
    // role. spareDepth 2 is just behind that picture at 3.
    build({.pictures = {{tree, false, 3, Role::trunk},
                        {leaf, false, 4, Role::leaf},
                        {folder + "leaf1.png", false, 5, Role::leaf},
                        {folder + "leaf2.png", false, 6, Role::leaf}},
           .faceDepth = 11,
           .amplitude = kAmplitude,
           .spareDepth = 2});
    setFace(0);
    return true;
}

eng::Ptr<BackTree8> BackTree8::create(const std::string& tree, const std::string& leaf, const std::string& folder) {
    return eng::create<BackTree8>(tree, leaf, folder);
}
bool BackTree8::init(const std::string& tree, const std::string& leaf, const std::string& folder) {
    if (!Node::init()) return false;
    // tree0.png at 2 still shows in front of the leaves at 3, because it is drawn with the trunk
    // node at 5. setZOrder puts a child at 4, between the leaves and the trunk.
    build({.trunkDepth = 5,
           .pictures = {{tree, true, 5, Role::trunk},
                        {folder + "tree0.png", true, 2, Role::trunk},
                        {leaf, false, 3, Role::leaf}},
           .faceDepth = 6,
           .facesOnTrunk = true,
           .amplitude = kAmplitude,
           .spareDepth = 4});
    setFace(0);
    return true;
}

eng::Ptr<BackTree9> BackTree9::create(const std::string& tree, const std::string& leaf, const std::string& folder) {
    return eng::create<BackTree9>(tree, leaf, folder);
}
bool BackTree9::init(const std::string& tree, const std::string& leaf, const std::string& folder) {
    if (!Node::init()) return false;
    // All of these share the layer as parent, so their depths compare directly: a child moved by
    // setZOrder goes in at 4, between leaf1.png at 3 and tree1.png at 5.
    build({.pictures = {{tree, false, 2, Role::trunk},
                        {folder + "tree1.png", false, 5, Role::trunk},
                        {leaf, false, 1, Role::leaf},
                        {folder + "leaf1.png", false, 3, Role::leaf}},
           .faceDepth = 7,
           .amplitude = kAmplitude,
           .spareDepth = 4});
    setFace(0);
    return true;
}

eng::Ptr<BackTree10> BackTree10::create(const std::string& tree, const std::string& leaf, const std::string& folder) {
    return eng::create<BackTree10>(tree, leaf, folder);
}
bool BackTree10::init(const std::string& tree, const std::string& leaf, const std::string& folder) {
    if (!Node::init()) return false;
    // No face depth is given, so `faces` stays empty and a setFace call loops over nothing. The
    // leaves at 5 lie between the tree at 4 and the other two trunk pictures.
    build({.pictures = {{tree, false, 4, Role::trunk},
                        {folder + "tree1.png", false, 6, Role::trunk},
                        {folder + "tree2.png", false, 7, Role::trunk},
                        {leaf, false, 5, Role::leaf}},
           .amplitude = kAmplitude,
           .spareDepth = 3});
    return true;
}

// ---- front layers ----------------------------------------------------------

bool FrontTreeSingle::init(const std::string& leaf) {
    if (!Node::init()) return false;
    build(front({{leaf, false, 0, Role::leaf}}));
    return true;
}
eng::Ptr<FrontTree2> FrontTree2::create(const std::string& leaf) { return eng::create<FrontTree2>(leaf); }
eng::Ptr<FrontTree3> FrontTree3::create(const std::string& leaf) { return eng::create<FrontTree3>(leaf); }
eng::Ptr<FrontTree4> FrontTree4::create(const std::string& leaf) { return eng::create<FrontTree4>(leaf); }
eng::Ptr<FrontTree5> FrontTree5::create(const std::string& leaf) { return eng::create<FrontTree5>(leaf); }
eng::Ptr<FrontTree6> FrontTree6::create(const std::string& leaf) { return eng::create<FrontTree6>(leaf); }
eng::Ptr<FrontTree8> FrontTree8::create(const std::string& leaf) { return eng::create<FrontTree8>(leaf); }

eng::Ptr<FrontTree1> FrontTree1::create(const std::string& leaf, const std::string& leaf2) {
    return eng::create<FrontTree1>(leaf, leaf2);
}
bool FrontTree1::init(const std::string& leaf, const std::string& leaf2) {
    if (!Node::init()) return false;
    // Different roles keep the two apart: shakeLeaf1 moves just `leaf`, shakeLeaf2 just `leaf2`.
    build(front({{leaf, false, 0, Role::leaf}, {leaf2, false, 1, Role::leaf2}}));
    return true;
}

eng::Ptr<FrontTree7> FrontTree7::create(const std::string& leaf, const std::string& folder) {
    return eng::create<FrontTree7>(leaf, folder);
}
// The four leaf sprites share one role, so a single shakeLeaf1 flutters them all, each in random
// directions of its own.
bool FrontTree7::init(const std::string& leaf, const std::string& folder) {
    if (!Node::init()) return false;
    // The snow crystal is one picture for every time of day.
    build(front({{leaf, false, 7, Role::leaf},
                 {folder + "leaf4.png", false, 9, Role::leaf},
                 {folder + "leaf5.png", false, 10, Role::leaf},
                 {folder + "leaf6.png", false, 10, Role::leaf},
                 {"stage7/snow_crystal.png", false, 12, Role::still}}));
    return true;
}

eng::Ptr<FrontTree9> FrontTree9::create(const std::string& leaf, const std::string& folder) {
    return eng::create<FrontTree9>(leaf, folder);
}
bool FrontTree9::init(const std::string& leaf, const std::string& folder) {
    if (!Node::init()) return false;
    build(front({{leaf, false, 0, Role::leaf},
                 {folder + "branch0.png", false, 1, Role::branch},
                 {folder + "branch1.png", false, 2, Role::branch}}));
    return true;
}
void FrontTree9::shakeLeaf1(int count) {
    FrontLeafLayer::shakeLeaf1(count);
    shakeBranch(count);
}

eng::Ptr<FrontTree10> FrontTree10::create(const std::string& leaf, const std::string& folder) {
    return eng::create<FrontTree10>(leaf, folder);
}
bool FrontTree10::init(const std::string& leaf, const std::string& folder) {
    if (!Node::init()) return false;
    // shakeLeaf1 asks for Role::leaf alone, so tree_ef.png holds its place while the leaves move.
    build(front({{leaf, false, 0, Role::leaf}, {folder + "tree_ef.png", false, 1, Role::still}}));
    return true;
}
