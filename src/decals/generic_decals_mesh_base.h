#pragma once
// GenericDecalsMeshBase: the vertex-aligned lists of a decals mesh. Vertices and
// normals always have the same length; the other lists are either as long or
// shorter: they are filled only when the instance's modes use them, and the
// projected ones (UVs, UV2s, projected tangents) lazily, when first read.
#include "decals/removed_indices.h"
#include "platform/math/math.h"

#include <cstdint>
#include <vector>

namespace Qor::DecalSystem {

// A run of consecutive indices [start, start + count).
struct IndexRun {
  int start = 0;
  int count = 0;
};

class GenericDecalsMeshBase {
 public:
  virtual ~GenericDecalsMeshBase() = default;

  std::vector<Engine::Vec3>& Vertices() { return m_Vertices; }
  std::vector<Engine::Vec3>& Normals() { return m_Normals; }
  std::vector<Engine::Color>& TargetVertexColors() { return m_TargetVertexColors; }
  std::vector<Engine::Color>& VertexColors() { return m_VertexColors; }
  std::vector<int32_t>& Triangles() { return m_Triangles; }
  const std::vector<Engine::Vec3>& Vertices() const { return m_Vertices; }
  const std::vector<Engine::Vec3>& Normals() const { return m_Normals; }
  const std::vector<Engine::Color>& TargetVertexColors() const { return m_TargetVertexColors; }
  const std::vector<Engine::Color>& VertexColors() const { return m_VertexColors; }
  const std::vector<int32_t>& Triangles() const { return m_Triangles; }
  // Brought up to date first: projected UVs of projectors whose geometry changed are recomputed.
  std::vector<Engine::Vec2>& UVs();
  // As UVs(). With the Lightmapping UV2 mode this is refused while the application
  // is playing (an InvalidOperationError): lightmap UVs are made in the editor.
  std::vector<Engine::Vec2>& UV2s();
  std::vector<Engine::Vec4>& Tangents();

  std::vector<Engine::Vec2> m_UVs;
  std::vector<Engine::Vec2> m_UV2s;
  std::vector<Engine::Vec3> m_Vertices;
  std::vector<Engine::Vec3> m_Normals;
  std::vector<Engine::Vec4> m_Tangents;
  std::vector<Engine::Color> m_TargetVertexColors;  // white where the target has no colours
  std::vector<Engine::Color> m_VertexColors;
  std::vector<int32_t> m_Triangles;
  RemovedIndices m_RemovedIndices;  // scratch of Add, cleared after each call

 protected:
  GenericDecalsMeshBase() = default;
  GenericDecalsMeshBase(const GenericDecalsMeshBase&) = delete;
  GenericDecalsMeshBase& operator=(const GenericDecalsMeshBase&) = delete;

  virtual void RecalculateUVs() = 0;
  virtual bool HasUV2LightmappingMode() const = 0;
  virtual void RecalculateUV2s() = 0;
  virtual void RecalculateTangents() = 0;
  // Whether the application plays, as the mesh's decals instance sees it.
  virtual bool IsApplicationPlaying() const = 0;
};

}  // namespace Qor::DecalSystem
