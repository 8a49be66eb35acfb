// The wool clock at home: at set-up and every minute the grown wool picks
// the sheep's woolly state and the panel's picture.
#include "data/GameData.h"
#include "home/HomeScene.h"
#include "home/HomeSheep.h"
#include "home/ModalLayerMessage.h"

namespace {
// The first counts of the small, medium and large wool stages.
constexpr int kSmallWool = 1, kMediumWool = 4, kLargeWool = 7;
}  // namespace

void HomeScene::updateFur(float) {
    GameData* data = GameData::getInstance();
    if (data->getFurCountFromCalc() >= kLargeWool) {
        homeSheep->anmHairyL();
        lMessage->setMessage(MESSAGE_LEVEL_HAIRY_L);
    } else if (data->getFurCountFromCalc() >= kMediumWool) {
        homeSheep->anmHairyM();
        lMessage->setMessage(MESSAGE_LEVEL_HAIRY_M);
    } else if (data->getFurCountFromCalc() >= kSmallWool) {
        homeSheep->anmHairyS();
        lMessage->setMessage(MESSAGE_LEVEL_HAIRY_S);
    }
    // No wool: the sheep and the panel stay as they are.
}
