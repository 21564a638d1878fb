#pragma once
// Test settings for the encrypted strings, and a fixture that puts them in place for
// each test and forgets them afterwards. These values exist only here; the known-answer
// vectors of the tests were made under them with make_vectors.sh.
#include "crypto/encryption.h"
#include "crypto/encryption_settings.h"

#include <gtest/gtest.h>

namespace Testing {

inline Qor::EncryptionSettings TestSettings() {
  Qor::EncryptionSettings settings;
  settings.HashKey = "Kx7!rLane#Q2vZp";
  settings.SaltKey = "A3F09C1E5B7D2468E0C4B9A1F3D5E7C2";
  settings.VIKey = "Hwy-IV:9sT&qW2m$";
  settings.Multiplier = 7;
  settings.Offset = 4213370;
  return settings;
}

// The same settings as the JSON of a settings asset or file.
inline const char* TestSettingsJson() {
  return R"({"HashKey": "Kx7!rLane#Q2vZp", "SaltKey": "A3F09C1E5B7D2468E0C4B9A1F3D5E7C2",
             "VIKey": "Hwy-IV:9sT&qW2m$", "Multiplier": 7, "Offset": 4213370})";
}

class EncryptionTest : public ::testing::Test {
 protected:
  void SetUp() override { Qor::Encryption::UseSettings(TestSettings()); }
  void TearDown() override { Qor::Encryption::ResetSettings(); }
};

}  // namespace Testing
