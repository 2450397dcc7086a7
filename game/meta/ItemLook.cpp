/*
 * Binds an item look's four members to the names that content data uses.
 */
#include "game/meta/ItemLook.h"

#include "engine/content/Fields.h"

void ItemLook::DeclareFields(engine::FieldList<ItemLook>& f) {
  f.Field("item", &ItemLook::item)
      .Field("label", &ItemLook::label)
      .Field("sprite", &ItemLook::sprite)
      .Field("color", &ItemLook::color);
}
