#pragma once
// Encrypted strings: a text to a Base64 cipher text and back, and a fixed affine
// disguise for integers, under the build's encryption settings (encryption_settings.h).
//
// The format is fixed so that any build sharing the settings reads what another wrote:
//   key  PBKDF2-HMAC-SHA1 of HashKey (UTF-8) with the 32 ASCII bytes of SaltKey as
//        salt, 1000 iterations, the first 32 bytes;
//   data AES-256-CBC, IV the 16 ASCII bytes of VIKey, over the UTF-8 text padded with
//        zero bytes to a multiple of 16 (none when it already is one: an empty text
//        is no block at all); standard Base64 with "=" padding and no line breaks.
// Zero padding cannot be told from a text's own trailing NULs, so Decrypt drops every
// trailing NUL: a text that ends in NUL loses those characters in a round trip.
//
// The integer disguise is offset + value * multiplier and back, in single precision
// with a rounding after each operation, truncated toward zero: exact only while the
// intermediate values stay below 2^24 in magnitude.
//
// The settings asset loads on first use and is held, with the derived key, for the
// rest of the run (its World; a tool that makes none holds them for the process); a
// load that fails raises its error from the call that needed
// it and is tried again on the next call. Key material is never logged. Main thread
// only, like the engine. Errors pass to the caller: nothing is caught here.
#include "crypto/encryption_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Qor {

class Encryption {
 public:
  // Engine::ArgumentError when plainText is not valid UTF-8: nothing could read the
  // result back as text.
  static std::string Encrypt(std::string_view plainText);
  // Engine::FormatError for malformed Base64; Engine::CryptographicError for a cipher
  // text whose length is not a multiple of 16 bytes, or one that does not decrypt to
  // valid UTF-8 (corrupt, or written under other settings).
  static std::string Decrypt(std::string_view encryptedText);
  // Engine::ArgumentOutOfRangeError when the result lies outside the 32-bit range.
  static int32_t EncryptInt(int32_t value);
  static int32_t DecryptInt(int32_t offseted);

  // Replaces the settings for the rest of the run (the tools' --settings file,
  // tests). Validates first: settings that fail leave the current ones in place.
  static void UseSettings(const EncryptionSettings& settings);
  // Forgets the current settings; the next call loads the asset again.
  static void ResetSettings();

  Encryption() = delete;
};

}  // namespace Qor
