// The settings: one column of framed text buttons under the header and the
// sliding heading: the sound switch, the official site and its pages (shown
// inside the game in a web view with a return button), rating the game in
// the store, and replays of the opening and of each ending once seen.
#pragma once

#include <string>
#include <vector>

#include "app/scene/BaseScene.h"
#include "engine/scene/Scene.h"
#include "engine/text/Menu.h"
#include "engine/widgets/WebView.h"
#include "ui/TapSprite.h"

class ConfigScene : public BaseScene {
public:
    static constexpr float kWebSlideTime = 0.2f;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<ConfigScene> create() { return eng::create<ConfigScene>(); }
    bool init() override;
    void back() override {}

    void setIndexY();
    void createBtn();
    eng::Ptr<eng::MenuItemSprite> createMIS(const std::string& text);
    void openWebView(const std::string& url);

    const std::vector<float>& getIndexY() const { return indexY; }
    bool getWebViewFlg() const { return webViewFlg; }
    eng::WebView* getWebView() const { return webView.get(); }
    // The buttons in creation order (the table of the settings' rows).
    const std::vector<eng::Ptr<eng::MenuItemSprite>>& getButtons() const { return buttons; }
    TapSprite* getReturnButton() const { return returnButton.get(); }

private:
    void soundOff();
    void soundOn();
    void page(const std::string& path);
    void replay(int story);
    void closeWebView();

    bool webViewFlg = false;
    eng::Ptr<eng::WebView> webView;
    std::vector<float> indexY;
    std::vector<eng::Ptr<eng::MenuItemSprite>> buttons;
    eng::Ptr<TapSprite> returnButton;
};
