#pragma once
// SkinnedDecals: the decals instance of skinned (bone-deformed) meshes. Its decals
// mesh stores each decal vertex in the target's bind pose beside its bone weights,
// so its SkinnedDecalsMeshRenderer children draw the decals deformed by the very
// bones that deform the targets. Renderers are found, made, split and refreshed as
// for static decals (Decals); there is no mesh minimizer.
#include "decals/generic_decals.h"
#include "decals/skinned_decals_mesh_renderer.h"
#include "platform/engine/object.h"

#include <vector>

namespace Engine {
class Mesh;
}

namespace Qor::DecalSystem {

class SkinnedDecalProjectorBase;
class SkinnedDecalsMesh;

class SkinnedDecals : public GenericDecals<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh> {
 public:
  std::vector<SkinnedDecalsMeshRenderer*> SkinnedDecalsMeshRenderers() const;
  bool IsSkinnedDecalsMeshRenderer(const Engine::DeformedMeshRenderer* renderer) const;
  void InitializeDecalsMeshRenderers() override;

  bool CastShadows() const override;
  void SetCastShadows(bool value) override;
  bool ReceiveShadows() const override;
  void SetReceiveShadows(bool value) override;
  bool UseLightProbes() const override;
  void SetUseLightProbes(bool value) override;
  Engine::SceneObject* LightProbeAnchor() const override;
  void SetLightProbeAnchor(Engine::SceneObject* anchor) override;

  void UpdateDecalsMeshes(SkinnedDecalsMesh* decalsMesh) override;
  void UpdateSkinnedDecalsMeshes(SkinnedDecalsMesh* decalsMesh) { UpdateDecalsMeshes(decalsMesh); }
  void UpdateVertexColors(SkinnedDecalsMesh* decalsMesh) override;
  void UpdateProjectedUVs(SkinnedDecalsMesh* decalsMesh) override;
  void UpdateProjectedUV2s(SkinnedDecalsMesh* decalsMesh) override;
  void OptimizeDecalsMeshes() override;  // only marks them optimized: there is no minimizer

  SkinnedDecalsMeshRenderer* PushSkinnedDecalsMeshRenderer();
  void PopSkinnedDecalsMeshRenderer();

  // Copies list[lower, upper] into a new array (clamped to what the list holds).
  template <class T>
  static std::vector<T> CopyListRangeToArray(const std::vector<T>& list, int lower, int upper);

 protected:
  SkinnedDecals() = default;
  SkinnedDecals(const SkinnedDecals& other) : GenericDecals(other) {}

  void OnEnable() override;
  // The shared material while editing; the renderer's own copy while playing.
  void ApplyMaterialToMeshRenderers() override;
  void ApplyRenderersEditability() override;
  virtual SkinnedDecalsMeshRenderer* AddSkinnedDecalsMeshRendererComponentToNode(
      Engine::SceneObject* node) = 0;

  // Always the renderer's shared mesh, cleared; made ("Skinned Decal Mesh") when there is none.
  Engine::Mesh& MeshOfSkinnedDecalsMeshRenderer(SkinnedDecalsMeshRenderer& renderer) const;
  void ApplyToSkinnedDecalsMeshRenderer(SkinnedDecalsMesh& decalsMesh, SkinnedDecalsMeshRenderer& renderer);
  void ApplyToSkinnedDecalsMeshRenderer(SkinnedDecalsMesh& decalsMesh, SkinnedDecalsMeshRenderer& renderer,
                                        const SkinnedDecalProjectorBase& first,
                                        const SkinnedDecalProjectorBase& last);

 private:
  void ForgetDestroyedRenderers();
  SkinnedDecalsMeshRenderer& FirstRenderer() const;  // IndexOutOfRangeError without one
  std::vector<Engine::Mesh*> RendererMeshes();

  std::vector<Engine::Handle<SkinnedDecalsMeshRenderer>> m_SkinnedDecalsMeshRenderers;  // found on enable
};

template <class T>
std::vector<T> SkinnedDecals::CopyListRangeToArray(const std::vector<T>& list, int lower, int upper) {
  if (lower < 0 || upper < lower || static_cast<size_t>(lower) >= list.size()) return {};
  const size_t end = std::min(list.size(), static_cast<size_t>(upper) + 1);
  return std::vector<T>(list.begin() + lower, list.begin() + static_cast<std::ptrdiff_t>(end));
}

extern template class GenericDecals<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh>;

}  // namespace Qor::DecalSystem

class DS_SkinnedDecals : public Qor::DecalSystem::SkinnedDecals {
 public:
  DS_SkinnedDecals() = default;
  DS_SkinnedDecals(const DS_SkinnedDecals&) = default;

 protected:
  Qor::DecalSystem::SkinnedDecalsMeshRenderer* AddSkinnedDecalsMeshRendererComponentToNode(
      Engine::SceneObject* node) override;
};
