/*
 * Builds each stage from a short list of differences and picks the stage class for an index. An
 * init names its tree and rare types and passes a StageLayout in which fields left out keep their
 * defaults. build must come first, because it runs the shared Stage::init that creates the base
 * node on which clouds, objects and twinkles are then hung.
 */
#include "challenge/field/Stages.h"

bool Stage1::init(const std::string& dayType) {
    build<Tree1, Rare1>(dayType, {.number = 1, .frontSecond = "leaf2.png"});
    addClouds(20, 3, 1);
    addFlyingObjects(20);
    return true;
}

bool Stage2::init(const std::string& dayType) {
    // Depth 8 lifts the ground strip over both leaf layers at 5, yet keeps it behind the sheep at
    // 10.
    build<Tree2, Rare2>(dayType, {.number = 2, .stripDepth = 8});
    return true;
}

bool Stage3::init(const std::string& dayType) {
    build<Tree3, Rare3>(dayType, {.number = 3, .backLeaf = "flower0.png", .frontLeaf = "flower1.png"});
    addCloud(20);
    addObject(50);
    return true;
}
void Stage3::addCloud(int count) { addClouds(count, 3, 2); }
void Stage3::addObject(int count) { addFlutteringObjects(count); }

bool Stage4::init(const std::string& dayType) {
    build<Tree4, Rare4>(dayType, {.number = 4});
    return true;
}

bool Stage5::init(const std::string& dayType) {
    build<Tree5, Rare5>(dayType, {.number = 5});
    addCloud(20);
    return true;
}
void Stage5::addCloud(int count) { addClouds(count, 3, 1); }

bool Stage6::init(const std::string& dayType) {
    build<Tree6, Rare6>(dayType, {.number = 6, .backTrunk = "tree1.png"});
    return true;
}

bool Stage7::init(const std::string& dayType) {
    // The falling objects added next take their horizontal spread from the background that build
    // sets.
    build<Tree7, Rare7>(dayType, {.number = 7, .rareHome = {100, -695}, .frontLeaf = "leaf3.png"});
    addObject(200);
    return true;
}
void Stage7::addObject(int count) { addFallingObjects(count); }

bool Stage8::init(const std::string& dayType) {
    build<Tree8, Rare8>(dayType, {.number = 8, .rareHome = {-20, -695}, .backTrunk = "tree1.png"});
    addCloud(20);
    return true;
}
void Stage8::addCloud(int count) { addClouds(count, 3, 1); }

bool Stage9::init(const std::string& dayType) {
    // Without a second background back1 stays null, so code that uses it must test for that, as
    // finishBuild does.
    build<Tree9, Rare9>(dayType,
                        {.number = 9, .backTrunk = "tree0.png", .frontLeaf = "leaf2.png", .secondBack = false});
    return true;
}

bool Stage10::init(const std::string& dayType) {
    // The back leaves stay at depth 5, so the rare character at 6 sits between them and the front
    // leaves at 7, with the ground strip at 8 over all three. Its home is 300 points higher than
    // the default.
    build<Tree10, Rare10>(dayType, {.number = 10,
                                    .rareHome = {150, -395},
                                    .backTrunk = "tree0.png",
                                    .frontDepth = 7,
                                    .rareDepth = 6,
                                    .stripDepth = 8});
    addCloud(10);
    addTwinkle();
    return true;
}
void Stage10::addCloud(int count) { addClouds(count, 2, 1); }
void Stage10::addTwinkle() { addTwinkles(); }

// The index is one less than the stage number: index 3 gives Stage4, whose layout carries number
// 4. Callers must check for null.
eng::Ptr<Stage> createStage(int stageIndex, const std::string& dayType) {
    switch (stageIndex) {
        case 0: return Stage1::create(dayType);
        case 1: return Stage2::create(dayType);
        case 2: return Stage3::create(dayType);
        case 3: return Stage4::create(dayType);
        case 4: return Stage5::create(dayType);
        case 5: return Stage6::create(dayType);
        case 6: return Stage7::create(dayType);
        case 7: return Stage8::create(dayType);
        case 8: return Stage9::create(dayType);
        case 9: return Stage10::create(dayType);
        default: return nullptr;
    }
}
