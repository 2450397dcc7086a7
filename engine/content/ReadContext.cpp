/*
 * Keeps the JSON path for error messages and turns reference texts into objects. While a file is
 * read, Defer stores each lookup with the path where it was met; ResolveDeferred runs them once
 * the objects exist, and they call ResolveObject to search the file's own roots, the loaded scenes
 * or the templates.
 */
#include "engine/content/ReadContext.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
std::vector<std::string> SplitPath(std::string_view p) {
  std::vector<std::string> out;
  size_t start = 0;
  // Empty segments are dropped, so "A//B/" gives A and B.
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    if (slash == std::string_view::npos) slash = p.size();
    if (slash > start) out.emplace_back(p.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}

GameObject* ChildNamed(GameObject* parent, const std::string& name) {
  for (auto& c : parent->children())
    if (c->name() == name) return c.get();
  return nullptr;
}

// Walks names below one of `roots` (the first segment names the root), inactive objects included.
GameObject* WalkFromRoots(const std::vector<GameObject*>& roots, const std::vector<std::string>& segs) {
  if (segs.empty()) return nullptr;
  // When the walk below one root fails, later roots of the same name are still tried.
  for (GameObject* r : roots) {
    if (!r || r->name() != segs[0]) continue;
    GameObject* cur = r;
    for (size_t i = 1; cur && i < segs.size(); ++i) cur = ChildNamed(cur, segs[i]);
    if (cur) return cur;
  }
  return nullptr;
}
}  // namespace

std::string ReadContext::Where() const {
  std::string w = file_ + ": /";
  for (size_t i = 0; i < path_.size(); ++i) {
    if (i) w += '/';
    w += path_[i];
  }
  return w;
}

void ReadContext::Fail(const std::string& message) const { throw ContentError(Where() + ": " + message); }

// The path is copied now, because the scopes that built it will have ended when the lookup runs.
void ReadContext::Defer(std::function<void()> resolve) { deferred_.emplace_back(path_, std::move(resolve)); }

void ReadContext::ResolveDeferred() {
  auto saved = path_;
  // Resolving may load assets that defer more; index loop on purpose.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    path_ = deferred_[i].first;
    // Moved out before the call: a lookup that defers more may make the vector reallocate, which
    // would destroy the function while it runs.
    auto fn = std::move(deferred_[i].second);
    fn();
  }
  deferred_.clear();
  path_ = saved;
}

GameObject* ReadContext::ResolveObject(const std::string& ref) {
  GameObject* found = nullptr;
  if (ref.rfind("asset:", 0) == 0) {
    found = Resources::LoadTemplate(ref.substr(6));
    if (!found) Fail("no asset \"" + ref.substr(6) + "\"");
    return found;
  }
  if (ref.rfind("@@/", 0) == 0) {
    auto segs = SplitPath(ref.substr(3));
    // The file's own roots come first, so they win over objects of the same name in loaded scenes.
    std::vector<GameObject*> roots = localRoots;
    if (Runtime* rt = Runtime::Current())
      for (Scene* s : rt->scenes().loadedScenes())
        for (auto& r : s->roots()) roots.push_back(r.get());
    found = WalkFromRoots(roots, segs);
  } else if (ref.rfind('@', 0) == 0) {
    auto segs = SplitPath(ref.substr(1));
    if (localRoots.size() == 1) {
      // A template file: paths start below its root; "@" alone is the root.
      found = localRoots[0];
      for (auto& s : segs) {
        found = found ? ChildNamed(found, s) : nullptr;
      }
    } else {
      found = WalkFromRoots(localRoots, segs);
    }
  } else {
    Fail("a reference starts with \"@\", \"@@/\" or \"asset:\", not \"" + ref + "\"");
  }
  if (!found) Fail("nothing at \"" + ref + "\"");
  return found;
}

}  // namespace engine
