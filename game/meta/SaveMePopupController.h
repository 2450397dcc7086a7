// The save-me popup, shown when the monster dies in a level whose data binds it: a revival for a rewarded
// video under a five-second countdown. From the second showing in a level it offers to skip the level
// instead. When the countdown runs out (or the player declines) the level ends as lost.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// API
//   OnEnable()            each showing: the countdown from `countdown`, one showing more; the showing
//                         minTimesToSkip turns skip mode on for the rest of the level
//   Update()              the countdown, whole seconds shown (truncated); at 0 ClosePopup
//   OnViewVideoPress()    the video button: countdown stopped, the video asked for
//   OnViewVideo(ok)       revival (or the next level in skip mode); a failed video resumes the countdown
//   ClosePopup()          countdown stopped and reset, popup hidden, EndGame(false)
class SaveMePopupController : public engine::Behaviour {
  ENGINE_COMPONENT(SaveMePopupController, engine::Behaviour)
 public:
  static constexpr const char* kSkipTitle = "SKIP LEVEL";

  engine::Ref<engine::Text> tittleText, countdownText, videoLabel;
  int countdown = 5;
  float currentTime = 5.f;
  bool activeCountdown = true;
  engine::Ref<engine::Image> tittleBackgroundImage, mainBackgroundImage, dotsCircleImage;
  engine::Color skipTittleColor{0.96f, 0.64f, 0.38f, 1.f};
  engine::Color skipmainBGColor{0.16f, 0.16f, 0.24f, 1.f};
  engine::Color skipDotsCircleColor{0.96f, 0.64f, 0.38f, 1.f};
  std::string skipVideoLabel = "SKIP";
  int currentShowtime = 0;
  int minTimesToSkip = 2;
  bool isSkipGameMode = false;

  void OnEnable() override;
  void Update() override;

  void OnViewVideoPress();
  void OnViewVideo(bool success);
  void ClosePopup();

 private:
  bool videoAsked_ = false;
  void ShowSeconds();
  void Hide();
};
