#pragma once

namespace Qor::Common {

struct MinMax {
  float Min = 0;
  float Max = 0;

  MinMax() = default;
  MinMax(float min, float max) : Min(min), Max(max) {}
  // The Max test comes first, so with Min > Max every value not above Max gives Min.
  float ClampValue(float value) const {
    if (value > Max) return Max;
    if (value < Min) return Min;
    return value;
  }
};

struct SliderLimit {
  bool WholeNumbers = false;
  float Min = 0;
  float Max = 0;

  SliderLimit() = default;
  SliderLimit(bool wholeNumbers, float min, float max) : WholeNumbers(wholeNumbers), Min(min), Max(max) {}
};

}  // namespace Qor::Common
