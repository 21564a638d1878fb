#pragma once
// DecalsMesh: the decals mesh of static targets. It adds the geometry of engine
// meshes, of plain attribute arrays and of terrains to the active projector.
//
// Adding keeps every vertex that survives culling by normal and every triangle
// whose three corners do, as the decals mesh is defined: what the cutter does with
// them is the cutter's business.
//
// A caller that cuts right after adding, with the same box, may turn on
// SetPrefiltersAddedGeometry(true): then every triangle that the box's planes would
// delete before any of them cuts it, and every vertex outside the box that no
// remaining triangle uses, is left out instead of copied and cut away later. Adding
// and then cutting (DecalsMeshCutter) gives exactly the vertices, order and index
// list of adding everything and then cutting, as long as neither the projector nor
// the decals node moves in between; on large targets most of the work is saved.
// The mesh after Add alone differs, so the filter is off by default.
//
// Target tangents (TangentsMode::Target) keep their handedness w: the tangent's
// direction is carried into decals space and w is copied, where writing 0 would
// leave a bumped decal without a bitangent sign.
//
// Cost: one pass over the target's positions and indices; with the filter, normals
// and the other attributes are read only for the vertices that are kept. Scratch memory sized
// to the largest target seen is kept between calls.
#include "decals/array_arg.h"
#include "decals/decal_projector_base.h"
#include "decals/decals.h"
#include "decals/generic_decals_mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Mesh;
class Terrain;
}  // namespace Engine

namespace Qor::DecalSystem {

class DecalsMesh : public GenericDecalsMesh<Decals, DecalProjectorBase, DecalsMesh> {
 public:
  DecalsMesh();
  explicit DecalsMesh(DecalsType* decals);
  ~DecalsMesh() override;

  // A whole engine mesh, placed by its matrices. A mesh without normals gets them
  // recalculated for the call and is left without them again.
  void Add(Engine::Mesh* mesh, const Engine::Mat4& worldToMeshMatrix, const Engine::Mat4& meshToWorldMatrix);
  void Add(ArrayArg<Engine::Vec3> vertices, ArrayArg<Engine::Vec3> normals, ArrayArg<Engine::Vec4> tangents,
           ArrayArg<Engine::Vec2> uvs, ArrayArg<Engine::Vec2> uv2s, ArrayArg<int32_t> triangles,
           const Engine::Mat4& worldToMeshMatrix, const Engine::Mat4& meshToWorldMatrix);
  // Every index must lie within the vertices (ArgumentOutOfRangeError naming it) and
  // the index count must be a multiple of 3 (FormatError); nothing is added otherwise.
  void Add(ArrayArg<Engine::Vec3> vertices, ArrayArg<Engine::Vec3> normals, ArrayArg<Engine::Vec4> tangents,
           ArrayArg<Engine::Color> colors, ArrayArg<Engine::Vec2> uvs, ArrayArg<Engine::Vec2> uv2s,
           ArrayArg<int32_t> triangles, const Engine::Mat4& worldToMeshMatrix,
           const Engine::Mat4& meshToWorldMatrix);
  // The terrain's heightmap under the projector box, at full resolution or thinned
  // out by density in [0, 1] (0: the corners only).
  void Add(Engine::Terrain* terrain, const Engine::Mat4& terrainToDecalsMatrix);
  void Add(Engine::Terrain* terrain, float density, const Engine::Mat4& terrainToDecalsMatrix);

  void RemoveRange(int start, int count) override;
  void RemoveRanges(const std::vector<IndexRun>& descendingRuns) override;
  void OffsetActiveProjectorVertices() override;

  bool PrefiltersAddedGeometry() const { return prefilter; }
  void SetPrefiltersAddedGeometry(bool value) { prefilter = value; }

 private:
  struct Scratch;
  struct AddInput;
  void CheckAddPreconditions() const;
  void AddArrays(const AddInput& in);
  void AddTerrainSamples(Engine::Terrain* terrain, float density, bool fullResolution,
                         const Engine::Mat4& terrainToDecalsMatrix);
  template <class F>
  void ForEachRemovableList(F&& apply);

  bool prefilter = false;            // see the top of this file
  std::unique_ptr<Scratch> scratch;  // reused by every Add
};

extern template class GenericDecalsMesh<Decals, DecalProjectorBase, DecalsMesh>;

}  // namespace Qor::DecalSystem
