#pragma once
// Curve: a custom easing shape authored as keys with tangents. Between two keys
// the curve is the cubic Hermite segment through their values with the first
// key's out-tangent and the second key's in-tangent (slopes in value per unit of
// time); before the first key and after the last it holds their values.
//
// As a tween's easing the curve is stretched over the tween: normalized time 0
// reads the first key, 1 the last, whatever times the keys were authored at.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine::Tweens {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key; infinite: the segment holds the previous value
  float outTangent = 0;  // slope leaving the key; infinite: the segment holds this key's value
};

class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<CurveKey> keys);
  explicit Curve(std::vector<CurveKey> keys);

  // A straight line from (t0, v0) to (t1, v1), and the S-shaped ease with flat ends.
  static Curve Line(float t0, float v0, float t1, float v1);
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  // Keys stay sorted by time; a key at the time of an existing one replaces it.
  void AddKey(CurveKey key);
  size_t KeyCount() const { return keys.size(); }
  bool Empty() const { return keys.empty(); }
  const std::vector<CurveKey>& Keys() const { return keys; }

  // The value at `time`. An empty curve reads 0.
  float Evaluate(float time) const;
  // The value at normalized time t in [0, 1] across the span of the keys.
  float EvaluateNormalized(float t) const;

 private:
  void Sort();

  std::vector<CurveKey> keys;  // sorted by time, no two at the same time
};

}  // namespace Engine::Tweens
