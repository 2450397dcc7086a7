// The HUD entry of a running or queued power-up: its icon and the whole seconds left ("7s"), empty while
// the power-ups queue.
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
//   Setup(icon, seconds, queuing)   icon sprite and "Ns" (empty text while queuing)
//   UpdateTimeLeft(seconds)         "Ns"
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
  void SetInQueue();
  void Disable();
};
