/*
 * Turns logical control names into live scene objects and screen points to tap, and reads the
 * monster, its health and the enemies from the scene. A name goes through the config to its
 * candidate paths, then FindByPaths searches the loaded scenes. Control caches the result, Shown
 * keeps only what is active, and TapPoint and TextOf build on Shown. Failed searches are paced by
 * the tick counter, so Tick must keep being called or a missing control is not searched for again
 * until Forget.
 */
#include "app/autopilot/SceneProbe.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace autopilot {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Control waits this many ticks after a miss; Monster uses a third of it, 5 ticks.
constexpr int kSearchEvery = 15;  // ticks between searches for a control that is not there

GameObject* FindByPath(const std::string& path) {
  // "Hud/Bar/Fill" splits into the head "Hud", matched against objects at any depth, and the rest
  // "Bar/Fill", looked up below each match. Without a slash the whole path is the head and the
  // rest is empty.
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  GameObject* found = nullptr;
  GameObject* foundActive = nullptr;
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return nullptr;
  for (engine::Scene* scene : rt->scenes().loadedScenes()) {
    if (!scene) continue;
    for (GameObject* root : scene->GetRootGameObjects()) {
      root->ForEachInHierarchy(
          [&](GameObject* g) {
            // The callback cannot stop the walk, so once an active match is known the remaining
            // visits return at once.
            if (foundActive || g->name() != head) return;
            GameObject* hit = g;
            if (!rest.empty()) {
              engine::Transform* t = g->transform()->Find(rest);
              hit = t ? t->gameObject() : nullptr;
            }
            // An object with the right name but without the child path is no match; the walk goes
            // on to the next one of that name.
            if (!hit) return;
            if (!found) found = hit;
            if (hit->activeInHierarchy()) foundActive = hit;
          },
          true);
      if (foundActive) return foundActive;
    }
  }
  // Reached only when no loaded scene holds an active match: the first inactive one, or null.
  return found;
}

}  // namespace

// An active match on a later path beats an inactive one on an earlier path; path order decides
// only between matches of equal state.
GameObject* FindByPaths(const std::vector<std::string>& paths) {
  GameObject* inactive = nullptr;
  for (const auto& p : paths) {
    GameObject* go = FindByPath(p);
    if (go && go->activeInHierarchy()) return go;
    if (go && !inactive) inactive = go;
  }
  return inactive;
}

std::optional<engine::Rect> ScreenRectOf(const GameObject* go) {
  if (!go) return std::nullopt;
  auto* rt = dynamic_cast<const engine::RectTransform*>(go->transform());
  if (!rt) return std::nullopt;
  engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>(true);
  const engine::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
  // The bounds start inside out, so that the first corner sets both. Taking the minimum and
  // maximum over the corners gives an upright box even for a rotated element.
  Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
  for (const Vector3& c : rt->GetWorldCorners()) {
    Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return engine::Rect::MinMax(lo, hi);
}

bool TapReaches(const GameObject* go, Vector2 p) {
  if (!go || !go->activeInHierarchy()) return false;
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) return false;
  GameObject* top = es->RaycastTop(p);
  // The top hit is often a child, such as the label on a button, so belonging to the hierarchy of
  // `go` is enough.
  if (!top || !top->transform()->IsChildOf(go->transform())) return false;
  // A control switched off (a reward button waiting for its fade) takes no tap even though it is drawn: the
  // first control from the hit up to `go` decides.
  for (GameObject* g = top;; g = g->parentObject()) {
    if (auto* s = g->GetComponent<engine::Selectable>()) return s->isActiveAndEnabled() && s->IsInteractable();
    // No Selectable between the hit and `go`: a plain graphic, which counts as reached. Controls
    // above `go` are not consulted.
    if (g == go || !g->parentObject()) return true;
  }
}

bool UiAt(Vector2 p) {
  engine::EventSystem* es = engine::EventSystem::current();
  return es && es->RaycastTop(p) != nullptr;
}

GameObject* SceneProbe::Control(const std::string& control) {
  auto it = cache_.find(control);
  // The cached reference can be empty after its object was destroyed; the lookup then falls
  // through to a new search.
  if (it != cache_.end() && it->second) return it->second.get();
  // Not there (yet): search again only now and then, a full walk of the scene is not free.
  auto miss = missSince_.find(control);
  // A miss at tick 30 blocks searches up to tick 44; tick 45 searches again.
  if (miss != missSince_.end() && ticks_ - miss->second < kSearchEvery) return nullptr;
  GameObject* go = FindByPaths(config_.Paths(control));
  if (go) {
    // Inactive objects are cached too, so a panel that opens later is seen without another search.
    cache_[control] = go;
    missSince_.erase(control);
  } else {
    missSince_[control] = ticks_;
  }
  return go;
}

GameObject* SceneProbe::Shown(const std::string& control) {
  GameObject* go = Control(control);
  if (go && go->activeInHierarchy()) return go;
  // A cached object that went inactive may have a shown twin under another candidate path.
  if (go && config_.Paths(control).size() > 1) {
    GameObject* other = FindByPaths(config_.Paths(control));
    if (other && other->activeInHierarchy()) {
      // Replacing the cache entry lets the next call return the twin directly.
      cache_[control] = other;
      return other;
    }
  }
  return nullptr;
}

