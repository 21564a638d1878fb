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
    dir = fs::temp_directory_path() /
          ("motorway-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    Engine::Resources::SetOverrideDirectory({});
    fs::remove_all(dir);
  }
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
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  Write("Secret.json", R"({"HashKey": s3cr3t-value})");
  Engine::Resources::SetOverrideDirectory(dir);
  EXPECT_FALSE(Engine::Resources::LoadJson("Secret"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text.find("s3cr3t"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("Secret.json"), std::string::npos);
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheDirectoryAreRefused) {
  Write("Inside.json", "{}");
  Engine::Resources::SetOverrideDirectory(dir / "sub");
  fs::create_directories(dir / "sub");
  EXPECT_FALSE(Engine::Resources::LoadText("../Inside"));
  EXPECT_FALSE(Engine::Resources::LoadText(""));
}

}  // namespace
