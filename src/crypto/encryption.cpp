#include "crypto/encryption.h"

#include "platform/engine/world_local.h"
#include "platform/errors.h"
#include "platform/log/log.h"

#include <fmt/core.h>
#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

namespace Qor {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr size_t kBlockSize = 16;
constexpr int kIterations = 1000;

// What the operations need from the settings: the derived key, never written out,
// and wiped when the settings are replaced.
struct Keys {
  std::array<unsigned char, 32> key{};
  std::array<unsigned char, kBlockSize> iv{};
  int32_t multiplier = 0;
  int32_t offset = 0;

  Keys() = default;
  Keys(const Keys&) = delete;
  Keys& operator=(const Keys&) = delete;
  ~Keys() { OPENSSL_cleanse(key.data(), key.size()); }
};

// The keys of the run (one per World); a tool that makes no World, the crypt
// command, uses the one process-wide value.
Engine::WorldLocal<std::unique_ptr<Keys>> currentKeys;

std::unique_ptr<Keys>& Current() {
  return *currentKeys;
}

[[noreturn]] void FailOpenSsl(std::string_view step) {
  char reason[256] = "no reason given";
  if (unsigned long code = ERR_get_error()) ERR_error_string_n(code, reason, sizeof reason);
  ERR_clear_error();
  throw Engine::CryptographicError(fmt::format("[Qor][Encryption] {} failed: {}", step, reason));
}

// Only for validated settings: VIKey is then exactly the 16 bytes of the IV.
std::unique_ptr<Keys> Derive(const EncryptionSettings& settings) {
  auto keys = std::make_unique<Keys>();
  const auto* salt = reinterpret_cast<const unsigned char*>(settings.SaltKey.data());
  if (PKCS5_PBKDF2_HMAC(settings.HashKey.data(), static_cast<int>(settings.HashKey.size()), salt,
                        static_cast<int>(settings.SaltKey.size()), kIterations, EVP_sha1(),
                        static_cast<int>(keys->key.size()), keys->key.data()) != 1)
    FailOpenSsl("Key derivation");
  std::copy(settings.VIKey.begin(), settings.VIKey.end(), keys->iv.begin());
  keys->multiplier = settings.Multiplier;
  keys->offset = settings.Offset;
  return keys;
}

void Install(const EncryptionSettings& settings) {
  Current() = Derive(settings);
  // The flag alone is not enough: a product file copied from the default and the
  // flag deleted (or set false) still encrypts under keys anyone can read here.
  const std::vector<std::string_view> reused = settings.DevelopmentKeyTexts();
  if (settings.DevelopmentValues || !reused.empty())
    Engine::Log::Warning(fmt::format(
        "[Qor][Encryption] The encryption settings hold development values{}; a product build supplies its "
        "own.",
        reused.empty() ? std::string() : fmt::format(" ({})", fmt::join(reused, ", "))));
}

const Keys& Active() {
  if (!Current()) Install(EncryptionSettings::LoadAsset());
  return *Current();
}

// AES-256-CBC over whole blocks, no padding either way. Fed in chunks because the
// cipher takes int lengths.
Bytes RunCipher(const Keys& keys, std::span<const unsigned char> input, bool encrypt) {
  if (input.empty()) return {};
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          &EVP_CIPHER_CTX_free);
  if (!context ||
      EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keys.key.data(), keys.iv.data(),
                        encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
    FailOpenSsl("Cipher set-up");

  constexpr size_t kChunk = size_t{1} << 20;
  Bytes output(input.size());
  for (size_t done = 0; done < input.size(); done += kChunk) {
    const int length = static_cast<int>(std::min(kChunk, input.size() - done));
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data() + done, &written, input.data() + done, length) != 1 ||
        written != length)
      FailOpenSsl("Cipher");
  }
  int tail = 0;
  if (EVP_CipherFinal_ex(context.get(), output.data() + output.size(), &tail) != 1 || tail != 0)
    FailOpenSsl("Cipher");
  return output;
}

// Offset of the first byte that does not start a well-formed UTF-8 sequence, or
// npos. Well-formed as Unicode defines it: no overlong forms, no surrogates,
// nothing above U+10FFFF.
size_t FirstInvalidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return i;
    }
    if (text.size() - i < length) return i;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return i;
    for (size_t k = 2; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    i += length;
  }
  return std::string_view::npos;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(std::span<const unsigned char> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (count > 1) group |= uint32_t{bytes[i + 1]} << 8;
    if (count > 2) group |= bytes[i + 2];
    for (size_t k = 0; k < 4; ++k)
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return text;
}

