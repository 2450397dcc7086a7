// The autopilot on the reward screens that open over a level's end (save-me, boss loot, chests, keep-or-lose).
#include <algorithm>
#include <cstdlib>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/SceneProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace autopilot {

namespace {
constexpr double kRewardScreenTimeout = 60.0;
}

void Autopilot::NoteScreen(const std::string& name) {
  if (record_ && (record_->screens.empty() || record_->screens.back() != name)) record_->screens.push_back(name);
}

bool Autopilot::RewardScreenUp() const {
  auto has = [&](const char* c) { return config_->controls.count(c) && probe_->Shown(c); };
  return has("saveMe") || has("bossLoot") || has("chestScreen") || has("keepOrLoseBlocker") || has("ratingPanel");
}

void Autopilot::NoteCoveredTime(double now) {
  if (!level_.fightStarted || level_.resultSeen) return;
  const bool up = RewardScreenUp();
  if (up && level_.coveredSince < 0) level_.coveredSince = now;
  if (!up && level_.coveredSince >= 0) {
    level_.coveredSeconds += now - level_.coveredSince;
    level_.coveredSince = -1;
  }
}

bool Autopilot::PlayRewardScreens(double now) {
  auto has = [&](const char* c) { return config_->controls.count(c) && probe_->Shown(c); };
  if (!RewardScreenUp()) {
    level_.rewardScreenSince = -1;
    return false;
  }
  ReleaseFinger();
  if (level_.rewardScreenSince < 0) level_.rewardScreenSince = now;
  if (now - level_.rewardScreenSince > kRewardScreenTimeout) {
    Stuck(has("saveMe")        ? "saveMe"
          : has("bossLoot")    ? "bossLoot"
          : has("chestScreen") ? "chest"
          : has("ratingPanel") ? "rating"
                               : "keepOrLose");
    return true;
  }

  // The rating prompt over a level's start: the top star, then accept (it waits for a star).
  if (has("ratingPanel")) {
    NoteScreen("rating");
    if (!level_.ratingStarred) {
      if (!Settled("ratingStar")) return true;
      Screenshot("rating");
      if (Tap("ratingStar")) level_.ratingStarred = true;
      return true;
    }
    if (!Settled("ratingAccept")) return true;
    Screenshot("rating_stars");
    Tap("ratingAccept");
    return true;
  }

  if (has("saveMe")) {
    NoteScreen("saveMe");
    if (!Settled("saveMeVideo")) return true;
    Screenshot(level_.saveMePresses == 0 ? "save_me" : "save_me_skip");
    // A player who does not play takes the free revival but lets the skip's countdown run out: the level
    // is still lost, and both popups are met.
    if (options_.standStill && level_.saveMePresses > 0) return true;
    if (Tap("saveMeVideo")) {
      // The second popup of a level offers the skip: the level ends there, without results.
      if (level_.saveMePresses++ > 0) level_.skipped = true;
      level_.rewardScreenSince = -1;
    }
    return true;
  }

  if (has("bossLoot")) {
    NoteScreen("bossLoot");
    if (level_.bossLootTaken || !Settled("bossLootTake")) return true;
    Screenshot("boss_loot");
    if (Tap("bossLootTake")) level_.bossLootTaken = true;
    return true;
  }

  if (has("chestScreen")) {
    NoteScreen("chest");
    const int keys = std::atoi(probe_->TextOf("chestKeys").c_str());
    engine::GameObject* grid = probe_->Control("chestGrid");
    if (!grid || !Settled("chestGrid")) return true;
    Screenshot("chest");
    if (keys > 0) {
      engine::Transform* t = grid->transform();
      for (int i = 0; i < t->childCount(); ++i)
        if (auto point = TapPointOf(t->GetChild(i)->gameObject())) {
          input_.Tap(*point);
          return true;
        }
      Waiting("a closed chest to take a tap");
      return true;
    }
    if (probe_->Shown("chestMoreKeys")) {
      if (!Settled("chestMoreKeys")) return true;
      Screenshot("chest_opened");
      Tap("chestMoreKeys");
      return true;
    }
    if (probe_->Shown("chestClose") && Settled("chestClose")) {
      Screenshot("chest_done");
      Tap("chestClose");
    }
    return true;
  }

  // The keep-or-lose offer: its blocker is up while the gauge fills to 100 %, the card follows.
  if (has("keepOrLoseOffer")) {
    NoteScreen("keepOrLose");
    const bool take = keepOrLoseOffers_ % 2 == 0;
    const char* answer = take ? "keepOrLoseTake" : "keepOrLosePass";
    if (!Settled(answer)) return true;
    Screenshot("keep_or_lose");
    if (Tap(answer)) {
      ++keepOrLoseOffers_;
      ++level_.keepOrLoseAnswers;
      NoteScreen(take ? "keepOrLoseTaken" : "keepOrLosePassed");
    }
  }
  return true;
}

}  // namespace autopilot
