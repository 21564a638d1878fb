#include "crypto/encryption.h"

#include "encryption_fixture.h"
#include "platform/errors.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Testing {
namespace {

using Qor::Encryption;
using namespace std::string_literals;

// Made outside the project with make_vectors.sh under TestSettings(): the key by
// `openssl kdf ... PBKDF2` (SHA1, 1000 iterations, 32 bytes), matched by the script
// against a PBKDF2 over plain SHA-1 written out in Python; the cipher text by
// `openssl enc -aes-256-cbc -nopad -K <key> -iv <VIKey bytes>` over the UTF-8 bytes
// zero-padded to 16, then `base64 -w0`. The Arabic row was also checked with
// Python's `cryptography` AES-CBC.
struct Vector {
  const char* name;
  std::string plain;
  const char* cipher;
};
const Vector kVectors[] = {
    {"empty text is no block at all", "", ""},
    {"short ASCII, one block", "Motorway", "d7EqF+PJll1dDY23rt3Nsw=="},
    {"exactly 16 bytes get no padding", "Sixteen bytes!!!", "xunQq8F7akbioUepwKA+RQ=="},
    {"17 bytes take a second block", "Seventeen bytes!!", "NBlOOOeVyuh5txKaQ2Ah8hy2CEIwnkg37ZodIGEKdHA="},
    {"Arabic, 17 UTF-8 bytes", "طريق سريع", "6RnRPBXxZZkYJ1XbKPXvkPbEj0IWI2gQawDJOxyrlns="},
    {"three blocks, Base64 without padding", "Three blocks: forty bytes of plain text.",
     "DevZk+tUD8crx/LA00bFzwtJlLYRiT/XRYSXlPRaAaRbhcj8ORSuhjfOmccoVjoX"},
};

TEST_F(EncryptionTest, MatchesVectorsMadeWithOpenssl) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(Encryption::Encrypt(v.plain), v.cipher);
    EXPECT_EQ(Encryption::Decrypt(v.cipher), v.plain);
  }
}

