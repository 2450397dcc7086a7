// Weak reference to an object, component or interface: reads as null once its target is destroyed.
// Test it before use; in debug builds `->` and `*` on a null or destroyed target stop the program with a
// message naming the type, instead of a crash somewhere below.
#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
[[noreturn]] void FailDeadRef(const std::type_info& type, bool destroyed);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.get());
  }

  T* get() const { return handle_ && handle_->object ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    if (!p) {
      handle_.reset();
      return;
    }
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = p;
    } else {
      o = dynamic_cast<const Object*>(p);  // interfaces implemented by components
    }
    handle_ = o ? o->handle() : nullptr;
    if (!handle_) ptr_ = nullptr;
  }

  // The raw target even if destroyed: for identity comparisons only.
  const void* identity() const { return handle_.get(); }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* Checked() const {
    T* p = get();
#ifndef NDEBUG
    if (!p) detail::FailDeadRef(typeid(T), handle_ != nullptr);
#endif
    return p;
  }

  std::shared_ptr<ObjectHandle> handle_;
  T* ptr_ = nullptr;
};

// Cast helper: Ref<Derived> from Ref<Base>, null when the type differs.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
