/*
 * Converts rotations between quaternions, Euler angles and look directions, and composes
 * transforms, taking and returning angles in degrees while GLM works in radians. Euler and
 * EulerAngles depend on the same turn order, so a change to one must be matched in the other. No
 * state is kept between calls.
 */
#include "platform/math/math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Math {

Quat Slerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation; the sign with a non-negative dot product lies on the shorter
  // arc.
  Quat end = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::slerp(a, end, t));
}

// The axis may have any length but zero, since it is normalised here.
Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat Euler(const Vec3& degrees) {
  Quat qx = AngleAxis(degrees.x, Vec3(1, 0, 0));
  Quat qy = AngleAxis(degrees.y, Vec3(0, 1, 0));
  Quat qz = AngleAxis(degrees.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 EulerAngles(const Quat& qIn) {
  // R = Ry * Rx * Rz; m[col][row]. Row 1, column 2 (m12) = -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of x, cos(x) nears zero and both atan2 calls would get vanishing
  // arguments.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return Vec3(Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 z = Normalize(forward);
  // A forward too short to normalise gives the identity.
  if (z == Vec3(0.0f)) return Quat(1, 0, 0, 0);
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // forward parallel to up: any perpendicular will do
    x = glm::cross(std::fabs(z.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), z);
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const Quat& a, const Quat& b) {
  // The absolute value makes q and -q equal; the cap keeps rounding from pushing acos out of its
  // domain.
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Mat4 TRS(const Vec3& translation, const Quat& rotation, const Vec3& scale) {
  Mat4 r = glm::mat4_cast(rotation);
  // Scaling the columns gives rotation * scale, so a point is scaled first, then rotated, then
  // moved.
  r[0] *= scale.x;
  r[1] *= scale.y;
  r[2] *= scale.z;
  r[3] = Vec4(translation, 1.0f);
  return r;
}

}  // namespace Engine::Math
