#pragma once
// Multicast callbacks and events.
//
// Delegate<Args...>: `+=` adds a target, `-=` removes the last equal target again,
// `= nullptr` clears, `if (d)` tests for targets, `d(args...)` calls every target in
// the order added. A member function bound with Delegate::Bind(object, &T::Method)
// is equal to any other binding of the same object and method, so a component can
// unsubscribe itself; a lambda is equal only to copies of the Target made from it.
// Invoking works on a snapshot: targets added or removed by a target take effect
// from the next invocation, and invoking never allocates.
//
// Threads: a Target may be made on any thread (its identity token is atomic); one
// Delegate is used by one thread at a time.
//
// Event<Args...> is the same behind AddListener / RemoveListener /
// RemoveAllListeners / Invoke, for widget and game events (see below).
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Delegate {
 public:
  class Target {
   public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Target> &&
                                                std::is_invocable_v<F&, Args...>>>
    Target(F f) : fn(std::move(f)), object(nullptr), token(NextToken()) {}  // NOLINT: implicit on purpose
    Target(void (*f)(Args...)) : fn(f), object(reinterpret_cast<const void*>(f)), token(0) {}  // NOLINT

    template <class T, class M>
    static Target Bind(T* object, M method) {
      Target t([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
      t.object = object;
      t.token = 0;
      static_assert(sizeof(M) <= sizeof(t.method));
      std::memset(t.method, 0, sizeof(t.method));
      std::memcpy(t.method, &method, sizeof(M));
      return t;
    }

    bool operator==(const Target& o) const {
      return token == o.token && object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
    void operator()(Args... args) const { fn(std::forward<Args>(args)...); }

   private:
    // Targets are made on simulated SDK threads too (callbacks handed to the main thread).
    static uint64_t NextToken() {
      static std::atomic<uint64_t> next{1};
      return next.fetch_add(1, std::memory_order_relaxed);
    }
    std::function<void(Args...)> fn;
    const void* object;
    unsigned char method[2 * sizeof(void*)] = {};
    uint64_t token;  // nonzero: identity of a lambda and its copies
  };

  Delegate() = default;
  Delegate(std::nullptr_t) {}  // NOLINT
  template <class F, class = std::enable_if_t<std::is_constructible_v<Target, F> &&
                                              !std::is_same_v<std::decay_t<F>, Delegate> &&
                                              !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
  Delegate(F f) {  // NOLINT: a callable converts to a one-target delegate
    *this += Target(std::move(f));
  }

  Delegate& operator+=(Target t) {
    auto next = std::make_shared<List>(targets ? *targets : List());
    next->push_back(std::move(t));
    targets = std::move(next);
    return *this;
  }
  // Appends every target of another delegate (deduced, so a lambda never takes this path).
  template <class D, class = std::enable_if_t<std::is_same_v<D, Delegate>>>
  Delegate& operator+=(const D& other) {
    if (!other.targets) return *this;
    auto next = std::make_shared<List>(targets ? *targets : List());
    next->insert(next->end(), other.targets->begin(), other.targets->end());
    targets = std::move(next);
    return *this;
  }
  Delegate& operator-=(const Target& t) {
    if (!targets) return *this;
    for (size_t i = targets->size(); i-- > 0;) {
      if ((*targets)[i] == t) {
        auto next = std::make_shared<List>(*targets);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        targets = next->empty() ? nullptr : std::move(next);
        break;
      }
    }
    return *this;
  }
  Delegate& operator=(std::nullptr_t) {
    targets.reset();
    return *this;
  }

  explicit operator bool() const { return targets && !targets->empty(); }
  size_t TargetCount() const { return targets ? targets->size() : 0; }

  void operator()(Args... args) const {
    std::shared_ptr<const List> snapshot = targets;
    if (!snapshot) return;
    for (const Target& t : *snapshot)
      t(args...);
  }
  void Invoke(Args... args) const { (*this)(args...); }

 private:
  using List = std::vector<Target>;
  std::shared_ptr<const List> targets;
};

namespace detail {
// True while the World copies the components of a cloned object (one thread: the main one).
inline thread_local int cloningDepth = 0;
}  // namespace detail

// An event keeps two lists, as the engine's serializable events do: persistent
// listeners, wired where the scene is built, and runtime listeners, added by code.
// Persistent listeners run first. RemoveListener and RemoveAllListeners touch
// runtime listeners only. Copying an event copies both, except when the World
// clones a component: a clone keeps the persistent wiring of its template, but
// must not call back into whatever code subscribed to the template at run time.
template <class... Args>
class Event {
 public:
  using Listener = typename Delegate<Args...>::Target;

  Event() = default;
  Event(const Event& other) : persistent(other.persistent) {
    if (detail::cloningDepth == 0) runtime = other.runtime;
  }
  Event& operator=(const Event& other) {
    persistent = other.persistent;
    runtime = detail::cloningDepth == 0 ? other.runtime : Delegate<Args...>();
    return *this;
  }

  void AddPersistentListener(Listener l) { persistent += std::move(l); }
  void AddListener(Listener l) { runtime += std::move(l); }
  void RemoveListener(const Listener& l) { runtime -= l; }
  void RemoveAllListeners() { runtime = nullptr; }
  void Invoke(Args... args) const {
    persistent(args...);
    runtime(args...);
  }
  size_t ListenerCount() const { return persistent.TargetCount() + runtime.TargetCount(); }

 private:
  Delegate<Args...> persistent;
  Delegate<Args...> runtime;
};

}  // namespace Engine
