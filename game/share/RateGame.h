// The in-game rating prompt: at chosen level loads a panel of five stars, an accept and a later button. Four
// or five stars open the store's rating page (through the platform's opener) and the prompt never comes
// back; fewer stars or "later" bring it back some levels on. Its counters are in the preference store.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// API
//   Init(gameOpenCounter)      at every level load (the level loop's initRatingForLevel) with the shown
//                              level number: shows the panel at firstAppearance (8), then every
//                              "remindRating" levels after the last showing while timesRatingTry < maxAskTimes
//   RateApplication(rate)      the star buttons (star k passes k): fills the first `rate` stars
//   AcceptRating()             below 4 stars: another prompt badReviewReaparition (20) levels on; else RateMarket()
//   RateLater()                another prompt laterReaparition (3) levels on
//   RateMarket()               opens the store link; "isAppRated" = 1
//   MakeRatingAppear(), ClosePanel(), ClosePanelAndThanks(), SayThanks(delay), ShowFeedBack(), ShowRateMarket(),
//   CloseWindow(isRated), SendMail() (does nothing)
// The store link is the remote setting "Store_Link" when it is set, else androidLink; only http(s) links are
// opened. The component lives on the services object, so a player past the first appearance who never saw the
// prompt (an "old user") is counted from the first level load of the run.
class RateGame : public engine::Behaviour {
  ENGINE_COMPONENT(RateGame, engine::Behaviour)
 public:
  static constexpr const char* kStoreLinkSetting = "Store_Link";
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kShrinkSeconds = 0.2f;

  std::string androidLink = "[Your application store link]";
  std::string iosLink = "[Your ios link]";
  std::string chinaLink = "[China link]";
  std::string mailFrom = "[Your mail]";
  std::string mailTo = "[Destination mail]";
  int remindRating = 3;
  std::vector<engine::Ref<engine::Button>> starButton;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Button> acceptButton;
  engine::Ref<engine::GameObject> thanksPanel;
  float sayThanksDuration = 0.5f;
  std::string chinaAppId;
  std::string globalAppId;
  std::string chinaApplicationIdentifier = "com.inkbrawl.game";
  int ratedApp = 0;
  int firstAppearance = 8;
  int laterReaparition = 3;
  int badReviewReaparition = 20;
  int maxAskTimes = 3;
  float oldUserFirstAppearance = 2.f;
  bool isOldUser = false;
  int oldUserLevelDetection = 0;
  int timesTryRated = 0;
  int currentLevel = 0;

  void Init(int gameOpenCounter);
  void RateApplication(int rate);
  void AcceptRating();
  void RateLater();
  void RateMarket();
  void MakeRatingAppear();
  void ClosePanel();
  void ClosePanelAndThanks();
  void SayThanks(float delay);
  void ShowFeedBack();
  void ShowRateMarket();
  void CloseWindow(bool isRated);
  void SendMail() {}
  // The link RateMarket opens.
  std::string StoreLink() const;

  void Awake() override;

 private:
  engine::Routine Thanks(float delay);
  engine::Subscription levelLoaded_;
};
