/*
 * Checks how assets are found by name, in an override directory or among the copies compiled into
 * the program, and what is logged when one cannot be loaded. The fixture gives each test a
 * temporary directory to fill and captures the log, and most tests then point Resources at that
 * directory. The override is shared by the whole process, so it is cleared after each test. A
 * failed load comes back empty: an asset that is simply absent leaves no log line, while a broken
 * one leaves a single line that names its file.
 */
#include "platform/resources/resources.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetDefaultSinkEnabled(false);
    // The test's name is part of the path, so tests run side by side in separate processes do not
    // delete each other's files.
    dir = fs::temp_directory_path() /
          ("motorway-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Cleared before the directory is removed, so Resources is never left pointing at a path that
    // is gone.
    Engine::Resources::SetOverrideDirectory({});
    fs::remove_all(dir);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next line loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  fs::path dir;
  Engine::LogCapture log;
};

TEST_F(ResourcesTest, TheEmbeddedDefaultIsFoundWithoutAnOverride) {
  // Every asset under data/ is compiled in; read the file itself to compare.
  const fs::path data = fs::path(MOTORWAY_SOURCE_DIR) / "data";
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    // Read as binary, since the comparison is byte for byte and must not translate line ends.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An asset's name is its file name without the extension: Translation.json is loaded as
    // "Translation".
    EXPECT_EQ(Engine::Resources::LoadText(entry.path().stem().string()), onDisk);
  }
}

TEST_F(ResourcesTest, AnOverrideReplacesTheDefaultAndAMissingAssetIsNothing) {
  Write("Custom.json", R"({"a": 1})");
  Engine::Resources::SetOverrideDirectory(dir);
  auto json = Engine::Resources::LoadJson("Custom");
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["a"], 1);
  EXPECT_FALSE(Engine::Resources::LoadText("Nothing-Here"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, AMalformedAssetIsOneErrorLineNamingTheFileAndLoadsAsMissing) {
  Write("Broken.json", R"({"a": )");
  Engine::Resources::SetOverrideDirectory(dir);
  EXPECT_FALSE(Engine::Resources::LoadJson("Broken"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("Broken.json"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("parse"), std::string::npos);
}

TEST_F(ResourcesTest, TheErrorLineDoesNotQuoteTheAssetsText) {
  // The unquoted value is itself the syntax error, the place where the JSON library's own message
  // would quote the text it last read.
  Write("Secret.json", R"({"HashKey": s3cr3t-value})");
  Engine::Resources::SetOverrideDirectory(dir);
  EXPECT_FALSE(Engine::Resources::LoadJson("Secret"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text.find("s3cr3t"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("Secret.json"), std::string::npos);
}

// A number beyond the double range used to escape as the library's out-of-range
// error (and abort `motorway play`); every JSON error is one line now.
TEST_F(ResourcesTest, EveryJsonErrorIsOneLineNamingFileAndSettingButNoValue) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  } cases[] = {
      {"number beyond the double range", R"({"WordList": [{"Key": "k", "Value": [1e400, "x"]}]})",
       "a number in \"WordList\"[0].\"Value\"[0] lies outside the range of a 64-bit float"},
      {"syntax error inside a setting", R"({"Ads": {"Unit": tru3}})",
       "not valid JSON in \"Ads\".\"Unit\": parse error"},
      {"empty file", "", "not valid JSON: parse error at line 1, column 1"},
  };
  Engine::Resources::SetOverrideDirectory(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one capture, so lines left from the case before would break the count of
    // one.
    log.Clear();
    Write("Asset.json", c.text);
    EXPECT_FALSE(Engine::Resources::LoadJson("Asset"));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // line begins with the prefix.
    EXPECT_EQ(line.rfind("[Resources] " + (dir / "Asset.json").string() + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    // Both values are looked for in every case, whichever of them the asset holds.
    EXPECT_EQ(line.find("1e400"), std::string::npos) << line;
    EXPECT_EQ(line.find("tru3"), std::string::npos) << line;
  }
}

// Both used to pass without a word: a missing directory fell back to the built-in
// assets, and a directory in place of a file read as empty text.
TEST_F(ResourcesTest, AMissingDirectoryAndAnUnreadableFileAreReported) {
  // The missing directory is reported when it is set, before any asset is asked for.
  Engine::Resources::SetOverrideDirectory(dir / "no-such-dir");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "[Resources] The assets directory " + (dir / "no-such-dir").string() +
                                     " does not exist; the built-in assets are used");
  EXPECT_TRUE(Engine::Resources::LoadText("Translation"));  // the built-in one

  log.Clear();
  // A directory that bears the asset's file name exists but cannot be read as text. Setting the
  // override stays quiet, and the error comes only with the load.
  fs::create_directories(dir / "Translation.json");
  Engine::Resources::SetOverrideDirectory(dir);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(Engine::Resources::LoadJson("Translation"));  // broken, not replaced by the built-in one
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "[Resources] " + (dir / "Translation.json").string() +
                                     " cannot be read: it is a directory; the asset loads as missing");
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheDirectoryAreRefused) {
  // The file lies one level above the directory set next, so a name with ../ would lead to
  // something that does exist.
  Write("Inside.json", "{}");
  Engine::Resources::SetOverrideDirectory(dir / "sub");
  fs::create_directories(dir / "sub");
  EXPECT_FALSE(Engine::Resources::LoadText("../Inside"));
  EXPECT_FALSE(Engine::Resources::LoadText(""));
}

}  // namespace
