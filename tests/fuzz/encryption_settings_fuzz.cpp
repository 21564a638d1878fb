// The encryption settings parsed from any bytes: only a FormatError refuses them,
// its message never quotes a key text, and what is accepted passes Validate and
// reads back the same when written out as a settings file again.
#include "crypto/encryption_settings.h"
#include "fuzz_support.h"
#include "platform/errors.h"
#include "platform/resources/json_text.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

using FuzzSupport::Check;
using Qor::EncryptionSettings;

// The key texts of the input that are long and odd enough to be told apart from
// the words of a message (and from the names of settings a message may quote).
std::vector<std::string> SecretsOf(std::string_view text) {
  std::string problem;
  const std::optional<nlohmann::json> json = Engine::ParseJsonText(text, problem);
  std::vector<std::string> secrets;
  if (!json || !json->is_object()) return secrets;
  for (const char* name : {"HashKey", "SaltKey", "VIKey"}) {
    const auto it = json->find(name);
    if (it == json->end() || !it->is_string()) continue;
    const std::string value = it->get<std::string>();
    if (value.size() < 6 || value.find_first_of("#@~|^`") == std::string::npos) continue;
    bool isName = false;
    for (const auto& [key, ignored] : json->items())
      isName = isName || key.find(value) != std::string::npos;
    if (!isName) secrets.push_back(value);
  }
  return secrets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  EncryptionSettings settings;
  try {
    settings = EncryptionSettings::Parse(text, "fuzz.json");
  } catch (const Engine::FormatError& e) {
    const std::string message = e.what();
    Check(message.starts_with("[Qor][Encryption] fuzz.json: "), "a message without its source: " + message);
    for (const std::string& secret : SecretsOf(text))
      Check(message.find(secret) == std::string::npos, "the message quotes a key text: " + message);
    return 0;
  } catch (const std::exception& e) {
    FuzzSupport::Fail(std::string("an error of another kind: ") + typeid(e).name() + ": " + e.what());
  }

  try {
    settings.Validate("again");
  } catch (const std::exception& e) {
    FuzzSupport::Fail(std::string("accepted settings fail Validate: ") + e.what());
  }
  nlohmann::json out = {{"HashKey", settings.HashKey}, {"SaltKey", settings.SaltKey},
                        {"VIKey", settings.VIKey},     {"Multiplier", settings.Multiplier},
                        {"Offset", settings.Offset},   {"DevelopmentValues", settings.DevelopmentValues}};
  const EncryptionSettings again = EncryptionSettings::Parse(out.dump(), "written");
  Check(again.HashKey == settings.HashKey && again.SaltKey == settings.SaltKey &&
            again.VIKey == settings.VIKey && again.Multiplier == settings.Multiplier &&
            again.Offset == settings.Offset && again.DevelopmentValues == settings.DevelopmentValues,
        "the settings read back differently");
  return 0;
}
