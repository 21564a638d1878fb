#pragma once
// SkinnedDecalProjector: a skinned-decal projector that stores its own placement
// and settings, for code and tools that build decals without projector components.
#include "decals/skinned_decal_projector_base.h"

namespace Qor::DecalSystem {

class SkinnedDecalProjector : public SkinnedDecalProjectorBase {
 public:
  // Vertex colour white, blending 0.
  SkinnedDecalProjector(const Engine::Vec3& position, const Engine::Quat& rotation, const Engine::Vec3& scale,
                        float cullingAngle, float meshOffset, int uv1RectangleIndex, int uv2RectangleIndex);
  // A blending outside [0, 1] is an ArgumentOutOfRangeError.
  SkinnedDecalProjector(const Engine::Vec3& position, const Engine::Quat& rotation, const Engine::Vec3& scale,
                        float cullingAngle, float meshOffset, int uv1RectangleIndex, int uv2RectangleIndex,
                        const Engine::Color& vertexColor, float vertexColorBlending);
  SkinnedDecalProjector(const SkinnedDecalProjector&) = default;

  Engine::Vec3 Position() const override { return position; }
  Engine::Quat Rotation() const override { return rotation; }
  Engine::Vec3 Scale() const override { return scale; }
  float CullingAngle() const override { return cullingAngle; }
  float MeshOffset() const override { return meshOffset; }
  int UV1RectangleIndex() const override { return uv1RectangleIndex; }
  int UV2RectangleIndex() const override { return uv2RectangleIndex; }
  Engine::Color VertexColor() const override { return vertexColor; }
  float VertexColorBlending() const override { return m_VertexColorBlending; }
  // Outside [0, 1] is an ArgumentOutOfRangeError and keeps the old value.
  void SetVertexColorBlending(float value);

  Engine::Vec3 position;
  Engine::Quat rotation;
  Engine::Vec3 scale;
  float cullingAngle;
  float meshOffset;
  int uv1RectangleIndex;
  int uv2RectangleIndex;
  Engine::Color vertexColor = Engine::Color::White();

 private:
  float m_VertexColorBlending = 0.0f;
};

}  // namespace Qor::DecalSystem
