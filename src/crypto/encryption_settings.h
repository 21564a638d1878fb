#pragma once
// The build settings of the encrypted strings: the password, salt text and IV text
// of the cipher and the multiplier and offset of the integer disguise. They come
// from the settings asset "Encryption-Settings" (data/Encryption-Settings.json holds
// development values; a product build supplies its own) or from a file given to the
// tools. Every check runs at load, and its error names the setting but never quotes
// a value: these are secrets of the product.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Qor {

struct EncryptionSettings {
  static constexpr std::string_view kAssetName = "Encryption-Settings";
  static constexpr int32_t kMaxMultiplier = 999;  // "small": keeps value * multiplier well inside 2^24
  static constexpr int32_t kMinOffset = 1000000;  // seven digits
  static constexpr int32_t kMaxOffset = 9999999;

  std::string HashKey;             // password: 15 printable ASCII characters
  std::string SaltKey;             // 32 upper-case hexadecimal digits, used as their 32 ASCII bytes
  std::string VIKey;               // 16 printable ASCII characters, used as their 16 ASCII bytes
  int32_t Multiplier = 0;          // 1 to kMaxMultiplier
  int32_t Offset = 0;              // kMinOffset to kMaxOffset
  bool DevelopmentValues = false;  // true only in the default asset of the repository

  // The names of the key texts (HashKey, SaltKey, VIKey) whose value is the one of
  // the repository's development asset, whatever DevelopmentValues says.
  std::vector<std::string_view> DevelopmentKeyTexts() const;

  // Raises Engine::FormatError "[Qor][Encryption] <source>: <setting> ..." for the
  // first setting that has the wrong form.
  void Validate(std::string_view source) const;

  // A JSON object with exactly the members above (DevelopmentValues optional),
  // validated. Raises Engine::FormatError for malformed JSON, a missing, unknown or
  // mistyped member, or a value of the wrong form.
  static EncryptionSettings Parse(std::string_view jsonText, std::string_view source);
  // The settings asset; Engine::InvalidOperationError when there is none.
  static EncryptionSettings LoadAsset();
  // A settings file of the same form; Engine::InvalidOperationError when it cannot be read.
  static EncryptionSettings LoadFile(const std::filesystem::path& file);
};

}  // namespace Qor
