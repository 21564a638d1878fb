#pragma once
// WorldLocal<T>: a value that lives for one run, that is, one World. What the game
// would keep in a static (single instances, the quitting flag, cached settings
// assets, switches such as the tween switch) is a WorldLocal, so a second World in
// the same process starts from the value's initial state and shares nothing with
// the first.
//
//   static inline Engine::WorldLocal<bool> UseTweenAnimation{true};
//   if (*UseTweenAnimation) ...;   UseTweenAnimation.Set(false);
//
// The value of the current World is made on first use and destroyed with its
// World, after all of the World's objects, so OnDestroy hooks may still read it.
// It is made as
//   - a copy of the initial value, for a copyable T (WorldLocal<int> n{7});
//   - from the initial value it holds, for an atomic (WorldLocal<std::atomic<bool>> f{false});
//   - T{} for any other T without an initial value (WorldLocal<std::unique_ptr<Keys>>);
//   - by a function, called once per World (WorldLocal<std::mt19937> g{&MakeGenerator}),
//     when the first state depends on something set at run time.
// Outside any World (a command-line tool that makes none) one process-wide value
// serves.
//
// Cost: a read compares the current World's serial with the last one seen; a
// miss is one hash lookup. Main thread only: a thread that must write one (an SDK
// callback) takes a reference on the main thread and writes an atomic through it.
#include "platform/engine/world.h"

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine {

namespace detail {
template <class T>
struct WorldLocalSeed {
  using type = std::conditional_t<std::is_copy_constructible_v<T>, T, std::monostate>;
};
template <class U>
struct WorldLocalSeed<std::atomic<U>> {
  using type = U;
};
}  // namespace detail

template <class T>
class WorldLocal {
 public:
  using Initial = typename detail::WorldLocalSeed<T>::type;  // std::monostate: made as T{}
  using Maker = T (*)();

  constexpr WorldLocal() = default;
  constexpr explicit WorldLocal(Initial initial) : initial(std::move(initial)) {}
  constexpr explicit WorldLocal(Maker make) : maker(make) {}
  WorldLocal(const WorldLocal&) = delete;
  WorldLocal& operator=(const WorldLocal&) = delete;

  T& Get() const {
    if (!World::HasCurrent()) {
      if (!detached) detached.reset(new T(MakeValue()));
      return *detached;
    }
    World& world = World::Current();
    if (cachedSerial != world.Serial()) {
      cached = static_cast<T*>(world.FindOrMakeLocal(this, &Make));
      cachedSerial = world.Serial();
    }
    return *cached;
  }
  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }
  void Set(T value) const requires std::is_move_assignable_v<T> { Get() = std::move(value); }

 private:
  // A prvalue, so that T need not be copyable or movable (an atomic, a mutex).
  T MakeValue() const {
    if (maker) return maker();
    if constexpr (std::is_same_v<Initial, std::monostate>)
      return T{};
    else
      return T(initial);
  }
  static std::unique_ptr<World::LocalValueBase> Make(const void* self) {
    const auto* local = static_cast<const WorldLocal*>(self);
    return std::make_unique<World::LocalValue<T>>([local] { return local->MakeValue(); });
  }

  Initial initial{};
  Maker maker = nullptr;
  mutable uint64_t cachedSerial = 0;  // serials start at 1, so 0 is "none seen"
  mutable T* cached = nullptr;        // the value in the World of cachedSerial
  mutable std::unique_ptr<T> detached;
};

}  // namespace Engine
