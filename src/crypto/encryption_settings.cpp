/*
 * Turns JSON text into checked EncryptionSettings. LoadAsset and LoadFile differ in where the text
 * comes from and raise InvalidOperationError when they cannot get it; both then hand it to Parse,
 * which refuses unknown members, reads the known ones by type and ends in Validate. Faults in the
 * text leave through Fail as a FormatError that starts with the source. DevelopmentKeyTexts stands
 * apart from loading: it compares a settings value with the copy of the asset compiled into the
 * program.
 */
#include "crypto/encryption_settings.h"

#include "platform/errors.h"
#include "platform/resources/embedded_assets.h"
#include "platform/resources/json_text.h"
#include "platform/resources/resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace Qor {
namespace {

using nlohmann::json;

// Callers rely on this never returning: Member dereferences its iterator straight after the check
// for a missing name.
[[noreturn]] void Fail(std::string_view source, std::string_view problem) {
  throw Engine::FormatError(fmt::format("[Qor][Encryption] {}: {}", source, problem));
}

// Length and character class of a key text. Problems are told by position, never
// by the character: the text is a secret.
void CheckText(std::string_view source, std::string_view setting, std::string_view text, size_t length,
               bool (*allowed)(unsigned char), std::string_view form) {
  // The length is counted in bytes, so one two-byte UTF-8 character among 15 is reported as 16
  // bytes.
  if (text.size() != length)
    Fail(source, fmt::format("{} must be {}; it has {} bytes", setting, form, text.size()));
  // Positions are told from 1: a bad byte at index 0 is "character 1".
  for (size_t i = 0; i < text.size(); ++i)
    if (!allowed(static_cast<unsigned char>(text[i])))
      Fail(source, fmt::format("{} must be {}; character {} is not", setting, form, i + 1));
}

// Space (0x20) counts as printable and DEL (0x7F) does not. Fixed bounds keep the answer
// independent of the C locale, which std::isprint would follow.
bool IsPrintableAscii(unsigned char c) {
  return c >= 0x20 && c <= 0x7E;
}
// Lower case is refused because the salt is used as its ASCII bytes, not decoded: "a" and "A"
// would derive different keys.
bool IsUpperHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The reference points into object, so it must not outlive the parsed document.
const json& Member(const json& object, std::string_view source, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) Fail(source, fmt::format("{} is missing", name));
  return *it;
}

std::string TextMember(const json& object, std::string_view source, const char* name) {
  const json& value = Member(object, source, name);
  // Tested before get, which would otherwise raise the JSON library's own type error instead of a
  // FormatError naming the source.
  if (!value.is_string()) Fail(source, fmt::format("{} must be a string", name));
  return value.get<std::string>();
}

// A whole JSON number within int32; a fraction, a string or anything larger is
// refused here and the range of the setting is checked by Validate.
int32_t WholeMember(const json& object, std::string_view source, const char* name) {
  const json& value = Member(object, source, name);
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
  // The unsigned case comes first because is_number_integer is true for unsigned values too, and
  // reading a huge one as int64 would wrap: 18446744073709551615 would become -1 and seem to fit.
  // A number written 5.0 is stored as floating point and refused.
  bool fits = value.is_number_unsigned()  ? value.get<uint64_t>() <= static_cast<uint64_t>(kHigh)
              : value.is_number_integer() ? value.get<int64_t>() >= kLow && value.get<int64_t>() <= kHigh
                                          : false;
  if (!fits) Fail(source, fmt::format("{} must be a whole number", name));
  return static_cast<int32_t>(value.get<int64_t>());
}

}  // namespace

// The first call looks up the embedded asset and keeps its three key texts for the life of the
// process; later calls only compare. An empty result means either that no key text matches or that
// there was no usable asset to compare with.
std::vector<std::string_view> EncryptionSettings::DevelopmentKeyTexts() const {
  // The development values are those of the built-in asset (data/), read from the
  // copy compiled in, so they are written down in one place only.
  static const std::optional<EncryptionSettings> development = []() -> std::optional<EncryptionSettings> {
    const std::string fileName = std::string(kAssetName) + ".json";
    for (const Engine::EmbeddedAsset& asset : Engine::EmbeddedAssets::All()) {
      if (asset.fileName != fileName) continue;
      std::string problem;
      const std::optional<json> parsed = Engine::ParseJsonText(asset.bytes, problem);
      if (!parsed || !parsed->is_object()) return std::nullopt;
      auto text = [&](const char* name) {
        const auto it = parsed->find(name);
        // A missing or non-string member becomes an empty text, so a fault in one member does not
        // stop the other two from being compared.
        return it != parsed->end() && it->is_string() ? it->get<std::string>() : std::string();
      };
      EncryptionSettings values;
      values.HashKey = text("HashKey");
      values.SaltKey = text("SaltKey");
      values.VIKey = text("VIKey");
      return values;
    }
    return std::nullopt;
  }();
  // The views refer to string literals, so they stay valid after this object is gone.
  std::vector<std::string_view> names;
  if (!development) return names;
  // Without the empty test, a settings value not yet filled in would match a member the asset
  // lacks, as both are empty.
  if (!HashKey.empty() && HashKey == development->HashKey) names.push_back("HashKey");
  if (!SaltKey.empty() && SaltKey == development->SaltKey) names.push_back("SaltKey");
  if (!VIKey.empty() && VIKey == development->VIKey) names.push_back("VIKey");
  return names;
}

