/*
 * Gives an object its id and weak handle, clears the handle on destruction, and passes destroy
 * requests to the current runtime; with no runtime they do nothing.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Starts at 1, leaving 0 unused.
std::atomic<uint64_t> gNextId{1};
}

Object::Object() : id_(gNextId++), handle_(std::make_shared<ObjectHandle>()) { handle_->object = this; }

Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(Object* obj, float delay) {
  if (obj && Runtime::Current()) Runtime::Current()->ScheduleDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj && Runtime::Current()) Runtime::Current()->DestroyNow(obj);
}

void Destroy(Object* obj, float delay) { Object::Destroy(obj, delay); }

}  // namespace engine
