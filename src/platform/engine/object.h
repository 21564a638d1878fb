#pragma once
// Object: what scene objects and components share: a name and a lifeline that
// handles watch. Handle<T> reads as empty once its target is destroyed, so a
// callback that may outlive its target holds a Handle and checks it.
#include <memory>
#include <string>
#include <utility>

namespace Engine {

namespace detail {
struct Lifeline {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  virtual ~Object();

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  // True once the engine has destroyed the object (not merely scheduled it).
  bool IsDestroyed() const { return !lifeline->alive; }
  const std::shared_ptr<detail::Lifeline>& Lifeline() const { return lifeline; }

 protected:
  Object() = default;
  // A copy is a new object: same name, its own lifeline.
  Object(const Object& other) : name(other.name) {}
  Object& operator=(const Object&) = delete;
  void MarkDestroyed() { lifeline->alive = false; }
  friend class World;

 private:
  std::string name;
  std::shared_ptr<detail::Lifeline> lifeline = std::make_shared<detail::Lifeline>();
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* target)          // NOLINT: a raw pointer converts
      : ptr(target), life(target ? target->Lifeline() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return life && life->alive ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }  // NOLINT: reads like the pointer it stands for
  void Reset() {
    ptr = nullptr;
    life.reset();
  }

 private:
  T* ptr = nullptr;
  std::shared_ptr<detail::Lifeline> life;
};

}  // namespace Engine
