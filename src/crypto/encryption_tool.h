#pragma once
// The build tooling's side of the encrypted strings, behind `motorway crypt`: one
// operation on one argument, answered as the line to print.
//
//   encrypt TEXT    -> Base64 cipher text     decrypt TEXT  -> plain text
//   encrypt-int N   -> disguised integer      decrypt-int N -> integer
//
// A settings file, when given, replaces the settings asset for the rest of the
// process. Bad input raises the error family with its message; nothing is caught.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace Qor {

class EncryptionTool {
 public:
  static constexpr std::array<std::string_view, 4> kOperations = {"encrypt", "decrypt", "encrypt-int",
                                                                  "decrypt-int"};

  // Engine::ArgumentError for an unknown operation or an N that is not a decimal
  // integer, Engine::ArgumentOutOfRangeError for an N outside 32 bits; whatever the
  // settings file and the operation raise otherwise.
  static std::string Run(std::string_view operation, std::string_view argument,
                         const std::filesystem::path& settingsFile = {});

  EncryptionTool() = delete;
};

}  // namespace Qor
