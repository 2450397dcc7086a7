// The full-screen waiting overlay shown while an ad is being prepared. It never stays up longer than its
// guard time, even when nobody hides it.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// API
//   static LoaderHelper* get()     the overlay of the loaded scenes, found on first use and cached
//   ShowLoader()                   show the panel, hidden again after kDefaultGuardSeconds of game time
//   ShowTimedLoader(time)          the same with its own guard time
//   HideLoader()                   hide the panel at once
class LoaderHelper : public engine::Behaviour {
  ENGINE_COMPONENT(LoaderHelper, engine::Behaviour)
 public:
  static constexpr float kDefaultGuardSeconds = 4.f;

  static LoaderHelper* get();

  engine::Ref<engine::GameObject> panel;

  void ShowLoader();
  void ShowTimedLoader(float time);
  void HideLoader();

 private:
  engine::Routine Guard(float time);
  engine::RoutineHandle guard_;
};
