// Kill combos: enemy kills that follow each other within minTimeToCombo make a chain, shown on the HUD as
// "Combo x<n>". The second kill of a chain pops a new message at one of the candidate spots; later kills
// refresh it, recolour it by milestone and shake it. Only time spent playing counts towards the pause.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

// API
//   static get()                          the scene's combo counter, found on first use
//   AddKillCount()                        one more enemy died (the enemy controller's link)
//   MakeNewComboMessage(screenFraction)   a new message at (x * width, y * height)
//   RefreshComboMessage()                 the current message with the current combo
//   MilestoneColorIndex(combo, interval, count)   which colour a combo takes
class FeedbackManager : public engine::Behaviour {
  ENGINE_COMPONENT(FeedbackManager, engine::Behaviour)
 public:
  static constexpr float kTiltDegrees = 15.f;
  static constexpr float kPopSeconds = 0.15f;
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kNewShakeStrength = 50.f;
  static constexpr float kRefreshShakeStrength = 30.f;

  static FeedbackManager* get();

  engine::Ref<engine::Text> comboMessagePrefab;
  engine::Ref<engine::Camera> mainCamera;
  int currentCombo = 0;
  float minTimeToCombo = 1.f;
  // Starts "long ago": the first kill of a level only opens a chain.
  float timeSinceLastCombo = 1e6f;
  std::vector<engine::Vector2> comboPositions;
  float comboMessageDuration = 0.5f;
  int lastPosition = -1;
  bool isActiveMessage = false;
  engine::Ref<engine::Text> lastComboText;
  std::vector<engine::Color> colorByMilestone;
  int milestoneInterval = 3;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void AddKillCount();
  void MakeNewComboMessage(engine::Vector3 screenPosition);
  void RefreshComboMessage();
  void AnalyseComboMilestone() {}

  static int MilestoneColorIndex(int combo, int interval, int colorCount);

 private:
  engine::Subscription killLink_;
  void ShakeThenShrink(engine::Text* text, float strength);
};
