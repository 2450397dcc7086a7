#include "engine/content/ContentValidator.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::map<std::string, ContentValidator::Checker>& Checkers() {
  static std::map<std::string, ContentValidator::Checker> checkers;
  return checkers;
}

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
}  // namespace

bool ContentValidator::AddChecker(const std::string& relativePath, Checker check) {
  Checkers()[relativePath] = check;
  return true;
}

ContentValidator::Result ContentValidator::ValidateFile(const std::string& rel) {
  Result r;
  r.filesChecked = 1;
  const std::string file = Resources::ContentRoot() + "/" + rel;
  try {
    nlohmann::json j = ContentLoader::ParseFile(file);
    const std::string asset = rel.substr(0, rel.size() - 5);  // without ".json"
    if (auto it = Checkers().find(rel); it != Checkers().end()) {
      it->second(file);
    } else if (StartsWith(rel, "scenes/")) {
      ReadContext ctx(rel);
      ContentLoader::ValidateScene(j, ctx);
    } else if (StartsWith(rel, "animators/clips/")) {
      AnimationClip::LoadOrThrow(asset);
    } else if (StartsWith(rel, "animators/")) {
      AnimatorController::Validate(asset);
    } else if (StartsWith(rel, "prefabs/") || StartsWith(rel, "levels/") || StartsWith(rel, "resources/") ||
               StartsWith(rel, "database/") || StartsWith(rel, "materials/")) {
      // Object templates; a fresh read, so that the error is thrown here, not only logged.
      ReadContext ctx(rel);
      ContentLoader::ReadPrefab(j, ctx);
    }
  } catch (const ContentError& e) {
    r.ok = false;
    r.error = e.what();
  }
  return r;
}

ContentValidator::Result ContentValidator::ValidateAll() {
  Result all;
  for (const std::string& rel : Resources::AllContentFiles()) {
    Result one = ValidateFile(rel);
    all.filesChecked += one.filesChecked;
    if (!one.ok) {
      all.ok = false;
      all.error = one.error;
      return all;
    }
  }
  return all;
}

}  // namespace engine
