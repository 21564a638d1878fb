#pragma once
// DecalBaker: bakes decals into a target mesh the way a scene-building tool does:
// for each projector, add the target, cut it to the box, then push the result out
// along the normals (mesh offset) and bend the normals (smoothing); finally project
// the UVs. The decals instance sits at the origin and the target's vertices are in
// world space. One baker can be reused; its mesh keeps the last result.
#include "decals/decal_projector.h"
#include "decals/decal_types.h"
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_cutter.h"
#include "decals/decals_mesh_minimizer.h"
#include "decals/ds_decals.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
}

namespace Qor::DecalSystem {

struct DecalBakeProjector {
  Engine::Vec3 position{0, 0, 0};
  Engine::Vec3 rotation{0, 0, 0};  // Euler angles in degrees
  Engine::Vec3 scale{1, 1, 1};
  float cullingAngle = 90.0f;  // degrees
  float meshOffset = 0.0f;     // world units along the normals
  float normalsSmoothing = 0.0f;
  UVRectangle uvRectangle;
};

struct DecalBakeResult {
  std::vector<Engine::Vec3> vertices, normals;
  std::vector<Engine::Vec2> uvs;
  std::vector<int32_t> triangles;
  std::vector<int> trianglesPerProjector;
  int verticesRemoved = 0;  // by the minimizer, over all projectors
};

class DecalBaker {
 public:
  DecalBaker();

  // Projectors from JSON: {"projectors": [ {...}, ... ]} or a bare array of them.
  // Each member is optional ("position", "rotation", "scale": 3 numbers;
  // "cullingAngle", "meshOffset", "normalsSmoothing": numbers; "uvRectangle": 4
  // numbers u0, v0, u1, v1). Malformed input is a FormatError naming the projector
  // and the member.
  static std::vector<DecalBakeProjector> ParseProjectors(const std::string& jsonText);

  // wrappedUVs projects with the wrapped formula (steep faces are not smeared).
  // Errors of the decal system pass through with their messages. Every projector is
  // checked before anything is baked: non-finite values and a scale with a zero
  // component are ArgumentErrors; a scale component smaller than kMinimumScale or a
  // normals smoothing outside [0, 1] is an ArgumentOutOfRangeError.
  DecalBakeResult Bake(Engine::Mesh& target, const std::vector<DecalBakeProjector>& projectors,
                       bool wrappedUVs);

  // The decals instance: with its mesh-minimizer mode Always, each decal is thinned
  // out after cutting with the instance's minimizer tolerances.
  DS_Decals& Instance() { return decals; }

  // The box is inverted into projector space in single precision; far below this
  // size the cutter's plane distances and factors lose every digit and the decal's
  // new vertices come out with NaN normals and UVs. World units, per component.
  static constexpr float kMinimumScale = 1e-6f;
  static void CheckProjector(const DecalBakeProjector& projector, size_t index);

 private:
  // Declared before the mesh: the mesh unlinks its projectors when it goes.
  std::vector<std::unique_ptr<DecalProjector>> projectors;
  DS_Decals decals;
  std::unique_ptr<DecalsMesh> mesh;
  DecalsMeshCutter cutter;
  DecalsMeshMinimizer minimizer;
};

}  // namespace Qor::DecalSystem
