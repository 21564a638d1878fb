#pragma once
// Small secrets that an SDK keeps in the profile directory across runs (a login's
// access token), sealed at rest: never written in clear text.
//
// A secret "name" is sealed with AES-256-GCM under a key of its own. The key is 32
// random bytes in "<profile>/keystore/<name>.key" (directory 0700, file 0600), the
// stand-in for the device's key store; the sealed bytes are "<profile>/<name>.sealed"
// (0600): a magic, a random nonce per write, the cipher text and the tag, with the
// name as associated data, so a file renamed to another secret does not open.
// Both files are written to a temporary file and renamed into place, so a kill
// leaves the old secret or the new one, never half of one.
//
// What it protects against: the secret turning up in a backup of the store, a grep
// of the profile, a log of a file tool. It does not protect against someone who can
// read the account's files (the key lies beside it), as no key store without
// hardware can.
//
// Problems (a damaged file, a missing key, an unwritable directory) are told by
// kind and file, never with the secret or the key. Main thread or an SDK thread;
// one secret is used by one thread at a time.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sdk {

class ProtectedFile {
 public:
  // False with `problem` set when it could not be written.
  static bool Seal(const std::filesystem::path& profile, std::string_view name, std::string_view secret,
                   std::string& problem);
  // Nothing with an empty `problem` when no secret is kept; nothing with `problem`
  // set when one is kept but cannot be opened (damaged, another key, unreadable).
  static std::optional<std::string> Open(const std::filesystem::path& profile, std::string_view name,
                                         std::string& problem);
  // Forgets the secret (its sealed file; the key stays for the next one).
  static void Remove(const std::filesystem::path& profile, std::string_view name);

  static std::filesystem::path SealedPath(const std::filesystem::path& profile, std::string_view name);
  static std::filesystem::path KeyPath(const std::filesystem::path& profile, std::string_view name);

  ProtectedFile() = delete;
};

}  // namespace Engine::Sdk