// Strict standard Base64: whole groups of four, "=" only as the final padding, and
// the bits the padding leaves over zero, so every byte string has exactly one text.
Bytes Base64Decode(std::string_view text) {
  auto fail = [](std::string_view problem) -> Bytes {
    throw Engine::FormatError(
        fmt::format("[Qor][Encryption]::Decrypt: The cipher text is not valid Base64: {}.", problem));
  };
  // A wrapped cipher text would otherwise be refused for its length, the wrong cause.
  if (const size_t lineBreak = text.find_first_of("\r\n"); lineBreak != std::string_view::npos)
    return fail(fmt::format("character {} is a line break (a cipher text is one line without breaks)",
                            lineBreak + 1));
  if (text.size() % 4 != 0) return fail(fmt::format("its length {} is not a multiple of 4", text.size()));
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  for (size_t i = 0; i < text.size() - padding; ++i) {
    const char* digit = std::find(kAlphabet, kAlphabet + 64, text[i]);
    if (digit == kAlphabet + 64)
      return fail(fmt::format("character {} is {}", i + 1,
                              text[i] == '=' ? "padding before the end" : "outside the alphabet"));
    group = group << 6 | static_cast<uint32_t>(digit - kAlphabet);
    if (i % 4 == 3) {
      bytes.insert(bytes.end(), {static_cast<unsigned char>(group >> 16),
                                 static_cast<unsigned char>(group >> 8), static_cast<unsigned char>(group)});
      group = 0;
    }
  }
  // the last group: two or three digits carry one or two bytes
  if (padding == 2) {
    if (group & 0x0F) return fail("the bits left over by the padding are not zero");
    bytes.push_back(static_cast<unsigned char>(group >> 4));
  } else if (padding == 1) {
    if (group & 0x03) return fail("the bits left over by the padding are not zero");
    bytes.insert(bytes.end(),
                 {static_cast<unsigned char>(group >> 10), static_cast<unsigned char>(group >> 2)});
  }
  return bytes;
}

// The single-precision result of the disguise as an int, truncated toward zero. A
// result outside the 32-bit range has no int to become.
int32_t Truncate(float result, std::string_view operation) {
  constexpr float kLimit = 2147483648.0f;  // 2^31, exact in single precision
  if (!(result >= -kLimit && result < kLimit))
    throw Engine::ArgumentOutOfRangeError(
        fmt::format("[Qor][Encryption]::{}: The result lies outside the 32-bit integer range.", operation));
  return static_cast<int32_t>(result);
}

}  // namespace

std::string Encryption::Encrypt(std::string_view plainText) {
  if (size_t bad = FirstInvalidUtf8(plainText); bad != std::string_view::npos)
    throw Engine::ArgumentError(
        fmt::format("[Qor][Encryption]::Encrypt: The plain text is not valid UTF-8 (byte {}).", bad + 1));
  const Keys& keys = Active();

  // zero-pad to whole blocks; a text of whole blocks (the empty one included) gets none
  Bytes padded(plainText.begin(), plainText.end());
  padded.resize((padded.size() + kBlockSize - 1) / kBlockSize * kBlockSize, 0);
  return Base64Encode(RunCipher(keys, padded, /*encrypt=*/true));
}

std::string Encryption::Decrypt(std::string_view encryptedText) {
  const Bytes cipherText = Base64Decode(encryptedText);
  if (cipherText.size() % kBlockSize != 0)
    throw Engine::CryptographicError(fmt::format(
        "[Qor][Encryption]::Decrypt: The cipher text is {} bytes long, not a whole number of 16-byte blocks.",
        cipherText.size()));
  const Keys& keys = Active();

  const Bytes plain = RunCipher(keys, cipherText, /*encrypt=*/false);
  std::string text(plain.begin(), plain.end());
  if (size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
    throw Engine::CryptographicError(fmt::format(
        "[Qor][Encryption]::Decrypt: The decrypted text is not valid UTF-8 (byte {}): the cipher text is "
        "corrupt or was written under other encryption settings.",
        bad + 1));
  text.erase(text.find_last_not_of('\0') + 1);  // npos + 1 == 0: all NULs
  return text;
}

int32_t Encryption::EncryptInt(int32_t value) {
  const Keys& keys = Active();
  const float scaled = static_cast<float>(value) * static_cast<float>(keys.multiplier);
  return Truncate(static_cast<float>(keys.offset) + scaled, "EncryptInt");
}

int32_t Encryption::DecryptInt(int32_t offseted) {
  const Keys& keys = Active();
  const float shifted = static_cast<float>(offseted) - static_cast<float>(keys.offset);
  return Truncate(shifted / static_cast<float>(keys.multiplier), "DecryptInt");
}

void Encryption::UseSettings(const EncryptionSettings& settings) {
  settings.Validate("Qor::Encryption::UseSettings");
  Install(settings);
}

void Encryption::ResetSettings() {
  Current().reset();
}

}  // namespace Qor
