/*
 * Runs one command-line operation on the encrypted strings and returns the line to print. The
 * operation name and the integer are checked first, then a given settings file is put in force,
 * and only then does Encryption do the work, so a mistyped command leaves the current settings
 * untouched.
 */
#include "crypto/encryption_tool.h"

#include "crypto/encryption.h"
#include "crypto/encryption_settings.h"
#include "platform/errors.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace Qor {
namespace {

// A decimal int32 and nothing else: no sign but "-", no spaces, no trailing text.
int32_t ParseInt(std::string_view operation, std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Tested before trailing text, so "99999999999x" is reported as out of range, not as malformed.
  if (error == std::errc::result_out_of_range)
    throw Engine::ArgumentOutOfRangeError(fmt::format(
        "[Qor][EncryptionTool] {}: \"{}\" is outside the 32-bit integer range.", operation, text));
  if (error != std::errc() || end != text.data() + text.size())
    throw Engine::ArgumentError(
        fmt::format("[Qor][EncryptionTool] {}: \"{}\" is not a decimal integer.", operation, text));
  return value;
}

}  // namespace

std::string EncryptionTool::Run(std::string_view operation, std::string_view argument,
                                const std::filesystem::path& settingsFile) {
  // check the command line before anything loads
  if (std::find(kOperations.begin(), kOperations.end(), operation) == kOperations.end())
    throw Engine::ArgumentError(fmt::format(
        "[Qor][EncryptionTool] Unknown operation \"{}\": use encrypt, decrypt, encrypt-int or decrypt-int.",
        operation));
  const bool integer = operation.ends_with("-int");
  // The text operations never use number; the 0 only fills it.
  const int32_t number = integer ? ParseInt(operation, argument) : 0;

  if (!settingsFile.empty()) Encryption::UseSettings(EncryptionSettings::LoadFile(settingsFile));

  if (operation == "encrypt") return Encryption::Encrypt(argument);
  if (operation == "decrypt") return Encryption::Decrypt(argument);
  if (operation == "encrypt-int") return std::to_string(Encryption::EncryptInt(number));
  // Only decrypt-int is left here. A name added to kOperations without its own branch above would
  // end up in this call.
  return std::to_string(Encryption::DecryptInt(number));
}

}  // namespace Qor
