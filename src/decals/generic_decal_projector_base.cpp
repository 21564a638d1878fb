/*
 * Derives a projector's matrices and world bounds from its current position, rotation and scale on
 * each call.
 */
#include "decals/generic_decal_projector_base.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>

namespace Qor::DecalSystem {

Engine::Mat4 GenericDecalProjectorBase::ProjectorToWorldMatrix() const {
  return Engine::Math::TRS(Position(), Rotation(), Scale());
}

Engine::Mat4 GenericDecalProjectorBase::WorldToProjectorMatrix() const {
  // A zero scale on any axis leaves a matrix without an inverse.
  return glm::inverse(ProjectorToWorldMatrix());
}

Engine::Bounds GenericDecalProjectorBase::WorldBounds() const {
  // The matrix gets unit scale because the real one is passed separately; otherwise it would apply
  // twice.
  return ProjectorWorldBounds(Engine::Math::TRS(Position(), Rotation(), Engine::Vec3(1.0f)), Scale());
}

Engine::Bounds ProjectorWorldBounds(const Engine::Mat4& unscaledLocalToWorld, const Engine::Vec3& s) {
  using Engine::Vec3;
  Engine::Bounds bounds(Engine::Math::MultiplyPoint3x4(unscaledLocalToWorld, Vec3(0.0f)), Vec3(0.0f));
  const float halfY = s.y * 0.5f;
  // The box hangs below the origin for either sign: s.y = 2 gives 0 and -2, s.y = -2 gives -2 and
  // 0.
  const float ys[2] = {halfY - std::fabs(halfY), -halfY - std::fabs(halfY)};
  for (float y : ys)
    for (float sx : {-0.5f, 0.5f})
      for (float sz : {-0.5f, 0.5f})
        bounds.Encapsulate(Engine::Math::MultiplyPoint3x4(unscaledLocalToWorld, Vec3(sx * s.x, y, sz * s.z)));
  return bounds;
}

}  // namespace Qor::DecalSystem
