// State of one content read: the file, the JSON path for error messages, and references resolved after the tree exists.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Object;

// A content error: names the file and the JSON path of the bad value.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReadContext {
 public:
  explicit ReadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  std::string Where() const;  // "file.json: /children/0/components/1/speed"
  [[noreturn]] void Fail(const std::string& message) const;

  // Scoped JSON path segment.
  class Scope {
   public:
    Scope(ReadContext& c, std::string seg) : c_(c) { c_.path_.push_back(std::move(seg)); }
    ~Scope() { c_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& c_;
  };
  Scope Enter(std::string seg) { return Scope(*this, std::move(seg)); }
  Scope Enter(size_t index) { return Scope(*this, std::to_string(index)); }

  // Roots that "@Path" references search: the file's root object, or a scene file's roots.
  std::vector<GameObject*> localRoots;
  // A reference resolves after the whole file is built, so it may point forwards.
  void Defer(std::function<void()> resolve);
  void ResolveDeferred();
  // "@Child/Path", "@@/Root/Path" or "asset:prefabs/x": the object named, or a content error.
  GameObject* ResolveObject(const std::string& ref);

 private:
  std::string file_;
  std::vector<std::string> path_;
  std::vector<std::pair<std::vector<std::string>, std::function<void()>>> deferred_;
};

}  // namespace engine
