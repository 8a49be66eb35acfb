// The two layers that draw a stage's tree: the back layer (trunk pictures,
// the tree's four faces and the leaves drawn with the trunk) and the front
// layer (the leaves in front of them). Every stage's pair is built from a
// table of its pictures: where each hangs, at which depth, and whether it
// flutters, jolts or stays still. The tree decides when they shake.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

class LeafLayer : public eng::Node {
public:
    // What a picture does when its layer shakes.
    enum class Role {
        still,
        leaf,    // flutters with the layer's first leaf flutter
        leaf2,   // flutters with the second (stage 1's front layer)
        trunk,   // jolts with the trunk
        branch,  // jolts with the branches (stage 9's front layer)
    };
    struct Picture {
        std::string file;      // a full image path
        bool onTrunk = false;  // hangs on the trunk node, not on the layer
        int depth = 0;
        Role role = Role::still;
    };
    struct Plan {
        int trunkDepth = -1;            // depth of the trunk node on the layer; -1 for none
        std::vector<Picture> pictures;  // in the order they are added
        int faceDepth = -1;             // -1 for no faces
        bool facesOnTrunk = false;
        int amplitude = 0;   // of every leaf swing, in points
        int spareDepth = 0;  // the depth setZOrder gives
    };

    // Gives every picture and face the scale; the layer itself keeps scale 1,
    // so its motions are in points of the field.
    void adjustScale(float scale);
    // Moves a child of the layer to the layer's spare depth.
    void setZOrder(eng::Node* child);

    const std::vector<eng::Sprite*>& getPictures() const { return pictures; }
    const std::vector<eng::Sprite*>& getFaces() const { return faces; }
    eng::Node* getTrunk() const { return trunk; }
    // The pictures with this role, in the order they were added.
    std::vector<eng::Sprite*> picturesWith(Role role) const;

protected:
    void build(const Plan& plan);
    void flutterAll(Role role, int count) const;
    void joltAll(Role role, int count) const;
    // Shows face `face` and hides the others (none for an index outside 0 to 3).
    void showFace(int face);

    eng::Node* trunk = nullptr;
    std::vector<eng::Sprite*> pictures;
    std::vector<Role> roles;
    std::vector<eng::Sprite*> faces;
    int amplitude = 0;
    int spareDepth = 0;
};

// The back layer: it jolts its trunk and flutters its leaves.
class BackLeafLayer : public LeafLayer {
public:
    static constexpr int kAmplitude = 50;
    virtual void setFace(int face) { showFace(face); }
    void shakeLeaf0(int count) const { flutterAll(Role::leaf, count); }
    // The trunk node when the layer has one (faces jolt with it), else every trunk picture.
    void shakeTree(int count) const;
};

// The front layer: it flutters its leaves.
class FrontLeafLayer : public LeafLayer {
public:
    static constexpr int kAmplitude = 30;
    virtual void shakeLeaf1(int count) { flutterAll(Role::leaf, count); }
};
