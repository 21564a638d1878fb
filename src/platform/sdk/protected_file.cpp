/*
 * Stores small named secrets on disk, encrypted with AES-256-GCM under a random key kept for each
 * name. Seal gets or makes the key, encrypts under a fresh nonce and writes marker, nonce,
 * ciphertext and tag as one file; Open checks that layout, loads the key without ever making one,
 * and returns the text only once the tag has verified. Failures are described in the caller's
 * problem string, which both clear on entry. A secret that was never sealed gives no value and
 * leaves that string empty, which is how callers tell absence from damage.
 */
#include "platform/sdk/protected_file.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace Engine::Sdk {
namespace {

// The marker opens each sealed file and Open compares it byte for byte, so changing it makes
// existing files read as damaged. The sizes below also fix the file's offsets: the nonce starts at
// 7, the ciphertext at 19, and the tag fills the last 16 bytes.
constexpr std::string_view kMagic = "MWSEAL1";
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

// Frees the context on every return path. Allocation can fail and leave ctx null, so the cipher
// chains test it first.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<std::string> ReadAll(const std::filesystem::path& file, std::string& problem) {
  std::error_code ec;
  // Absence is not a failure: problem stays untouched, and Key relies on that to tell a missing
  // key from an unreadable one.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = fmt::format("{} cannot be read", file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes `bytes` to `file` through a temporary file of mode 0600 renamed into place.
bool WritePrivate(const std::filesystem::path& file, std::string_view bytes, std::string& problem) {
  // The temporary file sits beside its target, so the rename stays within one file system and
  // replaces the old file in one step. Until then the previous contents remain in place.
  const std::filesystem::path temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    problem = fmt::format("{} cannot be written: {}", file.string(), std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0600);  // an older temporary file may have had another mode
  size_t written = 0;
  // write may take only part of the bytes or be interrupted by a signal, so the loop goes on from
  // what was accepted. Any other error, or a zero return, leaves the count short and fails the
  // check below.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // The data is flushed before the rename, so the final name is not given to a file whose contents
  // failed to reach the disk.
  const bool complete = written == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!complete || ::rename(temporary.c_str(), file.c_str()) != 0) {
    // A write that returns 0 need not set errno, so EIO stands in when there is no error code to
    // report.
    problem = fmt::format("{} cannot be written: {}", file.string(), std::strerror(errno ? errno : EIO));
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool MakePrivateDirectory(const std::filesystem::path& dir, std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The mode is set on every call, so a directory that already existed with wider access is
  // narrowed too.
  if (ec || ::chmod(dir.c_str(), 0700) != 0) {
    problem =
        fmt::format("{} cannot be made private: {}", dir.string(), ec ? ec.message() : std::strerror(errno));
    return false;
  }
  return true;
}

// The key of a secret, made when `create` and none exists yet.
std::optional<std::string> Key(const std::filesystem::path& profile, std::string_view name, bool create,
                               std::string& problem) {
  const std::filesystem::path file = ProtectedFile::KeyPath(profile, name);
  if (std::optional<std::string> key = ReadAll(file, problem)) {
    if (key->size() == kKeyBytes) return key;
    problem = fmt::format("{} is not a key of {} bytes", file.string(), kKeyBytes);
    if (!create) return std::nullopt;
    problem.clear();  // a damaged key protects nothing: the next secret gets a fresh one
  }
  // A key file that exists but cannot be read stops here even when create is set, so it is not
  // replaced by a new key. Without create, a missing key returns with problem empty and Open words
  // the message itself.
  if (!problem.empty() || !create) return std::nullopt;
  if (!MakePrivateDirectory(file.parent_path(), problem)) return std::nullopt;
  std::string key(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) {
    problem = "no random bytes for a key";
    return std::nullopt;
  }
  // The key is stored before it is handed back, so Seal never writes a secret whose key failed to
  // be saved.
  if (!WritePrivate(file, key, problem)) return std::nullopt;
  return key;
}

}  // namespace

std::filesystem::path ProtectedFile::SealedPath(const std::filesystem::path& profile, std::string_view name) {
  return profile / (std::string(name) + ".sealed");
}

std::filesystem::path ProtectedFile::KeyPath(const std::filesystem::path& profile, std::string_view name) {
  return profile / "keystore" / (std::string(name) + ".key");
}

bool ProtectedFile::Seal(const std::filesystem::path& profile, std::string_view name, std::string_view secret,
                         std::string& problem) {
  problem.clear();
  std::error_code ec;
  std::filesystem::create_directories(profile, ec);  // the profile's own mode is left as it is
  const std::optional<std::string> key = Key(profile, name, true, problem);
  if (!key) return false;

  // The key is reused from one Seal to the next, so each needs a new nonce: repeating one under
  // the same key breaks GCM's protection.
  std::array<unsigned char, kNonceBytes> nonce{};
  if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) {
    problem = "no random bytes for a nonce";
    return false;
  }
  // GCM output is as long as its input; the extra 16 bytes keep the buffer non-empty for an empty
  // secret.
  std::vector<unsigned char> sealed(secret.size() + 16);
  std::array<unsigned char, kTagBytes> tag{};
  CipherContext c;
  int length = 0, total = 0;
  // The order matters: choose the cipher, set the nonce length, then give key and nonce. The
  // update with a null output feeds the name in as authenticated data, which is not stored but
  // must match on opening, so a sealed file moved to another name fails even if its key moves with
  // it.
  bool ok =
      c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
      EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                         nonce.data()) == 1 &&
      EVP_EncryptUpdate(c.ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(name.data()),
                        static_cast<int>(name.size())) == 1 &&
      EVP_EncryptUpdate(c.ctx, sealed.data(), &length, reinterpret_cast<const unsigned char*>(secret.data()),
                        static_cast<int>(secret.size())) == 1;
  // The last update overwrote the name's length, so this counts ciphertext only.
  total = length;
  ok = ok && EVP_EncryptFinal_ex(c.ctx, sealed.data() + total, &length) == 1;
  total += length;
  // The tag exists only after the final step has run.
  ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
  if (!ok) {
    problem = "the cipher failed";
    return false;
  }
  std::string bytes(kMagic);
  bytes.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
  bytes.append(reinterpret_cast<const char*>(sealed.data()), static_cast<size_t>(total));
  bytes.append(reinterpret_cast<const char*>(tag.data()), tag.size());
  return WritePrivate(SealedPath(profile, name), bytes, problem);
}

