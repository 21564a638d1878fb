#include "decals/cut_planes.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace Qor::DecalSystem {

std::array<DecalPlane, 6> ProjectorBoxPlanes(const Engine::Mat4& projectorToDecals) {
  using Engine::Vec3;
  struct Face {
    Vec3 point, direction;  // projector space
  };
  static constexpr Face kFaces[6] = {
      {{0.5f, 0, 0}, {1, 0, 0}},   {{-0.5f, 0, 0}, {-1, 0, 0}}, {{0, 0, 0.5f}, {0, 0, 1}},
      {{0, 0, -0.5f}, {0, 0, -1}}, {{0, 0, 0}, {0, 1, 0}},      {{0, -1, 0}, {0, -1, 0}},
  };
  // Normals go through the inverse transpose, so the planes stay faces of the box
  // under non-uniform scale.
  Engine::Mat4 normalMatrix = glm::transpose(glm::inverse(projectorToDecals));
  std::array<DecalPlane, 6> planes;
  for (size_t k = 0; k < 6; ++k)
    planes[k] =
        DecalPlane(Engine::Math::Normalize(Engine::Math::MultiplyVector(normalMatrix, kFaces[k].direction)),
                   Engine::Math::MultiplyPoint3x4(projectorToDecals, kFaces[k].point));
  return planes;
}

}  // namespace Qor::DecalSystem
