// The ten stages. Each states what is its own: its pictures where they
// differ, where its rare character lives, and its moving scenery.
#pragma once

#include <string>

#include "challenge/field/RareFamilies.h"
#include "challenge/field/Stage.h"
#include "challenge/field/Trees.h"

// Meadow: clouds drift by and petals fly across the whole sky.
class Stage1 : public Stage {
public:
    static eng::Ptr<Stage1> create(const std::string& dayType) { return eng::create<Stage1>(dayType); }
    virtual bool init(const std::string& dayType);
};

// Its ground strip stands in front of the leaves.
class Stage2 : public Stage {
public:
    static eng::Ptr<Stage2> create(const std::string& dayType) { return eng::create<Stage2>(dayType); }
    virtual bool init(const std::string& dayType);
};

// Big clouds, and petals that flutter edge-on as they cross.
class Stage3 : public Stage {
public:
    static eng::Ptr<Stage3> create(const std::string& dayType) { return eng::create<Stage3>(dayType); }
    virtual bool init(const std::string& dayType);
    void addCloud(int count);
    void addObject(int count);
};

// The tree's face glows beside its sorer looks.
class Stage4 : public Stage {
public:
    static eng::Ptr<Stage4> create(const std::string& dayType) { return eng::create<Stage4>(dayType); }
    virtual bool init(const std::string& dayType);
};

// Clouds drift by.
class Stage5 : public Stage {
public:
    static eng::Ptr<Stage5> create(const std::string& dayType) { return eng::create<Stage5>(dayType); }
    virtual bool init(const std::string& dayType);
    void addCloud(int count);
};

// A two-part trunk with the leaves in front of it.
class Stage6 : public Stage {
public:
    static eng::Ptr<Stage6> create(const std::string& dayType) { return eng::create<Stage6>(dayType); }
    virtual bool init(const std::string& dayType);
};

// Winter: snow falls through the whole field, and the fir carries seven layers of needles.
class Stage7 : public Stage {
public:
    static eng::Ptr<Stage7> create(const std::string& dayType) { return eng::create<Stage7>(dayType); }
    virtual bool init(const std::string& dayType);
    void addObject(int count);
};

// Clouds drift by; the rare character lives left of the trunk.
class Stage8 : public Stage {
public:
    static eng::Ptr<Stage8> create(const std::string& dayType) { return eng::create<Stage8>(dayType); }
    virtual bool init(const std::string& dayType);
    void addCloud(int count);
};

// One background only; two branches jolt in front of the trunk.
class Stage9 : public Stage {
public:
    static eng::Ptr<Stage9> create(const std::string& dayType) { return eng::create<Stage9>(dayType); }
    virtual bool init(const std::string& dayType);
};

// Above the clouds: the rare character sits in the tree between its leaf layers, and twinkles shine.
class Stage10 : public Stage {
public:
    static eng::Ptr<Stage10> create(const std::string& dayType) { return eng::create<Stage10>(dayType); }
    virtual bool init(const std::string& dayType);
    void addCloud(int count);
    void addTwinkle();
};

// The stage of a 0-based stage index for a time-of-day letter; null for an
// index outside 0 to 9.
eng::Ptr<Stage> createStage(int stageIndex, const std::string& dayType);
