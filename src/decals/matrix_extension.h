#pragma once
// Matrix helpers of the decal system: the determinant (its sign tells a mirrored
// target transform) and an element-wise clamped interpolation.
#include "platform/math/math.h"

namespace Qor::DecalSystem {

class MatrixExtension {
 public:
  MatrixExtension() = delete;
  // The full 4x4 determinant by cofactor expansion along the first row.
  static float Determinant(const Engine::Mat4& m);
  // Each of the 16 elements interpolated from `from` to `to` by value clamped to [0, 1].
  static Engine::Mat4 Lerp(const Engine::Mat4& from, const Engine::Mat4& to, float value);
};

class ProjectorRotationUtility {
 public:
  ProjectorRotationUtility() = delete;
  // The rotation whose local -y axis points along projectionDirection, with the
  // projector's image "up" (local +z) turned towards projectionUpDirection.
  static Engine::Quat ProjectorRotation(const Engine::Vec3& projectionDirection,
                                        const Engine::Vec3& projectionUpDirection);
};

}  // namespace Qor::DecalSystem