TEST_F(EncryptionTest, RoundTripsKeepTheTextAndTakeWholeBlocks) {
  struct Case {
    const char* name;
    std::string text;
    size_t base64Length;  // 16 bytes: 24 characters, 32 bytes: 44, 48 bytes: 64
  } cases[] = {
      {"empty", "", 0},
      {"one byte", "x", 24},
      {"15 bytes", std::string(15, 'a'), 24},
      {"exactly 16 bytes", std::string(16, 'a'), 24},
      {"17 bytes", std::string(17, 'a'), 44},
      {"32 bytes", std::string(32, 'a'), 44},
      {"33 bytes", std::string(33, 'a'), 64},
      {"Arabic with digits", "السرعة ١٢٠ كم/س", 44},
      {"a NUL inside is kept", "lane\0change"s, 24},
      {"four-byte character and the highest code point", "🏎️ \xF4\x8F\xBF\xBF", 24},
      {"a replacement character of its own", "\xEF\xBF\xBD", 24},
      {"line breaks", "line one\nline two\r\n", 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cipher = Encryption::Encrypt(c.text);
    EXPECT_EQ(cipher.size(), c.base64Length);
    EXPECT_EQ(cipher.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Encryption::Decrypt(cipher), c.text);
  }
}

TEST_F(EncryptionTest, TrailingNulsDoNotSurviveARoundTrip) {
  // Zero padding and a text's own trailing NULs are the same bytes: both go.
  struct Case {
    const char* name;
    std::string text;
    std::string back;
  } cases[] = {
      {"two NULs after the text", "abc\0\0"s, "abc"},
      {"a NUL filling the 16th byte", "fifteen bytes!!\0"s, "fifteen bytes!!"},
      {"a whole block of NULs", std::string(16, '\0'), ""},
      {"NULs inside stay, NULs at the end go", "a\0b\0"s, "a\0b"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Encryption::Decrypt(Encryption::Encrypt(c.text)), c.back);
  }
  // made with make_vectors.sh from the bytes 61 62 63 ("abc") and 61 62 63 00 00
  EXPECT_EQ(Encryption::Encrypt("abc"), "rBfpVH5T6/qNN9VSPgxVmg==");
  EXPECT_EQ(Encryption::Encrypt("abc\0\0"s), "rBfpVH5T6/qNN9VSPgxVmg==");
}

TEST_F(EncryptionTest, DecryptRejectsMalformedBase64) {
  struct Case {
    const char* name;
    const char* text;
    const char* problem;
  } cases[] = {
      {"length not a multiple of 4", "abc", "its length 3 is not a multiple of 4"},
      {"a padding character dropped", "d7EqF+PJll1dDY23rt3Nsw=", "its length 23 is not a multiple of 4"},
      {"character outside the alphabet", "AAA!", "character 4 is outside the alphabet"},
      {"the URL-safe alphabet", "d7EqF-PJll1dDY23rt3Nsw==", "character 6 is outside the alphabet"},
      // used to be called a character outside the alphabet, or a wrong length when wrapped
      {"a line break", "AAA\n", "character 4 is a line break (a cipher text is one line without breaks)"},
      {"padding in the middle", "AA=A", "character 3 is padding before the end"},
      {"padding only", "====", "character 1 is padding before the end"},
      {"bits left over by two padding characters", "AB==", "the bits left over by the padding are not zero"},
      {"bits left over by one padding character", "AAB=", "the bits left over by the padding are not zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Encryption::Decrypt(c.text);
      ADD_FAILURE() << "no error";
    } catch (const Engine::FormatError& e) {
      EXPECT_EQ(std::string(e.what()),
                "[Qor][Encryption]::Decrypt: The cipher text is not valid Base64: "s + c.problem + ".");
    }
  }
}

TEST_F(EncryptionTest, DecryptRejectsCipherTextsOfPartialBlocks) {
  struct Case {
    const char* name;
    const char* text;
    size_t bytes;
  } cases[] = {
      {"3 bytes", "AAAA", 3},
      {"15 bytes", "AAAAAAAAAAAAAAAAAAAA", 15},
      {"17 bytes in 24 characters, the length of one block", "AAAAAAAAAAAAAAAAAAAAAAA=", 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Encryption::Decrypt(c.text);
      ADD_FAILURE() << "no error";
    } catch (const Engine::CryptographicError& e) {
      EXPECT_EQ(std::string(e.what()), "[Qor][Encryption]::Decrypt: The cipher text is " +
                                           std::to_string(c.bytes) +
                                           " bytes long, not a whole number of 16-byte blocks.");
    }
  }
}

TEST_F(EncryptionTest, DecryptRejectsResultsThatAreNotUtf8) {
  struct Case {
    const char* name;
    const char* cipher;
    const char* where;
  } cases[] = {
      // make_vectors.sh from sixteen FF bytes
      {"bytes that never occur in UTF-8", "mYViRIsPzLA8FgxlMmtJxg==", "(byte 1)"},
      // make_vectors.sh from "Motorway" C3: a two-byte sequence cut short by the padding
      {"a sequence cut short", "QF6a+B7hgrlESty5GiJ5vw==", "(byte 9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Encryption::Decrypt(c.cipher);
      ADD_FAILURE() << "no error";
    } catch (const Engine::CryptographicError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("The decrypted text is not valid UTF-8 ") + c.where),
                std::string::npos)
          << e.what();
    }
  }
}

TEST_F(EncryptionTest, EncryptRefusesTextThatIsNotUtf8) {
  // Such a text would encrypt to a cipher text that Decrypt refuses: the data would be lost.
  const std::string cases[] = {
      "\xFF",
      "caf\xC3",
      "\xC0\x80" /* overlong NUL */,
      "\xED\xA0\x80" /* surrogate */,
      "\xF4\x90\x80\x80" /* above U+10FFFF */,
      "ok\xE2\x82" /* cut short */,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_THROW(Encryption::Encrypt(text), Engine::ArgumentError);
  }
}

