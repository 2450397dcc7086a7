/*
 * Decides at each level whether to ask for a rating, and carries out the answer. The level event
 * calls Init, which weighs the stored preferences and may open the panel through MakeRatingAppear.
 * RateApplication keeps the chosen stars until AcceptRating sends a good rating to the store link
 * or puts off a poor one, and RateLater only changes the interval. What must outlast the session
 * is in the preferences, while the stars and the old-user detection are plain members.
 */
#include "game/share/RateGame.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Share.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/studio/DbManager.h"
#include "game/studio/PrefKeys.h"

ENGINE_DEFINE_COMPONENT(RateGame) {
  f.Field("androidLink", &RateGame::androidLink)
      .Field("iosLink", &RateGame::iosLink)
      .Field("chinaLink", &RateGame::chinaLink)
      .Field("mailFrom", &RateGame::mailFrom)
      .Field("mailTo", &RateGame::mailTo)
      .Field("remindRating", &RateGame::remindRating)
      .Field("starButton", &RateGame::starButton)
      .Field("mainPanel", &RateGame::mainPanel)
      .Field("acceptButton", &RateGame::acceptButton)
      .Field("thanksPanel", &RateGame::thanksPanel)
      .Field("sayThanksDuration", &RateGame::sayThanksDuration)
      .Field("chinaAppId", &RateGame::chinaAppId)
      .Field("globalAppId", &RateGame::globalAppId)
      .Field("chinaApplicationIdentifier", &RateGame::chinaApplicationIdentifier)
      .Field("firstAppearance", &RateGame::firstAppearance)
      .Field("laterReaparition", &RateGame::laterReaparition)
      .Field("badReviewReaparition", &RateGame::badReviewReaparition)
      .Field("maxAskTimes", &RateGame::maxAskTimes)
      .Field("oldUserFirstAppearance", &RateGame::oldUserFirstAppearance)
      .Method("RateApplication", &RateGame::RateApplication)
      .Method("AcceptRating", &RateGame::AcceptRating)
      .Method("RateLater", &RateGame::RateLater)
      .Method("ClosePanel", &RateGame::ClosePanel)
      .Method("ClosePanelAndThanks", &RateGame::ClosePanelAndThanks)
      .Method("ShowFeedBack", &RateGame::ShowFeedBack)
      .Method("ShowRateMarket", &RateGame::ShowRateMarket)
      .Method("CloseWindow", &RateGame::CloseWindow)
      .Method("SendMail", &RateGame::SendMail);
}

using engine::Prefs;

void RateGame::Awake() {
  levelLoaded_ = LevelLoopLinks::get().initRatingForLevel.Subscribe([this](int level) { Init(level); });
}

void RateGame::Init(int n) {
  currentLevel = n;
  // Once marked as rated, no later level asks again.
  if (Prefs::GetInt(PrefKeys::IsAppRated, 0) == 1) return;
  // RateLater and a poor rating store their own interval, which then takes the place of the
  // component's value.
  const int r = Prefs::GetInt(PrefKeys::RemindRating, remindRating);
  const int seen = Prefs::GetInt(PrefKeys::RatingAppeared, 0);
  timesTryRated = Prefs::GetInt(PrefKeys::TimesRatingTry, 0);
  const int last = Prefs::GetInt(PrefKeys::LastLevelRated, 0);
  // Catches a player already past the first asking level who has not seen the panel. With
  // firstAppearance 5 and a start at level 9, 9 is noted; if oldUserFirstAppearance is 2, the
  // panel comes at level 11.
  if (seen != 1 && firstAppearance < n && !isOldUser) {
    isOldUser = true;
    oldUserLevelDetection = n;
  }
  // The comparison is exact, so only a whole-number oldUserFirstAppearance can match a level.
  // Testing against the last asked level keeps a replay of it from asking twice.
  if (isOldUser && n != last && oldUserFirstAppearance + static_cast<float>(oldUserLevelDetection) == static_cast<float>(n))
    MakeRatingAppear();
  if (n != last && n == firstAppearance) MakeRatingAppear();
  // Later asks count from the level of the last one: with r 3 and last 5, level 8 asks and 6 and 7
  // do not. The test for zero has to stand before the remainder, which would otherwise divide by
  // zero. RateLater does not use up a try; a poor rating does.
  if (seen == 1 && firstAppearance < n && timesTryRated < maxAskTimes && r != 0 && (n - last) % r == 0 && n != last)
    MakeRatingAppear();
}

void RateGame::MakeRatingAppear() {
  ratedApp = 0;
  RateApplication(0);
  if (mainPanel) {
    engine::Transform* t = mainPanel->transform();
    engine::Tweens::Kill(t);
    // A panel caught at scale zero would grow to nothing, so full size is taken instead.
    const engine::Vector3 own = t->localScale().x > 0.f ? t->localScale() : engine::Vector3(1, 1, 1);
    mainPanel->SetActive(true);
    t->setLocalScale(engine::Vector3(0, 0, 0));
    engine::Tweens::Scale(t, own, kGrowSeconds);
  }
  // Stays locked until a star is chosen; the RateApplication(0) above clears the stars without
  // unlocking it.
  if (acceptButton) acceptButton->interactable = false;
  // Stored when the panel appears, not when it is answered, so a panel left unanswered also starts
  // the interval anew.
  Prefs::SetInt(PrefKeys::LastLevelRated, currentLevel);
  Prefs::SetInt(PrefKeys::RatingAppeared, 1);
}

