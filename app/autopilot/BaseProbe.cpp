/*
 * Builds the BaseView that BaseBrain decides on, from tag lookups and the child paths in the
 * config. Inactive objects are skipped, and a missing child or text reads as 0 rather than
 * failing. nearestEnemy is not set here and keeps its far default.
 */
#include "app/autopilot/BaseProbe.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace autopilot {

using engine::GameObject;

namespace {
int Number(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

// Counts direct children by their own active flag, each adding 0 or 1; deeper descendants do not
// count.
int ActiveChildren(const GameObject* go, const std::string& path) {
  engine::Transform* t = go->transform()->Find(path);
  if (!t) return 0;
  int n = 0;
  for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf();
  return n;
}

// A plot whose counter is missing or has no leading number gets 0, so BaseBrain passes over it as
// built.
int Counter(const GameObject* go, const std::string& path) {
  engine::Transform* t = go->transform()->Find(path);
  const engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  return text ? Number(text->text) : 0;
}
}  // namespace

std::optional<BaseView> ReadBaseView(const BaseConfig& config, const engine::Vector3& monster,
                                     const std::string& carriedText) {
  BaseView v;
  v.monster = monster;
  for (GameObject* p : GameObject::FindGameObjectsWithTag(config.pileTag))
    if (p->activeInHierarchy()) v.piles.push_back({p->transform()->position(), ActiveChildren(p, config.pileStock)});
  for (GameObject* p : GameObject::FindGameObjectsWithTag(config.plotTag))
    if (p->activeInHierarchy()) v.plots.push_back({p->transform()->position(), Counter(p, config.plotCount)});
  for (GameObject* g : GameObject::FindGameObjectsWithTag(config.goalTag))
    if (g->activeInHierarchy()) v.goals.push_back(g->transform()->position());
  // Tests for objects, not counts: a level with its plots built and piles empty still gives a
  // view.
  if (v.piles.empty() && v.plots.empty() && v.goals.empty()) return std::nullopt;
  v.carried = Number(carriedText);
  return v;
}

}  // namespace autopilot
