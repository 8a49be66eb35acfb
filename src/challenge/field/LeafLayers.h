// The leaf layers of the ten stages. Each class states only its pictures
// (the plan in LeafLayers.cpp) and what it does beyond its family: stage 4's
// face glows, stage 1's second front sprite, stage 9's branches.
#pragma once

#include <string>
#include <vector>

#include "challenge/field/LeafLayer.h"

// ---- back layers -----------------------------------------------------------

class BackTree1 : public BackLeafLayer {
public:
    static eng::Ptr<BackTree1> create(const std::string& tree, const std::string& leaf);
    virtual bool init(const std::string& tree, const std::string& leaf);
};
class BackTree2 : public BackTree1 {
public:
    static eng::Ptr<BackTree2> create(const std::string& tree, const std::string& leaf);
};
// Stage 3 passes flower pictures in place of the leaves.
class BackTree3 : public BackTree1 {
public:
    static eng::Ptr<BackTree3> create(const std::string& tree, const std::string& leaf);
};
// A glow shows beside faces 1 and 2.
class BackTree4 : public BackTree1 {
public:
    static eng::Ptr<BackTree4> create(const std::string& tree, const std::string& leaf);
    bool init(const std::string& tree, const std::string& leaf) override;
    void setFace(int face) override;
    void addFaceEffect();
    void setFaceEffect(int face);
    const std::vector<eng::Sprite*>& getFaceEffects() const { return faceEffects; }

private:
    std::vector<eng::Sprite*> faceEffects;
};
class BackTree5 : public BackTree1 {
public:
    static eng::Ptr<BackTree5> create(const std::string& tree, const std::string& leaf);
};
// Two trunk pictures, the leaves in front of them.
class BackTree6 : public BackLeafLayer {
public:
    static eng::Ptr<BackTree6> create(const std::string& tree, const std::string& leaf, const std::string& folder);
    bool init(const std::string& tree, const std::string& leaf, const std::string& folder);
};
// Three leaf sprites; only the trunk picture jolts, the faces stay still.
class BackTree7 : public BackLeafLayer {
public:
    static eng::Ptr<BackTree7> create(const std::string& tree, const std::string& leaf, const std::string& folder);
    bool init(const std::string& tree, const std::string& leaf, const std::string& folder);
};
class BackTree8 : public BackLeafLayer {
public:
    static eng::Ptr<BackTree8> create(const std::string& tree, const std::string& leaf, const std::string& folder);
    bool init(const std::string& tree, const std::string& leaf, const std::string& folder);
};
// Two trunk pictures that jolt on their own; the faces stay still.
class BackTree9 : public BackLeafLayer {
public:
    static eng::Ptr<BackTree9> create(const std::string& tree, const std::string& leaf, const std::string& folder);
    bool init(const std::string& tree, const std::string& leaf, const std::string& folder);
};
// No faces; the trunk is three pictures that jolt together.
class BackTree10 : public BackLeafLayer {
public:
    static eng::Ptr<BackTree10> create(const std::string& tree, const std::string& leaf, const std::string& folder);
    bool init(const std::string& tree, const std::string& leaf, const std::string& folder);
};

// ---- front layers ----------------------------------------------------------

// One leaf sprite: stages 2 to 6 and 8.
class FrontTreeSingle : public FrontLeafLayer {
public:
    virtual bool init(const std::string& leaf);
};
// Two front sprites that flutter apart.
class FrontTree1 : public FrontLeafLayer {
public:
    static eng::Ptr<FrontTree1> create(const std::string& leaf, const std::string& leaf2);
    bool init(const std::string& leaf, const std::string& leaf2);
    // A second shake of its own, beside the layer's shakeLeaf1.
    virtual void shakeLeaf2(int count) { flutterAll(Role::leaf2, count); }  // NOLINT(bugprone-virtual-near-miss)
};
class FrontTree2 : public FrontTreeSingle {
public:
    static eng::Ptr<FrontTree2> create(const std::string& leaf);
};
// Flowers in front of the trunk.
class FrontTree3 : public FrontTreeSingle {
public:
    static eng::Ptr<FrontTree3> create(const std::string& leaf);
};
class FrontTree4 : public FrontTreeSingle {
public:
    static eng::Ptr<FrontTree4> create(const std::string& leaf);
};
class FrontTree5 : public FrontTreeSingle {
public:
    static eng::Ptr<FrontTree5> create(const std::string& leaf);
};
class FrontTree6 : public FrontTreeSingle {
public:
    static eng::Ptr<FrontTree6> create(const std::string& leaf);
};
// Four leaf sprites of needles and a snow crystal that stays still.
class FrontTree7 : public FrontLeafLayer {
public:
    static eng::Ptr<FrontTree7> create(const std::string& leaf, const std::string& folder);
    bool init(const std::string& leaf, const std::string& folder);
};
class FrontTree8 : public FrontTreeSingle {
public:
    static eng::Ptr<FrontTree8> create(const std::string& leaf);
};
// Two branches that jolt after the leaves flutter.
class FrontTree9 : public FrontLeafLayer {
public:
    static eng::Ptr<FrontTree9> create(const std::string& leaf, const std::string& folder);
    bool init(const std::string& leaf, const std::string& folder);
    void shakeLeaf1(int count) override;
    virtual void shakeBranch(int count) { joltAll(Role::branch, count); }
};
// The leaves and a glow over the tree that stays still.
class FrontTree10 : public FrontLeafLayer {
public:
    static eng::Ptr<FrontTree10> create(const std::string& leaf, const std::string& folder);
    bool init(const std::string& leaf, const std::string& folder);
};