void RateGame::RateApplication(int rate) {
  ratedApp = rate;
  if (rate >= 1 && acceptButton) acceptButton->interactable = true;
  for (size_t i = 0; i < starButton.size(); ++i) {
    if (!starButton[i]) continue;
    engine::Transform* t = starButton[i]->transform();
    // Only the star's children are switched, so an unlit star can still be pressed. A rate of 3
    // lights indices 0, 1 and 2.
    for (int c = 0; c < t->childCount(); ++c) t->GetChild(c)->gameObject()->SetActive(static_cast<int>(i) < rate);
  }
}

void RateGame::AcceptRating() {
  // One to three stars count as a try and set the interval for asking again; four or more go to
  // the store link.
  if (ratedApp < 4) {
    Prefs::SetInt(PrefKeys::RemindRating, badReviewReaparition);
    timesTryRated += 1;
    Prefs::SetInt(PrefKeys::TimesRatingTry, timesTryRated);
  } else {
    RateMarket();
  }
  ClosePanelAndThanks();
}

// A remote setting that is not empty wins over the link set on the component.
std::string RateGame::StoreLink() const {
  ZelvoGames::DbManager* db = ZelvoGames::DbManager::get();
  std::string setting = db ? db->GetRemoteSetting(kStoreLinkSetting) : std::string();
  return setting.empty() ? androidLink : setting;
}

void RateGame::RateMarket() {
  const std::string link = StoreLink();
  // The desktop stands for the store-link platform; a placeholder or a non-web link is refused by the opener.
  if (!engine::Share::OpenUrl(link)) engine::Debug::LogWarning("RateGame: no store link to open (" + link + ")");
  if (engine::Runtime::Current()->options().dev) engine::Debug::Log("Application Rated");
  // From here on Init returns early at every level; the mark does not depend on whether the link
  // opened.
  Prefs::SetInt(PrefKeys::IsAppRated, 1);
}

void RateGame::RateLater() {
  // Counted from the level that showed the panel: shown at 10 with laterReaparition 4, it returns
  // at 14.
  Prefs::SetInt(PrefKeys::RemindRating, laterReaparition);
  ClosePanel();
}

void RateGame::ClosePanel() {
  if (!mainPanel) return;
  // The callback keeps its own reference and tests it, since the panel may be destroyed while it
  // shrinks.
  engine::Ref<engine::GameObject> panel = mainPanel;
  engine::Transform* t = panel->transform();
  const engine::Vector3 own = t->localScale();
  engine::Tweens::Kill(t);
  engine::Tweens::Scale(t, 0.f, kShrinkSeconds).OnComplete([panel, own] {
    if (!panel) return;
    panel->SetActive(false);
    // The size is put back once the panel is hidden, because MakeRatingAppear reads the current
    // scale as the size to grow to.
    panel->transform()->setLocalScale(own.x > 0.f ? own : engine::Vector3(1, 1, 1));
  });
}

void RateGame::ClosePanelAndThanks() {
  ClosePanel();
  // The thanks start 0.3 s after the rating panel begins to shrink.
  SayThanks(0.3f);
}

void RateGame::SayThanks(float delay) { StartRoutine(Thanks(delay)); }

engine::Routine RateGame::Thanks(float delay) {
  co_await engine::Wait::Seconds(delay);
  // Tested after the wait, as the panel may have gone in the meantime.
  if (!thanksPanel) co_return;
  engine::Ref<engine::GameObject> panel = thanksPanel;
  engine::Transform* t = panel->transform();
  engine::Tweens::Kill(t);
  panel->SetActive(true);
  t->setLocalScale(engine::Vector3(0, 0, 0));
  // Copied so that the callbacks do not reach back into this component, which may be gone by then.
  const float hold = sayThanksDuration;
  // The panel grows, stays at full size for the hold time, shrinks and is switched off. With a
  // hold of 2 the shrinking starts 2 s after full size is reached.
  engine::Tweens::Scale(t, 1.f, kGrowSeconds).OnComplete([panel, hold] {
    if (!panel) return;
    engine::Tweens::Scale(panel->transform(), 0.f, kGrowSeconds).SetDelay(hold).OnComplete([panel] {
      if (panel) panel->SetActive(false);
    });
  });
}

// Hides the panel at once, without the shrink of ClosePanel, so its scale is left as it is.
void RateGame::ShowFeedBack() {
  if (mainPanel) mainPanel->SetActive(false);
}

void RateGame::ShowRateMarket() {
  if (mainPanel) mainPanel->SetActive(false);
}

// Switches off the whole object that carries this component, not just the rating panel.
void RateGame::CloseWindow(bool /*isRated*/) { gameObject()->SetActive(false); }
