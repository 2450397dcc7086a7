/*
 * Turns the registered canvases into one flat list of graphics, bottom first, which both drawing
 * and pointer hits use. Collect orders the root canvases and walks each tree, carrying group
 * alpha, raycast blocking and the mask clip down to the children. Draw runs through that list
 * forwards and RaycastAll backwards, so what is painted last is hit first. The list is rebuilt on
 * each call; the state kept between calls is the registered canvas pointers and the text scale.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/CurrentService.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Rectangles that do not overlap give a zero size rather than a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

// Screen rectangle of a rect: its world corners, through the camera for world-space canvases.
Rect ScreenRect(const RectTransform* rt, const Camera* cam) {
  // An overlay's world space is already screen pixels, so no projection is needed.
  if (!cam) return rt->worldRect();
  auto c = rt->GetWorldCorners();
  Vector2 lo, hi;
  for (size_t i = 0; i < 4; ++i) {
    Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, c[i]);
    lo = i == 0 ? p : Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = i == 0 ? p : Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  return Rect::MinMax(lo, hi);
}

// The affine screen map of a graphic: exact for overlays, a flat projection around the rect's centre otherwise.
bool ScreenTransform(const Graphic* g, const Camera* cam, Transform2D& out) {
  const Transform* t = g->transform();
  const Matrix4x4& m = t->localToWorldMatrix();
  if (!cam) {
    out = Transform2D{m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)};
    return true;
  }
  Rect r = g->rectTransform() ? g->rectTransform()->rect() : Rect(-0.5f, -0.5f, 1, 1);
  Vector2 c = r.center();
  // An empty rect still needs a non-zero step, because the differences below are divided by it.
  float hx = r.width > 0 ? r.width * 0.5f : 0.5f, hy = r.height > 0 ? r.height * 0.5f : 0.5f;
  Vector3 s0 = cam->WorldToScreenPoint(t->TransformPoint({c.x, c.y, 0}));
  Vector3 sx = cam->WorldToScreenPoint(t->TransformPoint({c.x + hx, c.y, 0}));
  Vector3 sy = cam->WorldToScreenPoint(t->TransformPoint({c.x, c.y + hy, 0}));
  // If one of the three sample points is not beyond the near plane, the projection is unusable and
  // the whole graphic is left out.
  if (s0.z <= cam->nearClipPlane || sx.z <= cam->nearClipPlane || sy.z <= cam->nearClipPlane) return false;
  // The screen distance from the centre to each sample, divided by the local step, gives the
  // pixels per local unit along x and y.
  float a = (sx.x - s0.x) / hx, b = (sx.y - s0.y) / hx, cc = (sy.x - s0.x) / hy, d = (sy.y - s0.y) / hy;
  // The offset makes the local centre land on its projected point: with a = 2, cc = 0, c.x = 10
  // and s0.x = 100 it is 80, and 2 * 10 + 80 = 100 again.
  out = Transform2D{a, b, cc, d, s0.x - (a * c.x + cc * c.y), s0.y - (b * c.x + d * c.y)};
  return true;
}

// Passed by value down the tree, so a group or mask changes its own subtree and never its
// siblings.
struct WalkState {
  float alpha = 1.f;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

void Walk(GameObject* go, Canvas* canvas, Camera* cam, WalkState s, std::vector<CanvasSystem::Entry>& out) {
  if (!go->activeInHierarchy()) return;
  // Groups are applied before any graphic is listed, so they affect graphics on their own object
  // whatever the component order. Under a parent alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 if
  // it ignores its parents.
  for (auto& comp : go->components()) {
    if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()); g && g->enabled()) {
      s.alpha = g->ignoreParentGroups ? g->alpha : s.alpha * g->alpha;
      s.blocks = g->ignoreParentGroups ? g->blocksRaycasts : s.blocks && g->blocksRaycasts;
    }
  }
  bool maskHides = false;
  if (auto* m = go->GetComponent<Mask>(); m && m->enabled()) {
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
      Rect r = ScreenRect(rt, cam);
      // Nested masks can only shrink the clip. It is set before the graphics loop, so the mask
      // object's own graphics are clipped too.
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
    e.camera = cam;
    e.alpha = s.alpha;
    e.blocksRaycasts = s.blocks;
    // A hidden mask graphic stays in the list: Draw skips it, but RaycastAll does not look at this
    // flag.
    e.visible = !maskHides;
    e.clipped = s.clipped;
    e.clip = s.clip;
    out.push_back(e);
  }
  // Children follow their parent's graphics, and later siblings follow earlier ones, so each is
  // drawn over what came before. A nested canvas is walked here as part of its root.
  for (auto& ch : go->children()) Walk(ch.get(), canvas, cam, s, out);
}

}  // namespace

CanvasSystem& CanvasSystem::Get() { return CurrentService<CanvasSystem>(); }

void CanvasSystem::SetTextScale(float scale) { textScale_ = std::clamp(scale, 0.5f, 3.f); }

// The list holds plain pointers, so a canvas must unregister before it goes away. Registering
// twice keeps the first place in the order.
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
  // The sort must be stable, so that canvases with equal sorting orders stay in enable order.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void CanvasSystem::UpdateLayout() {
  int w = Screen::width(), h = Screen::height();
  for (Canvas* c : canvases_) c->UpdateLayout(w, h);
}

void CanvasSystem::Collect(std::vector<Entry>& out) const {
  out.clear();
  std::vector<std::pair<Canvas*, Camera*>> world;
  std::vector<Canvas*> overlay;
  for (Canvas* c : RootCanvases()) {
    if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
      overlay.push_back(c);
    } else if (Camera* cam = c->eventCamera()) {
      world.emplace_back(c, cam);  // without a camera nothing shows it
    }
  }
  // Distance along the camera's view direction, not the straight-line distance.
  auto depth = [](const std::pair<Canvas*, Camera*>& w) {
    return Vector3::Dot(w.first->transform()->position() - w.second->transform()->position(),
                        w.second->transform()->forward());
  };
  // The sorting order decides first; on a tie the farther canvas goes earlier, so nearer ones
  // cover it.
  std::stable_sort(world.begin(), world.end(), [&](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return depth(a) > depth(b);
  });
  for (auto& [c, cam] : world) Walk(c->gameObject(), c, cam, WalkState{}, out);
  for (Canvas* c : overlay) Walk(c->gameObject(), c, nullptr, WalkState{}, out);
}

void CanvasSystem::RaycastAll(Vector2 p, std::vector<Hit>& out) const {
  out.clear();
  std::vector<Entry> entries;
  Collect(entries);
  // Walking backwards gives the topmost hit first, which EventSystem::RaycastTop relies on when it
  // takes the front element.
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    const Entry& e = entries[static_cast<size_t>(i)];
    if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
    if (e.clipped && !e.clip.Contains(p)) continue;
    RectTransform* rt = e.graphic->rectTransform();
    if (!rt) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rt, p, e.camera)) continue;
    out.push_back({e.graphic, e.graphic->gameObject(), i});
  }
}

void CanvasSystem::Draw(Draw2D& d) const {
  std::vector<Entry> entries;
  Collect(entries);
  for (const Entry& e : entries) {
    if (!e.visible || e.alpha <= 0.f) continue;
    Transform2D t;
    if (!ScreenTransform(e.graphic, e.camera, t)) continue;  // behind the camera
    // The clip is in screen pixels, so it is pushed before the graphic's transform and popped
    // after it.
    if (e.clipped) d.PushClip(e.clip);
    d.PushTransform(t);
    e.graphic->Draw(d, e.alpha);
    d.PopTransform();
    if (e.clipped) d.PopClip();
  }
}

void CanvasSystem::OnRender() { Draw(Draw2D::Get()); }

}  // namespace engine
