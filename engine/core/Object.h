// Base of everything that lives in a scene or is an asset: a name, an id, and a handle that weak refs share.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; nulled when the object is destroyed.
struct ObjectHandle {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  uint64_t GetInstanceID() const { return id_; }

  // False once destroyed (the handle is cleared at that moment).
  bool alive() const { return handle_->object != nullptr; }
  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

  // Deferred destroy (end of frame, or after `delay` seconds of game time). Objects and components.
  static void Destroy(Object* obj, float delay = 0.f);
  static void DestroyImmediate(Object* obj);

 protected:
  // Called by the runtime when the object is really destroyed: clears every Ref.
  void InvalidateHandle() { handle_->object = nullptr; }
  friend class Runtime;
  friend class GameObject;

 private:
  std::string name_;
  uint64_t id_;
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace engine
