/*
 * Keeps one level object visible, the one at index_, and moves that index forward by one per
 * gathered piece.
 */
#include "game/base/RockContainer.h"

#include "engine/content/Fields.h"

ENGINE_DEFINE_COMPONENT(RockContainer) {
  f.Field("rockLevels", &RockContainer::rockLevels)
      .Field("index_", &RockContainer::index_)
      .Method("GatherRock", &RockContainer::GatherRock);
}

namespace {
// Ignores an index outside the list, which lets GatherRock step past the last level without a
// check of its own.
void Show(std::vector<engine::Ref<engine::GameObject>>& levels, int i, bool shown) {
  if (i >= 0 && i < static_cast<int>(levels.size()) && levels[static_cast<size_t>(i)])
    levels[static_cast<size_t>(i)]->SetActive(shown);
}
}  // namespace

void RockContainer::Start() {
  for (auto& level : rockLevels)
    if (level) level->SetActive(false);
  Show(rockLevels, index_, true);
}

void RockContainer::GatherRock() {
  // With three levels the third call leaves index_ at 3 and nothing shown; further calls stop
  // here.
  if (rockLevels.empty() || index_ >= static_cast<int>(rockLevels.size())) return;
  Show(rockLevels, index_, false);
  ++index_;
  Show(rockLevels, index_, true);
}
