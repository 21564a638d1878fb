#include "decals/matrix_extension.h"

namespace Qor::DecalSystem {

namespace {
// Element at row r, column c (GLM stores columns).
float At(const Engine::Mat4& m, int r, int c) {
  return m[c][r];
}

// The 3x3 minor of m without row 0 and column `skip`.
float Minor(const Engine::Mat4& m, int skip) {
  int c[3];
  for (int i = 0, k = 0; i < 4; ++i)
    if (i != skip) c[k++] = i;
  auto e = [&](int r, int i) { return At(m, r, c[i]); };
  return e(1, 0) * (e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1)) -
         e(1, 1) * (e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0)) +
         e(1, 2) * (e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0));
}
}  // namespace

float MatrixExtension::Determinant(const Engine::Mat4& m) {
  return At(m, 0, 0) * Minor(m, 0) - At(m, 0, 1) * Minor(m, 1) + At(m, 0, 2) * Minor(m, 2) -
         At(m, 0, 3) * Minor(m, 3);
}

Engine::Mat4 MatrixExtension::Lerp(const Engine::Mat4& from, const Engine::Mat4& to, float value) {
  float t = Engine::Math::Clamp01(value);
  Engine::Mat4 result;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      result[c][r] = from[c][r] + (to[c][r] - from[c][r]) * t;
  return result;
}

Engine::Quat ProjectorRotationUtility::ProjectorRotation(const Engine::Vec3& projectionDirection,
                                                         const Engine::Vec3& projectionUpDirection) {
  // Turns local -y onto +z, which the look rotation then turns onto the direction.
  static const Engine::Quat s_RotationOffset = Engine::Math::Euler(-90.0f, 0.0f, 0.0f);
  return Engine::Math::LookRotation(projectionDirection, projectionUpDirection) * s_RotationOffset;
}

}  // namespace Qor::DecalSystem
