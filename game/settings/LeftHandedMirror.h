// Mirrors its UI element across the parent's vertical centre line while the left-handed layout is on: anchors,
// pivot and horizontal position flip, so a button at the top left goes to the top right. The element's
// own contents are not mirrored (texts and icons keep reading the right way).
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class RectTransform;
}

// API
//   mirrored()        whether the element is on its mirrored side now
//   Follow()          flips the element when the setting and its side differ (on start and on every change)
//   static Flip(rt)   the flip itself; doing it twice gives the element back
class LeftHandedMirror : public engine::Behaviour {
  ENGINE_COMPONENT(LeftHandedMirror, engine::Behaviour)
 public:
  void Awake() override;
  void Start() override { Follow(); }

  bool mirrored() const { return mirrored_; }
  void Follow();
  static void Flip(engine::RectTransform& rt);

 private:
  bool mirrored_ = false;
  engine::Subscription onChange_;
};
