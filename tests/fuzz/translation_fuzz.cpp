// The translation table loaded from any bytes as the Translation asset (an override
// file in a scratch directory): loading never throws, keeps exactly the well-formed
// entries in their order (a broken entry is left out, not the table), and every
// lookup answers the first entry of its key in either language, or in a stored
// language no slot has. Sort keeps every entry and the order of equal keys.
#include "fuzz_support.h"
#include "localization/translator.h"
#include "platform/engine/world.h"
#include "platform/resources/json_text.h"
#include "platform/resources/resources.h"
#include "platform/text/utf8.h"
#include "settings/game_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

namespace {

using FuzzSupport::Check;

// The entries a sound loader keeps, read independently of it.
std::optional<std::vector<LocalizedText>> Expected(std::string_view text) {
  std::string problem;
  const std::optional<nlohmann::json> json = Engine::ParseJsonText(text, problem);
  if (!json || !json->is_object() || !json->contains("WordList") || !(*json)["WordList"].is_array())
    return std::nullopt;
  std::vector<LocalizedText> words;
  for (const nlohmann::json& item : (*json)["WordList"]) {
    if (!item.is_object() || !item.contains("Key") || !item["Key"].is_string()) continue;
    if (!item.contains("Value") || !item["Value"].is_array()) continue;
    const nlohmann::json& slots = item["Value"];
    if (!std::all_of(slots.begin(), slots.end(), [](const auto& s) { return s.is_string() || s.is_null(); }))
      continue;
    LocalizedText entry;
    entry.Key = item["Key"].get<std::string>();
    for (size_t i = 0; i < 2 && i < slots.size(); ++i)
      if (slots[i].is_string()) entry.Value[i] = slots[i].get<std::string>();
    words.push_back(std::move(entry));
  }
  return words;
}

bool Same(const LocalizedText& a, const LocalizedText& b) {
  return a.Key == b.Key && a.Value == b.Value;
}

bool ValidUtf8(const std::string& text) {
  return Engine::Text::EncodeUtf8(Engine::Text::DecodeUtf8(text)) == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  static Engine::World world;  // the store the language is read from
  static const bool once = [] {
    Engine::Resources::SetOverrideDirectory(FuzzSupport::ScratchDirectory());
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  // the first byte: the stored language, including values no slot has
  const int language = static_cast<int8_t>(data[0]) % 4;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  {
    std::ofstream file(FuzzSupport::ScratchDirectory() / "Translation.json",
                       std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  world.Store().SetInt("SelectedLanguage", language);

  Translator::SetInstance(nullptr);
  Translator* table = nullptr;
  try {
    table = Translator::Instance();
  } catch (...) {
    FuzzSupport::Fail("loading the table threw");
  }
  const std::optional<std::vector<LocalizedText>> expected = Expected(text);
  Check(expected.has_value() == (table != nullptr), "a table loaded or refused against its form");
  if (!table) {
    std::string value = "untouched";
    Check(!Translator::Get("ok", value) && value.empty(), "a lookup without a table found something");
    return 0;
  }
  Check(table->WordList.size() == expected->size(),
        "the table keeps other entries than the well-formed ones");
  for (size_t i = 0; i < expected->size(); ++i)
    Check(Same(table->WordList[i], (*expected)[i]), "entry " + std::to_string(i) + " differs from the asset");

  const size_t slot = language == 0 || language == 1 ? static_cast<size_t>(language) : 2;
  const size_t probes = std::min<size_t>(table->WordList.size(), 16);
  for (size_t i = 0; i < probes; ++i) {
    const std::string key = table->WordList[i].Key;
    const LocalizedText& first = *std::find_if(table->WordList.begin(), table->WordList.end(),
                                               [&](const LocalizedText& e) { return e.Key == key; });
    const std::optional<std::string> stored = slot < 2 ? first.Value[slot] : std::nullopt;
    Check(Translator::GetRaw(key) == stored.value_or(""), "GetRaw does not answer the first entry's text");
    std::string value;
    const bool found = Translator::Get(key, value);
    Check(found == stored.has_value(), "Get reports found against the slot");
    if (found && language == 0) Check(value == *stored, "an English text came back changed");
    if (found && language == 1 && ValidUtf8(*stored)) Check(ValidUtf8(value), "shaping broke valid UTF-8");
    (void)Translator::Get(key, /*allUpperCase=*/true);
  }
  std::string value;
  Check(!Translator::Get("\xff no such key", value) && value == "NULL:\xff no such key",
        "an unknown key does not answer NULL:key");

  std::vector<LocalizedText> before = table->WordList;
  table->Sort();
  Check(table->WordList.size() == before.size(), "Sort lost entries");
  for (const LocalizedText& entry : before) {
    // equal keys keep their order: the n-th entry of a key stays the n-th
    std::vector<const LocalizedText*> was, now;
    for (const LocalizedText& e : before)
      if (e.Key == entry.Key) was.push_back(&e);
    for (const LocalizedText& e : table->WordList)
      if (e.Key == entry.Key) now.push_back(&e);
    Check(was.size() == now.size(), "Sort changed the entries of a key");
    for (size_t k = 0; k < was.size(); ++k)
      Check(Same(*was[k], *now[k]), "Sort reordered equal keys");
    if (before.size() > 64) break;  // quadratic: a sample is enough for long tables
  }
  return 0;
}
