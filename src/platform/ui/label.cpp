/*
 * Gives an alignment value its name by indexing a table kept in enumerator order, so MiddleLeft,
 * value 5, finds entry 5, and out-of-range values give "?".
 */
#include "platform/ui/label.h"

namespace Engine::UI {

const char* TextAlignmentName(TextAlignment a) {
  static constexpr const char* kNames[] = {
      "TopLeft",    "TopCenter",    "TopRight",    "TopJustified",    "TopFlush",
      "MiddleLeft", "MiddleCenter", "MiddleRight", "MiddleJustified", "MiddleFlush",
      "BottomLeft", "BottomCenter", "BottomRight", "BottomJustified", "BottomFlush",
  };
  const int i = static_cast<int>(a);
  return i >= 0 && i < 15 ? kNames[i] : "?";
}

}  // namespace Engine::UI
