/*
 * Forwards to the engine's type naming; without the Engine:: qualifier the call would recurse.
 */
#include "core/type_name.h"

#include "platform/engine/failure.h"

namespace Qor::Common {

std::string PlainTypeName(const std::type_info& type) {
  return Engine::PlainTypeName(type);
}

}  // namespace Qor::Common
