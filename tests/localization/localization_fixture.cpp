/*
 * Supplies translations to a test in one of two ways, as a table installed directly in the
 * translator or as a JSON file in a temporary override directory, and undoes the directory
 * override afterwards.
 */
#include "localization_fixture.h"

#include "platform/resources/resources.h"
#include "platform/text/utf8.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Testing {

namespace fs = std::filesystem;

LocalizationFixture::LocalizationFixture() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test programs running side by side apart, and the suite and test names do
  // so within one process.
  overrideDir = (fs::temp_directory_path() /
                 fmt::format("motorway-l10n-{}-{}-{}", ::getpid(), info->test_suite_name(), info->name()))
                    .string();
}

void LocalizationFixture::TearDown() {
  WorldFixture::TearDown();
  Engine::Resources::SetOverrideDirectory({});  // the directory is the process's, not the run's
  std::error_code ignored;
  fs::remove_all(overrideDir, ignored);
}

void LocalizationFixture::UseTable(std::vector<LocalizedText> words) {
  auto table = std::make_unique<Translator>();
  table->WordList = std::move(words);
  Translator::SetInstance(std::move(table));
}

void LocalizationFixture::UseAssetFile(const std::string& json) {
  fs::create_directories(overrideDir);
  // The stream is a temporary, so the file is written out and closed before the translator is
  // reset.
  std::ofstream(fs::path(overrideDir) / "Translation.json", std::ios::binary) << json;
  Engine::Resources::SetOverrideDirectory(overrideDir);
  Translator::SetInstance(nullptr);
}

std::string CodePoints(const std::string& utf8) {
  std::string out;
  for (char32_t c : Engine::Text::DecodeUtf8(utf8))
    out += fmt::format("{}U+{:04X}", out.empty() ? "" : " ", static_cast<uint32_t>(c));
  return out;
}

}  // namespace Testing
