/*
 * Checks float comparison, Euler rotations, look rotation and the TRS matrix against values worked
 * out by hand. Rotations are judged by where they send a vector or by the angle between two
 * quaternions, which pins down the conventions whatever the stored components are.
 */
#include "platform/math/math.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// At 1000, one part in a million is 0.001, so a gap of 0.0005 passes and one of 0.002 does not.
// The two zero rows put the absolute floor between 1e-45 and 1e-30.
TEST(Math, ApproxFollowsTheEnginesRelativeTolerance) {
  struct Case {
    const char* name;
    float a, b;
    bool equal;
  } cases[] = {
      {"identical", 1.0f, 1.0f, true},
      {"within one part in a million", 1000.0f, 1000.0005f, true},
      {"beyond one part in a million", 1000.0f, 1000.002f, false},
      {"zero and a denormal", 0.0f, 1e-45f, true},
      {"zero and a small normal", 0.0f, 1e-30f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Math::Approx(c.a, c.b), c.equal);
  }
}

TEST(Math, EulerAppliesZThenXThenY) {
  // Z 90 turns +x into +y; then X 90 turns +y into +z; then Y 90 turns +z into +x.
  Vec3 v = Math::Euler(90, 90, 90) * Vec3(1, 0, 0);
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
  Vec3 fwd = Math::Euler(0, 90, 0) * Vec3(0, 0, 1);  // left-handed: yaw right turns forward to +x
  EXPECT_NEAR(fwd.x, 1.0f, 1e-5f);
}

TEST(Math, EulerAnglesRoundTrip) {
  const Vec3 angles[] = {{10, 20, 30}, {350, 5, 270}, {89, 45, 0}, {0, 0, 0}};
  for (const Vec3& a : angles) {
    Quat q = Math::Euler(a);
    // Compares rotations and not angles, because several angle triples can describe the same
    // rotation.
    Quat back = Math::Euler(Math::EulerAngles(q));
    EXPECT_LT(Math::Angle(q, back), 0.05f) << a.x << "," << a.y << "," << a.z;
  }
}

TEST(Math, LookRotationPointsForwardAlongTheTarget) {
  Quat q = Math::LookRotation(Vec3(1, 0, 0), Vec3(0, 1, 0));
  Vec3 f = q * Vec3(0, 0, 1);
  Vec3 u = q * Vec3(0, 1, 0);
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  EXPECT_NEAR(u.y, 1.0f, 1e-5f);
}

TEST(Math, TrsTransformsPointsScaleFirstThenRotateThenTranslate) {
  Mat4 m = Math::TRS(Vec3(1, 2, 3), Math::Euler(0, 0, 90), Vec3(2, 2, 2));
  // (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves to (1, 4, 3).
  Vec3 p = Math::MultiplyPoint3x4(m, Vec3(1, 0, 0));
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 4.0f, 1e-5f);
  EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine
