// A score bar of the HUD: a required score set at every level load, a filled image, a counter text and stars.
// The HUD hides it on a win.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// API
//   SetupBar(totalElements)   requiredScore = totalElements (the level loop's link at every level load)
//   SetEmptyBar()             fill to 1 over 0.05 s, then currentScore 0 and the fill to 0 over 0.5 s
//   ShowBar()                 scale to 1 over 0.25 s
//   SetStars()                every star locked
class ProgressBarController : public engine::Behaviour {
  ENGINE_COMPONENT(ProgressBarController, engine::Behaviour)
 public:
  float requiredScore = 1.f;
  float currentScore = 0.f;
  engine::Ref<engine::Image> barFiller;
  engine::Ref<engine::Text> personsCounter;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Color lockedStarColor = engine::Color::grey();
  engine::Color reachedStarColor = engine::Color::yellow();

  void Awake() override;

  void SetupBar(int totalElements) { requiredScore = static_cast<float>(totalElements); }
  void SetEmptyBar();
  void ShowBar();
  void SetStars();

 private:
  engine::Subscription requiredScoreLink_;
};
