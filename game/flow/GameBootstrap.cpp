/*
 * Makes the runtime current before anything else, registers the scenes before loading one by
 * index, and settles the language before the first scene.
 */
#include "game/flow/GameBootstrap.h"

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "game/services/ServicesManager.h"
#include "game/studio/Language.h"

void StartGame(engine::Runtime& runtime) {
  runtime.MakeCurrent();
  engine::Resources::RegisterContentScenes();
  ServicesManager::Initialize();
  ZelvoGames::Language::FollowSystemOnFirstStart();
  runtime.scenes().LoadSceneImmediate(ServicesManager::kLoadingSceneIndex);
}
