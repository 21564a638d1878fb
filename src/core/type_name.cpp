#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Qor::Common {

std::string PlainTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  if (const size_t angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

}  // namespace Qor::Common
