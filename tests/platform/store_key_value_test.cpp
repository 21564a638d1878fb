// The behaviour every key-value store shares, run against each store: the memory
// store of tests and the durable store over a fresh profile directory.
#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"

#include "common/log_expect.h"
#include "platform/log/log.h"
#include "store_temp_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
namespace {

using namespace std::string_literals;

// One store under test: the label that ends up in the test names, and a factory handed the
// fixture's directory, which the memory store ignores.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&)> open;
};

// An entry added here runs through every TEST_P of the fixture below.
const StoreKind kStoreKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return MakeMemoryStore(); }},
    {"Sqlite", [](const std::filesystem::path& dir) { return OpenSqliteStore(dir); }},
};

// Member order matters: members are destroyed in reverse, so the store goes first, while the log
// capture and the directory object still exist. The capture is also in place before SetUp opens
// the store, so lines logged while opening count in TearDown too.
class KeyValueStoreTest : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store = GetParam().open(dir.Path());
    // A fatal failure here makes GoogleTest skip the test body, so the cases can dereference store
    // without checking it.
    ASSERT_TRUE(store);
  }
  // A store that quietly failed to persist would log; none of these cases should.
  void TearDown() override { EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log); }

  Testing::TempDirectory dir;
  LogCapture log;
  std::unique_ptr<KeyValueStore> store;
};

TEST_P(KeyValueStoreTest, AbsentKeyAnswersTheDefaultOfEveryRead) {
  EXPECT_FALSE(store->HasKey("Currency"));
  EXPECT_EQ(store->GetInt("Currency"), 0);
  EXPECT_EQ(store->GetInt("Currency", 250), 250);
  EXPECT_EQ(store->GetFloat("MainVolume"), 0.0f);
  EXPECT_EQ(store->GetFloat("MainVolume", -80.0f), -80.0f);
  EXPECT_EQ(store->GetString("dg-lc"), "");
  EXPECT_EQ(store->GetString("dg-lc", "never"), "never");
}

// Each fallback differs from what a conversion would give, so a converting read shows up: 7 read
// as a float would be 7.0, not -1.5, and 0.5 read as an int would be 0, not -1.
TEST_P(KeyValueStoreTest, ReadOfAnotherTypeAnswersTheDefault) {
  store->SetInt("int", 7);
  store->SetFloat("float", 0.5f);
  store->SetString("string", "text");

  EXPECT_EQ(store->GetInt("int", -1), 7);
  EXPECT_EQ(store->GetFloat("int", -1.5f), -1.5f);
  EXPECT_EQ(store->GetString("int", "d"), "d");

  EXPECT_EQ(store->GetFloat("float", -1.5f), 0.5f);
  EXPECT_EQ(store->GetInt("float", -1), -1);
  EXPECT_EQ(store->GetString("float", "d"), "d");

  EXPECT_EQ(store->GetString("string", "d"), "text");
  EXPECT_EQ(store->GetInt("string", -1), -1);
  EXPECT_EQ(store->GetFloat("string", -1.5f), -1.5f);
}

// One key goes from int to string to float and back to int. After each write the previous type
// must answer its fallback, which proves that a key holds one value and not one per type.
TEST_P(KeyValueStoreTest, WriteOfAnotherTypeReplacesTheValue) {
  store->SetInt("Quality", 2);
  store->SetString("Quality", "high");
  EXPECT_EQ(store->GetInt("Quality", -1), -1);
  EXPECT_EQ(store->GetString("Quality"), "high");

  store->SetFloat("Quality", 1.25f);
  EXPECT_EQ(store->GetString("Quality", "gone"), "gone");
  EXPECT_EQ(store->GetFloat("Quality"), 1.25f);

  store->SetInt("Quality", 3);
  EXPECT_EQ(store->GetFloat("Quality", -1.0f), -1.0f);
  EXPECT_EQ(store->GetInt("Quality"), 3);
}

TEST_P(KeyValueStoreTest, RewritingAStringKeepsOnlyTheLastValue) {
  // The durable store reuses the held string's buffer: a shorter value must not keep the longer tail.
  store->SetString("DailyRewards_Progress2", R"({"day":12,"claimed":[1,2,3,4,5,6,7,8,9,10,11]})");
  store->SetString("DailyRewards_Progress2", R"({"day":1})");
  EXPECT_EQ(store->GetString("DailyRewards_Progress2"), R"({"day":1})");
}

TEST_P(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
  store->SetInt("First-Run", 0);
  store->SetInt("Currency", 500);
  store->DeleteKey("First-Run");
  // Deleting a key that was never written must be silent as well: a log line would fail TearDown.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("First-Run"));
  // The stored value was 0, so the fallback of 1 tells a deleted key from one still held.
  EXPECT_EQ(store->GetInt("First-Run", 1), 1);
  EXPECT_EQ(store->GetInt("Currency"), 500);
}

TEST_P(KeyValueStoreTest, DeleteAllEmptiesTheStoreAndItStaysUsable) {
  store->SetInt("Currency", 500);
  store->SetString("dg-lc", "01/02/2026 10:00:00.000000 AM");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Currency"));
  EXPECT_FALSE(store->HasKey("dg-lc"));
  store->SetInt("Currency", 5);
  EXPECT_EQ(store->GetInt("Currency"), 5);
}

TEST_P(KeyValueStoreTest, UnusualKeysAreKeptApart) {
  // Keys are bound as parameters and compared byte for byte: none is parsed, trimmed,
  // case-folded or cut at a NUL.
  const std::string keys[] = {
      "",  "it's", "\"quoted\"", "'); DELETE FROM store; --", "مفتاح", "مفتاح ", "a\0b"s,
      "a", "A",    "%_*?",       std::string(4096, 'k'),
  };
  // All keys are written before any is read, so two keys taken as one show up as an overwritten
  // value: cut at the NUL, "a\0b" would be "a", and its 106 would become 107.
  for (size_t i = 0; i < std::size(keys); ++i)
    store->SetInt(keys[i], static_cast<int32_t>(i) + 100);
  for (size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(store->HasKey(keys[i]));
    EXPECT_EQ(store->GetInt(keys[i]), static_cast<int32_t>(i) + 100);
  }
  // Two bytes, "a" and a NUL: a prefix of one stored key and longer than another, so it must match
  // neither.
  EXPECT_FALSE(store->HasKey("a\0"s));
  EXPECT_FALSE(store->HasKey("b"));
}

// The label becomes the last part of each test name, as in DeleteKeyRemovesOnlyThatKey/Memory, so
// labels must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest, testing::ValuesIn(kStoreKinds),
                         [](const testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
