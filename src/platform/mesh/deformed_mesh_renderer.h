#pragma once
// DeformedMeshRenderer: draws its shared mesh deformed by bones. Bone i of the
// renderer goes with bind pose i and bone index i of the mesh's bone weights; a
// vertex v in mesh space is drawn at the weighted sum over its influences of
// (bone's local-to-world * bind pose) * v, in world space. In the bind pose
// (every bone's local-to-world equal to its bind pose's inverse) that is v itself.
//
// The quality caps the influences per vertex: Auto takes the engine's skin-weights
// setting (Device::skinWeights). With fewer influences than the record holds, the
// strongest ones are kept (records list them strongest first) and renormalised.
#include "platform/engine/object.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/static_mesh_renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Bone influences per vertex a renderer uses; Auto follows the engine's setting.
enum class SkinningQuality : int32_t { Auto = 0, OneBone = 1, TwoBones = 2, FourBones = 4 };

class DeformedMeshRenderer : public RendererComponent {
 public:
  DeformedMeshRenderer() = default;
  DeformedMeshRenderer(const DeformedMeshRenderer&) = default;

  const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh = std::move(mesh); }

  // Influences per vertex this renderer uses: 1, 2 or 4 (Auto resolved through the
  // engine's setting, its unlimited value counting as 4).
  int BonesPerVertex() const;
  // Per bone: its local-to-world matrix times the mesh's bind pose. A destroyed
  // bone stands still at the renderer's node. Bones and bind poses of different
  // counts are an InvalidOperationError naming both counts.
  std::vector<Mat4> BoneMatrices() const;
  // The mesh's vertices as drawn, in world space. A bone index outside the bones
  // or a weight record missing for a vertex is an InvalidOperationError.
  std::vector<Vec3> SkinnedVertices() const;

  // The local bounds carried by the renderer's node matrix.
  Bounds WorldBounds() const override;

  std::vector<Handle<SceneObject>> bones;
  Bounds localBounds;  // in the renderer's node space, around every pose it takes
  bool updateWhenOffscreen = false;
  SkinningQuality quality = SkinningQuality::Auto;

 private:
  std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace Engine
