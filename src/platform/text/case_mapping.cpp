#include "platform/text/case_mapping.h"

#include <unicode/ucasemap.h>
#include <unicode/utypes.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace Engine::Text {
namespace {

struct CaseMapCloser {
  void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
  if (text.empty()) return {};
  // ICU measures with int32_t; nothing the game upper-cases comes near that.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 3))
    throw std::length_error("ToUpperInvariant: text too long");

  // The root locale ("") gives the language-independent mapping. A map is not
  // shared between threads, so each keeps its own.
  UErrorCode status = U_ZERO_ERROR;
  thread_local std::unique_ptr<UCaseMap, CaseMapCloser> map(ucasemap_open("", 0, &status));
  if (!map) throw std::runtime_error(std::string("ToUpperInvariant: ") + u_errorName(status));

  // Full mappings can grow a character to three (U+0390 -> three code points):
  // try the text's own size with some room first, then the size ICU asks for.
  std::string out(text.size() + text.size() / 4 + 8, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    status = U_ZERO_ERROR;
    const int32_t length = ucasemap_utf8ToUpper(map.get(), out.data(), static_cast<int32_t>(out.size()),
                                                text.data(), static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<size_t>(length), '\0');
      continue;
    }
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ToUpperInvariant: ") + u_errorName(status));
    out.resize(static_cast<size_t>(length));
    return out;
  }
  throw std::runtime_error("ToUpperInvariant: the mapped length kept changing");
}

}  // namespace Engine::Text