void EncryptionSettings::Validate(std::string_view source) const {
  CheckText(source, "HashKey", HashKey, 15, &IsPrintableAscii, "15 printable ASCII characters");
  CheckText(source, "SaltKey", SaltKey, 32, &IsUpperHexDigit, "32 upper-case hexadecimal digits");
  CheckText(source, "VIKey", VIKey, 16, &IsPrintableAscii, "16 printable ASCII characters");
  // A multiplier of 0 would turn every integer into Offset, leaving nothing to invert. It is also
  // the field's default, so a value whose Multiplier was never set fails here.
  if (Multiplier < 1 || Multiplier > kMaxMultiplier)
    Fail(source, fmt::format("Multiplier must be a whole number from 1 to {}", kMaxMultiplier));
  // With both settings at their upper bounds, 6784 is the largest integer whose disguise stays
  // below 2^24: 9999999 + 6784 * 999 = 16777215.
  if (Offset < kMinOffset || Offset > kMaxOffset)
    Fail(source, fmt::format("Offset must be a seven-digit whole number ({} to {})", kMinOffset, kMaxOffset));
}

EncryptionSettings EncryptionSettings::Parse(std::string_view jsonText, std::string_view source) {
  // Every JSON error is caught and told by place and kind: the parser's own message
  // quotes the text near the fault, which may be a key.
  std::string problem;
  std::optional<json> parsed = Engine::ParseJsonText(jsonText, problem);
  if (!parsed) Fail(source, problem);
  const json& object = *parsed;
  if (!object.is_object()) Fail(source, "must be a JSON object of settings");

  static constexpr std::array<std::string_view, 6> kNames = {"HashKey",    "SaltKey", "VIKey",
                                                             "Multiplier", "Offset",  "DevelopmentValues"};
  // Checked before the members are read, so "Saltkey" is reported as unknown rather than SaltKey
  // as missing, and a misspelt DevelopmentValues, which is optional, cannot pass unnoticed. A new
  // setting must be added to kNames too.
  for (const auto& [name, value] : object.items())
    if (std::find(kNames.begin(), kNames.end(), name) == kNames.end())
      Fail(source, fmt::format("unknown setting \"{}\"", name));

  EncryptionSettings settings;
  settings.HashKey = TextMember(object, source, "HashKey");
  settings.SaltKey = TextMember(object, source, "SaltKey");
  settings.VIKey = TextMember(object, source, "VIKey");
  settings.Multiplier = WholeMember(object, source, "Multiplier");
  settings.Offset = WholeMember(object, source, "Offset");
  if (object.contains("DevelopmentValues")) {
    const json& flag = object.at("DevelopmentValues");
    if (!flag.is_boolean()) Fail(source, "DevelopmentValues must be true or false");
    settings.DevelopmentValues = flag.get<bool>();
  }
  // Runs last, so a missing or mistyped member is reported ahead of a wrong form in an earlier
  // one.
  settings.Validate(source);
  return settings;
}

EncryptionSettings EncryptionSettings::LoadAsset() {
  const Engine::Resources::Found found = Engine::Resources::Find(kAssetName);
  // Tested before the text, so an asset that was found but could not be read is not reported as
  // missing.
  if (!found.problem.empty())
    throw Engine::InvalidOperationError(fmt::format(
        "[Qor][Encryption] The settings asset {} cannot be read: {}", found.source, found.problem));
  if (!found.text)
    throw Engine::InvalidOperationError(fmt::format(
        "[Qor][Encryption] The settings asset {0} is missing: the build supplies {0}.json", kAssetName));
  return Parse(*found.text, found.source);  // the override file, or "built-in Encryption-Settings.json"
}

EncryptionSettings EncryptionSettings::LoadFile(const std::filesystem::path& file) {
  std::error_code error;
  // Some platforms open a directory as a stream without an error, and the fault would then show up
  // as bad JSON. The error_code overload does not throw: a path that does not exist gives false
  // here and fails at the open below.
  if (std::filesystem::is_directory(file, error))
    throw Engine::InvalidOperationError(
        fmt::format("[Qor][Encryption] Cannot read the settings file {}: it is a directory", file.string()));
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw Engine::InvalidOperationError(
        fmt::format("[Qor][Encryption] Cannot read the settings file {}", file.string()));
  std::ostringstream text;
  // An empty file inserts nothing and leaves an empty string, which Parse judges like any other
  // text.
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

}  // namespace Qor
