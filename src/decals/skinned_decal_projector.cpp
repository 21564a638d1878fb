/*
 * Constructs projectors from explicit values and guards the vertex colour blending. The longer
 * constructor delegates to the shorter one and then goes through SetVertexColorBlending, so the
 * range is tested in one place and a bad value makes construction throw.
 */
#include "decals/skinned_decal_projector.h"

#include "platform/errors.h"

namespace Qor::DecalSystem {

SkinnedDecalProjector::SkinnedDecalProjector(const Engine::Vec3& position, const Engine::Quat& rotation,
                                             const Engine::Vec3& scale, float cullingAngle, float meshOffset,
                                             int uv1RectangleIndex, int uv2RectangleIndex)
    : position(position),
      rotation(rotation),
      scale(scale),
      cullingAngle(cullingAngle),
      meshOffset(meshOffset),
      uv1RectangleIndex(uv1RectangleIndex),
      uv2RectangleIndex(uv2RectangleIndex) {}

SkinnedDecalProjector::SkinnedDecalProjector(const Engine::Vec3& position, const Engine::Quat& rotation,
                                             const Engine::Vec3& scale, float cullingAngle, float meshOffset,
                                             int uv1RectangleIndex, int uv2RectangleIndex,
                                             const Engine::Color& vertexColor, float vertexColorBlending)
    : SkinnedDecalProjector(position, rotation, scale, cullingAngle, meshOffset, uv1RectangleIndex,
                            uv2RectangleIndex) {
  this->vertexColor = vertexColor;
  SetVertexColorBlending(vertexColorBlending);
}

void SkinnedDecalProjector::SetVertexColorBlending(float value) {
  // The negated form also refuses NaN, for which both comparisons are false. The ends 0 and 1 are
  // accepted, and the throw comes before the assignment, so a refused value leaves the old one in
  // place.
  if (!(value >= 0.0f && value <= 1.0f))
    throw Engine::ArgumentOutOfRangeError("The blend value has to be in [0.0f, 1.0f].");
  m_VertexColorBlending = value;
}

}  // namespace Qor::DecalSystem
