#pragma once
// BakeSkinnedDecals: bakes decals onto a skinned target in a given pose, the way a
// tool does it for a skinned decals instance. The projector boxes select and clip
// the target where it is in that pose; the result is a skinned mesh in the
// target's bind pose, bound to the target's own skeleton (same bones, same bind
// poses, bone indices into the target's bone list), so that the target's bones
// deform the decal exactly as they deform the target.
//
// The target's vertices, bind poses and the pose are in one space (the target's
// mesh space is the world here, as in DecalBaker). The pose gives each bone's
// local-to-world matrix, one per bind pose; each must be a translation, rotation
// and scale (as a node hierarchy without shear gives).
#include "decals/decal_baker.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/deformed_mesh_renderer.h"

#include <span>
#include <vector>

namespace Qor::DecalSystem {

struct SkinnedDecalBakeResult {
  // Bind-pose vertices, normals, UVs, bone weights, the target's bind poses, triangles.
  Engine::Mesh mesh;
  // Where each vertex of the mesh lies in the pose the decals were baked in.
  std::vector<Engine::Vec3> posedVertices;
  std::vector<int> trianglesPerProjector;
};

// Errors of the decal system pass through with their messages; besides them: a
// target without bone weights for every vertex or without bind poses, a pose of
// another length than the bind poses, a pose matrix that is not a
// translation-rotation-scale, and a projector scale with a zero component are
// ArgumentErrors naming the fault.
SkinnedDecalBakeResult BakeSkinnedDecals(
    const Engine::Mesh& target, std::span<const Engine::Mat4> boneLocalToWorld,
    const std::vector<DecalBakeProjector>& projectors, bool wrappedUVs,
    Engine::SkinningQuality quality = Engine::SkinningQuality::FourBones);

}  // namespace Qor::DecalSystem
