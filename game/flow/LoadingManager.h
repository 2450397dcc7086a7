// The loading scene's progress bar: the fill image's width follows the background load, 0 to 1.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// API
//   SetProgress(prog)   prog clamped to 0..1; the fill's width becomes barSize × prog, its height kept
//   progress()          the last value shown
class LoadingManager : public engine::Behaviour {
  ENGINE_COMPONENT(LoadingManager, engine::Behaviour)
 public:
  engine::Ref<engine::Image> bgBar;       // background image of the bar
  engine::Ref<engine::Image> fillingBar;  // fill image, anchored at the bar's left edge
  float barSize = 0.f;                    // width of bgBar, measured when created

  void Awake() override;
  void SetProgress(float prog);
  float progress() const { return progress_; }

 private:
  float progress_ = 0.f;
};
