/*
 * Builds the one JsonManager when it is first asked for.
 */
#include "data/JsonManager.h"

JsonManager* JsonManager::getInstance() {
    static JsonManager instance;
    return &instance;
}
