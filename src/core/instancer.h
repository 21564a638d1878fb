#pragma once
// Instancer<T>: the one instance of a component type within its scene. It lives
// and dies with the scene; Instance() finds it but never creates one, and answers
// null for the rest of the run once the application has started quitting.
#include "platform/engine/component.h"
#include "platform/engine/world.h"

#include <cstdint>

namespace Qor::Common {

template <class T>
class Instancer : public Engine::Component {
 public:
  static T* Instance() {
    if (ApplicationIsQuitting()) return nullptr;
    if (!_instance) _instance = Engine::World::Current().FindFirstActive<T>();
    return _instance.Get();
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }
  static bool IsDestroyed() { return !HasInstance(); }

 protected:
  void OnDestroy() override { _instance.Reset(); }
  void OnApplicationQuit() override {
    _instance.Reset();
    quittingWorld = GetWorld().Serial();
  }
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    if (!_instance)
      _instance = self;
    else if (_instance.Get() != self)
      GetWorld().Destroy(this);
  }

 private:
  // The quitting flag belongs to the run that quit, not to later worlds of the
  // same process (tests make one World per case).
  static bool ApplicationIsQuitting() {
    return quittingWorld != 0 && Engine::World::HasCurrent() &&
           Engine::World::Current().Serial() == quittingWorld;
  }
  static inline Engine::Handle<T> _instance;
  static inline uint64_t quittingWorld = 0;
};

}  // namespace Qor::Common
