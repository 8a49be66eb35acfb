// The home screen's tests: the game's launch with a clock the test moves, a
// saved game that each case prepares before the screen opens, stand-ins for
// the home pictures that the built assets lack, and finders for the screen's
// parts.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "data/GameData.h"
#include "home/HomeScene.h"
#include "home/HomeSheep.h"
#include "home/ModalLayerMessage.h"
#include "ui/HeaderCommon.h"

class HomeTest : public SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches past the opening to the title, runs `prepare` on the saved
    // game, then opens home from the title. By default the first tutorial is
    // over (the stage detail was reached), no wool has grown and the sound
    // setting is on.
    void openHome(const std::function<void(GameData&)>& prepare = {});
    // Home again, from the running screen, as the tab bar opens it.
    void reopenHome();

    void advanceClock(long long seconds) { now += seconds; }

    // The running home screen's direct children of one class, front-most last.
    template <class T>
    std::vector<T*> childrenOf() const {
        std::vector<T*> found;
        if (!home) return found;
        for (const auto& child : home->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get())) found.push_back(t);
        return found;
    }
    HeaderCommon* header() const;
    // Where the tab bar's stage-select tab lies, once the screen is measured.
    static eng::Vec2 selectTab();
    // The text a number label shows.
    static std::string textOf(const Number* number);

    HomeScene* home = nullptr;
    std::time_t now = 0;

private:
    void makeHomeStandIns();
    std::vector<eng::Ptr<eng::Texture>> textures;
    std::vector<eng::Ptr<eng::SpriteFrame>> frames_;
};
