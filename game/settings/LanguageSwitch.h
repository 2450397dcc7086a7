// The language row of the settings screen: arrows step through the languages of the localised texts, the
// name shows in its own language, and every localised label changes at once.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// API
//   Next(), Previous()   bound to the arrows; wrap around the list
//   Refresh()            shows the stored language's name
class LanguageSwitch : public engine::Behaviour {
  ENGINE_COMPONENT(LanguageSwitch, engine::Behaviour)
 public:
  engine::Ref<engine::Text> nameLabel;

  void Awake() override;
  void Start() override { Refresh(); }

  void Next() { Step(1); }
  void Previous() { Step(-1); }
  void Refresh();

 private:
  void Step(int by);
  engine::Subscription onChange_;
};
