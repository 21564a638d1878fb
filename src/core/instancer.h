#pragma once
// Instancer<T>: the one instance of a component type within its scene. It lives
// and dies with the scene; Instance() finds it but never creates one, and answers
// null for the rest of the run once the application has started quitting. The
// instance and the quitting flag are the run's: each World has its own.
#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"

namespace Qor::Common {

template <class T>
class Instancer : public Engine::Component {
 public:
  static T* Instance() {
    if (*_applicationIsQuitting) return nullptr;
    Engine::Handle<T>& instance = *_instance;
    if (!instance) instance = Engine::World::Current().FindFirstActive<T>();
    return instance.Get();
  }
  static bool HasInstance() { return static_cast<bool>(*_instance); }
  static bool IsDestroyed() { return !HasInstance(); }

 protected:
  void OnDestroy() override { _instance->Reset(); }
  void OnApplicationQuit() override {
    _instance->Reset();
    _applicationIsQuitting.Set(true);
  }
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    Engine::Handle<T>& instance = *_instance;
    if (!instance)
      instance = self;
    else if (instance.Get() != self)
      GetWorld().Destroy(this);
  }

 private:
  static inline Engine::WorldLocal<Engine::Handle<T>> _instance;
  static inline Engine::WorldLocal<bool> _applicationIsQuitting{false};
};

}  // namespace Qor::Common
