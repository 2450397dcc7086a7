// The HUD's key panel: one icon per chest key held, in three slots. It stays hidden until the player has met a
// level with a key; from then on it shows in every level.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

// API
//   static get()     the scene's key panel, null when none
//   UnlockKey()      one more icon, growing and fading in at the next free slot (none beyond the slots)
//   SetKeys()        the icons rebuilt from "CurrentKeys"
//   currentKey       icons shown
class KeyPanelController : public engine::Behaviour {
  ENGINE_COMPONENT(KeyPanelController, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> keyPlaceholders;
  engine::Ref<engine::GameObject> unlockedKeyPrefab;
  float animationTime = 0.3f;
  engine::Ease apparitionEase = engine::Ease::OutBack;
  std::string playerPrefCode = "KeysAlreadyShown";
  int currentKey = 0;
  bool keyAlreadyFound = false;
  std::vector<engine::Ref<engine::GameObject>> unlokedKeys;

  static KeyPanelController* get();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UnlockKey();
  void SetKeys();
};