std::optional<std::string> ProtectedFile::Open(const std::filesystem::path& profile, std::string_view name,
                                               std::string& problem) {
  problem.clear();
  const std::filesystem::path file = SealedPath(profile, name);
  const std::optional<std::string> bytes = ReadAll(file, problem);
  if (!bytes) return std::nullopt;
  // The shortest valid file is 7 + 12 + 16 = 35 bytes, an empty secret. Checking this first keeps
  // the subtraction below from wrapping around.
  if (bytes->size() < kMagic.size() + kNonceBytes + kTagBytes ||
      bytes->compare(0, kMagic.size(), kMagic) != 0) {
    problem = fmt::format("{} is damaged", file.string());
    return std::nullopt;
  }
  const std::optional<std::string> key = Key(profile, name, false, problem);
  if (!key) {
    if (problem.empty()) problem = fmt::format("{} has no key", file.string());
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  const unsigned char* nonce = data + kMagic.size();
  const unsigned char* cipher = nonce + kNonceBytes;
  // A 40-byte file holds 40 - 35 = 5 bytes of ciphertext, so its tag starts at offset 24.
  const int cipherLength = static_cast<int>(bytes->size() - kMagic.size() - kNonceBytes - kTagBytes);
  std::array<unsigned char, kTagBytes> tag{};
  std::memcpy(tag.data(), cipher + cipherLength, kTagBytes);
  std::vector<unsigned char> plain(static_cast<size_t>(cipherLength) + 16);
  CipherContext c;
  int length = 0, total = 0;
  bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
            EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                               nonce) == 1 &&
            EVP_DecryptUpdate(c.ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(name.data()),
                              static_cast<int>(name.size())) == 1 &&
            EVP_DecryptUpdate(c.ctx, plain.data(), &length, cipher, cipherLength) == 1;
  total = length;
  // The expected tag must be set before the final step, which is where it is compared. The bytes
  // already in plain are unverified until that succeeds, so nothing is returned before it.
  ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
       EVP_DecryptFinal_ex(c.ctx, plain.data() + total, &length) == 1;
  if (!ok) {
    problem =
        fmt::format("{} does not open with its key (damaged or sealed under another key)", file.string());
    return std::nullopt;
  }
  total += length;
  return std::string(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(total));
}

// Only the sealed file goes; the key stays and the next Seal under this name reuses it. Removing a
// secret that does not exist is no error, and a failed removal is not reported.
void ProtectedFile::Remove(const std::filesystem::path& profile, std::string_view name) {
  std::error_code ec;
  std::filesystem::remove(SealedPath(profile, name), ec);
}

}  // namespace Engine::Sdk
