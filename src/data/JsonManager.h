// The hook through which the tables could be refreshed from a server at
// launch. The tables ship with the game and are read from its assets, so
// there is nothing to fetch: the entry returns at once.
#pragma once

class JsonManager {
public:
    static JsonManager* getInstance();
    void getAllJsonFromServer() {}

private:
    JsonManager() = default;
};
