#pragma once
// Singleton<T>: the one long-lived instance of a component type. The first T to
// be created becomes the instance and its hierarchy root survives scene loads;
// a later T (say, in a scene loaded again) removes its own component at creation.
// Reading Instance() when none exists makes one on a new object "[T]".
//
// Derive as  class AppManager : public Qor::Common::Singleton<AppManager>.
// A subclass that overrides OnCreate, OnDestroy or OnApplicationQuit calls the
// base hook as part of it. The instance is the run's: each World has its own.
// Main thread only.
#include "core/type_name.h"
#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"
#include "platform/log/log.h"

namespace Qor::Common {

template <class T>
class Singleton : public Engine::Component {
 public:
  static T* Instance() {
    Engine::Handle<T>& instance = *_instance;
    if (T* existing = instance.Get()) return existing;
    Engine::World& world = Engine::World::Current();
    instance = world.FindFirstActive<T>();
    if (!instance) {
      Engine::SceneObject* host = world.CreateObject("Singleton");
      T* created = host->AddComponent<T>();
      // Inside a lifecycle batch (a scene being built) OnCreate waits for the batch
      // to close: hold the new one now, so reads meanwhile find it.
      instance = created;
      const std::string name = PlainTypeName(typeid(*created));
      host->SetName("[" + name + "]");
      Engine::Log::Info("A New Instance of [" + name + "] Created.");
    }
    return instance.Get();
  }
  static bool HasInstance() { return static_cast<bool>(*_instance); }
  static bool IsDestroyed() { return !HasInstance(); }

 protected:
  void OnDestroy() override { _instance->Reset(); }
  void OnApplicationQuit() override { _instance->Reset(); }
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    Engine::Handle<T>& instance = *_instance;
    // Instance() may have found this component while its scene was still being
    // built, before this hook ran: it is the instance then, and survives as one.
    if (!instance || instance.Get() == self) {
      instance = self;
      GetWorld().KeepOnLoad(GetSceneObject());
    } else {
      GetWorld().Destroy(this);
    }
  }

 private:
  static inline Engine::WorldLocal<Engine::Handle<T>> _instance;
};

}  // namespace Qor::Common
