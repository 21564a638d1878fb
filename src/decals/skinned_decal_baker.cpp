/*
 * Bakes decals by running the ordinary skinned decals pipeline in a temporary world that holds one
 * node per bone, placed by the given pose. After the input checks, each projector is added, filled
 * with the whole target, cut, offset and smoothed in turn. The gathered mesh is then copied into
 * the result with its bone indices folded back onto the target's skeleton. Only the returned mesh
 * and arrays outlive the call, so everything needed must be copied out before the working mesh is
 * cleared.
 */
#include "decals/skinned_decal_baker.h"

#include "decals/skinned_decal_projector.h"
#include "decals/skinned_decals.h"
#include "decals/skinned_decals_mesh.h"
#include "decals/skinned_decals_mesh_cutter.h"
#include "platform/engine/world.h"
#include "platform/errors.h"

#include <fmt/format.h>
#include <glm/gtx/matrix_decompose.hpp>

#include <memory>

namespace Qor::DecalSystem {

namespace {

// A pose matrix as a node's transform; refused when it has shear or perspective.
void PlaceBone(Engine::SceneObject& node, const Engine::Mat4& m, size_t bone) {
  // The matrix is split into translation, rotation and scale, and the skew and perspective parts
  // are dropped. The matrix that the node builds from the three parts is then compared with the
  // input, so whatever was dropped shows up as a difference.
  glm::vec3 scale, translation, skew;
  glm::vec4 perspective;
  glm::quat rotation;
  if (!glm::decompose(m, scale, rotation, translation, skew, perspective))
    throw Engine::ArgumentError(fmt::format("The pose of bone {} is not an invertible matrix.", bone));
  node.SetLocalPosition(translation);
  node.SetLocalRotation(glm::normalize(rotation));
  node.SetLocalScale(scale);
  // Relative to the matrix's own size, so a scaled skeleton is judged alike.
  constexpr float kTolerance = 1e-4f;
  const Engine::Mat4 back = node.LocalToWorldMatrix();
  float size = 1.0f, error = 0.0f;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      size = std::max(size, std::fabs(m[c][r]));
      error = std::max(error, std::fabs(m[c][r] - back[c][r]));
    }
  // With a largest element of 500, such as a distant translation, an element may differ by 0.05;
  // size starts at 1, so small matrices are allowed 0.0001.
  if (error > kTolerance * size)
    throw Engine::ArgumentError(
        fmt::format("The pose of bone {} is not a translation, rotation and scale (it shears).", bone));
}

}  // namespace

