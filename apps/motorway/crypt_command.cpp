// `motorway crypt`: encrypted strings and disguised integers for the build tooling.
//
// The text comes as the argument, from standard input ("-") or from a file
// (--file). An argument is limited by the system (about 128 KiB) and one starting
// with "-" reads as options, so long or dash-led texts go through standard input or
// a file, or after "--". Standard input and files are taken byte for byte, except
// that decrypt drops one final line break (a cipher text is one line; this
// program's own output ends with one).
//
// Output is the answer alone, on standard output, so build tooling can capture it.
// Help goes there only when help is all that was asked for: with an operation it is
// an error (standard error, exit 2), and there is no short "-h", so "-hello" is not
// taken for a help request.
#include "command.h"

#include "crypto/encryption_tool.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace Motorway {
namespace {

constexpr const char* kDashHint =
    "a text that starts with \"-\" goes after \"--\" (crypt encrypt -- -text), on standard input "
    "(crypt encrypt -) or in a file (--file)";

std::string ReadAll(std::istream& in, const std::string& what) {
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw CommandFailed("crypt: reading " + what + " failed");
  return text.str();
}

std::string ReadFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw CommandFailed("crypt: " + path + " is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandFailed("crypt: cannot read " + path);
  return ReadAll(in, path);
}

void DropOneLineEnd(std::string& text) {
  if (text.ends_with("\r\n")) {
    text.resize(text.size() - 2);
  } else if (text.ends_with('\n')) {
    text.pop_back();
  }
}

void AddCryptOptions(CLI::App& sub) {
  struct Arguments {
    std::string operation;
    std::string value;
    std::string file;
    std::string settings;
    bool help = false;
  };
  auto arguments = std::make_shared<Arguments>();
  sub.set_help_flag();  // replaced below: no "-h", and no help instead of an operation
  sub.add_flag("--help", arguments->help, "Print this help message and exit");
  sub.allow_extras();  // unknown options are reported below, with the way to pass a dash-led text
  sub.add_option("operation", arguments->operation,
                 "encrypt TEXT, decrypt TEXT, encrypt-int N or decrypt-int N")
      ->check(CLI::IsMember({"encrypt", "decrypt", "encrypt-int", "decrypt-int"}));
  sub.add_option("value", arguments->value,
                 "the text or the integer N; - reads it from standard input (after -- it may start with -)");
  sub.add_option("--file", arguments->file, "read the text or N from this file instead");
  sub.add_option("--settings", arguments->settings,
                 "encryption settings file in place of the built-in Encryption-Settings asset")
      ->check(CLI::ExistingFile);
  sub.footer(
      "Standard input and --file are read byte for byte (use printf '%s', not echo, for a text without a "
      "final "
      "line break); decrypt drops one final line break.");

  sub.callback([arguments, &sub] {
    const Arguments& a = *arguments;
    if (a.help) {
      if (!a.operation.empty())
        throw CommandFailed("crypt: --help with an operation; nothing was done\n" + sub.help(), 2);
      std::fputs(sub.help().c_str(), stdout);
      return;
    }
    // What follows "--" is the value as it stands, even "-" or "-h" (the parser
    // fills the value and leaves the "--" over).
    const bool haveValue = sub.count("value") > 0;
    std::string value = a.value;
    std::vector<std::string> rest = sub.remaining();
    const bool literal = std::erase(rest, std::string("--")) > 0;
    if (literal && !rest.empty())
      throw CommandFailed("crypt: after \"--\" comes the text alone; options go before the \"--\"", 2);
    if (!rest.empty()) throw CommandFailed("crypt: unknown option " + rest.front() + "; " + kDashHint, 2);
    if (a.operation.empty()) throw CommandFailed("crypt: an operation is required (see crypt --help)", 2);

    const bool fromInput = haveValue && !literal && value == "-";
    if (!a.file.empty() && haveValue)
      throw CommandFailed("crypt: give the text either as an argument or with --file, not both", 2);
    if (!a.file.empty()) {
      value = ReadFile(a.file);
    } else if (fromInput) {
      value = ReadAll(std::cin, "standard input");
    } else if (!haveValue) {
      throw CommandFailed("crypt: " + a.operation +
                              " needs its text or N: as an argument, - for standard input, or --file FILE",
                          2);
    }
    if ((fromInput || !a.file.empty()) && a.operation != "encrypt") DropOneLineEnd(value);

    // A decrypted text may hold NULs or newlines of its own: write it whole.
    const std::string line = Qor::EncryptionTool::Run(a.operation, value, a.settings) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  });
}

const Command kCrypt{"crypt", "Encrypt and decrypt strings and integers with the build's encryption settings",
                     &AddCryptOptions};

}  // namespace
}  // namespace Motorway
