/*
 * Each object stores only its local transform; world values are worked out on every call by
 * climbing the parents, so nothing has to be refreshed when an ancestor moves. A linked object
 * sits in one list, its parent's children or its scene's roots, and SetParent moves it between
 * them. Activation changes and new components are passed on to the World.
 */
#include "platform/engine/scene_object.h"

#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

#include <algorithm>

namespace Engine {

SceneObject::SceneObject(World& w, std::string objectName) : world(&w) {
  SetName(std::move(objectName));
}

SceneObject::~SceneObject() = default;

Scene* SceneObject::GetScene() const {
  const SceneObject* root = this;
  while (root->parent)
    root = root->parent;
  // Only a root's own scene pointer counts; SetParent clears it on an object that gains a parent.
  return root->scene;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  world->PropagateActivation(this, activeInHierarchy);
}

SceneObject* SceneObject::Root() {
  SceneObject* root = this;
  while (root->parent)
    root = root->parent;
  return root;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent)
    if (o == ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  // IsChildOf is true for the object itself, so this also refuses self-parenting; a loop would
  // make the climbs to the root endless.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("[SceneObject] SetParent: '" + Name() +
               "' cannot become a child of itself or of its own child '" + newParent->Name() + "'.");
    return;
  }
  if (newParent && &newParent->GetWorld() != world) {
    Log::Error("[SceneObject] SetParent: the new parent belongs to another world.");
    return;
  }
  // Read before relinking, since these climb the old parent chain.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();

  // Unlink from the old place: a parent's children or the roots of a scene.
  Scene* oldScene = GetScene();
  if (parent) {
    std::erase(parent->children, this);
  } else if (scene) {
    std::erase(scene->roots, this);
    scene = nullptr;
  }

  parent = newParent;
  if (parent) {
    parent->children.push_back(this);
  } else {
    // oldScene was found through the old root, so a detached child becomes a root of the scene it
    // was in.
    scene = oldScene ? oldScene : &world->SceneFor(nullptr);
    scene->roots.push_back(this);
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // Scale is divided per axis: a world scale of 6 under a parent scale of 2 gives a local 3, and
    // a zero parent axis gives 0.
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    localScale = Vec3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                      safeDiv(worldScale.z, parentScale.z));
  }
  world->PropagateActivation(this, activeInHierarchy);
}

int SceneObject::SiblingIndex() const {
  const std::vector<SceneObject*>* list = parent ? &parent->children : (scene ? &scene->roots : nullptr);
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void SceneObject::SetSiblingIndex(int index) {
  std::vector<SceneObject*>* list = parent ? &parent->children : (scene ? &scene->roots : nullptr);
  if (!list || list->empty()) return;
  // Removed first, so the clamp uses the shortened list: among four siblings, index 3 or more
  // means last.
  std::erase(*list, this);
  const int clamped = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + clamped, this);
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

// For "Panel/Button" the first pass matches Panel and leaves "Button" for the second. The first
// child with a matching name is taken and later namesakes are not tried; an empty path returns
// this object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* child : node->children)
      if (child->Name() == part) {
        next = child;
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const {
  if (!parent) return Name();
  return parent->Path() + "/" + Name();
}

Mat4 SceneObject::LocalToWorldMatrix() const {
  Mat4 local = Math::TRS(localPosition, localRotation, localScale);
  return parent ? parent->LocalToWorldMatrix() * local : local;
}

Mat4 SceneObject::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

Vec3 SceneObject::Position() const {
  return parent ? Math::MultiplyPoint3x4(parent->LocalToWorldMatrix(), localPosition) : localPosition;
}

void SceneObject::SetPosition(const Vec3& worldPosition) {
  localPosition =
      parent ? Math::MultiplyPoint3x4(parent->WorldToLocalMatrix(), worldPosition) : worldPosition;
}

Quat SceneObject::Rotation() const {
  return parent ? parent->Rotation() * localRotation : localRotation;
}

void SceneObject::SetRotation(const Quat& worldRotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
  // keeps rounding error from building up.
  localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRotation) : worldRotation;
}

Vec3 SceneObject::LossyScale() const {
  return parent ? parent->LossyScale() * localScale : localScale;
}

void SceneObject::LookAt(const Vec3& worldTarget, const Vec3& up) {
  const Vec3 forward = worldTarget - Position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (glm::length(forward) < 1e-6f) return;
  SetRotation(Math::LookRotation(forward, up));
}

UiRect& SceneObject::Rect() {
  if (!rect) rect = std::make_unique<UiRect>();
  return *rect;
}

void SceneObject::Attach(std::unique_ptr<Component> component, Cloner cloner) {
  Component* raw = component.get();
  raw->object = this;
  components.push_back(std::move(component));
  cloners.push_back(cloner);
  // Registered last, with the owner and cloner in place, because the component may be created and
  // enabled at once.
  world->RegisterComponent(raw);
}

bool SceneObject::IsPendingRemoval(const Component* c) {
  return c->destroyed;
}

}  // namespace Engine
