// The trees of the ten stages: each names its own pair of leaf layers and
// only what it does differently.
#pragma once

#include "challenge/field/LeafLayers.h"
#include "challenge/field/Tree.h"

// Two front sprites: the first flutters count x 0.8 times, the second count x 0.9.
class Tree1 : public LeafTree<Tree1, BackTree1, FrontTree1> {
public:
    void shake(int count) override;
};
class Tree2 : public LeafTree<Tree2, BackTree2, FrontTree2> {};
class Tree3 : public LeafTree<Tree3, BackTree3, FrontTree3> {};
class Tree4 : public LeafTree<Tree4, BackTree4, FrontTree4> {};
class Tree5 : public LeafTree<Tree5, BackTree5, FrontTree5> {};
class Tree6 : public LeafTree<Tree6, BackTree6, FrontTree6> {};
class Tree7 : public LeafTree<Tree7, BackTree7, FrontTree7> {};
class Tree8 : public LeafTree<Tree8, BackTree8, FrontTree8> {};
class Tree9 : public LeafTree<Tree9, BackTree9, FrontTree9> {};
// The tree of the last stage has no face.
class Tree10 : public LeafTree<Tree10, BackTree10, FrontTree10> {
public:
    void setFace(int) override {}
};
