// The looks of every shop item the reward screens may give (chest prizes, the keep-or-lose items, the boss
// loot), found by item name. One per game scene, beside the reward screens.
#pragma once
#include <string_view>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "game/meta/ItemLook.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// API
//   static get()                   the scene's catalogue, null when none
//   Find(item)                     its look, null when the catalogue has none
//   static Paint(item, icon, label)   the item's sprite and colour on `icon`, its name on `label` (either may
//                                  be null); an unknown item shows a star and its item name, with a warning
class ItemCatalog : public engine::Behaviour {
  ENGINE_COMPONENT(ItemCatalog, engine::Behaviour)
 public:
  std::vector<ItemLook> items;

  static ItemCatalog* get();
  void Awake() override;
  void OnDestroy() override;

  const ItemLook* Find(std::string_view item) const;
  static void Paint(std::string_view item, engine::Image* icon, engine::Text* label);
};
