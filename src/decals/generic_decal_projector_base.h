#pragma once
// GenericDecalProjectorBase: a projector as plain data, the oriented box that selects
// and clips the geometry of one decal. In projector space the box is x, z in
// [-0.5, 0.5] and y in [-1, 0]; projection runs along local -y.
//
// The m_DecalsMesh* fields are the projector's ranges inside the decals mesh that
// holds it (inclusive bounds; an empty range has upper = lower - 1; the triangle
// bounds index the mesh's index list, not triangles). Only that mesh changes them.
#include "platform/math/math.h"
#include "platform/mesh/bounds.h"

#include <cstdint>

namespace Qor::DecalSystem {

class GenericDecalProjectorBase {
 public:
  virtual ~GenericDecalProjectorBase() = default;

  virtual Engine::Vec3 Position() const = 0;  // world space
  virtual Engine::Quat Rotation() const = 0;  // world space
  virtual Engine::Vec3 Scale() const = 0;
  virtual float CullingAngle() const = 0;  // degrees
  virtual float MeshOffset() const = 0;
  virtual int UV1RectangleIndex() const = 0;
  virtual int UV2RectangleIndex() const = 0;
  virtual Engine::Color VertexColor() const = 0;
  virtual float VertexColorBlending() const = 0;

  virtual Engine::Mat4 ProjectorToWorldMatrix() const;
  virtual Engine::Mat4 WorldToProjectorMatrix() const;
  // The axis-aligned world bounds of the projector box.
  Engine::Bounds WorldBounds() const;

  bool IsActiveProjector() const { return m_IsActiveProjector; }
  int DecalsMeshVertexCount() const {
    return m_DecalsMeshUpperVertexIndex - m_DecalsMeshLowerVertexIndex + 1;
  }
  // A count of index entries, three per triangle.
  int DecalsMeshTriangleCount() const {
    return m_DecalsMeshUpperTriangleIndex - m_DecalsMeshLowerTriangleIndex + 1;
  }

  bool m_IsActiveProjector = false;
  int32_t m_DecalsMeshLowerVertexIndex = 0;
  int32_t m_DecalsMeshUpperVertexIndex = 0;
  int32_t m_DecalsMeshLowerTriangleIndex = 0;
  int32_t m_DecalsMeshUpperTriangleIndex = 0;
  bool m_IsUV1ProjectionCalculated = false;
  bool m_IsUV2ProjectionCalculated = false;
  bool m_IsTangentProjectionCalculated = false;

 protected:
  GenericDecalProjectorBase() = default;
  GenericDecalProjectorBase(const GenericDecalProjectorBase&) = default;
  GenericDecalProjectorBase& operator=(const GenericDecalProjectorBase&) = default;
};

// The world bounds of a projector box placed by an unscaled matrix and a scale:
// x, z in [-s/2, s/2] and y from 0 to -s.y, starting from the transformed origin.
Engine::Bounds ProjectorWorldBounds(const Engine::Mat4& unscaledLocalToWorld, const Engine::Vec3& scale);

}  // namespace Qor::DecalSystem