SkinnedDecalBakeResult BakeSkinnedDecals(const Engine::Mesh& target, std::span<const Engine::Mat4> pose,
                                         const std::vector<DecalBakeProjector>& specs, bool wrappedUVs,
                                         Engine::SkinningQuality quality) {
  const size_t boneCount = target.Bindposes().size();
  if (boneCount == 0) throw Engine::ArgumentError("The skinned target has no bind poses.");
  if (target.BoneWeights().size() != target.Vertices().size())
    throw Engine::ArgumentError(fmt::format("The skinned target has {} vertices but {} bone weight records.",
                                            target.Vertices().size(), target.BoneWeights().size()));
  if (pose.size() != boneCount)
    throw Engine::ArgumentError(
        fmt::format("The pose has {} bone matrices but the target {} bind poses.", pose.size(), boneCount));
  // A zero component would flatten the projector box. The message counts projectors from 1.
  for (size_t i = 0; i < specs.size(); ++i)
    if (specs[i].scale.x == 0.0f || specs[i].scale.y == 0.0f || specs[i].scale.z == 0.0f)
      throw Engine::ArgumentError(
          fmt::format("Projector {}: the scale must not have a zero component.", i + 1));

  // The skeleton in the pose: one node per bone in a world of the bake's own.
  Engine::World* previous = Engine::World::HasCurrent() ? &Engine::World::Current() : nullptr;
  Engine::World world;
  // Makes the caller's world current again, or none if there was none, whatever constructing the
  // temporary one did.
  Engine::World::SetCurrent(previous);
  std::vector<Engine::SceneObject*> bones;
  for (size_t b = 0; b < boneCount; ++b) {
    bones.push_back(world.CreateObject(fmt::format("Bone {}", b)));
    PlaceBone(*bones.back(), pose[b], b);
  }

  // The instance at the origin, so decals space is the target's space.
  DS_SkinnedDecals decals;
  decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
  decals.SetCurrentUVMode(wrappedUVs ? UVMode::ProjectWrapped : UVMode::Project);
  // One rectangle per projector, in the same order, so the loop index i below also serves as the
  // projector's UV rectangle index.
  for (const DecalBakeProjector& s : specs)
    decals.uvRectangles.push_back(s.uvRectangle);
  std::vector<std::unique_ptr<SkinnedDecalProjector>> projectors;
  // Declared after the projectors, so on an exception it is destroyed while they still exist.
  SkinnedDecalsMesh mesh(&decals);
  SkinnedDecalsMeshCutter cutter;
  // Works on a copy, because the readable flag has to be set and the caller's mesh is const.
  Engine::Mesh readable(target);
  readable.SetReadable(true);

  SkinnedDecalBakeResult result;
  const Engine::Mat4 identity(1.0f);
  for (size_t i = 0; i < specs.size(); ++i) {
    const DecalBakeProjector& s = specs[i];
    projectors.push_back(std::make_unique<SkinnedDecalProjector>(s.position, Engine::Math::Euler(s.rotation),
                                                                 s.scale, s.cullingAngle, s.meshOffset,
                                                                 static_cast<int>(i), 0));
    mesh.AddProjector(projectors.back().get());
    const size_t before = mesh.Triangles().size();
    mesh.Add(&readable, bones, quality, identity, identity);
    cutter.CutDecalsPlanes(&mesh);
    mesh.OffsetActiveProjectorVertices();
    if (s.normalsSmoothing > 0.0f) mesh.SmoothActiveProjectorNormals(std::min(s.normalsSmoothing, 1.0f));
    // Counted after cutting, so only surviving triangles are included: an index list that grows
    // from 30 to 96 entries gives (96 - 30) / 3 = 22.
    result.trianglesPerProjector.push_back(static_cast<int>((mesh.Triangles().size() - before) / 3));
  }

  // Every projector brought the skeleton again: point the weights back at its bones.
  std::vector<Engine::BoneWeight> weights = mesh.BoneWeights();
  // Each copy of the skeleton takes boneCount places in the mesh's bone list, so the remainder is
  // the bone in the target: with 20 bones, index 23 from the second projector becomes 3.
  auto skeletonIndex = [&](int32_t stored) { return stored % static_cast<int32_t>(boneCount); };
  for (Engine::BoneWeight& w : weights) {
    w.boneIndex0 = skeletonIndex(w.boneIndex0);
    w.boneIndex1 = skeletonIndex(w.boneIndex1);
    w.boneIndex2 = skeletonIndex(w.boneIndex2);
    w.boneIndex3 = skeletonIndex(w.boneIndex3);
  }
  result.mesh.SetName(target.Name().empty() ? "Skinned Decal Mesh" : target.Name() + " Decals");
  // The mesh gets the bind-pose positions, since the target's bones will deform them again; the
  // posed positions are returned separately in posedVertices.
  result.mesh.SetVertices(mesh.OriginalVertices());
  result.mesh.SetNormals(mesh.Normals());
  result.mesh.SetUV(mesh.UVs());
  result.mesh.SetBoneWeights(std::move(weights));
  result.mesh.SetBindposes(target.Bindposes());
  result.mesh.SetTriangles(mesh.Triangles(), 0);
  result.mesh.RecalculateBounds();
  result.posedVertices = mesh.Vertices();
  // Comes after the last read from the mesh and before the projectors are destroyed at the end of
  // the function.
  mesh.ClearAll();
  return result;
}

}  // namespace Qor::DecalSystem
