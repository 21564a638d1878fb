#pragma once
// Approximate comparisons of floats and float vectors. Without explicit tolerances
// the engine's comparison (Engine::Math::Approx) is used per component; with them,
// an absolute or a relative tolerance suffices.
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>

namespace Qor::DecalSystem {

class FloatExtension {
 public:
  FloatExtension() = delete;
  // |a - b| <= maximumAbsoluteError, or |a - b| <= max(|a|, |b|) * maximumRelativeError.
  static bool Approximately(float a, float b, float maximumAbsoluteError, float maximumRelativeError) {
    const float difference = std::fabs(a - b);
    return difference <= maximumAbsoluteError ||
           difference <= std::max(std::fabs(a), std::fabs(b)) * maximumRelativeError;
  }
};

class Float2Extension {
 public:
  Float2Extension() = delete;
  static bool Approximately(const Engine::Vec2& a, const Engine::Vec2& b);
  static bool Approximately(const Engine::Vec2& a, const Engine::Vec2& b, float maximumAbsoluteError,
                            float maximumRelativeError);
};

class Float3Extension {
 public:
  Float3Extension() = delete;
  static bool Approximately(const Engine::Vec3& a, const Engine::Vec3& b);
  static bool Approximately(const Engine::Vec3& a, const Engine::Vec3& b, float maximumAbsoluteError,
                            float maximumRelativeError) {
    return FloatExtension::Approximately(a.x, b.x, maximumAbsoluteError, maximumRelativeError) &&
           FloatExtension::Approximately(a.y, b.y, maximumAbsoluteError, maximumRelativeError) &&
           FloatExtension::Approximately(a.z, b.z, maximumAbsoluteError, maximumRelativeError);
  }
  // v mirrored at the plane through the origin with normal n (n need not be unit);
  // a vector lying in the plane comes back unchanged.
  static Engine::Vec3 MirrorAtPlane(const Engine::Vec3& v, const Engine::Vec3& n);
};

class Float4Extension {
 public:
  Float4Extension() = delete;
  static bool Approximately(const Engine::Vec4& a, const Engine::Vec4& b);
  static bool Approximately(const Engine::Vec4& a, const Engine::Vec4& b, float maximumAbsoluteError,
                            float maximumRelativeError);
};

}  // namespace Qor::DecalSystem
