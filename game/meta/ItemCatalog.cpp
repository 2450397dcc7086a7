/*
 * Registers itself as the scene's instance on waking and clears that on destruction, so the static
 * paint call can reach the item list without a reference to it. That call finds a look by name,
 * then fills whichever of the icon and label it was given; a scene with no catalogue is handled
 * like an unknown item.
 */
#include "game/meta/ItemCatalog.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneSingleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(ItemCatalog) { f.Field("items", &ItemCatalog::items); }

ItemCatalog* ItemCatalog::get() { return engine::SceneSingleton<ItemCatalog>::Get(true); }

void ItemCatalog::Awake() { engine::SceneSingleton<ItemCatalog>::Set(this); }

void ItemCatalog::OnDestroy() { engine::SceneSingleton<ItemCatalog>::Clear(this); }

// With two looks of the same name the first wins. The result points into items, so it holds only
// while that list is unchanged.
const ItemLook* ItemCatalog::Find(std::string_view item) const {
  for (const ItemLook& look : items)
    if (look.item == item) return &look;
  return nullptr;
}

void ItemCatalog::Paint(std::string_view item, engine::Image* icon, engine::Text* label) {
  ItemCatalog* catalog = get();
  const ItemLook* look = catalog ? catalog->Find(item) : nullptr;
  if (!look) engine::Debug::LogWarning("(Meta) No look for the item " + std::string(item));
  if (icon) {
    icon->sprite = look ? look->sprite : "Star";
    icon->color = look ? look->color : engine::Color::white();
  }
  // A look's label is a text key; item names read in capitals wherever they show.
  if (look && label) {
    auto* localized = label->gameObject()->GetComponent<ZelvoGames::AutoLocalizedText>();
    if (!localized) localized = label->gameObject()->AddComponent<ZelvoGames::AutoLocalizedText>();
    localized->isUppercase = true;
    ZelvoGames::AutoLocalizedText::Show(label, look->label, {}, look->label);
  }
  else if (label) label->text = std::string(item);
}
