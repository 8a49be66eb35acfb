// The three stat buttons: one row per stat, one mechanism for all three.
#include <algorithm>
#include <cstdlib>

#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "home/HomeScene.h"
#include "home/HomeSheep.h"
#include "ui/SheepLooks.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
// Both label positions are in the button's own coordinates, because the labels are its children.
const eng::Vec2 kLevelLabelAt{190, 116};
constexpr float kLevelLabelScale = 1.6f;
const eng::Vec2 kCostLabelAt{72, 30};
constexpr float kCostLabelScale = 0.7f;
const eng::Color3B kUnpayable{128, 128, 128};
const eng::Color3B kPayable{255, 255, 255};

// The rising picture: up 80 points while it fades, then gone.
constexpr float kRiseTime = 0.5f, kRiseEase = 6, kRiseHeight = 80, kFadeDelay = 0.3f, kFadeTime = 0.4f;
}  // namespace

// Everything that differs between the stats, held as member pointers so that one body of code can
// serve all three. It is nested in the class because the pointers name private fields. To reach a
// value, apply the pointer to its owner, as in (data->*row.level)().
struct HomeScene::StatRow {
    const char* frame;
    float x;  // from the bottom middle, at kRowHeight
    int (GameData::*level)();
    void (GameData::*store)(int);
    int GameRegulation::*costBase;
    int HomeScene::*copy;
    eng::Ptr<TapSprite> HomeScene::*button;
    eng::Ptr<Number> HomeScene::*levelLabel;
    eng::Ptr<Number> HomeScene::*costLabel;
};

namespace {
constexpr float kRowHeight = 320;
}

// The enum value is used directly as the index, so the rows must stay in the order of TEPO_PARAM,
// and param must be one of the three stats. No range check is made.
const HomeScene::StatRow& HomeScene::rowOf(TEPO_PARAM param) {
    static const StatRow rows[] = {
        {"ui_menu_horn.png", -210, &GameData::getStrLv, &GameData::setStrLv, &GameRegulation::HornGrowthCost,
         &HomeScene::iStr, &HomeScene::BtnStr, &HomeScene::NumStr, &HomeScene::CostStr},
        {"ui_menu_life.png", 0, &GameData::getPhyLv, &GameData::setPhyLv, &GameRegulation::PhysicalGrowthCost,
         &HomeScene::iPhy, &HomeScene::BtnPhy, &HomeScene::NumPhy, &HomeScene::CostPhy},
        {"ui_menu_spirit.png", 210, &GameData::getFigLv, &GameData::setFigLv, &GameRegulation::FightingGrowthCost,
         &HomeScene::_iFig, &HomeScene::BtnFig, &HomeScene::NumFig, &HomeScene::CostFig},
    };
    return rows[param];
}

