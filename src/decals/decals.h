#pragma once
// Decals: the decals instance of static meshes. It shows its decals mesh through
// DecalsMeshRenderer children of its node, found again each time it is enabled
// (one is made when there is none), and carries the settings of the mesh
// minimizer that may thin out each decal after it was cut.
//
// Renderer children are held by handle: one destroyed from outside is dropped
// from the list the next time the instance works with its renderers.
#include "decals/decals_mesh_renderer.h"
#include "decals/generic_decals.h"
#include "platform/engine/object.h"

#include <vector>

namespace Engine {
class Mesh;
}

namespace Qor::DecalSystem {

class DecalProjectorBase;
class DecalsMesh;

class Decals : public GenericDecals<Decals, DecalProjectorBase, DecalsMesh> {
 public:
  MeshMinimizerMode CurrentMeshMinimizerMode() const { return m_MeshMinimizerMode; }
  void SetCurrentMeshMinimizerMode(MeshMinimizerMode mode) { m_MeshMinimizerMode = mode; }
  float MeshMinimizerMaximumAbsoluteError() const { return m_MeshMinimizerMaximumAbsoluteError; }
  void SetMeshMinimizerMaximumAbsoluteError(float value);  // negative: ArgumentOutOfRangeError
  float MeshMinimizerMaximumRelativeError() const { return m_MeshMinimizerMaximumRelativeError; }
  void SetMeshMinimizerMaximumRelativeError(float value);  // outside [0, 1]: ArgumentOutOfRangeError

  // The renderer children, in child order (a copy).
  std::vector<DecalsMeshRenderer*> DecalsMeshRenderers() const;
  bool IsDecalsMeshRenderer(const Engine::StaticMeshRenderer* renderer) const;
  // Finds the DecalsMeshRenderer of every direct child node, in child order.
  void InitializeDecalsMeshRenderers() override;

  // Read from the first renderer (IndexOutOfRangeError without one), set on all.
  bool CastShadows() const override;
  void SetCastShadows(bool value) override;
  bool ReceiveShadows() const override;
  void SetReceiveShadows(bool value) override;
  bool UseLightProbes() const override;
  void SetUseLightProbes(bool value) override;
  Engine::SceneObject* LightProbeAnchor() const override;
  void SetLightProbeAnchor(Engine::SceneObject* anchor) override;

  void UpdateDecalsMeshes(DecalsMesh* decalsMesh) override;
  void UpdateVertexColors(DecalsMesh* decalsMesh) override;
  void UpdateProjectedUVs(DecalsMesh* decalsMesh) override;
  void UpdateProjectedUV2s(DecalsMesh* decalsMesh) override;
  void OptimizeDecalsMeshes() override;

  // A new child node "Decals Mesh Renderer" with a renderer and the instance's material.
  DecalsMeshRenderer* PushDecalsMeshRenderer();
  // Removes the last renderer, its node and its mesh.
  void PopDecalsMeshRenderer();

 protected:
  Decals() = default;
  // A clone finds its own renderer children when it is enabled.
  Decals(const Decals& other);

  void OnEnable() override;
  void ApplyMaterialToMeshRenderers() override;
  void ApplyRenderersEditability() override;
  // Adds the instance's renderer component to a new renderer node.
  virtual DecalsMeshRenderer* AddDecalsMeshRendererComponentToNode(Engine::SceneObject* node) = 0;

  // The mesh a renderer shows, cleared: while playing its holder's instance mesh,
  // else the shared one; made ("Decal Mesh") when there is none.
  Engine::Mesh& MeshOfDecalsMeshRenderer(DecalsMeshRenderer& renderer) const;
  void ApplyToDecalsMeshRenderer(DecalsMesh& decalsMesh, DecalsMeshRenderer& renderer);
  void ApplyToDecalsMeshRenderer(DecalsMesh& decalsMesh, DecalsMeshRenderer& renderer,
                                 const DecalProjectorBase& first, const DecalProjectorBase& last);

 private:
  // Drops renderers destroyed from outside.
  void ForgetDestroyedRenderers();
  DecalsMeshRenderer& FirstRenderer() const;  // IndexOutOfRangeError without one
  std::vector<Engine::Mesh*> RendererMeshes();

  MeshMinimizerMode m_MeshMinimizerMode = MeshMinimizerMode::Never;
  float m_MeshMinimizerMaximumAbsoluteError = 1e-4f;
  float m_MeshMinimizerMaximumRelativeError = 1e-4f;
  std::vector<Engine::Handle<DecalsMeshRenderer>> m_DecalsMeshRenderers;  // not copied: found on enable
};

extern template class GenericDecals<Decals, DecalProjectorBase, DecalsMesh>;

}  // namespace Qor::DecalSystem
