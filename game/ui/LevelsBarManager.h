// The HUD's bar of five level bubbles around the current level: levels passed in their colour, the current
// one pulsing, and icons on the coming special (multiplier 4), bonus (multiplier 5) and boss levels. Built once
// when the game scene starts, from the shown level number and the level list.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// API
//   GetCurrentLevelRange()            zero-based number of the first level on the bar (a multiple of 5)
//   static FirstLevelOfBar(shown)     the same for a shown level number
//   static SlotOfLevel(level, count)  template slot of a zero-based level number in a list of `count`
//   Build()                           lays the bubbles out (Start calls it)
class LevelsBarManager : public engine::Behaviour {
  ENGINE_COMPONENT(LevelsBarManager, engine::Behaviour)
 public:
  static constexpr int kBubbles = 5;
  static constexpr int kSpecialMultiplier = 4;
  static constexpr int kBonusMultiplier = 5;
  static constexpr float kPulseScale = 1.03f;
  static constexpr float kPulseSeconds = 0.75f;

  engine::Color completedLevelColor = engine::Color::green();
  engine::Color currentLevelColor = engine::Color::yellow();
  std::vector<engine::Ref<engine::Text>> levelTexts;
  std::vector<engine::Ref<engine::Image>> levelBubbles;
  std::vector<engine::Ref<engine::GameObject>> specialLevelIcons;
  std::vector<engine::Ref<engine::GameObject>> bonusLevelIcons;
  std::vector<engine::Ref<engine::GameObject>> bossLevelIcons;  // on coming BossLevelView levels
  int currentRealLevel = 0;

  void Start() override;

  int GetCurrentLevelRange();
  void Build();

  static int FirstLevelOfBar(int shownLevel);
  static int SlotOfLevel(int level, int count);
};