// Pads but never cuts: 7 becomes "007", 45 becomes "045" and 1200 stays "1200".
std::string HomeScene::levelText(int level) {
    std::string digits = std::to_string(level);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

std::string HomeScene::getLevelUpFileName(TEPO_PARAM param) {
    switch (param) {
        case TEPO_PARAM_STRENGTH: return "strength_up.png";
        case TEPO_PARAM_PHYSICAL: return "physical_up.png";
        case TEPO_PARAM_FIGHTING: return "fighting_up.png";
        default: return "levelup.png";
    }
}

Number* HomeScene::getCostLabel(TEPO_PARAM param) const { return (this->*rowOf(param).costLabel).get(); }

void HomeScene::addStr() { addStatButton(TEPO_PARAM_STRENGTH); }
void HomeScene::addPhy() { addStatButton(TEPO_PARAM_PHYSICAL); }
void HomeScene::addFig() { addStatButton(TEPO_PARAM_FIGHTING); }

void HomeScene::addStatButton(TEPO_PARAM param) {
    const StatRow& row = rowOf(param);
    GameData* data = GameData::getInstance();
    const int level = (data->*row.level)();

    auto button = TapSprite::createWithSpriteFrameName(row.frame, row.frame);
    button->setPosition(ViewPoint::bottom(row.x, kRowHeight));

    auto levelLabel = Number::create(levelText(level), "macaron_num.png", 37, 58, 48);
    levelLabel->setPosition(kLevelLabelAt);
    levelLabel->setScale(kLevelLabelScale);
    button->addChild(levelLabel);

    // The price shown is for the step from the current level to the next, so levelUp has to renew
    // it with level + 1 after each purchase.
    auto costLabel = Number::create(data->getCost(level, data->getReg().*row.costBase), "ui_num.png", 23, 34, 48);
    costLabel->setPosition(kCostLabelAt);
    costLabel->setAligned({0, 0.5f});
    costLabel->setScale(kCostLabelScale);
    button->addChild(costLabel);

    // The callback captures param rather than the row or the level, so each tap looks up the
    // current values again.
    button->setEndedCallback([this, param](eng::Node*) { levelUp(param); });
    addChild(button, kZStatButtons);
    // These fields must be filled before decisionMacaron, levelUp or the tutorials run, as they
    // use the button and labels without a null check.
    this->*row.button = button;
    this->*row.levelLabel = levelLabel;
    this->*row.costLabel = costLabel;
}

void HomeScene::levelUp(TEPO_PARAM param) {
    const StatRow& row = rowOf(param);
    GameData* data = GameData::getInstance();
    // The stored level, not the scene's copy.
    const int level = (data->*row.level)();
    const GameRegulation rules = data->getReg();
    const long long cost = data->getCost(level, rules.*row.costBase);
    // A button stays touchable at the maximum level while the coins suffice, so the limit is
    // enforced here. The coins are checked again too, since the button's state dates from the last
    // decisionMacaron. A refused tap does nothing and makes no sound.
    if (level >= rules.MaxLevel || data->getCurrentCoin() < cost) return;

    playEffect("button.mp3");
    data->subCurrentCoin(cost);
    // The scene's copy has to rise before anmLevelUp, which colours the sheep from the three
    // copies.
    this->*row.copy = level + 1;
    anmLevelUp(param, (this->*row.button)->getPosition());
    (data->*row.store)(level + 1);
    (this->*row.costLabel)->setNum(data->getCost(level + 1, rules.*row.costBase));
    (this->*row.levelLabel)->setNum(levelText(level + 1));
}

void HomeScene::anmLevelUp(TEPO_PARAM param, eng::Vec2 position) {
    auto picture = eng::Sprite::createWithSpriteFrameName(getLevelUpFileName(param));
    picture->setPosition(position);
    addChild(picture, kZLevelUpPicture);
    // The rise takes 0.5 seconds and the fade ends at 0.3 + 0.4 = 0.7, so the picture hangs still
    // for its last 0.2 seconds. The outer sequence removes it only when both have finished.
    picture->runAction(eng::sequence(eng::spawn(eng::easeOut(eng::moveBy(kRiseTime, {0, kRiseHeight}), kRiseEase),
                                                eng::sequence(eng::delay(kFadeDelay), eng::fadeOut(kFadeTime))),
                                     eng::removeSelf()));

    homeSheep->setFurColor(iStr, iPhy, _iFig);
    homeSheep->anmEating();
}

// Called in set-up and again from update, so a purchase or a payout shows on the buttons without
// either having to call this.
void HomeScene::decisionMacaron() {
    GameData* data = GameData::getInstance();
    const GameRegulation rules = data->getReg();
    // The maximum level is not looked at here: only whether the coins pay.
    for (TEPO_PARAM param : {TEPO_PARAM_STRENGTH, TEPO_PARAM_PHYSICAL, TEPO_PARAM_FIGHTING}) {
        const StatRow& row = rowOf(param);
        const bool payable = data->getCurrentCoin() >= data->getCost((data->*row.level)(), rules.*row.costBase);
        TapSprite* button = (this->*row.button).get();
        button->setColor(payable ? kPayable : kUnpayable);
        (this->*row.levelLabel)->setObjectColor(payable ? kPayable : kUnpayable);
        // Colour alone would not stop a tap; this is what keeps it from reaching levelUp.
        button->setTouchable(payable);
    }
}

// Starts from white and takes twice the difference off for each unequal pair. Blue always drops;
// red drops too when phy is the larger, green when fig is. With 10, 30, 10 the two unequal pairs
// each take 40 from blue and red, giving 175, 255, 175. Equal levels stay white. With 0, 100, 0
// red would reach -145 and is held at 0.
eng::Color3B HomeScene::getColor(int str, int phy, int fig) {
    const int values[3] = {str, phy, fig};
    int red = 255, green = 255, blue = 255;
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            if (values[i] == values[j]) continue;
            const int larger = values[i] > values[j] ? i : j;
            const int twice = 2 * std::abs(values[i] - values[j]);
            blue -= twice;
            if (larger == 1) red -= twice;
            if (larger == 2) green -= twice;
        }
    }
    // Channels are held inside a byte rather than wrapped.
    const auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return {byte(red), byte(green), byte(blue)};
}

int HomeScene::getHornType(int strengthLevel) { return sheep_looks::hornType(strengthLevel); }
