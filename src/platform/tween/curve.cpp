#include "platform/tween/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Tweens {

Curve::Curve(std::initializer_list<CurveKey> list) : keys(list) {
  Sort();
}

Curve::Curve(std::vector<CurveKey> list) : keys(std::move(list)) {
  Sort();
}

Curve Curve::Line(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  return Curve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void Curve::AddKey(CurveKey key) {
  auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const CurveKey& k, float t) { return k.time < t; });
  if (at != keys.end() && at->time == key.time)
    *at = key;
  else
    keys.insert(at, key);
}

void Curve::Sort() {
  // Keys that are not finite in time cannot be placed: drop them rather than let
  // them poison the ordering.
  std::erase_if(keys, [](const CurveKey& k) { return !std::isfinite(k.time); });
  std::stable_sort(keys.begin(), keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  // Of keys sharing a time the last one given wins, as AddKey does.
  std::vector<CurveKey> unique;
  unique.reserve(keys.size());
  for (const CurveKey& k : keys) {
    if (!unique.empty() && unique.back().time == k.time)
      unique.back() = k;
    else
      unique.push_back(k);
  }
  keys = std::move(unique);
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (!(time > keys.front().time)) return keys.front().value;  // also NaN
  if (time >= keys.back().time) return keys.back().value;

  // the segment [a, b] holding `time`
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  // A stepped tangent holds the left value up to the next key.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  // cubic Hermite on the unit segment, tangents scaled to its length
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float Curve::EvaluateNormalized(float t) const {
  if (keys.empty()) return 0.0f;
  const float t0 = keys.front().time;
  const float t1 = keys.back().time;
  return Evaluate(t0 + (t1 - t0) * t);
}

}  // namespace Engine::Tweens
