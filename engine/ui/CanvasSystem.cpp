#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/CurrentService.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

struct WalkState {
  float alpha = 1.f;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

void Walk(GameObject* go, Canvas* canvas, WalkState s, std::vector<CanvasSystem::Entry>& out) {
  if (!go->activeInHierarchy()) return;
  for (auto& comp : go->components()) {
    if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()); g && g->enabled()) {
      s.alpha = g->ignoreParentGroups ? g->alpha : s.alpha * g->alpha;
      s.blocks = g->ignoreParentGroups ? g->blocksRaycasts : s.blocks && g->blocksRaycasts;
    }
  }
  bool maskHides = false;
  if (auto* m = go->GetComponent<Mask>(); m && m->enabled()) {
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
      Rect r = rt->worldRect();
      s.clip = s.clipped ? Intersect(s.clip, r) : r;
      s.clipped = true;
      maskHides = !m->showMaskGraphic;
    }
  }
  for (auto& comp : go->components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (!g || !g->enabled()) continue;
    CanvasSystem::Entry e;
    e.graphic = g;
    e.canvas = canvas;
    e.alpha = s.alpha;
    e.blocksRaycasts = s.blocks;
    e.visible = !maskHides;
    e.clipped = s.clipped;
    e.clip = s.clip;
    out.push_back(e);
  }
  for (auto& ch : go->children()) Walk(ch.get(), canvas, s, out);
}

}  // namespace

CanvasSystem& CanvasSystem::Get() { return CurrentService<CanvasSystem>(); }

void CanvasSystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void CanvasSystem::Unregister(Canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

std::vector<Canvas*> CanvasSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void CanvasSystem::UpdateLayout() {
  int w = Screen::width(), h = Screen::height();
  for (Canvas* c : canvases_) c->UpdateLayout(w, h);
}

void CanvasSystem::Collect(std::vector<Entry>& out) const {
  out.clear();
  for (Canvas* c : RootCanvases()) {
    // World-space canvases need a camera to reach the screen; they are not drawn or hit here.
    if (c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) continue;
    Walk(c->gameObject(), c, WalkState{}, out);
  }
}

void CanvasSystem::RaycastAll(Vector2 p, std::vector<Hit>& out) const {
  out.clear();
  std::vector<Entry> entries;
  Collect(entries);
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    const Entry& e = entries[static_cast<size_t>(i)];
    if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
    if (e.clipped && !e.clip.Contains(p)) continue;
    RectTransform* rt = e.graphic->rectTransform();
    if (!rt) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rt, p)) continue;
    out.push_back({e.graphic, e.graphic->gameObject(), i});
  }
}

void CanvasSystem::Draw(Draw2D& d) const {
  std::vector<Entry> entries;
  Collect(entries);
  for (const Entry& e : entries) {
    if (!e.visible || e.alpha <= 0.f) continue;
    const Matrix4x4& m = e.graphic->transform()->localToWorldMatrix();
    if (e.clipped) d.PushClip(e.clip);
    d.PushTransform(Transform2D{m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)});
    e.graphic->Draw(d, e.alpha);
    d.PopTransform();
    if (e.clipped) d.PopClip();
  }
}

void CanvasSystem::OnRender() { Draw(Draw2D::Get()); }

}  // namespace engine
