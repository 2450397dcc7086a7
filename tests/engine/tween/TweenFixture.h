// A headless runtime stepping in exact 1/8 s frames, and one object to tween.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.125f;
  engine::Runtime rt{Options()};
  engine::GameObject* go = engine::GameObject::Create("Tweened");
  engine::Transform* t = go->transform();

  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.seed = 7;
    return o;
  }
  void Frames(int n) { rt.Run(n, kDt); }
  float X() const { return t->localPosition().x; }
};
