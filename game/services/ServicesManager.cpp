#include "game/services/ServicesManager.h"

#include <charconv>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "game/ads/MaxAdsManager.h"
#include "game/flow/LoadingManager.h"
#include "game/services/GameSettings.h"

ENGINE_DEFINE_COMPONENT(ServicesManager) { f.Field("maxEmergencyTime", &ServicesManager::maxEmergencyTime); }

namespace {

// Class-wide state, one per runtime: it survives scene loads but not the runtime.
struct ServicesStatics {
  engine::Ref<ServicesManager> singleton;
  engine::Ref<CustomSettings::GameSettings> settings;
  // Used when the settings asset is missing or broken, so that readers always get a record.
  std::unique_ptr<CustomSettings::GameSettings> fallbackSettings;
  engine::Ref<engine::GameObject> servicesTemplate;
};

ServicesStatics& Statics() { return engine::Runtime::Current()->Statics<ServicesStatics>(); }

// A float as the log has always shown it: up to 7 significant digits, no trailing zeros ("0.3", "0.05", "1").
std::string FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  return std::string(buf, r.ptr);
}

}  // namespace

ServicesManager* ServicesManager::get() {
  if (!engine::Runtime::Current()) return nullptr;
  return Statics().singleton.get();
}

CustomSettings::GameSettings& ServicesManager::GameSettings() {
  auto& s = Statics();
  if (!s.settings) s.settings = engine::Resources::Load<CustomSettings::GameSettings>(kSettingsPath);
  if (s.settings) return *s.settings;
  if (!s.fallbackSettings) {
    engine::Debug::LogError(std::string("ServicesManager: no settings asset at \"") + kSettingsPath +
                            "\"; using the built-in defaults");
    s.fallbackSettings = std::make_unique<CustomSettings::GameSettings>();
  }
  return *s.fallbackSettings;
}

void ServicesManager::Initialize() {
  auto& s = Statics();
  if (auto* existing = engine::GameObject::FindObjectOfType<ServicesManager>(true)) {
    s.singleton = existing;
    return;
  }
  if (!s.servicesTemplate) s.servicesTemplate = engine::Resources::LoadTemplate(kTemplatePath);
  if (!s.servicesTemplate) {
    engine::Debug::LogError(std::string("ServicesManager: cannot load the template \"") + kTemplatePath + "\"");
    return;
  }
  engine::GameObject* instance = engine::Instantiate(s.servicesTemplate.get());
  if (!instance) return;
  instance->setName(s.servicesTemplate->name());
  engine::DontDestroyOnLoad(instance);
  if (!instance->GetComponent<ServicesManager>())
    engine::Debug::LogError("ServicesManager: the template has no ServicesManager component");
}

void ServicesManager::Awake() {
  GameSettings();
  Statics().singleton = this;
  engine::Runtime::Current()->GetService<engine::Haptics>();
  adsManager = GetComponentInChildren<MaxAdsManager>(true);
  if (!adsManager) engine::Debug::LogWarning("ServicesManager: no ads manager among the children");
}

void ServicesManager::Start() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // The game database may load the loading scene again (after replacing its working file); that load
  // cancels the background load of the game scene, so each new loading scene starts its own.
  // The new load starts on the next frame: loads begun while a scene load completes are cancelled with it.
  sceneLoaded_ = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene* scene) {
    if (scene && scene->buildIndex() == kLoadingSceneIndex) loadingSceneReloaded_ = true;
  });
  if (active && active->buildIndex() == kLoadingSceneIndex) BeginLoading();
}

void ServicesManager::Update() {
  if (!loadingSceneReloaded_) return;
  loadingSceneReloaded_ = false;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (active && active->buildIndex() == kLoadingSceneIndex) BeginLoading();
}

void ServicesManager::BeginLoading() {
  const int sceneLoad = engine::Runtime::Current()->scenes().scenesLoaded();
  if (loadingForScene_ == sceneLoad) return;
  loadingForScene_ = sceneLoad;
  StopRoutine(loading_);
  currentTime = 0.f;
  engine::Debug::Log("Starting the Async Loading");
  loadingOp = engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
  loadingOp->allowSceneActivation = false;
  loading_ = StartRoutine(LoadingRoutine());
}

engine::Routine ServicesManager::LoadingRoutine() {
  engine::Ref<LoadingManager> loadingManager = engine::GameObject::FindObjectOfType<LoadingManager>();
  bool emergency = false;
  auto showProgress = [&loadingManager](float p) {
    if (loadingManager && loadingManager->isActiveAndEnabled()) loadingManager->SetProgress(p);
  };
  while (loadingOp->progress() < kReadyProgress && !emergency) {
    engine::Debug::Log("Loading..." + FloatText(loadingOp->progress()));
    showProgress(loadingOp->progress());
    co_await engine::Wait::NextFrame();
    currentTime += engine::Time::deltaTime();
    if (currentTime >= maxEmergencyTime && loadingOp->progress() < kStuckProgress) emergency = true;
  }
  showProgress(1.f);
  if (loadingOp->progress() >= kReadyProgress) {
    loadingOp->allowSceneActivation = true;
  } else {
    engine::SceneManager::LoadScene(kGameSceneIndex);
    engine::Debug::Log("Emergency Loading");
  }
}
