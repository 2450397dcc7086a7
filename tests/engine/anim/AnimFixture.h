// A headless runtime in exact 1/8 s frames, a stick-figure rig and controllers read from inline JSON.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ReadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

// gtest builds a new fixture for each test, so every test starts with its own Runtime, already
// running when the test body begins.
class AnimTest : public ::testing::Test {
 protected:
  // An eighth is exact in binary, so frame times add up without rounding: 8 frames are exactly 1
  // s, and an event at 0.5 s falls on the fourth.
  static constexpr float kDt = 0.125f;
  engine::Runtime rt{Options()};

  // Static because it runs while the member rt is still being initialised.
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.contentDir = std::string(INKBRAWL_SOURCE_DIR) + "/content";
    return o;
  }
  void Frames(int n) { rt.Run(n, kDt); }

  // The name given to the context opens the error messages; tests of broken controllers match on
  // "inline.json".
  static std::shared_ptr<engine::AnimatorController> Controller(const char* json) {
    engine::ReadContext ctx("inline.json");
    return engine::AnimatorController::FromJson(nlohmann::json::parse(json), ctx, "Inline");
  }

  // Fighter / Body / Torso / {Head, ArmL, ArmR}, Body / {LegL, LegR}.
  static engine::GameObject* StickFigure() {
    using engine::GameObject;
    // These names form the paths that clip tracks and tests look up, such as Body/Torso/ArmL, so
    // renaming one breaks both.
    GameObject* root = GameObject::Create("Fighter");
    GameObject* body = GameObject::Create("Body", root->transform());
    body->transform()->setLocalPosition({0, 1, 0});
    GameObject* torso = GameObject::Create("Torso", body->transform());
    GameObject::Create("Head", torso->transform());
    GameObject::Create("ArmL", torso->transform());
    GameObject::Create("ArmR", torso->transform());
    GameObject::Create("LegL", body->transform());
    GameObject::Create("LegR", body->transform());
    return root;
  }
};
