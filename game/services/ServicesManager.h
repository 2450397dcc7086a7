// The services object: made once before the first scene from the "ServicesManager" template and kept across
// every scene load. It holds the settings asset and the ads manager, and in the loading scene it loads the
// game scene in the background (held at 0.9, then released), or directly when the load is stuck.
#pragma once
#include <memory>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AsyncOperation;
}
namespace CustomSettings {
class GameSettings;
}
class MaxAdsManager;

// API
//   static ServicesManager* get()                          the instance; null before Initialize
//   static CustomSettings::GameSettings& GameSettings()    the settings asset, loaded on first use
//   static void Initialize()                               before the first scene: adopt or create the instance
//   adsManager                                             the ads manager among its children, taken in Awake
class ServicesManager : public engine::Behaviour {
  ENGINE_COMPONENT(ServicesManager, engine::Behaviour)
 public:
  static constexpr int kLoadingSceneIndex = 0;
  static constexpr int kGameSceneIndex = 1;
  static constexpr const char* kTemplatePath = "resources/ServicesManager";
  static constexpr const char* kSettingsPath = "Zelvo Games/GameSettings";
  // The background load is ready at this progress; it holds there until activation is allowed.
  static constexpr float kReadyProgress = 0.9f;
  // Below this progress after maxEmergencyTime, the background load is abandoned.
  static constexpr float kStuckProgress = 0.1f;

  static ServicesManager* get();
  static CustomSettings::GameSettings& GameSettings();
  static void Initialize();

  // Taken from the children when the services object wakes; null when the template has none.
  engine::Ref<MaxAdsManager> adsManager;
  std::shared_ptr<engine::AsyncOperation> loadingOp;
  float maxEmergencyTime = 3.f;
  float currentTime = 0.f;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadingRoutine();
  // Starts the background load of the game scene for the loading scene now active.
  void BeginLoading();
  engine::RoutineHandle loading_;
  int loadingForScene_ = -1;  // the scene-load count of the loading scene the load belongs to
  engine::Subscription sceneLoaded_;
  bool loadingSceneReloaded_ = false;
};
