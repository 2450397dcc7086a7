// The rating prompt's schedule and answers, on a small panel built here: when it shows, what each answer
// stores, and the store link handed to the opener.
#include "game/share/RateGame.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Share.h"
#include "engine/ui/Button.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/HeadlessWorld.h"

using engine::GameObject;
using engine::Prefs;

namespace {

struct RatingWorld : HeadlessWorld {
  RateGame* rate = nullptr;
  GameObject* panel = nullptr;
  GameObject* thanks = nullptr;
  engine::Button* accept = nullptr;
  std::vector<GameObject*> fills;  // each star's filled image
  int shows = 0;                   // times the panel went from hidden to shown

  RatingWorld() {
    LoadEmptyScene("Rating");
    GameObject* root = GameObject::Create("RateGame");
    panel = GameObject::Create("Panel", root->transform());
    panel->SetActive(false);
    thanks = GameObject::Create("Thanks", root->transform());
    thanks->SetActive(false);
    accept = GameObject::Create("Accept", panel->transform())->AddComponent<engine::Button>();
    rate = root->AddComponent<RateGame>();
    for (int k = 1; k <= 5; ++k) {
      auto* star = GameObject::Create("Star" + std::to_string(k), panel->transform())->AddComponent<engine::Button>();
      fills.push_back(GameObject::Create("Fill", star->transform()));
      rate->starButton.push_back(star);
    }
    rate->mainPanel = panel;
    rate->acceptButton = accept;
    rate->thanksPanel = thanks;
    rate->androidLink = "https://store.example/inkbrawl";
    engine::Share::SetRecording(true);
  }
  // One level load: Init, then the panel's tweens play out (and it is answered by `answer`, if shown).
  bool Load(int level) {
    const bool before = panel->activeSelf();
    rate->Init(level);
    const bool shown = !before && panel->activeSelf();
    shows += shown;
    return shown;
  }
  void Settle() { RunSeconds(2.f, 1.f / 60); }
  int Filled() const {
    int n = 0;
    for (auto* f : fills) n += f->activeSelf();
    return n;
  }
};

TEST(RateGame, AFreshPlayerIsAskedAtLevelEightOnce) {
  RatingWorld w;
  for (int level = 1; level <= 7; ++level) EXPECT_FALSE(w.Load(level)) << level;
  ASSERT_TRUE(w.Load(8));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LastLevelRated, 0), 8);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::RatingAppeared, 0), 1);
  // The accept button waits for a star.
  EXPECT_FALSE(w.accept->interactable);
  EXPECT_EQ(w.Filled(), 0);
  w.rate->RateApplication(3);
  EXPECT_TRUE(w.accept->interactable);
  EXPECT_EQ(w.Filled(), 3);
  w.rate->RateApplication(1);
  EXPECT_EQ(w.Filled(), 1);

  // Level 8 again (a retry) does not ask again.
  w.rate->ClosePanel();
  w.Settle();
  EXPECT_FALSE(w.panel->activeSelf());
  EXPECT_FALSE(w.Load(8));
}

TEST(RateGame, LaterAsksEveryThreeLevelsAndALowRatingTwentyLevelsOn) {
  RatingWorld w;
  std::vector<int> asked;
  for (int level = 1; level <= 60; ++level) {
    if (!w.Load(level)) continue;
    asked.push_back(level);
    w.Settle();
    if (level < 11) {
      w.rate->RateLater();
    } else {
      w.rate->RateApplication(3);
      w.rate->AcceptRating();
    }
    w.Settle();
    EXPECT_FALSE(w.panel->activeSelf()) << level;
  }
  // 8, then later: 11; three stars there: 31, 51; and after the third low rating (maxAskTimes 3) no more.
  EXPECT_EQ(asked, (std::vector<int>{8, 11, 31, 51}));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::TimesRatingTry, 0), 3);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::RemindRating, 0), 20);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::IsAppRated, 0), 0);
  EXPECT_TRUE(engine::Share::recorded().empty());
}

TEST(RateGame, FourStarsOpenTheStoreLinkOnceAndThePromptNeverComesBack) {
  RatingWorld w;
  ASSERT_TRUE(w.Load(8));
  w.rate->RateApplication(4);
  w.rate->AcceptRating();
  ASSERT_EQ(engine::Share::recorded().size(), 1u);
  EXPECT_EQ(engine::Share::recorded()[0].kind, engine::ShareRecord::Kind::Url);
  EXPECT_EQ(engine::Share::recorded()[0].target, "https://store.example/inkbrawl");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::IsAppRated, 0), 1);
  // The thank-you panel comes after the panel has gone, and goes by itself.
  w.RunSeconds(0.4f, 1.f / 60);
  EXPECT_FALSE(w.panel->activeSelf());
  EXPECT_TRUE(w.thanks->activeSelf());
  w.Settle();
  EXPECT_FALSE(w.thanks->activeSelf());
  for (int level = 9; level <= 40; ++level) EXPECT_FALSE(w.Load(level)) << level;
  EXPECT_EQ(engine::Share::recorded().size(), 1u);
}

TEST(RateGame, APlaceholderLinkIsNotOpenedButTheRatingCounts) {
  RatingWorld w;
  w.rate->androidLink = "[Your application store link]";
  ASSERT_TRUE(w.Load(8));
  w.rate->RateApplication(5);
  w.rate->AcceptRating();
  EXPECT_TRUE(engine::Share::recorded().empty());
  EXPECT_EQ(Prefs::GetInt(PrefKeys::IsAppRated, 0), 1);
}

TEST(RateGame, APlayerPastTheFirstAppearanceIsAskedTwoLevelsAfterThisRunsFirstLevel) {
  RatingWorld w;
  EXPECT_FALSE(w.Load(12));  // an old user: counted from here
  EXPECT_TRUE(w.rate->isOldUser);
  EXPECT_EQ(w.rate->oldUserLevelDetection, 12);
  EXPECT_FALSE(w.Load(13));
  EXPECT_TRUE(w.Load(14));
}

}  // namespace
