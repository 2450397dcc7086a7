// Small base-building scenes for the tests: the combat world's monster with a bag on its back, resource piles,
// build plots and a resource counter built in code, and the zone triggers the physics raises for them.
#pragma once
#include "engine/ui/Text.h"
#include "game/base/BuildArea.h"
#include "game/base/BuildDisplay.h"
#include "game/base/ResourcesManager.h"
#include "game/base/StackController.h"
#include "game/base/StacksBag.h"
#include "game/base/StacksContainer.h"
#include "game/ui/ResourcesDisplay.h"
#include "tests/game/combat/CombatWorld.h"

namespace base_test {

using namespace engine;
using combat_test::CombatWorld;

// Adds to the combat world a ground and a working resource counter, both ready once the
// constructor returns. The other methods build one object each and can be called in any number.
struct BaseWorld : CombatWorld {
  ResourcesDisplay* counter = nullptr;

  BaseWorld() {
    Ground();
    GameObject* hud = GameObject::Create("BaseHud");
    auto* manager = hud->AddComponent<ResourcesManager>();
    // Fields first, as content sets them before the counter wakes.
    GameObject* display = GameObject::Create("Rocks", hud->transform());
    // Kept inactive while its components are added, so the counter first wakes at the activation
    // below, with its key and text already set.
    display->SetActive(false);
    GameObject* text = GameObject::Create("Count", display->transform());
    auto* t = text->AddComponent<Text>();
    counter = display->AddComponent<ResourcesDisplay>();
    counter->resourceSavingStringKey = "Resource_Rock";
    counter->currencyText = t;
    display->SetActive(true);
    // The manager's only display, hence its first: with two normal pieces and a dark one in the
    // bag it shows 2.
    manager->resourcesDisplays.emplace_back(counter);
  }

  // The monster with a bag: pieces pile up from its origin, one offset apart.
  StacksBag* Bag(StickmanDefender* monster) {
    GameObject* b = GameObject::Create("StacksBag", monster->transform());
    GameObject* origin = GameObject::Create("Origin", b->transform());
    GameObject* marker = GameObject::Create("Marker", origin->transform());
    auto* bag = b->AddComponent<StacksBag>();
    bag->stackBagOrigin = origin->transform();
    // The marker is a child of the origin and stands at the next free place: two carried pieces at
    // 0.5 apart put it at height 1.0.
    bag->stackBagCurrentPosition = marker->transform();
    bag->stackBagOffset = 0.5f;
    monster->stacksBag = bag;
    return bag;
  }

  StackController* Piece(ResourceType type, bool active = true) {
    GameObject* p = GameObject::Create("Piece");
    auto* box = p->AddComponent<BoxCollider>();
    box->isTrigger = true;
    auto* s = p->AddComponent<StackController>();
    s->stackCollider = box;
    s->resourceType = type;
    // Pile passes false, so the piece it uses as a prefab takes no part in the scene itself.
    p->SetActive(active);
    return s;
  }

  // The size is the full extent around the centre: {2, 2, 2} at height 0.5 spans -0.5 to 1.5, so a
  // monster standing on the ground is inside. Callers may change the layer or the trigger flag
  // afterwards.
  static GameObject* Zone(const char* name, Vector3 at, Vector3 size) {
    GameObject* z = GameObject::Create(name);
    z->setLayer(LayerMask::NameToLayer("Trigger"));
    z->transform()->setPosition(at);
    auto* box = z->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return z;
  }

  // Stock and ticks per piece stay at the component's defaults, which the gathering tests expect
  // to be five pieces of four ticks each.
  StacksContainer* Pile(Vector3 at, ResourceType type = ResourceType::NORMAL) {
    GameObject* z = Zone("Pile", at, {2, 2, 2});
    auto* pile = z->AddComponent<StacksContainer>();
    pile->stackPrefab = Piece(type, false);
    return pile;
  }

  BuildArea* Plot(Vector3 at, int needed, ResourceType type = ResourceType::NORMAL) {
    GameObject* z = Zone("Plot", at, {2, 2, 2});
    GameObject* building = GameObject::Create("Building", z->transform());
    // The marker is the building's first child, so a plot that took three pieces ends with four
    // children.
    GameObject* marker = GameObject::Create("Marker", building->transform());
    GameObject* display = GameObject::Create("Display", z->transform());
    auto* d = display->AddComponent<BuildDisplay>();
    d->buildDisplayText = display->AddComponent<Text>();
    auto* area = z->AddComponent<BuildArea>();
    area->requirementCount = needed;
    area->neededResourceType = type;
    area->buildOrigin = building->transform();
    area->buildCurrentPosition = marker->transform();
    area->buildPrefab = effect;
    area->buildDisplay = d;
    return area;
  }

  // Reads the text on display rather than the plot's own count, so it also checks that the display
  // was updated. Tests run a frame after Plot before reading it.
  std::string Shown(BuildArea* area) const { return area->buildDisplay->buildDisplayText->text; }
  std::string Counted() const { return counter->currencyText->text; }
};

}  // namespace base_test
