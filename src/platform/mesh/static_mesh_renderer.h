#pragma once
// RendererComponent: what the renderers of a node share: their materials, how they take
// part in shadows, light probes and reflection probes, and their world bounds.
// StaticMeshRenderer draws the mesh of the MeshHolder on its node.
//
// Materials are shared by default (SetSharedMaterial: every renderer given the
// same material draws with that one object). A renderer's own material (OwnMaterial,
// SetOwnMaterial) is a copy that belongs to this renderer alone, so that changing it
// changes no other object; it is made from the shared material on first use.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/mesh/bounds.h"
#include "platform/mesh/material.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

enum class ShadowCasting : int32_t { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class LightProbeMode : int32_t { Off = 0, BlendProbes = 1, UseProxyVolume = 2 };
enum class ReflectionProbeMode : int32_t { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };

class RendererComponent : public Component {
 public:
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
  // The first material slot; nullptr without one.
  std::shared_ptr<Material> SharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
  // Sets the first slot (one slot only, as renderers of one material have).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own copy of its first material, made on first use; nullptr
  // while there is no material at all.
  std::shared_ptr<Engine::Material> OwnMaterial();
  // A copy of the given material becomes the renderer's own first material.
  void SetOwnMaterial(const std::shared_ptr<Engine::Material>& material);
  bool HasOwnMaterial() const { return ownsMaterial; }

  // The world-space box around what the renderer draws.
  virtual Bounds WorldBounds() const = 0;

  ShadowCasting shadowCasting = ShadowCasting::On;
  bool receiveShadows = true;
  LightProbeMode lightProbes = LightProbeMode::BlendProbes;
  ReflectionProbeMode reflectionProbes = ReflectionProbeMode::BlendProbes;
  // Where light and reflection probes are sampled; the bounds' centre when empty.
  Handle<SceneObject> probeAnchor;

 protected:
  RendererComponent() = default;
  // A clone shares the materials; an own material is copied again when asked for.
  RendererComponent(const RendererComponent& other);

 private:
  std::vector<std::shared_ptr<Engine::Material>> materials;
  bool ownsMaterial = false;  // materials[0] is this renderer's own copy
};

// The box of `local` (in a node's space) carried into world space by that node's matrix.
Bounds TransformBounds(const Mat4& localToWorld, const Bounds& local);

class StaticMeshRenderer : public RendererComponent {
 public:
  StaticMeshRenderer() = default;
  StaticMeshRenderer(const StaticMeshRenderer&) = default;

  // The bounds of the holder's mesh on this node; empty at the node without one.
  Bounds WorldBounds() const override;
};

}  // namespace Engine
