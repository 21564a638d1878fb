#include "platform/tween/curve.h"
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::Tweens::Curve;
using Engine::Tweens::CurveKey;
using Engine::Tweens::Ease;

struct EaseCase {
  Ease ease;
  float atHalf;  // Penner's closed form at 0.5 (all give 0 at 0 and 1 at 1)
};

// The values at one half, worked from the closed forms by hand:
//   InSine 1 - cos(pi/4), InExpo 2^-5, InCirc 1 - sqrt(3/4),
//   InElastic -2^-5 sin(-5.75 * 2pi/3) = -2^-5 * 0.5, InBack 2.70158/8 - 1.70158/4,
//   OutBounce 7.5625 (0.5 - 1.5/2.75)^2 + 0.75; the Out forms mirror the In forms.
constexpr EaseCase kCases[] = {
    {Ease::Unset, 0.75f},  // the default, OutQuad
    {Ease::Linear, 0.5f},
    {Ease::InSine, 0.29289322f},
    {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.13397460f},
    {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},
    {Ease::InElastic, -0.015625f},
    {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
    {Ease::InBack, -0.0876975f},
    {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
    // flash legs: up over [0, 1/3], down over [1/3, 2/3], up over [2/3, 1]
    {Ease::Flash, 0.5f},
    {Ease::InFlash, 0.75f},    // quadratic time 0.25: three quarters up the first leg
    {Ease::OutFlash, 0.25f},   // time 0.75: a quarter into the last leg
    {Ease::InOutFlash, 0.5f},  // time 0.5: halfway down the middle leg
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsClosedFormAtOneHalf) {
  static_assert(std::size(kCases) == Engine::Tweens::kEaseCount, "one row per easing");
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(Engine::Tweens::EaseName(c.ease));
    EXPECT_NEAR(Engine::Tweens::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Engine::Tweens::Evaluate(c.ease, 0.5f), c.atHalf, 2e-6f);
    EXPECT_NEAR(Engine::Tweens::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
  }
}

TEST(Ease, TheEnumerationKeepsTheStoredOrder) {
  // Game data stores easings by number: Unset 0, Linear 1, InSine 2, ..., InOutFlash 35.
  EXPECT_EQ(static_cast<int>(Ease::InSine), 2);
  EXPECT_EQ(static_cast<int>(Ease::InQuad), 5);
  EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
  EXPECT_EQ(static_cast<int>(Ease::InBounce), 29);
  EXPECT_EQ(static_cast<int>(Ease::Flash), 32);
  EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);
}

TEST(Ease, TheSinePolynomialMatchesTheLibrarySineAcrossTheRange) {
  // The sine family runs on a polynomial; check it densely, not only at three points.
  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    SCOPED_TRACE(t);
    EXPECT_NEAR(Engine::Tweens::Evaluate(Ease::InSine, t), 1.0 - std::cos(t * kPi / 2), 2e-7);
    EXPECT_NEAR(Engine::Tweens::Evaluate(Ease::OutSine, t), std::sin(t * kPi / 2), 2e-7);
    EXPECT_NEAR(Engine::Tweens::Evaluate(Ease::InOutSine, t), 0.5 * (1.0 - std::cos(t * kPi)), 2e-7);
  }
}

TEST(Ease, TimeOutsideZeroToOneIsClamped) {
  EXPECT_EQ(Engine::Tweens::Evaluate(Ease::OutBack, -3.0f), Engine::Tweens::Evaluate(Ease::OutBack, 0.0f));
  EXPECT_EQ(Engine::Tweens::Evaluate(Ease::InFlash, 7.0f), Engine::Tweens::Evaluate(Ease::InFlash, 1.0f));
  EXPECT_EQ(Engine::Tweens::Evaluate(Ease::Linear, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// --- curves

TEST(Curve, FlatTangentsGiveTheSmoothStepBetweenTwoKeys) {
  const Curve c{{0, 0, 0, 0}, {1, 1, 0, 0}};
  // Hermite with zero slopes: 3s^2 - 2s^3
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 0.84375f);
}

TEST(Curve, TangentsAreSlopesPerUnitOfTimeAcrossALongSegment) {
  // A straight line over [0, 4] written as keys with slope 0.5 must stay straight:
  // the tangents scale with the segment's length.
  const Curve c{{0, 0, 0, 0.5f}, {4, 2, 0.5f, 0}};
  for (float t : {0.5f, 1.0f, 2.0f, 3.0f, 3.5f})
    EXPECT_NEAR(c.Evaluate(t), t * 0.5f, 1e-6f) << t;
}

TEST(Curve, SegmentsJoinAtTheirKeysAndEndsHold) {
  const Curve c{{0, 0, 0, 2}, {0.5f, 1, 0, 0}, {1, 0.25f, -1, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 0.25f);
  // second segment at its middle: h00 = h01 = 1/2, h10 = 1/8, h11 = -1/8, dt = 0.5
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 0.5f * 1 + 0.5f * 0.25f + (-0.125f) * 0.5f * -1.0f);
}

TEST(Curve, AnInfiniteTangentHoldsTheLeftValueUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  const Curve c{{0, 0, 0, inf}, {1, 1, 0, 0}};
  EXPECT_EQ(c.Evaluate(0.99f), 0.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 1.0f);
}

TEST(Curve, KeysAreSortedAndAKeyAtAnExistingTimeReplacesIt) {
  Curve c{{1, 5, 0, 0}, {0, 2, 0, 0}};
  ASSERT_EQ(c.KeyCount(), 2u);
  EXPECT_EQ(c.Keys()[0].time, 0.0f);
  c.AddKey({0.0f, 3.0f, 0, 0});
  c.AddKey({0.5f, 4.0f, 0, 0});
  ASSERT_EQ(c.KeyCount(), 3u);
  EXPECT_EQ(c.Evaluate(0.0f), 3.0f);
  EXPECT_EQ(c.Evaluate(0.5f), 4.0f);
}

TEST(Curve, DegenerateCurvesReadConstants) {
  EXPECT_EQ(Curve().Evaluate(0.3f), 0.0f);
  const Curve single{{2, 7, 0, 0}};
  EXPECT_EQ(single.Evaluate(0.3f), 7.0f);
  EXPECT_EQ(single.EvaluateNormalized(0.3f), 7.0f);
  // a key at a time that is not a number cannot be placed and is dropped
  const Curve c{{std::numeric_limits<float>::quiet_NaN(), 9, 0, 0}, {0, 1, 0, 0}};
  EXPECT_EQ(c.KeyCount(), 1u);
}

TEST(Curve, NormalizedTimeSpansTheKeysWhereverTheyWereAuthored) {
  const Curve c = Curve::Line(2, 10, 6, 30);
  EXPECT_FLOAT_EQ(c.EvaluateNormalized(0.0f), 10.0f);
  EXPECT_FLOAT_EQ(c.EvaluateNormalized(0.25f), 15.0f);
  EXPECT_FLOAT_EQ(c.EvaluateNormalized(1.0f), 30.0f);
}

}  // namespace
