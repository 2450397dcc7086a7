// An event with code listeners and listeners bound in content: "call UIManager.OnTapToStart on @@/HUD".
#pragma once
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

// One content binding: a target object or component, an optional component type name, a method and its argument.
struct EventBinding {
  Ref<Object> target;
  std::string component;  // empty: the first component of the target with that method
  std::string method;
  bool hasArg = false;    // false: a one-argument method gets the event's first argument
  MethodArg arg;

  // Finds the component and method; null when the target is gone or has no such method.
  Object* FindReceiver(const MethodInfo** method) const;
  void Call(const MethodArg* eventArg) const;
};

namespace scene_event_detail {
template <class A>
bool ToArg(const A& a, MethodArg& out) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    out.b = a;
    return true;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    out.i = static_cast<int>(a);
    out.f = static_cast<float>(a);
    return true;
  } else if constexpr (std::is_floating_point_v<D>) {
    out.f = static_cast<float>(a);
    return true;
  } else if constexpr (std::is_convertible_v<D, std::string>) {
    out.s = a;
    return true;
  } else if constexpr (std::is_convertible_v<D, Object*>) {
    out.object = Ref<Object>(static_cast<Object*>(a));
    return true;
  } else {
    return false;
  }
}
}  // namespace scene_event_detail

template <class... Args>
class SceneEvent {
 public:
  [[nodiscard]] Subscription Subscribe(typename Event<Args...>::Listener l) { return event_.Subscribe(std::move(l)); }
  // Code listeners first, then content bindings in their order.
  void Invoke(Args... args) const {
    event_.Invoke(args...);
    if (bindings.empty()) return;
    MethodArg dynamic;
    bool hasDynamic = false;
    if constexpr (sizeof...(Args) >= 1) hasDynamic = FirstArg(dynamic, args...);
    auto copy = bindings;
    for (auto& b : copy) b.Call(hasDynamic ? &dynamic : nullptr);
  }
  size_t listenerCount() const { return event_.listenerCount() + bindings.size(); }
  void RemoveAllListeners() {
    event_.Clear();
    bindings.clear();
  }

  std::vector<EventBinding> bindings;

 private:
  template <class A0, class... Rest>
  static bool FirstArg(MethodArg& out, const A0& a0, const Rest&...) {
    return scene_event_detail::ToArg(a0, out);
  }
  Event<Args...> event_;
};

}  // namespace engine
