#pragma once
// Component: the base of every script object attached to a scene object. The
// World calls the hooks below in this order:
//
//   OnCreate      once, when the component first sits on an object active in the hierarchy
//   OnEnable      after OnCreate, and whenever it becomes enabled and active again
//   OnStart       once, before its first OnUpdate
//   OnUpdate      every frame, while enabled and active
//   OnLateUpdate  every frame, after all updates, routines and tweens
//   OnDisable     when it stops being enabled and active (also before OnDestroy)
//   OnDestroy     once, when destroyed (only if OnCreate ran)
//   OnApplicationPause(bool) / OnApplicationQuit   to every created component
//
// Constructors set defaults only; reach other objects from OnCreate / OnStart.
// A component is copied field by field when its object is cloned: anything that
// must not be shared between clones belongs in the hooks, not the fields.
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"

namespace Engine {

class World;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject* GetSceneObject() const { return object; }
  World& GetWorld() const { return object->GetWorld(); }

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const { return enabled && object && object->ActiveInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return object->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return object->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    return object->GetComponentInParent<T>();
  }

  // Starts a routine owned by this component; it runs at once to its first wait.
  // Refused (error line, empty handle) while the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Where a clone's references to objects of its own template hierarchy are moved
  // to the matching clone objects; override to remap Handle fields.
  class ReferenceMap {
   public:
    virtual ~ReferenceMap() = default;
    virtual Object* Find(const Object* original) const = 0;
    template <class T>
    void Remap(Handle<T>& h) const {
      if (T* t = h.Get())
        if (Object* o = Find(t)) h = dynamic_cast<T*>(o);
    }
    template <class T>
    void Remap(T*& p) const {
      if (p)
        if (Object* o = Find(p)) p = dynamic_cast<T*>(o);
    }
  };

 protected:
  Component() = default;
  Component(const Component& other) : Object(other), enabled(other.enabled) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void RemapReferences(const ReferenceMap& /*map*/) {}

 private:
  friend class World;
  friend class SceneObject;

  SceneObject* object = nullptr;
  bool enabled = true;
  bool created = false;       // OnCreate ran
  bool started = false;       // OnStart ran
  bool enabledState = false;  // OnEnable ran without a matching OnDisable
  bool destroyScheduled = false;
  bool destroyed = false;
  size_t slot = 0;  // index in World::components, kept by the World
};

}  // namespace Engine
