#pragma once
// A scene object: a name, an active flag, a parent and ordered children, a
// transform (with an optional UI rectangle) and components. Objects are made and
// destroyed through the World, which owns them.
//
// Changing the hierarchy while activation propagates through it is refused with
// an error line; do it from the next frame (a routine) instead.
#include "platform/engine/object.h"
#include "platform/math/math.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class Scene;
class World;

// The rectangle of a UI element, relative to its parent's rectangle.
struct UiRect {
  Vec2 anchoredPosition{0, 0};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};
};

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  World& GetWorld() const { return *world; }
  Scene* GetScene() const;  // the scene of the hierarchy root

  // --- activation
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);

  // --- hierarchy
  SceneObject* Parent() const { return parent; }
  // nullptr moves the object to the root of its scene. With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local ones are.
  void SetParent(SceneObject* newParent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& Children() const { return children; }
  size_t ChildCount() const { return children.size(); }
  SceneObject* Child(size_t index) const { return index < children.size() ? children[index] : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  SceneObject* Root();
  // A descendant by a path of names relative to this object: "Panel/Button".
  SceneObject* Find(std::string_view path) const;
  std::string Path() const;                           // "Root/Panel/Button"
  bool IsChildOf(const SceneObject* ancestor) const;  // true for the object itself too

  // --- transform (left-handed; rotation is a unit quaternion)
  const Vec3& LocalPosition() const { return localPosition; }
  const Quat& LocalRotation() const { return localRotation; }
  const Vec3& LocalScale() const { return localScale; }
  void SetLocalPosition(const Vec3& p) { localPosition = p; }
  void SetLocalRotation(const Quat& q) { localRotation = q; }
  void SetLocalScale(const Vec3& s) { localScale = s; }
  Vec3 LocalEulerAngles() const { return Math::EulerAngles(localRotation); }
  void SetLocalEulerAngles(const Vec3& e) { localRotation = Math::Euler(e); }
  Vec3 Position() const;
  void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Math::Euler(e)); }
  Vec3 LossyScale() const;
  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const { return Math::MultiplyPoint3x4(LocalToWorldMatrix(), p); }
  Vec3 InverseTransformPoint(const Vec3& p) const { return Math::MultiplyPoint3x4(WorldToLocalMatrix(), p); }
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

  // --- UI rectangle (present on UI objects only)
  bool HasRect() const { return rect != nullptr; }
  UiRect& Rect();  // adds the rectangle on first use
  const UiRect* RectOrNull() const { return rect.get(); }

  // --- layer and tag
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Whether an editing tool lets a person change the object; generated objects
  // (as decal renderers) are marked not editable. Only tools read it.
  bool EditableInEditor() const { return editableInEditor; }
  void SetEditableInEditor(bool value) { editableInEditor = value; }

  // --- components
  // The new component is created (and enabled) at once when the object is active
  // in the hierarchy and no lifecycle batch is open; otherwise when it first is.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), &CloneOf<T>);
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy)
      if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class World;
  friend class Component;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  template <class T>
  static std::unique_ptr<Component> CloneOf(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>)
      return std::make_unique<T>(static_cast<const T&>(c));
    else
      return nullptr;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy)
      for (T* t : GetComponents<T>())
        out.push_back(t);
    for (SceneObject* child : children)
      child->CollectInChildren<T>(out, includeInactive);
  }

  explicit SceneObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component, Cloner cloner);
  static bool IsPendingRemoval(const Component* c);
  void UpdateActiveInHierarchy();

  World* world;
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;  // owned by the World, ordered by sibling index
  std::vector<std::unique_ptr<Component>> components;
  std::vector<Cloner> cloners;  // parallel to components
  Scene* scene = nullptr;       // for roots; children ask their root
  bool activeSelf = true;
  bool activeInHierarchy = false;  // set by the World as the hierarchy changes
  bool keepOnLoad = false;         // survives single-mode scene loads (roots only)
  bool destroyScheduled = false;
  size_t worldIndex = 0;  // position in World::objects
  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};
  std::unique_ptr<UiRect> rect;
  int layer = 0;
  std::string tag = "Untagged";
  bool editableInEditor = true;
};

}  // namespace Engine
