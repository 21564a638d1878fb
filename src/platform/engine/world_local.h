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
// The value of the current World is made on first use (a copy of the initial
// value) and destroyed with its World, after all of the World's objects, so
// OnDestroy hooks may still read it. Outside any World (a command-line tool that
// makes none) one process-wide value serves.
//
// Cost: a read compares the current World's serial with the last one seen; a
// miss is one hash lookup. Main thread only: a thread that must write one (an SDK
// callback) takes a reference on the main thread and writes an atomic through it.
#include "platform/engine/world.h"

#include <memory>
#include <utility>

namespace Engine {

template <class T>
class WorldLocal {
 public:
  WorldLocal() = default;
  explicit WorldLocal(T initial) : initial(std::move(initial)) {}
  WorldLocal(const WorldLocal&) = delete;
  WorldLocal& operator=(const WorldLocal&) = delete;

  T& Get() const {
    if (!World::HasCurrent()) {
      if (!detached) detached = std::make_unique<T>(initial);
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
  void Set(T value) const { Get() = std::move(value); }

 private:
  static std::unique_ptr<World::LocalValueBase> Make(const void* self) {
    const auto* local = static_cast<const WorldLocal*>(self);
    return std::make_unique<World::LocalValue<T>>(local->initial);
  }

  T initial{};
  mutable uint64_t cachedSerial = 0;  // serials start at 1, so 0 is "none seen"
  mutable T* cached = nullptr;        // the value in the World of cachedSerial
  mutable std::unique_ptr<T> detached;
};

}  // namespace Engine
