#pragma once
// ObjectPooler<T>: a pool of clones of a template scene object carrying a T.
// Members are handed out in list order; with a cap, the oldest active member is
// recycled. ActiveCount is the pool's own count of members handed out: ResetRange
// treats the first ActiveCount members of the list as the active ones.
//
// Members are held by handle: one destroyed behind the pool's back reads as
// missing and is skipped (the pool logs it), never touched.
#include "core/callbacks.h"
#include "core/pool_object_base.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Qor::Common {

template <class T>
class ObjectPooler {
  static_assert(std::is_base_of_v<PoolObjectBase, T>, "pooled types derive from PoolObjectBase");

 public:
  using SetObjectParentAction = std::function<void(T* member, Engine::SceneObject* node)>;

  std::vector<Engine::Handle<T>> PooledObjects;
  int MaxPooledObjects = -1;  // 0 or below: no cap
  int ActiveCount = 0;

  ObjectPooler(Engine::SceneObject* pooledObject, int prePooledObjectsCount = 0,
               Engine::SceneObject* defaultParent = nullptr, bool worldPositionStays = false,
               bool autoGenerateObjectIds = false, SetObjectParentAction customSetParentAction = nullptr,
               Engine::SceneObject* inactiveParent = nullptr) {
    if (!pooledObject) {
      Engine::Log::Error("Pooled Object CAN NOT BE NULL!!");
      return;
    }
    this->pooledObject = pooledObject;
    this->defaultParent = defaultParent;
    this->inactiveParent = inactiveParent;
    this->worldPositionStays = worldPositionStays;
    this->autoGenerateObjectIds = autoGenerateObjectIds;
    this->customSetParentAction = std::move(customSetParentAction);
    for (int i = static_cast<int>(PooledObjects.size()); i < prePooledObjectsCount; ++i) {
      T* member = CloneTemplate();
      if (!member) break;
      Engine::SceneObject* node = member->GetSceneObject();
      if (this->customSetParentAction)
        this->customSetParentAction(member, node);
      else if (inactiveParent)
        node->SetParent(inactiveParent, worldPositionStays);
      else if (defaultParent)
        node->SetParent(defaultParent, worldPositionStays);
      node->SetActive(false);
      AssignId(member);
      PooledObjects.push_back(member);
    }
    ActiveCount = 0;
  }

  int PooledObjectsCount() const { return static_cast<int>(PooledObjects.size()); }
  bool IsAnyActive() const { return ActiveCount != 0; }

  T* GetObject() {
    if (!pooledObject) {
      Engine::Log::Error("Pooled Object is invalid.");
      return nullptr;
    }
    // First inactive member, in list order.
    for (auto& handle : PooledObjects) {
      T* member = handle.Get();
      if (!member) continue;
      Engine::SceneObject* node = member->GetSceneObject();
      if (node->ActiveSelf()) continue;
      if (inactiveParent) node->SetParent(defaultParent, worldPositionStays);
      node->SetActive(true);
      if (defaultParent) node->SetAsLastSibling();
      ++ActiveCount;
      return member;
    }
    // Room for one more.
    if (MaxPooledObjects <= 0 || PooledObjectsCount() < MaxPooledObjects) {
      T* member = CloneTemplate();
      if (!member) return nullptr;
      Engine::SceneObject* node = member->GetSceneObject();
      if (customSetParentAction)
        customSetParentAction(member, node);
      else if (defaultParent)
        node->SetParent(defaultParent, worldPositionStays);
      node->SetActive(true);
      AssignId(member);
      node->SetAsLastSibling();
      PooledObjects.push_back(member);
      ++ActiveCount;
      return member;
    }
    // Cap reached and all active: recycle the oldest; it stays active and keeps its id.
    while (!PooledObjects.empty()) {
      Engine::Handle<T> oldest = PooledObjects.front();
      PooledObjects.erase(PooledObjects.begin());
      if (T* member = oldest.Get()) {
        member->GetSceneObject()->SetAsFirstSibling();
        PooledObjects.push_back(oldest);
        return member;
      }
      Engine::Log::Error("[ObjectPooler]::GetObject : a pooled object was destroyed outside the pool.");
    }
    return nullptr;
  }

  T* GetObjectById(int id) {
    for (auto& handle : PooledObjects) {
      T* member = handle.Get();
      if (!member || member->ObjectUniqueId != id) continue;
      Engine::SceneObject* node = member->GetSceneObject();
      if (inactiveParent) node->SetParent(defaultParent, worldPositionStays);
      node->SetActive(true);
      ++ActiveCount;  // also when it was already active
      return member;
    }
    return nullptr;
  }

  std::vector<T*> GetAllActive() const {
    std::vector<T*> out;
    for (const auto& handle : PooledObjects)
      if (T* member = handle.Get(); member && member->GetSceneObject()->ActiveSelf()) out.push_back(member);
    return out;
  }

  void ResetAllPooledObjects() {
    for (auto& handle : PooledObjects)
      if (T* member = handle.Get()) {
        Engine::SceneObject* node = member->GetSceneObject();
        if (inactiveParent) node->SetParent(inactiveParent, worldPositionStays);
        node->SetActive(false);
      }
    ActiveCount = 0;
  }

  void ResetRange(int startingIndex, int count) {
    // A range that passes the ActiveCount test can still run past the list (after
    // GetObjectById counted an active member twice): refused the same way.
    if (startingIndex < 0 || count < 0 || ActiveCount - startingIndex < count ||
        static_cast<long long>(startingIndex) + count > PooledObjectsCount()) {
      Engine::Log::Error("[ObjectPooler]::ResetRange : Index out of range.");
      return;
    }
    for (int i = startingIndex; i < startingIndex + count; ++i) {
      if (T* member = PooledObjects[static_cast<size_t>(i)].Get()) {
        Engine::SceneObject* node = member->GetSceneObject();
        node->SetActive(false);
        if (inactiveParent) node->SetParent(inactiveParent, worldPositionStays);
      }
      --ActiveCount;
    }
  }

  void ForceUpdateActiveCount() {
    ActiveCount = 0;
    for (const auto& handle : PooledObjects)
      if (T* member = handle.Get(); member && member->GetSceneObject()->ActiveSelf()) ++ActiveCount;
  }

 private:
  static constexpr int kMaxObjectId = 89897786;

  T* CloneTemplate() {
    Engine::SceneObject* original = pooledObject.Get();
    if (!original) {
      Engine::Log::Error("Pooled Object is invalid.");
      return nullptr;
    }
    Engine::SceneObject* clone = original->GetWorld().Clone(*original);
    T* member = clone->GetComponent<T>();
    if (!member) {
      Engine::Log::Error("[ObjectPooler] The pooled template '" + original->Name() +
                         "' carries no pooled component.");
      original->GetWorld().DestroyImmediate(clone);
    }
    return member;
  }

  void AssignId(T* member) {
    if (autoGenerateObjectIds) member->ObjectUniqueId = Engine::Random::Range(1, kMaxObjectId + 1);
    member->GetSceneObject()->SetName(std::to_string(member->ObjectUniqueId));
  }

  Engine::Handle<Engine::SceneObject> pooledObject;
  Engine::Handle<Engine::SceneObject> defaultParent;
  Engine::Handle<Engine::SceneObject> inactiveParent;
  bool worldPositionStays = false;
  SetObjectParentAction customSetParentAction;
  bool autoGenerateObjectIds = false;
};

}  // namespace Qor::Common
