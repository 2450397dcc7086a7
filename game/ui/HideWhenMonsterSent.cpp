/*
 * Deactivates its own object when onSendCharacter fires, through a subscription taken in Awake and
 * kept in onSend_.
 */
#include "game/ui/HideWhenMonsterSent.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/CombatLinks.h"

ENGINE_DEFINE_COMPONENT(HideWhenMonsterSent) {}

void HideWhenMonsterSent::Awake() {
  onSend_ = CombatLinks::get().onSendCharacter.Subscribe([this] { gameObject()->SetActive(false); });
}
