/*
 * Checks how settings text becomes accepted values or an exact error, and how the cipher picks up
 * a settings asset while the process runs. The tests of Parse hand it JSON text directly and touch
 * no files. The tests on EncryptionSettingsFiles write into a directory of their own; two of them
 * point the resource override there and call Encrypt, which loads the asset on demand. The
 * override and the loaded settings are shared by the whole process, so that fixture clears both
 * after each test.
 */
#include "crypto/encryption_settings.h"

#include "crypto/encryption.h"
#include "encryption_fixture.h"
#include "platform/errors.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace Testing {
namespace {

using nlohmann::json;
using Qor::EncryptionSettings;

// Repeats the three text values of TestSettingsJson by hand; the search for quoted values below
// works only while the two agree.
const char* const kSecrets[] = {"Kx7!rLane#Q2vZp", "A33FEE5DDDD71B41B47F95C3301D8912", "Hwy-IV:9sT&qW2m$"};

TEST(EncryptionSettings, ParseReadsEverySetting) {
  const EncryptionSettings s = EncryptionSettings::Parse(TestSettingsJson(), "test");
  EXPECT_EQ(s.HashKey, "Kx7!rLane#Q2vZp");
  EXPECT_EQ(s.SaltKey, "A33FEE5DDDD71B41B47F95C3301D8912");
  EXPECT_EQ(s.VIKey, "Hwy-IV:9sT&qW2m$");
  EXPECT_EQ(s.Multiplier, 7);
  EXPECT_EQ(s.Offset, 4213370);
  // The JSON does not mention DevelopmentValues, so a missing flag is no error and reads as false.
  EXPECT_FALSE(s.DevelopmentValues);
}

// Each row damages the valid settings in one place and expects one complete message, so a change
// of wording, of a limit or of the character count (which starts at 1) shows up here.
TEST(EncryptionSettings, WrongFormsNameTheSettingAndNeverQuoteAValue) {
  struct Case {
    const char* name;
    std::function<void(json&)> change;
    // The part after the source name; the loop puts the common prefix in front.
    const char* problem;
  } cases[] = {
      {"password one short", [](json& j) { j["HashKey"] = "Kx7!rLane#Q2vZ"; },
       "HashKey must be 15 printable ASCII characters; it has 14 bytes"},
      {"password one long", [](json& j) { j["HashKey"] = "Kx7!rLane#Q2vZpp"; },
       "HashKey must be 15 printable ASCII characters; it has 16 bytes"},
      {"password with a tab", [](json& j) { j["HashKey"] = "Kx\t!rLane#Q2vZp"; },
       "HashKey must be 15 printable ASCII characters; character 3 is not"},
      {"password with a non-ASCII letter in 15 bytes",
       [](json& j) { j["HashKey"] = "Kx7!rLane#Q2v\xC3\xA9"; },
       "HashKey must be 15 printable ASCII characters; character 14 is not"},
      {"password as a number", [](json& j) { j["HashKey"] = 123456789012345; }, "HashKey must be a string"},
      {"password missing", [](json& j) { j.erase("HashKey"); }, "HashKey is missing"},
      {"salt in lower case", [](json& j) { j["SaltKey"] = "A3F09C1E5B7D2468e0C4B9A1F3D5E7C2"; },
       "SaltKey must be 32 upper-case hexadecimal digits; character 17 is not"},
      {"salt with a letter beyond F", [](json& j) { j["SaltKey"] = "G3F09C1E5B7D2468E0C4B9A1F3D5E7C2"; },
       "SaltKey must be 32 upper-case hexadecimal digits; character 1 is not"},
      {"salt given as 16 bytes' worth of digits, cut", [](json& j) { j["SaltKey"] = "A3F09C1E5B7D2468"; },
       "SaltKey must be 32 upper-case hexadecimal digits; it has 16 bytes"},
      {"IV one short", [](json& j) { j["VIKey"] = "Hwy-IV:9sT&qW2m"; },
       "VIKey must be 16 printable ASCII characters; it has 15 bytes"},
      {"IV with DEL", [](json& j) { j["VIKey"] = "Hwy-IV:9sT&qW2m\x7F"; },
       "VIKey must be 16 printable ASCII characters; character 16 is not"},
      {"multiplier zero", [](json& j) { j["Multiplier"] = 0; },
       "Multiplier must be a whole number from 1 to 999"},
      {"multiplier negative", [](json& j) { j["Multiplier"] = -7; },
       "Multiplier must be a whole number from 1 to 999"},
      {"multiplier not small", [](json& j) { j["Multiplier"] = 1000; },
       "Multiplier must be a whole number from 1 to 999"},
      {"multiplier a fraction", [](json& j) { j["Multiplier"] = 7.5; }, "Multiplier must be a whole number"},
      {"multiplier a string", [](json& j) { j["Multiplier"] = "7"; }, "Multiplier must be a whole number"},
      {"multiplier beyond 32 bits", [](json& j) { j["Multiplier"] = 10000000000LL; },
       "Multiplier must be a whole number"},
      {"offset of six digits", [](json& j) { j["Offset"] = 999999; },
       "Offset must be a seven-digit whole number (1000000 to 9999999)"},
      {"offset of eight digits", [](json& j) { j["Offset"] = 10000000; },
       "Offset must be a seven-digit whole number (1000000 to 9999999)"},
      {"offset negative", [](json& j) { j["Offset"] = -4213370; },
       "Offset must be a seven-digit whole number (1000000 to 9999999)"},
      {"offset written as a float", [](json& j) { j["Offset"] = 4213370.0; },
       "Offset must be a whole number"},
      {"offset missing", [](json& j) { j.erase("Offset"); }, "Offset is missing"},
      {"marker not a boolean", [](json& j) { j["DevelopmentValues"] = "yes"; },
       "DevelopmentValues must be true or false"},
      {"a misspelt setting", [](json& j) { j["Saltkey"] = j["SaltKey"]; }, "unknown setting \"Saltkey\""},
      {"not an object",
       [](json& j) {
         // Assigning through the reference replaces the whole document, where the other rows edit
         // a single member.
         j = json::array({1, 2});
       },
       "must be a JSON object of settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsed afresh for each row, so the damage of one row does not reach the next.
    json j = json::parse(TestSettingsJson());
    c.change(j);
    try {
      // Parse takes text, so the edited value is written out again. dump() keeps the type visible:
      // 4213370.0 is written with its decimal point and arrives as a float. It throws on invalid
      // UTF-8, so the non-ASCII row uses a complete two-byte letter: 13 + 2 = 15 bytes, and the
      // error falls on character 14.
      EncryptionSettings::Parse(j.dump(), "test-source");
      // Reached only if Parse accepted the damaged settings. It records a failure without
      // throwing, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const Engine::FormatError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message, std::string("[Qor][Encryption] test-source: ") + c.problem);
      // Holds even if the expected wording is changed together with the code. The row with a
      // 16-character password still contains the original 15, so quoting it would be found.
      for (const char* secret : kSecrets)
        EXPECT_EQ(message.find(secret), std::string::npos) << message;
    }
  }
}

// These texts are passed raw, because a json value cannot hold broken syntax. Column 30 in the
// first row is one past the 29 characters of the text, where the parser meets the end while still
// looking for the closing quote.
TEST(EncryptionSettings, MalformedJsonIsReportedByPlaceAndSettingOnly) {
  struct Case {
    const char* name;
    const char* text;
    // The complete message with its prefix, unlike the problem column of the test above.
    const char* message;
  } cases[] = {
      // The JSON parser's own message would quote the unterminated password.
      {"unterminated string", R"({"HashKey": "Kx7!rLane#Q2vZp})",
       "[Qor][Encryption] test-source: not valid JSON in \"HashKey\": parse error at line 1, column 30: "
       "syntax "
       "error while parsing value - invalid string: missing closing quote"},
      // used to escape as the library's out-of-range error, quoting the number
      {"number beyond the double range", R"({"HashKey": "Kx7!rLane#Q2vZp", "Offset": 4213e400})",
       "[Qor][Encryption] test-source: a number in \"Offset\" lies outside the range of a 64-bit float"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      EncryptionSettings::Parse(c.text, "test-source");
      ADD_FAILURE() << "no error";
    } catch (const Engine::FormatError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Does not build on EncryptionTest, whose SetUp puts fixed settings in place; here they have to
// come from files.
class EncryptionSettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    directory = std::filesystem::path(::testing::TempDir()) /
                ("encryption_settings_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(directory);
  }
  // Runs after a failed assertion too, so no later test in the process inherits the override or
  // settings loaded from the directory removed here.
  void TearDown() override {
    Engine::Resources::SetOverrideDirectory({});
    Qor::Encryption::ResetSettings();
    std::filesystem::remove_all(directory);
  }
  // Replaces a file of the same name. The temporary stream closes at the end of its statement, so
  // the text is written out before the path is returned.
  std::filesystem::path Write(const char* fileName, std::string_view text) {
    std::ofstream(directory / fileName, std::ios::binary) << text;
    return directory / fileName;
  }
  std::filesystem::path directory;
};

TEST_F(EncryptionSettingsFiles, LoadFileReadsAFileOrNamesTheOneItCannotRead) {
  EXPECT_EQ(EncryptionSettings::LoadFile(Write("product.json", TestSettingsJson())).Offset, 4213370);
  try {
    EncryptionSettings::LoadFile(directory / "absent.json");
    ADD_FAILURE() << "no error";
  } catch (const Engine::InvalidOperationError& e) {
    // A file that cannot be read raises InvalidOperationError; one that is read but holds wrong
    // content raises FormatError.
    EXPECT_EQ(std::string(e.what()),
              "[Qor][Encryption] Cannot read the settings file " + (directory / "absent.json").string());
  }
}

// A directory under the asset's name exists but cannot be read as a file. Unlike withdrawn
// permissions, this also works when the tests run as root.
TEST_F(EncryptionSettingsFiles, AnUnreadableProductAssetIsReportedAndNeverReplacedByTheDefault) {
  // used to read as empty text ("unexpected end of input"), or, missing, fall back silently
  std::filesystem::create_directories(directory / "Encryption-Settings.json");
  Engine::Resources::SetOverrideDirectory(directory);
  try {
    Qor::Encryption::Encrypt("Motorway");
    ADD_FAILURE() << "no error";
  } catch (const Engine::InvalidOperationError& e) {
    EXPECT_EQ(std::string(e.what()), "[Qor][Encryption] The settings asset " +
                                         (directory / "Encryption-Settings.json").string() +
                                         " cannot be read: it is a directory");
  }
  // The same path given to LoadFile directly, without the asset lookup, is refused with the same
  // kind of error.
  EXPECT_THROW(EncryptionSettings::LoadFile(directory / "Encryption-Settings.json"),
               Engine::InvalidOperationError);
}

TEST_F(EncryptionSettingsFiles, AProductAssetReplacesTheDefaultAndABadOneFailsEveryCallUntilMended) {
  Engine::Resources::SetOverrideDirectory(directory);

  // a bad asset: the error names the asset and the setting, on every call, and nothing is held
  Write("Encryption-Settings.json", R"({"HashKey": "short", "SaltKey": "", "VIKey": "", "Multiplier": 1,
                                        "Offset": 1000000})");
  // The second call must fail like the first: a failed load neither counts as loaded nor gives way
  // to the default asset.
  for (int call = 0; call < 2; ++call) {
    try {
      Qor::Encryption::Encrypt("Motorway");
      ADD_FAILURE() << "no error";
    } catch (const Engine::FormatError& e) {
      EXPECT_EQ(std::string(e.what()), "[Qor][Encryption] " +
                                           (directory / "Encryption-Settings.json").string() +
                                           ": HashKey must be 15 printable ASCII characters; it has 5 bytes");
    }
  }
  // The integer disguise computes with Multiplier and Offset alone, and both are in range in this
  // asset. It still fails, because the settings are accepted or refused as a whole.
  EXPECT_THROW(Qor::Encryption::EncryptInt(1), Engine::FormatError);

  // mended: the next call loads it, and it is the product's key that encrypts (test vector)
  Write("Encryption-Settings.json", TestSettingsJson());
  // No ResetSettings is needed after the failures. The result equals the one under
  // UseSettings(TestSettings()), so both routes lead to the same key.
  EXPECT_EQ(Qor::Encryption::Encrypt("Motorway"), "d7EqF+PJll1dDY23rt3Nsw==");
}

}  // namespace
}  // namespace Testing
