// `motorway crypt`: encrypted strings and disguised integers for the build tooling.
#include "command.h"

#include "crypto/encryption_tool.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Motorway {
namespace {

void AddCryptOptions(CLI::App& sub) {
  struct Arguments {
    std::string operation;
    std::string value;
    std::string settings;
  };
  auto arguments = std::make_shared<Arguments>();
  sub.add_option("operation", arguments->operation,
                 "encrypt TEXT, decrypt TEXT, encrypt-int N or decrypt-int N")
      ->required()
      ->check(CLI::IsMember({"encrypt", "decrypt", "encrypt-int", "decrypt-int"}));
  sub.add_option("value", arguments->value, "the text, or the integer N")->required();
  sub.add_option("--settings", arguments->settings,
                 "encryption settings file in place of the built-in Encryption-Settings asset")
      ->check(CLI::ExistingFile);
  sub.callback([arguments] {
    // A decrypted text may hold NULs or newlines of its own: write it whole.
    const std::string line =
        Qor::EncryptionTool::Run(arguments->operation, arguments->value, arguments->settings) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  });
}

const Command kCrypt{"crypt", "Encrypt and decrypt strings and integers with the build's encryption settings",
                     &AddCryptOptions};

}  // namespace
}  // namespace Motorway