// Expected values computed outside the project in Python, rounding to single
// precision after every operation with struct.pack("f", ...), as
// f(f(offset) + f(f(value) * f(multiplier))) and f(f(f(offseted) - f(offset)) / f(multiplier)),
// then truncated toward zero; TestSettings(): multiplier 7, offset 4213370.
TEST_F(EncryptionTest, EncryptIntRoundsInSinglePrecision) {
  struct Case {
    const char* name;
    int32_t value;
    int32_t expected;
  } cases[] = {
      {"zero gives the offset", 0, 4213370},
      {"small positive", 5, 4213405},
      {"small negative", -3, 4213349},
      {"largest result below 2^24", 1794835, 16777215},
      {"odd sum above 2^24 rounds to even", 1794837, 16777228},    // exact: 16777229
      {"the product rounds before the sum", -2396747, -12563858},  // exact and fused: -12563859
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Encryption::EncryptInt(c.value), c.expected);
  }
}

TEST_F(EncryptionTest, DecryptIntRoundsInSinglePrecisionAndTruncatesTowardZero) {
  struct Case {
    const char* name;
    int32_t offseted;
    int32_t expected;
  } cases[] = {
      {"the offset gives zero", 4213370, 0},
      {"small positive", 4213405, 5},
      {"one seventh above truncates to zero", 4213371, 0},
      {"one seventh below truncates to zero, not -1", 4213369, 0},
      {"a rounded disguise comes back short", 16777228, 1794836},
      {"offseted rounds before the difference", 20000001, 2255232},  // exact: 2255233
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Encryption::DecryptInt(c.offseted), c.expected);
  }
}

TEST_F(EncryptionTest, IntegerRoundTripIsExactWhileIntermediatesStayBelowTwoToThe24) {
  // value * 7 and offset + value * 7 both stay inside (-2^24, 2^24) for exactly these values.
  constexpr int32_t kLowest = -2396745, kHighest = 1794835;
  int32_t failures = 0, firstFailure = 0;
  for (int32_t v = kLowest; v <= kHighest; ++v)
    if (Encryption::DecryptInt(Encryption::EncryptInt(v)) != v && failures++ == 0) firstFailure = v;
  EXPECT_EQ(failures, 0) << "first at " << firstFailure;

  // just beyond, single precision loses the value
  EXPECT_EQ(Encryption::DecryptInt(Encryption::EncryptInt(kHighest + 2)), kHighest + 1);
  EXPECT_EQ(Encryption::DecryptInt(Encryption::EncryptInt(kLowest - 2)), kLowest - 1);
}

TEST_F(EncryptionTest, IntegerResultsOutsideThirtyTwoBitsAreRefused) {
  // Converting such a float to int would be undefined; computed in Python as above.
  Qor::EncryptionSettings wide = TestSettings();
  wide.Multiplier = 1;
  wide.Offset = 1000000;
  Encryption::UseSettings(wide);
  EXPECT_EQ(Encryption::EncryptInt(2146483520), 2147483392);
  EXPECT_THROW(Encryption::EncryptInt(2146483521),
               Engine::ArgumentOutOfRangeError);  // rounds to exactly 2^31
  EXPECT_THROW(Encryption::EncryptInt(std::numeric_limits<int32_t>::max()), Engine::ArgumentOutOfRangeError);
  EXPECT_EQ(Encryption::DecryptInt(-2146483776), std::numeric_limits<int32_t>::min());
  EXPECT_THROW(Encryption::DecryptInt(-2146483777), Engine::ArgumentOutOfRangeError);

  Encryption::UseSettings(TestSettings());
  EXPECT_THROW(Encryption::EncryptInt(std::numeric_limits<int32_t>::min()), Engine::ArgumentOutOfRangeError);
  EXPECT_EQ(Encryption::DecryptInt(std::numeric_limits<int32_t>::min()), -307385280);
}

