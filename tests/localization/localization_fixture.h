#pragma once
// A world with a translation table chosen by the test, an empty override
// directory for asset files, and the language switch.
#include "common/world_fixture.h"
#include "localization/translator.h"
#include "settings/game_settings.h"

#include <string>
#include <vector>

namespace Testing {

class LocalizationFixture : public WorldFixture {
 protected:
  LocalizationFixture();
  void TearDown() override;

  // The table the lookups see from now on.
  static void UseTable(std::vector<LocalizedText> words);
  // Writes `Translation.json` into the override directory and makes the next
  // lookup load it.
  void UseAssetFile(const std::string& json);

  static void English() { Marlo::GameSettings::SetSelectedLanguage(Marlo::Language::English); }
  static void Arabic() { Marlo::GameSettings::SetSelectedLanguage(Marlo::Language::Arabic); }

 private:
  std::string overrideDir;
};

// "U+FEFB U+0020 U+0035": presentation forms read better in a failure than bytes.
std::string CodePoints(const std::string& utf8);

}  // namespace Testing
