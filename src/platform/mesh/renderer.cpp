/*
 * Manages a renderer's material slots and computes world bounds for a mesh on a node. Slot 0 is
 * either shared or the renderer's own copy, and ownsMaterial records which; each setter that
 * replaces the slot updates the flag with it. WorldBounds finds the mesh through the MeshHolder on
 * the same node and passes its box to TransformBounds.
 */
#include "platform/mesh/renderer.h"

#include "platform/mesh/mesh_holder.h"

namespace Engine {

// ownsMaterial is not taken over, since the copied slots point to the same material objects as the
// other renderer's.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      lightProbeUsage(other.lightProbeUsage),
      reflectionProbeUsage(other.reflectionProbeUsage),
      probeAnchor(other.probeAnchor),
      materials(other.materials) {}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
  materials = std::move(value);
  ownsMaterial = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  materials.assign(1, std::move(material));
  ownsMaterial = false;
}

std::shared_ptr<Material> Renderer::OwnMaterial() {
  if (materials.empty() || !materials[0]) return nullptr;
  // Copying happens once; the flag makes later calls return the same object, so changes made
  // through it persist.
  if (!ownsMaterial) {
    auto copy = std::make_shared<Engine::Material>(*materials[0]);
    copy->name += " (Instance)";
    materials[0] = std::move(copy);
    ownsMaterial = true;
  }
  return materials[0];
}

void Renderer::SetOwnMaterial(const std::shared_ptr<Engine::Material>& material) {
  auto copy = material ? std::make_shared<Engine::Material>(*material) : nullptr;
  if (materials.empty())
    materials.push_back(std::move(copy));
  else
    materials[0] = std::move(copy);
  // A null material empties the first slot and clears the flag; slots after the first stay as they
  // were.
  ownsMaterial = materials[0] != nullptr;
}

Bounds TransformBounds(const Mat4& localToWorld, const Bounds& local) {
  const Vec3 lo = local.Min(), hi = local.Max();
  // Corner 0 seeds a box of zero size, so the origin is not drawn in by accident.
  Bounds out(Math::MultiplyPoint3x4(localToWorld, lo), Vec3(0.0f));
  for (int k = 1; k < 8; ++k)
    out.Encapsulate(Math::MultiplyPoint3x4(
        localToWorld, Vec3((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z)));
  return out;
}

Bounds MeshRenderer::WorldBounds() const {
  const SceneObject* node = GetSceneObject();
  if (!node) return {};
  const MeshHolder* holder = node->GetComponent<MeshHolder>();
  // Without a mesh the box shrinks to a point at the node's position.
  if (!holder || !holder->SharedMesh()) return Bounds(node->Position(), Vec3(0.0f));
  return TransformBounds(node->LocalToWorldMatrix(), holder->SharedMesh()->GetBounds());
}

}  // namespace Engine
