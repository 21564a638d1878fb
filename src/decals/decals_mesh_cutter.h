#pragma once
// DecalsMeshCutter: the cutter of static decals meshes. Its create routines add the
// vertex on a cut edge with the lists the instance's modes fill; projected UVs,
// UV2s and tangents are not interpolated but recomputed after cutting.
#include "decals/decal_projector_base.h"
#include "decals/decals.h"
#include "decals/decals_mesh.h"
#include "decals/generic_decals_mesh_cutter.h"

namespace Qor::DecalSystem {

class DecalsMeshCutter : public GenericDecalsMeshCutter<Decals, DecalProjectorBase, DecalsMesh> {
 public:
  DecalsMeshCutter() = default;

 protected:
  void InitializeDelegates() override;

  // One member per combination of the lists interpolated beside positions, normals
  // and (when used) both colour lists.
  int CutEdgeOptimizedVerticesNormals(int offset, int indexA, int indexB, const Engine::Vec3& vertexA,
                                      const Engine::Vec3& vertexB, bool isVertexAInside, float factor);
  int CutEdgeOptimizedVerticesNormalsTangents(int offset, int indexA, int indexB, const Engine::Vec3& vertexA,
                                              const Engine::Vec3& vertexB, bool isVertexAInside,
                                              float factor);
  int CutEdgeOptimizedVerticesNormalsUVs(int offset, int indexA, int indexB, const Engine::Vec3& vertexA,
                                         const Engine::Vec3& vertexB, bool isVertexAInside, float factor);
  int CutEdgeOptimizedVerticesNormalsUV2s(int offset, int indexA, int indexB, const Engine::Vec3& vertexA,
                                          const Engine::Vec3& vertexB, bool isVertexAInside, float factor);
  int CutEdgeOptimizedVerticesNormalsTangentsUVs(int offset, int indexA, int indexB,
                                                 const Engine::Vec3& vertexA, const Engine::Vec3& vertexB,
                                                 bool isVertexAInside, float factor);
  int CutEdgeOptimizedVerticesNormalsTangentsUV2s(int offset, int indexA, int indexB,
                                                  const Engine::Vec3& vertexA, const Engine::Vec3& vertexB,
                                                  bool isVertexAInside, float factor);
  int CutEdgeOptimizedVerticesNormalsUVsUV2s(int offset, int indexA, int indexB, const Engine::Vec3& vertexA,
                                             const Engine::Vec3& vertexB, bool isVertexAInside, float factor);
  int CutEdgeOptimizedVerticesNormalsTangentsUVsUV2s(int offset, int indexA, int indexB,
                                                     const Engine::Vec3& vertexA, const Engine::Vec3& vertexB,
                                                     bool isVertexAInside, float factor);

 private:
  template <bool kTangents, bool kUVs, bool kUV2s>
  int CreateCutEdgeVertex(int indexA, int indexB, const Engine::Vec3& vertexA, const Engine::Vec3& vertexB,
                          bool isVertexAInside, float factor);

  bool useVertexColors = false;  // of the instance being cut, read by InitializeDelegates
};

extern template class GenericDecalsMeshCutter<Decals, DecalProjectorBase, DecalsMesh>;

}  // namespace Qor::DecalSystem
