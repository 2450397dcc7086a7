#include "game/flow/LoadingManager.h"

#include "engine/content/Fields.h"
#include "engine/math/Mathf.h"

ENGINE_DEFINE_COMPONENT(LoadingManager) {
  f.Field("bgBar", &LoadingManager::bgBar).Field("fillingBar", &LoadingManager::fillingBar);
}

void LoadingManager::Awake() {
  // The bar's width comes from its rectangle once the UI layer is in the engine; until then it stays 0
  // and only the progress value is kept.
  barSize = 0.f;
}

void LoadingManager::SetProgress(float prog) {
  progress_ = engine::Mathf::Clamp01(prog);
  // Fill width = barSize × progress_, height kept: applied to fillingBar's rectangle with the UI layer.
}
