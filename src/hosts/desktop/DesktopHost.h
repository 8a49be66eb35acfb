// The host on a desktop: it answers the game's requests with small cards in
// the game's look instead of real advertisements, purchases, reviews and
// rankings, and reports back in the order a phone's host would. Nothing is
// charged and no video is shown. Screenshots go to the user's pictures
// folder; the store button opens the game's site in the browser.
//
// The cards lie above the running scene, at a z order no scene uses, and
// move to the next scene when the scene changes; while a card is up, touches
// do not reach the scene. The host also says at start which data table came
// out empty, and shows the saved game's notices as cards.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bridge/Host.h"
#include "app/bridge/HostReports.h"
#include "engine/core/Ref.h"
#include "hosts/desktop/HostCard.h"

class DesktopHost : public Host {
public:
    static constexpr float kRewardSeconds = 5;
    static constexpr int kCardZOrder = 1 << 24;

    DesktopHost();
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void loginPlatformServices() override;
    void initialize() override;
    void preloadReward(const std::string& network) override;
    void showReward(const std::string& network) override;
    void payment(int kind) override;
    void initDialogue() override;
    void showDialogue() override;
    void showLeaderBoard() override;
    void sendScore(std::int64_t score) override;
    void saveScreenShot(const std::string& path) override;
    void toTheStore() override;

    // Once a frame, after the scene changes of that frame: keeps the cards on
    // the running scene, counts the video down and shows new notices. The
    // host also runs it at the start of every frame while a card is up.
    void afterFrame();

    // The cards, oldest first; the last is in front.
    const std::vector<eng::Ptr<HostCard>>& getCards() const { return cards_; }
    HostCard* frontCard() const { return cards_.empty() ? nullptr : cards_.back().get(); }

    // Where screenshots are copied; by default the user's pictures folder.
    void setPicturesFolder(std::string folder) { picturesFolder_ = std::move(folder); }
    // The time that names a screenshot; by default the clock.
    void setNow(std::function<std::time_t()> now) { now_ = std::move(now); }
    // Where the answers go; by default deliverHostReport, as from a phone's host.
    void setReporter(std::function<void(HostReport)> reporter) { report_ = std::move(reporter); }
    // The lines said on standard error, to another place.
    void setErrorSink(std::function<void(const std::string&)> sink) { errorSink_ = std::move(sink); }

    // The copy's name for a screenshot taken at that local time.
    static std::string screenshotName(const std::tm& local);

private:
    void show(eng::Ptr<HostCard> card);
    void close(HostCard* card);
    void attachCards();
    void armTicker();
    void finishReward(bool earned);
    void sayStartProblems();
    void showNotices();
    void say(const std::string& line);

    std::vector<eng::Ptr<HostCard>> cards_;
    HostCard* rewardCard_ = nullptr;
    double rewardStart_ = 0;
    std::optional<std::int64_t> lastScore_;
    bool startSaid_ = false;
    bool tickerArmed_ = false;
    std::shared_ptr<bool> alive_;
    std::string picturesFolder_;
    std::function<std::time_t()> now_;
    std::function<void(const std::string&)> errorSink_;
    std::function<void(HostReport)> report_;
};
