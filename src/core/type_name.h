#pragma once
// The plain name of a type as the game prints it: "BackManager" for
// Qor::BackManager (no namespace, no template arguments).
#include <string>
#include <typeinfo>

namespace Qor::Common {

std::string PlainTypeName(const std::type_info& type);

}  // namespace Qor::Common
