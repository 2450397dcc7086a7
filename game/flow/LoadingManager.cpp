/*
 * Turns a progress value into the fill image's width. Awake must measure bgBar first, because
 * SetProgress multiplies by the stored barSize: 200 wide at 0.25 gives 50.
 */
#include "game/flow/LoadingManager.h"

#include "engine/content/Fields.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_DEFINE_COMPONENT(LoadingManager) {
  f.Field("bgBar", &LoadingManager::bgBar).Field("fillingBar", &LoadingManager::fillingBar);
}

void LoadingManager::Awake() {
  if (engine::RectTransform* bg = bgBar ? bgBar->rectTransform() : nullptr) barSize = bg->rect().width;
}

void LoadingManager::SetProgress(float prog) {
  // Stored even when there is no fill image to resize.
  progress_ = engine::Mathf::Clamp01(prog);
  if (engine::RectTransform* fill = fillingBar ? fillingBar->rectTransform() : nullptr)
    fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, barSize * progress_);
}
