#include "game/flow/GameBootstrap.h"

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "game/services/ServicesManager.h"

void StartGame(engine::Runtime& runtime) {
  runtime.MakeCurrent();
  engine::Resources::RegisterContentScenes();
  ServicesManager::Initialize();
  runtime.scenes().LoadSceneImmediate(ServicesManager::kLoadingSceneIndex);
}
