// The encrypted strings under fixed settings, on any bytes. The first byte picks:
//   0 Decrypt of the rest: a FormatError (not Base64) or CryptographicError (not
//     whole blocks, not UTF-8 inside) only; a text it answers is valid UTF-8 without
//     trailing NULs and encrypts to a cipher text that decrypts to it again;
//   1 Encrypt of the rest: an ArgumentError for text that is not UTF-8 only; else
//     strict Base64 of whole blocks that decrypts to the text (less trailing NULs),
//     and a single changed character makes Decrypt answer otherwise or refuse
//     with a documented error;
//   2 the integer disguise of a 32-bit value: ArgumentOutOfRangeError only, and an
//     exact round trip while the values stay below 2^24;
//   3 settings from the bytes given to UseSettings: refused ones (Validate's
//     FormatError) leave the keys in use untouched.
#include "crypto/encryption.h"
#include "fuzz_support.h"
#include "platform/errors.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

namespace {

using FuzzSupport::Check;
using FuzzSupport::Fail;
using Qor::Encryption;

Qor::EncryptionSettings Fixed() {
  Qor::EncryptionSettings s;
  s.HashKey = "fuzz-hash-key-1";
  s.SaltKey = "0123456789ABCDEF0123456789ABCDEF";
  s.VIKey = "fuzz-iv-16-chars";
  s.Multiplier = 7;
  s.Offset = 2345678;
  return s;
}

[[noreturn]] void WrongKind(const char* operation, const std::exception& e) {
  Fail(std::string(operation) + " raised " + typeid(e).name() + ": " + e.what());
}

// Decrypt answers a text or one of its two documented errors.
std::optional<std::string> TryDecrypt(std::string_view cipher) {
  try {
    return Encryption::Decrypt(cipher);
  } catch (const Engine::FormatError&) {
  } catch (const Engine::CryptographicError&) {
  } catch (const std::exception& e) {
    WrongKind("Decrypt", e);
  }
  return std::nullopt;
}

bool ValidUtf8(std::string_view text) {
  try {
    Encryption::Encrypt(text);  // refuses exactly the text that is not UTF-8
    return true;
  } catch (const Engine::ArgumentError&) {
    return false;
  }
}

std::string WithoutTrailingNuls(std::string text) {
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

void DecryptAnything(std::string_view cipher) {
  const std::optional<std::string> plain = TryDecrypt(cipher);
  if (!plain) return;
  Check(plain->empty() || plain->back() != '\0', "Decrypt left a trailing NUL");
  Check(ValidUtf8(*plain), "Decrypt answered text that is not UTF-8");
  Check(TryDecrypt(Encryption::Encrypt(*plain)) == plain, "a decrypted text does not survive a round trip");
}

void EncryptAnything(std::string_view text, uint8_t change) {
  std::string cipher;
  try {
    cipher = Encryption::Encrypt(text);
  } catch (const Engine::ArgumentError&) {
    return;
  } catch (const std::exception& e) {
    WrongKind("Encrypt", e);
  }
  Check(cipher.size() % 4 == 0 && cipher.find_first_of("\r\n") == std::string::npos, "not one Base64 line");
  Check(cipher.size() == ((text.size() + 15) / 16 * 16 + 2) / 3 * 4, "the cipher text is not whole blocks");
  Check(TryDecrypt(cipher) == WithoutTrailingNuls(std::string(text)), "Encrypt -> Decrypt changed the text");
  if (cipher.empty()) return;
  std::string damaged = cipher;
  char& c = damaged[change % damaged.size()];
  c = static_cast<char>(c == 'A' ? 'B' : 'A');
  DecryptAnything(damaged);
}

void Integers(int32_t value) {
  int32_t disguised = 0;
  try {
    disguised = Encryption::EncryptInt(value);
  } catch (const Engine::ArgumentOutOfRangeError&) {
    return;
  } catch (const std::exception& e) {
    WrongKind("EncryptInt", e);
  }
  const Qor::EncryptionSettings s = Fixed();
  const double exact = static_cast<double>(s.Offset) + static_cast<double>(value) * s.Multiplier;
  const bool small =
      std::fabs(static_cast<double>(value) * s.Multiplier) < (1 << 24) && std::fabs(exact) < (1 << 24);
  if (small) Check(disguised == static_cast<int32_t>(exact), "EncryptInt is not exact below 2^24");
  try {
    const int32_t back = Encryption::DecryptInt(disguised);
    if (small) Check(back == value, "DecryptInt(EncryptInt(v)) != v below 2^24");
  } catch (const Engine::ArgumentOutOfRangeError&) {
    Check(!small, "DecryptInt refused a small value");
  } catch (const std::exception& e) {
    WrongKind("DecryptInt", e);
  }
}

void Settings(FuzzedDataProvider& in) {
  static const std::string probe = Encryption::Encrypt("the keys in use");
  Qor::EncryptionSettings s;
  s.HashKey = in.ConsumeRandomLengthString(20);
  s.SaltKey = in.ConsumeRandomLengthString(40);
  s.VIKey = in.ConsumeRandomLengthString(20);
  s.Multiplier = in.ConsumeIntegral<int32_t>();
  s.Offset = in.ConsumeIntegral<int32_t>();
  try {
    Encryption::UseSettings(s);
  } catch (const Engine::FormatError&) {
    Check(Encryption::Encrypt("the keys in use") == probe, "refused settings replaced the keys in use");
    return;
  } catch (const std::exception& e) {
    WrongKind("UseSettings", e);
  }
  // accepted: the disguise follows the new settings; then back to the fixed ones
  if (s.Multiplier < 100)
    Check(Encryption::EncryptInt(1) == s.Offset + s.Multiplier, "EncryptInt under new settings");
  Encryption::UseSettings(Fixed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  static const bool once = [] {
    Encryption::UseSettings(Fixed());
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0:
      DecryptAnything(rest);
      break;
    case 1:
      EncryptAnything(rest, data[0] / 4);
      break;
    case 2: {
      FuzzedDataProvider in(data + 1, size - 1);
      Integers(in.ConsumeIntegral<int32_t>());
      break;
    }
    case 3: {
      FuzzedDataProvider in(data + 1, size - 1);
      Settings(in);
      break;
    }
  }
  return 0;
}
