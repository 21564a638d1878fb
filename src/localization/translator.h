#pragma once
// The translation table: every user-visible word of the game, keyed by a short
// identifier, with one text per language (Marlo::Language: [0] English,
// [1] Arabic). Lookups answer in the language stored at the moment of the call;
// Arabic answers come back shaped for display, because the text renderer draws
// glyphs left to right without joining them.
//
// The table is the settings asset "Translation" (data/Translation.json):
//   {"WordList": [{"Key": "ok", "Value": ["OK", "حسنًا"]}, ...]}
// A slot may be null: a text not written yet. Loaded on first use and kept for
// the rest of the run; changing the language never reloads it.
//
// Lookups scan the list from the top on every call (the first of two equal keys
// wins); they run when a label is built or the language changes, not per frame.
// Main thread only, like the settings they read.
#include "platform/engine/world_local.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the table. Keys compare by exact, case-sensitive bytes.
struct LocalizedText {
  std::string Key;
  // Exactly two slots by construction; nullopt is a slot without text.
  std::array<std::optional<std::string>, 2> Value;
};

class Translator {
 public:
  std::vector<LocalizedText> WordList;

  // The loaded table; loads "Translation" on first use and retries on every
  // call while it is missing (logging " FETAL: Translator object NOT Found !!!").
  static Translator* Instance();
  // Replaces the table (nullptr: the next Instance() loads the asset again).
  static void SetInstance(std::unique_ptr<Translator> value);

  // value: the text ("" without a table, "NULL:" + key for an unknown key).
  // True only when a text was found.
  static bool Get(std::string_view key, std::string& value);
  // The text, upper-cased on request in English; Arabic ignores allUpperCase.
  static std::string Get(std::string_view key, bool allUpperCase = false);
  // The stored text as written, never shaped.
  static std::string GetRaw(std::string_view key);

  // Authoring: a blank entry at the end; the list ordered by key.
  void AddNewItem();
  void Sort();

 private:
  static inline Engine::WorldLocal<std::unique_ptr<Translator>> _instance;
};
