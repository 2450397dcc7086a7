/*
 * Answers for a component through its object; without one, the transform is null and the tag
 * empty.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  static const std::string kNone;
  return gameObject_ ? gameObject_->tag() : kNone;
}

}  // namespace engine
