/*
 * Holds the material handling and bounds code that renderer components build on. The material
 * slots start out shared, and OwnMaterial swaps slot 0 for a private copy when first asked, with
 * ownsMaterial guarding against a second copy. World bounds are computed afresh on each call, from
 * the node's matrix and the stored box of the holder's mesh.
 */
#include "platform/mesh/static_mesh_renderer.h"

#include "platform/mesh/mesh_holder.h"

namespace Engine {

RendererComponent::RendererComponent(const RendererComponent& other)
    : Component(other),
      shadowCasting(other.shadowCasting),
      receiveShadows(other.receiveShadows),
      lightProbes(other.lightProbes),
      reflectionProbes(other.reflectionProbes),
      probeAnchor(other.probeAnchor),
      materials(other.materials) {}

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
  materials = std::move(value);
  ownsMaterial = false;
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
  // Assigning one element drops any further slots, so a renderer with three materials ends up with
  // one.
  materials.assign(1, std::move(material));
  ownsMaterial = false;
}

std::shared_ptr<Material> RendererComponent::OwnMaterial() {
  if (materials.empty() || !materials[0]) return nullptr;
  if (!ownsMaterial) {
    auto copy = std::make_shared<Engine::Material>(*materials[0]);
    copy->name += " (Instance)";
    // Replaces the pointer in this renderer's slot; other renderers keep pointing to the shared
    // material.
    materials[0] = std::move(copy);
    ownsMaterial = true;
  }
  return materials[0];
}

void RendererComponent::SetOwnMaterial(const std::shared_ptr<Engine::Material>& material) {
  auto copy = material ? std::make_shared<Engine::Material>(*material) : nullptr;
  if (materials.empty())
    materials.push_back(std::move(copy));
  else
    materials[0] = std::move(copy);
  ownsMaterial = materials[0] != nullptr;
}

// A rotated box is no longer axis-aligned, so all eight corners are transformed and enclosed. Bits
// 0, 1 and 2 of k choose the high side in x, y and z: k = 5 is the corner (hi.x, lo.y, hi.z).
Bounds TransformBounds(const Mat4& localToWorld, const Bounds& local) {
  const Vec3 lo = local.Min(), hi = local.Max();
  Bounds out(Math::MultiplyPoint3x4(localToWorld, lo), Vec3(0.0f));
  for (int k = 1; k < 8; ++k)
    out.Encapsulate(Math::MultiplyPoint3x4(
        localToWorld, Vec3((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z)));
  return out;
}

Bounds StaticMeshRenderer::WorldBounds() const {
  const SceneObject* node = GetSceneObject();
  if (!node) return {};
  const MeshHolder* holder = node->GetComponent<MeshHolder>();
  if (!holder || !holder->SharedMesh()) return Bounds(node->Position(), Vec3(0.0f));
  // Uses the bounds stored in the mesh, so they must be current after its vertices change.
  return TransformBounds(node->LocalToWorldMatrix(), holder->SharedMesh()->GetBounds());
}

}  // namespace Engine
