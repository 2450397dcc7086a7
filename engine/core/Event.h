// Multicast callbacks. Subscribe returns a token that unsubscribes when reset or destroyed.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Ends a subscription when destroyed or reset. Move-only.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      cancel_ = std::move(o.cancel_);
      o.cancel_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  void Reset() {
    if (cancel_) {
      auto c = std::move(cancel_);
      cancel_ = nullptr;
      c();
    }
  }
  // Keep the listener for the event's whole life.
  void Release() { cancel_ = nullptr; }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  // Copies of a component get an event of their own, with no listeners.
  Event(const Event&) : state_(std::make_shared<State>()) {}
  Event& operator=(const Event&) { return *this; }

  [[nodiscard]] Subscription Subscribe(Listener l) {
    int id = state_->nextId++;
    state_->listeners.push_back({id, std::move(l)});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) s->Remove(id);
    });
  }
  // Listeners added and removed during Invoke take effect for the next Invoke.
  void Invoke(Args... args) const {
    auto copy = state_->listeners;
    for (auto& e : copy) {
      if (state_->Has(e.id)) e.fn(args...);
    }
  }
  void Clear() { state_->listeners.clear(); }
  size_t listenerCount() const { return state_->listeners.size(); }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  struct State {
    std::vector<Entry> listeners;
    int nextId = 1;
    void Remove(int id) {
      listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [id](auto& e) { return e.id == id; }),
                      listeners.end());
    }
    bool Has(int id) const {
      return std::any_of(listeners.begin(), listeners.end(), [id](auto& e) { return e.id == id; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