TEST_F(EncryptionTest, SettingsThatFailValidationKeepTheCurrentOnes) {
  Qor::EncryptionSettings bad = TestSettings();
  bad.SaltKey = "a3f09c1e5b7d2468e0c4b9a1f3d5e7c2";  // lower case
  try {
    Encryption::UseSettings(bad);
    ADD_FAILURE() << "no error";
  } catch (const Engine::FormatError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "[Qor][Encryption] Qor::Encryption::UseSettings: SaltKey must be 32 upper-case hexadecimal digits; "
        "character 1 is not");
  }
  EXPECT_EQ(Encryption::Encrypt("Motorway"), "d7EqF+PJll1dDY23rt3Nsw==");
  EXPECT_EQ(Encryption::EncryptInt(5), 4213405);
}

TEST(EncryptionDefaults, TheDefaultAssetIsUsedAndMarkedAsDevelopmentValues) {
  Encryption::ResetSettings();
  Engine::LogCapture log;
  // make_vectors.sh 'DEV-ONLY-PASSWD' 00112233445566778899AABBCCDDEEFF 'DEV-ONLY-IV-TEXT' on "Motorway"
  EXPECT_EQ(Encryption::Encrypt("Motorway"), "ANRY3twJEzQcSUHqEuB5fA==");
  EXPECT_EQ(Encryption::Decrypt("ANRY3twJEzQcSUHqEuB5fA=="), "Motorway");
  EXPECT_EQ(Encryption::EncryptInt(5), 1234567 + 5 * 3);
  EXPECT_EQ(log.Count("[Qor][Encryption] The encryption settings hold development values"), 1);
  for (const Engine::LogLine& line : log.Lines())
    for (const char* secret : {"DEV-ONLY-PASSWD", "00112233445566778899AABBCCDDEEFF", "DEV-ONLY-IV-TEXT"})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  Encryption::ResetSettings();
}

// Settings copied from the default with the flag deleted or false used to encrypt
// under the public development keys without a word.
TEST(EncryptionDefaults, TheDevelopmentValuesAreRecognisedWithoutTheFlag) {
  struct Case {
    const char* name;
    bool sameHashKey, sameSaltKey, sameVIKey;
    const char* warning;  // nullptr: none
  } cases[] = {
      {"all three", true, true, true,
       "[Qor][Encryption] The encryption settings hold development values (HashKey, SaltKey, VIKey); a "
       "product build supplies its own."},
      {"the password only", true, false, false,
       "[Qor][Encryption] The encryption settings hold development values (HashKey); a product build "
       "supplies "
       "its own."},
      {"none: the product's own", false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Qor::EncryptionSettings settings = TestSettings();  // DevelopmentValues false
    if (c.sameHashKey) settings.HashKey = "DEV-ONLY-PASSWD";
    if (c.sameSaltKey) settings.SaltKey = "00112233445566778899AABBCCDDEEFF";
    if (c.sameVIKey) settings.VIKey = "DEV-ONLY-IV-TEXT";
    Engine::LogCapture log;
    Encryption::UseSettings(settings);
    if (c.warning) {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
      EXPECT_EQ(log.Lines()[0].text, c.warning);
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
  Encryption::ResetSettings();
}

TEST(EncryptionDefaults, OtherSettingsCannotReadTheText) {
  // the default asset's "Motorway", read under the test settings: a different key
  Encryption::UseSettings(TestSettings());
  EXPECT_THROW(Encryption::Decrypt("ANRY3twJEzQcSUHqEuB5fA=="), Engine::CryptographicError);
  Encryption::ResetSettings();
}

}  // namespace
}  // namespace Testing
