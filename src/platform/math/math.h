#pragma once
// Vector, quaternion and matrix arithmetic on GLM with the engine's conventions:
// a left-handed frame (x right, y up, z forward), Euler angles in degrees applied
// Z first, then X, then Y, column vectors (M * p), matrices stored column-major.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // glm::quat(w, x, y, z)
using Mat4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
  friend bool operator==(const Color&, const Color&) = default;
};

namespace Math {

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// The engine's float comparison, approx(a, b):
// |b - a| < max(1e-6 * max(|a|, |b|), 8 * smallest positive single-precision value).
inline bool Approx(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
}

inline float Clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quat Slerp(const Quat& a, const Quat& b, float t);  // clamped t, shortest way

// Rotation from Euler angles in degrees: Z first, then X, then Y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
  return Euler(Vec3(x, y, z));
}
// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles(q)) == q.
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
float Angle(const Quat& a, const Quat& b);  // degrees

Mat4 TRS(const Vec3& translation, const Quat& rotation, const Vec3& scale);
inline Vec3 MultiplyPoint(const Mat4& m, const Vec3& p) {  // full projective transform
  Vec4 r = m * Vec4(p, 1.0f);
  return Vec3(r) / r.w;
}
inline Vec3 MultiplyPoint3x4(const Mat4& m, const Vec3& p) {
  return Vec3(m * Vec4(p, 1.0f));
}
inline Vec3 MultiplyVector(const Mat4& m, const Vec3& v) {
  return Vec3(m * Vec4(v, 0.0f));
}

// Safe normalisation: a vector too short to normalise becomes zero.
inline Vec3 Normalize(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.0f);
}

}  // namespace Math
}  // namespace Engine
