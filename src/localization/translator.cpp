#include "localization/translator.h"

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/text/arabic_shaper.h"
#include "platform/text/case_mapping.h"
#include "platform/text/utf8.h"
#include "settings/game_settings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr const char* kAssetName = "Translation";
constexpr size_t kSlotCount = std::tuple_size_v<decltype(LocalizedText::Value)>;

// The direction rule is the shaper's, the same for every caller: a table text that
// must read right to left though it opens with a Latin word starts with U+200F.
constexpr Engine::Text::ShapeOptions kTableShaping{.KeepHarakat = true, .ArabicIndicDigits = false};

// --- loading ---------------------------------------------------------------------

// One entry of the asset. A broken entry is reported and left out rather than
// failing the whole table: the rest of the game's words stay readable.
std::optional<LocalizedText> ReadEntry(const nlohmann::json& item, size_t index) {
  auto fail = [index](const char* what) {
    Engine::Log::Error(fmt::format("[Translator] {}.json: entry {} {}; left out", kAssetName, index, what));
    return std::nullopt;
  };
  if (!item.is_object()) return fail("is not an object");
  const auto key = item.find("Key");
  if (key == item.end() || !key->is_string()) return fail("has no string \"Key\"");
  const auto value = item.find("Value");
  if (value == item.end() || !value->is_array()) return fail("has no \"Value\" array");
  for (const auto& slot : *value)
    if (!slot.is_string() && !slot.is_null())
      return fail("has a \"Value\" slot that is not a string or null");

  LocalizedText entry;
  entry.Key = key->get<std::string>();
  // Lookups index the slots by language, so every entry gets exactly two: extra
  // slots are dropped and missing ones read as texts not written yet.
  if (value->size() != kSlotCount)
    Engine::Log::Error(fmt::format("[Translator] {}.json: entry {} (\"{}\") has {} text slots, expected {}",
                                   kAssetName, index, entry.Key, value->size(), kSlotCount));
  for (size_t i = 0; i < kSlotCount && i < value->size(); ++i)
    if ((*value)[i].is_string()) entry.Value[i] = (*value)[i].get<std::string>();
  return entry;
}

std::unique_ptr<Translator> LoadAsset() {
  std::optional<nlohmann::json> json = Engine::Resources::LoadJson(kAssetName);
  if (!json) return nullptr;  // missing, or malformed (Resources logged which)
  const auto list = json->is_object() ? json->find("WordList") : json->end();
  if (list == json->end() || !list->is_array()) {
    Engine::Log::Error(fmt::format("[Translator] {}.json has no \"WordList\" array", kAssetName));
    return nullptr;
  }
  auto table = std::make_unique<Translator>();
  table->WordList.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i)
    if (std::optional<LocalizedText> entry = ReadEntry((*list)[i], i))
      table->WordList.push_back(std::move(*entry));
  return table;
}

// --- lookup ----------------------------------------------------------------------

enum class Outcome { NoAsset, MissingKey, Found };

struct Lookup {
  Outcome outcome = Outcome::NoAsset;
  const std::optional<std::string>* text = nullptr;  // Found: the slot of the selected language
  bool arabic = false;
};

// A slot nobody wrote, and the answer for a language index no slot has.
const std::optional<std::string> kNoText;

Lookup Find(std::string_view key) {
  Translator* table = Translator::Instance();
  if (!table) return {Outcome::NoAsset};
  const auto entry = std::find_if(table->WordList.begin(), table->WordList.end(),
                                  [key](const LocalizedText& e) { return e.Key == key; });
  if (entry == table->WordList.end()) return {Outcome::MissingKey};

  // Read afresh: a language write takes effect from the next lookup. A stored
  // value outside the slots (a damaged profile) must not index past them; it
  // answers like a slot without text.
  const int language = Marlo::GameSettings::SelectedLanguage();
  if (language < 0 || static_cast<size_t>(language) >= kSlotCount) {
    Engine::Log::Error(fmt::format(
        "[Translator] SelectedLanguage {} has no text slot; \"{}\" answers no text", language, key));
    return {Outcome::Found, &kNoText, false};
  }
  return {Outcome::Found, &entry->Value[static_cast<size_t>(language)],
          language == static_cast<int>(Marlo::Language::Arabic)};
}

std::string MissingKeyText(std::string_view key) {
  return "NULL:" + std::string(key);
}

// Ordinal order of the managed string world: by UTF-16 code unit, which differs
// from code point order only where a supplementary character meets U+E000..U+FFFF.
std::u16string Utf16Units(std::string_view text) {
  std::u16string out;
  for (char32_t c : Engine::Text::DecodeUtf8(text)) {
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace

Translator* Translator::Instance() {
  std::unique_ptr<Translator>& instance = *_instance;
  if (!instance) {
    instance = LoadAsset();
    if (!instance) Engine::Log::Error(" FETAL: Translator object NOT Found !!!");
  }
  return instance.get();
}

void Translator::SetInstance(std::unique_ptr<Translator> value) {
  _instance.Set(std::move(value));
}

bool Translator::Get(std::string_view key, std::string& value) {
  const Lookup found = Find(key);
  switch (found.outcome) {
    case Outcome::NoAsset:
      value.clear();
      return false;
    case Outcome::MissingKey:
      value = MissingKeyText(key);
      return false;
    case Outcome::Found:
      break;
  }
  if (!found.text->has_value()) {
    value.clear();
    return false;
  }
  value = found.arabic ? Engine::Text::ShapeArabic(**found.text, kTableShaping) : **found.text;
  return true;
}

std::string Translator::Get(std::string_view key, bool allUpperCase) {
  const Lookup found = Find(key);
  if (found.outcome == Outcome::NoAsset) return {};
  if (found.outcome == Outcome::MissingKey) return MissingKeyText(key);
  if (!found.text->has_value()) return {};
  if (found.arabic) return Engine::Text::ShapeArabic(**found.text, kTableShaping);
  return allUpperCase ? Engine::Text::ToUpperInvariant(**found.text) : **found.text;
}

std::string Translator::GetRaw(std::string_view key) {
  const Lookup found = Find(key);
  if (found.outcome == Outcome::NoAsset) return {};
  if (found.outcome == Outcome::MissingKey) return MissingKeyText(key);
  return found.text->value_or(std::string());
}

void Translator::AddNewItem() {
  WordList.push_back(LocalizedText{});
}

void Translator::Sort() {
  // Stable, so two entries with one key keep their order and the same one wins.
  std::stable_sort(WordList.begin(), WordList.end(), [](const LocalizedText& a, const LocalizedText& b) {
    return Utf16Units(a.Key) < Utf16Units(b.Key);
  });
}