// A null `go` is allowed and gives no point, as does a rectangle under one pixel in either
// direction.
std::optional<Vector2> TapPointOf(const GameObject* go) {
  auto rect = ScreenRectOf(go);
  if (!rect || rect->width < 1.f || rect->height < 1.f) return std::nullopt;
  if (TapReaches(go, rect->center())) return rect->center();
  // Its centre is covered (a badge, a label that takes no taps of its own): the nearest free point of a grid.
  std::optional<Vector2> best;
  float bestDistance = 0.f;
  constexpr int kGrid = 5;
  // Samples sit at cell centres: on a control 100 px wide they lie 10, 30, 50, 70 and 90 px from
  // its left edge.
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      const Vector2 p(rect->x + rect->width * (i + 0.5f) / kGrid, rect->y + rect->height * (j + 0.5f) / kGrid);
      const float d = Vector2::Distance(p, rect->center());
      // The distance is compared first, so that the UI raycast runs only for points that would
      // improve on the best one.
      if ((!best || d < bestDistance) && TapReaches(go, p)) best = p, bestDistance = d;
    }
  return best;
}

std::optional<Vector2> SceneProbe::TapPoint(const std::string& control) {
  if (auto p = TapPointOf(Shown(control))) return p;
  // Another candidate may take the tap (the first one shown is greyed out, say).
  const auto& paths = config_.Paths(control);
  if (paths.size() < 2) return std::nullopt;
  // Each path is passed on its own, because FindByPaths given the whole list would stop at the
  // first active candidate, which may be the one that takes no tap.
  for (const auto& path : paths)
    if (GameObject* go = FindByPaths({path}); go && go->activeInHierarchy())
      if (auto p = TapPointOf(go)) return p;
  return std::nullopt;
}

// The control's own text wins over one found in its children. An empty result can mean not shown,
// no text component or an empty text.
std::string SceneProbe::TextOf(const std::string& control) {
  GameObject* go = Shown(control);
  if (!go) return "";
  auto* text = go->GetComponent<engine::Text>();
  if (!text) text = go->GetComponentInChildren<engine::Text>(false);
  return text ? text->text : "";
}

bool SceneProbe::InPlay(const GameObject* go) const {
  if (!go || !go->activeInHierarchy()) return false;
  if (go->layer() != engine::LayerMask::NameToLayer(config_.monsterLayer)) return false;
  auto* body = go->GetComponent<engine::Rigidbody>();
  if (!body || body->isKinematic) return false;
  return go->transform()->position().magnitude() < config_.parkedBeyond;
}

// The remembered monster is checked again on each call, since it can be parked, turned kinematic
// or deactivated between ticks. When it no longer qualifies, the bodies in the scene are searched
// for another.
GameObject* SceneProbe::Monster() {
  if (InPlay(monster_.get())) return monster_.get();
  monster_ = nullptr;
  // The miss tick starts at -1000, so the first call is not held back.
  if (ticks_ - monsterMissTick_ < kSearchEvery / 3) return nullptr;
  for (engine::Rigidbody* body : GameObject::FindObjectsOfType<engine::Rigidbody>(false))
    if (InPlay(body->gameObject())) {
      monster_ = body->gameObject();
      return monster_.get();
    }
  monsterMissTick_ = ticks_;
  return nullptr;
}

std::vector<GameObject*> SceneProbe::Enemies(const Vector3& around) const {
  std::vector<GameObject*> out;
  const int layer = engine::LayerMask::NameToLayer(config_.enemyLayer);
  // An unknown layer must return here: shifting 1 by a negative count below is undefined.
  if (layer < 0) return out;
  for (engine::Collider* c : engine::Physics::OverlapSphere(around, config_.enemySearchRadius, 1 << layer)) {
    GameObject* go = c ? c->gameObject() : nullptr;
    // One enemy may own several colliders, one per limb for instance. Each climbs through parents
    // on the enemy layer to the same root, and the search in `out` keeps that root from being
    // listed twice. The order is that of the overlap query, not of distance.
    if (!go || !go->activeInHierarchy()) continue;
    while (go->parentObject() && go->parentObject()->layer() == layer) go = go->parentObject();
    if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
  }
  return out;
}

std::string SceneProbe::EnemyKind(const GameObject* enemy) {
  static const std::string kPrefix = "StickmanEnemy";
  if (!enemy) return {};
  for (const auto& c : enemy->components()) {
    const std::string& name = c->componentType()->name;
    // Searching backwards from position 0 tests the start of the name only. The first matching
    // component decides, and its full name is returned, prefix included.
    if (name.rfind(kPrefix, 0) == 0) return name;
  }
  return {};
}

// The bar's horizontal scale is read as the fraction, so a scale of 0.4 means 40% health. A bar
// path that is empty or not found on this monster leads on to the HUD fill.
float SceneProbe::MonsterHealth(GameObject* monster) {
  if (monster && !config_.monsterHealthBar.empty())
    if (engine::Transform* bar = monster->transform()->Find(config_.monsterHealthBar))
      return std::clamp(bar->localScale().x, 0.f, 1.f);
  if (GameObject* fill = Shown("hudHealthFill"))
    if (auto* image = fill->GetComponent<engine::Image>()) return std::clamp(image->fillAmount, 0.f, 1.f);
  return 1.f;
}

void SceneProbe::Forget() {
  cache_.clear();
  // Clearing the misses as well lets the next Control call search at once instead of waiting out
  // an old miss.
  missSince_.clear();
  monster_ = nullptr;
}

}  // namespace autopilot
