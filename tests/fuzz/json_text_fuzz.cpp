// The shared JSON parser of the settings assets on any bytes: it never throws,
// a refusal always comes with a description that does not quote the text (none of
// the JSON library's own message tails), and what it accepts survives being
// written out and parsed again unchanged.
#include "fuzz_support.h"
#include "platform/resources/json_text.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using FuzzSupport::Check;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  std::optional<nlohmann::json> parsed;
  try {
    parsed = Engine::ParseJsonText(text, problem);
  } catch (...) {
    FuzzSupport::Fail("ParseJsonText threw");
  }
  if (!parsed) {
    Check(!problem.empty(), "a refusal without a description");
    // The path names keys as written (they are names, not values); the library's
    // message comes after it and must not quote the text.
    const size_t message = problem.rfind(" parse error at ");
    if (message != std::string::npos)
      Check(problem.find("last read", message) == std::string::npos,
            "the description quotes the text: " + problem);
    Check(message == std::string::npos || problem.find("[json.exception", message) == std::string::npos,
          "the library's message leaked: " + problem);
    return 0;
  }
  Check(problem.empty(), "an accepted text with a problem set");
  const std::string written = parsed->dump();
  std::string again;
  const std::optional<nlohmann::json> reread = Engine::ParseJsonText(written, again);
  Check(reread.has_value(), "its own output does not parse: " + again);
  Check(*reread == *parsed, "the round trip changed the value");
  return 0;
}
