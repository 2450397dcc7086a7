// The HUD entry of a running or queued power-up: its icon and the whole seconds left ("7s", counted up so that
// the last second reads "1s" and the entry goes as the power-up ends, never showing "0s"), empty while queued.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/IPowerupView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// API
//   Setup(icon, duration, queuing)  icon sprite and the duration's seconds (empty text while queuing)
//   UpdateTimeLeft(seconds)         "Ns"
//   static SecondsShown(timeLeft)   the whole seconds shown for a time left: rounded up, at least 1
//   SetInQueue()                    empty time text
//   Disable()                       destroys the view
class PowerupUIView : public engine::Behaviour, public IPowerupView {
  ENGINE_COMPONENT(PowerupUIView, engine::Behaviour)
 public:
  engine::Ref<engine::Image> powerIconImage;
  engine::Ref<engine::Text> powerTimeText;
  bool isQueuing = false;

  void Setup(const std::string& icon, float duration, bool queuingMode) override;
  void UpdateTimeLeft(int seconds);
  static int SecondsShown(float timeLeft);
  void SetInQueue();
  void Disable();
};
