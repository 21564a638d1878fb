// The Arabic shaper on any bytes: never fails, always answers valid UTF-8, and
// gives the same answer twice (its scratch buffers are reused across calls).
#include "platform/text/arabic_shaper.h"
#include "platform/text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Engine::Text::ShapeOptions options;
  options.KeepHarakat = data[0] & 1;
  options.ArabicIndicDigits = data[0] & 2;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  static Engine::Text::ArabicShaper shaper;
  const std::string first = shaper.Shape(text, options);
  const std::string second = shaper.Shape(text, options);
  if (first != second) std::abort();

  // Decoding and encoding again changes nothing only if the answer was valid UTF-8.
  if (Engine::Text::EncodeUtf8(Engine::Text::DecodeUtf8(first)) != first) std::abort();
  return 0;
}
