/*
 * Pairs each showing of one shared panel with a timed routine that hides it. Both show methods end
 * in ShowTimedLoader, which replaces the routine held in guard_, while HideLoader cancels that
 * routine before hiding.
 */
#include "game/flow/LoaderHelper.h"

#include "engine/content/Fields.h"
#include "engine/core/Runtime.h"

ENGINE_DEFINE_COMPONENT(LoaderHelper) {
  f.Field("panel", &LoaderHelper::panel)
      .Method("ShowLoader", &LoaderHelper::ShowLoader)
      .Method("ShowTimedLoader", &LoaderHelper::ShowTimedLoader)
      .Method("HideLoader", &LoaderHelper::HideLoader);
}

namespace {
struct LoaderHelperStatics {
  engine::Ref<LoaderHelper> singleton;
};
}  // namespace

LoaderHelper* LoaderHelper::get() {
  auto* rt = engine::Runtime::Current();
  if (!rt) return nullptr;
  auto& s = rt->Statics<LoaderHelperStatics>();
  // Searched again whenever the cached reference is empty, so callers must accept null.
  if (!s.singleton) s.singleton = engine::GameObject::FindObjectOfType<LoaderHelper>(true);
  return s.singleton.get();
}

void LoaderHelper::ShowLoader() { ShowTimedLoader(kDefaultGuardSeconds); }

void LoaderHelper::ShowTimedLoader(float time) {
  if (panel) panel->SetActive(true);
  // One guard per showing: an older guard must not cut a newer showing short.
  StopRoutine(guard_);
  guard_ = StartRoutine(Guard(time));
}

void LoaderHelper::HideLoader() {
  StopRoutine(guard_);
  if (panel) panel->SetActive(false);
}

engine::Routine LoaderHelper::Guard(float time) {
  co_await engine::Wait::Seconds(time);
  // During the wait the panel may have gone or been hidden by other code.
  if (panel && panel->activeSelf()) panel->SetActive(false);
}
