// The durable store: what survives a reopen and a kill, and what happens to a
// database that cannot be used as found.
#include "platform/store/sqlite_store.h"

#include "common/log_expect.h"
#include "platform/log/log.h"
#include "store_temp_directory.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a database file directly, as a hand edit or another program would.
void ExecSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Names in the directory that start with the kept-aside prefix.
std::vector<std::string> KeptFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("store.db.corrupt-")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

int ErrorCount(const LogCapture& log) {
  int n = 0;
  for (const auto& line : log.Lines())
    n += line.level == LogLevel::Error;
  return n;
}

// Runs body where file permissions bind: as "nobody" in a child process when the
// tests run as root (root reads and writes through any permission bit), inline
// otherwise. The child's failures print as usual and fail the test through its exit code.
void RunWithoutPrivileges(const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    body();
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (2: could not drop privileges)";
}

class SqliteStoreTest : public testing::Test {
 protected:
  fs::path File() const { return dir.Path() / kStoreDatabaseName; }
  std::unique_ptr<KeyValueStore>& Reopen() {
    store.reset();  // the file is held exclusively: close before opening again
    store = OpenSqliteStore(dir.Path());
    return store;
  }

  Testing::TempDirectory dir;
  LogCapture log;
  std::unique_ptr<KeyValueStore> store;
};

// ---- persistence -----------------------------------------------------------

TEST_F(SqliteStoreTest, EveryKindOfValueSurvivesAReopenBitForBit) {
  struct IntCase {
    std::string key;
    int32_t value;
  } ints[] = {{"zero", 0},
              {"min", std::numeric_limits<int32_t>::min()},
              {"max", std::numeric_limits<int32_t>::max()},
              {"-1", -1}};
  struct FloatCase {
    std::string key;
    float value;
  } floats[] = {
      {"negative zero", -0.0f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
      {"lowest", std::numeric_limits<float>::lowest()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"NaN, which SQLite cannot store as a number", std::numeric_limits<float>::quiet_NaN()},
      {"not exact in decimal", 0.1f},
      {"volume dB", -80.0f},
  };
  struct StringCase {
    std::string key;
    std::string value;
  } strings[] = {
      {"empty", ""},
      {"Arabic", "مرحبا بالعالم"},
      {"embedded NUL", "a\0b\0"s},
      {"JSON", R"({"day":3,"last":"01/02/2026 10:00:00.000000 AM"})"},
      {"large", std::string(100000, 'x')},
      {"invalid UTF-8 bytes", "\xff\xfe\x80"},
  };
  store = OpenSqliteStore(dir.Path());
  for (const auto& c : ints)
    store->SetInt(c.key, c.value);
  for (const auto& c : floats)
    store->SetFloat(c.key, c.value);
  for (const auto& c : strings)
    store->SetString(c.key, c.value);

  Reopen();
  for (const auto& c : ints) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetInt(c.key, 12345), c.value);
  }
  for (const auto& c : floats) {
    SCOPED_TRACE(c.key);
    const float got = store->GetFloat(c.key, 12345.0f);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(got)) << got;
    } else {
      EXPECT_EQ(got, c.value);
      EXPECT_EQ(std::signbit(got), std::signbit(c.value));
    }
    EXPECT_EQ(store->GetInt(c.key, 12345), 12345);  // still a float, not an int
  }
  for (const auto& c : strings) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetString(c.key, "default"), c.value);
  }
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

TEST_F(SqliteStoreTest, LastWriteOfAKeySurvivesAReopenWhateverItsType) {
  store = OpenSqliteStore(dir.Path());
  store->SetInt("Quality", 1);
  store->SetFloat("Quality", 2.5f);
  store->SetString("Quality", "three");
  store->SetInt("Currency", 10);
  store->SetInt("Currency", 20);

  Reopen();
  EXPECT_EQ(store->GetString("Quality"), "three");
  EXPECT_EQ(store->GetFloat("Quality", -1.0f), -1.0f);
  EXPECT_EQ(store->GetInt("Currency"), 20);
}

TEST_F(SqliteStoreTest, UnusualKeysSurviveAReopen) {
  const std::string keys[] = {"", "it's", "\"quoted\"", "'); DROP TABLE store; --", "مفتاح", "a\0b"s, "a"};
  store = OpenSqliteStore(dir.Path());
  for (size_t i = 0; i < std::size(keys); ++i)
    store->SetString(keys[i], fmt::format("v{}", i));

  Reopen();
  for (size_t i = 0; i < std::size(keys); ++i)
    EXPECT_EQ(store->GetString(keys[i]), fmt::format("v{}", i)) << i;
  EXPECT_FALSE(store->HasKey("a\0"s));
}

TEST_F(SqliteStoreTest, DeletionsSurviveAReopen) {
  store = OpenSqliteStore(dir.Path());
  store->SetInt("Currency", 500);
  store->SetInt("First-Run", 0);
  store->DeleteKey("First-Run");

  Reopen();
  EXPECT_FALSE(store->HasKey("First-Run"));
  EXPECT_EQ(store->GetInt("Currency"), 500);

  store->DeleteAll();
  store->SetInt("SelectedLanguage", 0);  // written after the wipe: must stay
  Reopen();
  EXPECT_FALSE(store->HasKey("Currency"));
  EXPECT_EQ(store->GetInt("SelectedLanguage", 1), 0);
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

TEST_F(SqliteStoreTest, MissingProfileDirectoriesAreCreated) {
  const fs::path nested = dir.Path() / "a" / "b" / "profile";
  store = OpenSqliteStore(nested);
  store->SetInt("Currency", 3);
  store.reset();
  EXPECT_TRUE(fs::exists(nested / kStoreDatabaseName));
  EXPECT_EQ(OpenSqliteStore(nested)->GetInt("Currency"), 3);
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

// ---- durability against a kill ---------------------------------------------

// Write number i: ints and strings alternate, so a key's type changes on each pass.
std::string KillTestKey(int32_t i) {
  return "key-" + std::to_string(i % 97);
}
void KillTestWrite(KeyValueStore& store, int32_t i) {
  if (i % 2 == 0)
    store.SetInt(KillTestKey(i), i);
  else
    store.SetString(KillTestKey(i), std::to_string(i));
}
int32_t KillTestRead(const KeyValueStore& store, const std::string& key) {
  const int32_t asInt = store.GetInt(key, -1);
  if (asInt != -1) return asInt;
  const std::string asText = store.GetString(key);
  return asText.empty() ? -1 : std::stoi(asText);
}

TEST_F(SqliteStoreTest, AcknowledgedWritesSurviveASigkillDuringWrites) {
  // A child writes as fast as it can and reports each write through a pipe once the
  // call has returned; the parent kills it mid-stream, then checks every reported
  // write. At most one write can have completed without its report (the one the
  // kill interrupted before its report), so each key holds its last reported value
  // or that one. Many rounds on one profile, each opening what the kill left; the
  // longer rounds grow the log past the checkpoint threshold, so some kills land
  // while the background thread copies it. MOTORWAY_KILL_ROUNDS sets the count.
  const char* roundsSetting = std::getenv("MOTORWAY_KILL_ROUNDS");
  const int rounds = roundsSetting ? std::max(1, std::atoi(roundsSetting)) : 300;
  std::map<std::string, int32_t> expected;  // key -> last value known to be stored
  int32_t next = 0;
  uint32_t random = 12345;
  for (int round = 0; round < rounds; ++round) {
    random = random * 1103515245u + 12345u;
    const int killAfter = 1 + static_cast<int>((random >> 8) % 2500);
    SCOPED_TRACE(fmt::format("round {}, kill after {} writes", round, killAfter));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto child = OpenSqliteStore(dir.Path());
      for (int32_t i = next;; ++i) {
        KillTestWrite(*child, i);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
    close(fds[1]);

    int32_t acked = -1, last = next - 1;
    int count = 0;
    while (read(fds[0], &acked, sizeof acked) == sizeof acked) {
      expected[KillTestKey(acked)] = acked;
      last = acked;
      if (++count == killAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself: " << status;
    ASSERT_GE(count, killAfter);

    Reopen();
    const int32_t unreported = last + 1;
    int lost = 0;
    for (auto& [key, value] : expected) {
      const int32_t stored = KillTestRead(*store, key);
      if (stored == unreported && KillTestKey(unreported) == key) {
        value = stored;  // the interrupted write made it: it is the truth from now on
        continue;
      }
      if (stored != value) {
        ADD_FAILURE() << key << " holds " << stored << ", acknowledged " << value;
        ++lost;
      }
    }
    store.reset();
    ASSERT_EQ(lost, 0);
    ASSERT_EQ(ErrorCount(log), 0) << Testing::Dump(log);
    next = unreported + 1;
  }
  EXPECT_TRUE(KeptFiles(dir.Path()).empty());
}

// The values the main file alone holds, without its -wal: what checkpoints copied.
std::map<std::string, std::string> MainFileStrings(const fs::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  const std::string uri = "file:" + file.string() + "?mode=ro&immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM store WHERE type = 3", -1, &select, nullptr) ==
        SQLITE_OK)
      while (sqlite3_step(select) == SQLITE_ROW)
        rows[std::string(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(select, 0)))] =
            std::string(static_cast<const char*>(sqlite3_column_blob(select, 1)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 1)));
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return rows;
}

TEST_F(SqliteStoreTest, LogIsCopiedIntoTheDatabaseInAPauseWhileTheStoreIsOpen) {
  // Two bursts of writes, each long enough to ask for a copy, each followed by a
  // pause: the main file catches up with the last writes while the store stays open,
  // and the log starts over instead of growing by the second burst.
  store = OpenSqliteStore(dir.Path());
  const fs::path wal = dir.Path() / "store.db-wal";
  constexpr int kWrites = 1500;  // about one log frame each
  std::map<std::string, std::string> written;
  uintmax_t walAfterFirst = 0;
  for (int burst = 0; burst < 2; ++burst) {
    SCOPED_TRACE(burst);
    for (int i = 0; i < kWrites; ++i) {
      const std::string key = "key-" + std::to_string(i % 50);
      written[key] = fmt::format("{}-{}-{}", burst, i, std::string(900, 'x'));
      store->SetString(key, written[key]);
    }
    auto copied = MainFileStrings(File());
    // Generous bounds: on a loaded machine the background copy's flushes can take seconds.
    for (int wait = 0; wait < 2000 && copied != written; ++wait) {
      usleep(10000);
      copied = MainFileStrings(File());
    }
    int behind = 0;
    for (const auto& [key, value] : written)
      behind += copied.count(key) == 0 || copied[key] != value;
    EXPECT_EQ(behind, 0) << "keys of the main file behind the last writes after 20 s";
    if (burst == 0) walAfterFirst = fs::file_size(wal);
    usleep(2000000);  // the copy ends with a flush of the database and only then lets the log start over
  }
  EXPECT_LE(fs::file_size(wal), walAfterFirst + 4 * 4120) << "the log grew instead of starting over";
  EXPECT_EQ(ErrorCount(log), 0) << Testing::Dump(log);
  for (const auto& [key, value] : written)
    EXPECT_EQ(Reopen()->GetString(key), value) << key;
}

// ---- one owner per profile -------------------------------------------------

// Two processes open one profile at the same moment, many times over, half of the
// rounds on a profile that exists and half on a fresh one: each either owns it (and
// its write is on disk afterwards) or is told it is in use, and never are both refused.
TEST(SqliteStoreOwnership, ProcessesStartingAtOnceNeverAreBothRefused) {
  Testing::TempDirectory dir;
  OpenSqliteStore(dir.Path() / "existing")->SetInt("Currency", 1);
  constexpr int kRounds = 40;
  constexpr int kOwned = 0, kRefused = 1, kOtherError = 3;
  int refusals = 0;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path profile =
        round % 2 ? dir.Path() / fmt::format("fresh-{}", round) : dir.Path() / "existing";
    SCOPED_TRACE(fmt::format("round {} on {}", round, profile.filename().string()));
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::fflush(nullptr);
    pid_t pids[2];
    for (int c = 0; c < 2; ++c) {
      pids[c] = fork();
      ASSERT_GE(pids[c], 0);
      if (pids[c] == 0) {
        close(go[1]);
        char ignored;
        (void)!read(go[0], &ignored, 1);  // returns when the parent closes its end: both start together
        LogCapture log;
        auto store = OpenSqliteStore(profile);
        const bool refused = log.Count("profile in use by another process") == 1;
        if (ErrorCount(log) != (refused ? 1 : 0)) _exit(kOtherError);
        store->SetInt(fmt::format("writer-{}", c), round);
        usleep(20000);  // hold it a moment, as a session does
        store.reset();
        _exit(refused ? kRefused : kOwned);
      }
    }
    close(go[0]);
    close(go[1]);
    int results[2];
    for (int c = 0; c < 2; ++c) {
      int status = 0;
      ASSERT_EQ(waitpid(pids[c], &status, 0), pids[c]);
      ASSERT_TRUE(WIFEXITED(status)) << status;
      results[c] = WEXITSTATUS(status);
      EXPECT_TRUE(results[c] == kOwned || results[c] == kRefused) << "child " << c << ": " << results[c];
      refusals += results[c] == kRefused;
    }
    EXPECT_FALSE(results[0] == kRefused && results[1] == kRefused) << "both were refused";

    LogCapture log;
    auto store = OpenSqliteStore(profile);
    for (int c = 0; c < 2; ++c) {
      if (results[c] != kOwned) continue;
      EXPECT_EQ(store->GetInt(fmt::format("writer-{}", c), -1), round) << c;
    }
    EXPECT_EQ(ErrorCount(log), 0) << Testing::Dump(log);
    EXPECT_TRUE(KeptFiles(profile).empty());
  }
  // The wait for the owner outlasts a short session: the second mostly gets the profile after it.
  RecordProperty("refusals", refusals);
}

// ---- databases that cannot be used as found ----------------------------------

// A sound database of the store's own, with enough rows to span many pages.
void WriteSoundDatabase(const fs::path& dir) {
  auto store = OpenSqliteStore(dir);
  for (int i = 0; i < 400; ++i)
    store->SetString("key-" + std::to_string(i), std::string(100, 'a' + i % 26));
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& dir)> damage;
};

const DamageCase kDamageCases[] = {
    {"text that is not a database",
     [](const fs::path& dir) { WriteBytes(dir / kStoreDatabaseName, "Currency=500\nQuality=2\n"); }},
    {"truncated to half its pages",
     [](const fs::path& dir) {
       WriteSoundDatabase(dir);
       fs::resize_file(dir / kStoreDatabaseName, fs::file_size(dir / kStoreDatabaseName) / 2);
     }},
    {"truncated inside the header",
     [](const fs::path& dir) {
       WriteSoundDatabase(dir);
       fs::resize_file(dir / kStoreDatabaseName, 60);
     }},
    {"a page overwritten with noise",
     [](const fs::path& dir) {
       WriteSoundDatabase(dir);
       std::fstream file(dir / kStoreDatabaseName, std::ios::in | std::ios::out | std::ios::binary);
       file.seekp(4096 * 3 + 8);
       const std::string noise(2000, '\x5a');
       file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
     }},
    {"another program's database",
     [](const fs::path& dir) {
       ExecSql(dir / kStoreDatabaseName,
               "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"a table named store with other columns",
     [](const fs::path& dir) {
       ExecSql(dir / kStoreDatabaseName,
               "CREATE TABLE store(name TEXT, data TEXT); PRAGMA user_version = 1;");
     }},
    {"the store's columns without a primary key",
     [](const fs::path& dir) {
       ExecSql(dir / kStoreDatabaseName,
               "CREATE TABLE store(key BLOB, type INTEGER, value); PRAGMA user_version = 1;");
     }},
    {"a schema version this code does not know",
     [](const fs::path& dir) {
       WriteSoundDatabase(dir);
       ExecSql(dir / kStoreDatabaseName, "PRAGMA user_version = 2;");
     }},
};

class SqliteStoreDamageTest : public testing::TestWithParam<DamageCase> {
 protected:
  Testing::TempDirectory dir;
};

TEST_P(SqliteStoreDamageTest, DamagedDatabaseIsKeptBesideAndReplacedByAFreshOne) {
  const fs::path file = dir.Path() / kStoreDatabaseName;
  GetParam().damage(dir.Path());
  const std::string damaged = ReadBytes(file);

  LogCapture log;
  auto store = OpenSqliteStore(dir.Path());

  // reported once, naming the file kept
  const auto kept = KeptFiles(dir.Path());
  ASSERT_EQ(kept.size(), 1u) << Testing::Dump(log);
  EXPECT_EQ(ErrorCount(log), 1) << Testing::Dump(log);
  EXPECT_EQ(log.Count("kept it as " + kept[0] + " and started a fresh one"), 1) << Testing::Dump(log);
  EXPECT_EQ(ReadBytes(dir.Path() / kept[0]), damaged) << "the kept file must be the file as found";

  // the fresh database is empty, durable and opens cleanly
  EXPECT_FALSE(store->HasKey("key-1"));
  store->SetInt("Currency", 42);
  store.reset();
  log.Clear();
  store = OpenSqliteStore(dir.Path());
  EXPECT_EQ(store->GetInt("Currency"), 42);
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
  EXPECT_EQ(KeptFiles(dir.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, SqliteStoreDamageTest, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(SqliteStoreTest, DamagedDatabaseKeepsItsWriteAheadLogBesideIt) {
  // The last writes of a killed session live only in the -wal. Left behind when the
  // damaged file moves, SQLite would delete it beside the new, empty database (or
  // replay it into the fresh one): it must move with the file, under the same name.
  Testing::TempDirectory source;
  WriteSoundDatabase(source.Path());
  auto writer = OpenSqliteStore(source.Path());
  writer->SetString("only in the log", "value");
  // Copied while the writer holds them: the state a kill leaves.
  fs::copy_file(source.Path() / kStoreDatabaseName, File());
  const std::string wal = ReadBytes(source.Path() / "store.db-wal");
  writer.reset();
  ASSERT_FALSE(wal.empty());
  WriteBytes(dir.Path() / "store.db-wal", wal);
  {
    std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4096 * 2 + 8);  // leaf pages the log does not hold
    const std::string noise(4096 * 3, '\x5a');
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }

  store = OpenSqliteStore(dir.Path());
  const auto kept = KeptFiles(dir.Path());
  ASSERT_EQ(kept.size(), 2u) << Testing::Dump(log);  // the file and its -wal, under one name
  EXPECT_EQ(kept[1], kept[0] + "-wal");
  EXPECT_EQ(ReadBytes(dir.Path() / kept[1]), wal);
  EXPECT_FALSE(store->HasKey("only in the log"));
  EXPECT_FALSE(store->HasKey("key-1"));
}

TEST_F(SqliteStoreTest, SecondDamageOnTheSameSecondKeepsBothFiles) {
  WriteBytes(File(), "first damage");
  store = OpenSqliteStore(dir.Path());
  store.reset();
  WriteBytes(File(), "second damage");
  store = OpenSqliteStore(dir.Path());

  const auto kept = KeptFiles(dir.Path());
  ASSERT_EQ(kept.size(), 2u) << Testing::Dump(log);
  std::vector<std::string> contents = {ReadBytes(dir.Path() / kept[0]), ReadBytes(dir.Path() / kept[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(SqliteStoreTest, ZeroLengthFileIsAnEmptyDatabaseNotDamage) {
  WriteBytes(File(), "");
  store = OpenSqliteStore(dir.Path());
  store->SetInt("Currency", 1);
  EXPECT_EQ(Reopen()->GetInt("Currency"), 1);
  EXPECT_TRUE(KeptFiles(dir.Path()).empty());
  EXPECT_TRUE(log.Lines().empty()) << Testing::Dump(log);
}

TEST_F(SqliteStoreTest, DatabasePathThatIsADirectoryIsKeptBesideAsUnreadable) {
  fs::create_directory(File());
  WriteBytes(File() / "inside", "x");
  store = OpenSqliteStore(dir.Path());

  const auto kept = KeptFiles(dir.Path());
  ASSERT_EQ(kept.size(), 1u) << Testing::Dump(log);
  EXPECT_TRUE(fs::exists(dir.Path() / kept[0] / "inside"));
  EXPECT_EQ(log.Count("cannot be read"), 1) << Testing::Dump(log);
  store->SetInt("Currency", 9);
  EXPECT_EQ(Reopen()->GetInt("Currency"), 9);
}

TEST_F(SqliteStoreTest, UndecodableRowsReadAsAbsentAndAreReportedOnce) {
  // Rows a hand edit could leave: the file is sound, so it stays; only the rows are ignored.
  store = OpenSqliteStore(dir.Path());
  store->SetInt("Currency", 500);
  store.reset();
  ExecSql(File(),
          "INSERT INTO store VALUES(CAST('int beyond 32 bits' AS BLOB), 1, 4294967296);"
          "INSERT INTO store VALUES(CAST('float beyond float range' AS BLOB), 2, 1e300);"
          "INSERT INTO store VALUES(CAST('int stored as text' AS BLOB), 1, 'abc');"
          "INSERT INTO store VALUES(CAST('unknown type' AS BLOB), 9, 1);"
          "INSERT INTO store VALUES(CAST('type that wraps to int in 32 bits' AS BLOB), 4294967297, 1);");

  Reopen();
  EXPECT_EQ(log.Count("Ignored 5 unreadable entries"), 1) << Testing::Dump(log);
  EXPECT_EQ(log.Lines().size(), 1u) << Testing::Dump(log);
  EXPECT_EQ(store->GetInt("Currency"), 500);
  for (const char* key : {"int beyond 32 bits", "float beyond float range", "int stored as text",
                          "unknown type", "type that wraps to int in 32 bits"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt(key, -7), -7) << key;
  }
  EXPECT_TRUE(KeptFiles(dir.Path()).empty());

  // Writing and deleting reach the rows on disk even though memory never held them.
  store->SetInt("int beyond 32 bits", 1);
  store->DeleteKey("unknown type");
  log.Clear();
  Reopen();
  EXPECT_EQ(log.Count("Ignored 3 unreadable entries"), 1) << Testing::Dump(log);
  EXPECT_EQ(store->GetInt("int beyond 32 bits"), 1);
}

TEST_F(SqliteStoreTest, WriteThatFailsToPersistStaysInMemoryAndIsReportedOncePerRunOfFailures) {
  // A trigger stands in for a disk that refuses writes of one key.
  store = OpenSqliteStore(dir.Path());
  store.reset();
  ExecSql(File(),
          "CREATE TRIGGER refuse BEFORE INSERT ON store WHEN NEW.key = CAST('refused' AS BLOB) "
          "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
  Reopen();

  store->SetInt("refused", 1);
  store->SetInt("refused", 2);
  EXPECT_EQ(store->GetInt("refused"), 2);  // the session reads what it wrote
  EXPECT_EQ(log.Count("Could not save \"refused\""), 1) << Testing::Dump(log);
  EXPECT_EQ(log.Count("disk says no"), 1) << Testing::Dump(log);

  store->SetInt("Currency", 7);  // a success ends the run of failures
  store->SetInt("refused", 3);
  EXPECT_EQ(log.Count("Could not save \"refused\""), 2) << Testing::Dump(log);

  Reopen();
  EXPECT_FALSE(store->HasKey("refused"));
  EXPECT_EQ(store->GetInt("Currency"), 7);
}

TEST_F(SqliteStoreTest, ProfileInUseByAnotherStoreIsLeftAloneAndTheSecondRunsInMemory) {
  // Mistaking "locked" for "damaged" would move a live database aside.
  auto first = OpenSqliteStore(dir.Path());
  first->SetInt("Currency", 100);
  store = OpenSqliteStore(dir.Path());
  EXPECT_EQ(log.Count("profile in use by another process"), 1) << Testing::Dump(log);
  EXPECT_TRUE(KeptFiles(dir.Path()).empty());

  store->SetInt("Currency", 999);  // memory only
  EXPECT_EQ(store->GetInt("Currency"), 999);
  first->SetInt("Quality", 2);  // the holder still writes durably
  first.reset();

  Reopen();
  EXPECT_EQ(store->GetInt("Currency"), 100);
  EXPECT_EQ(store->GetInt("Quality"), 2);
}

TEST_F(SqliteStoreTest, ProfileDirectoryThatCannotBeCreatedFallsBackToMemory) {
  WriteBytes(dir.Path() / "file", "a file, not a directory");
  store = OpenSqliteStore(dir.Path() / "file" / "profile");
  ASSERT_TRUE(store);
  EXPECT_EQ(log.Count("Cannot create the profile directory"), 1) << Testing::Dump(log);
  store->SetInt("Currency", 5);
  EXPECT_EQ(store->GetInt("Currency"), 5);
}

TEST(SqliteStorePermissions, ReadOnlyProfileServesItsValuesAndLeavesTheFileAlone) {
  RunWithoutPrivileges([] {
    Testing::TempDirectory dir;
    OpenSqliteStore(dir.Path())->SetInt("Currency", 300);
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string before = ReadBytes(dir.Path() / kStoreDatabaseName);

    LogCapture log;
    auto store = OpenSqliteStore(dir.Path());
    EXPECT_EQ(log.Count("cannot be written"), 1) << Testing::Dump(log);
    EXPECT_EQ(ErrorCount(log), 1) << Testing::Dump(log);
    EXPECT_EQ(store->GetInt("Currency"), 300);
    store->SetInt("Currency", 301);  // memory only, no further error lines
    EXPECT_EQ(store->GetInt("Currency"), 301);
    EXPECT_EQ(ErrorCount(log), 1) << Testing::Dump(log);
    store.reset();

    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(dir.Path() / kStoreDatabaseName), before);
    EXPECT_TRUE(KeptFiles(dir.Path()).empty());
    EXPECT_EQ(OpenSqliteStore(dir.Path())->GetInt("Currency"), 300);
  });
}

TEST(SqliteStorePermissions, ReadOnlyEmptyProfileFallsBackToMemory) {
  RunWithoutPrivileges([] {
    Testing::TempDirectory dir;
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    auto store = OpenSqliteStore(dir.Path());
    EXPECT_EQ(log.Count("Cannot create the database"), 1) << Testing::Dump(log);
    store->SetString("dg-lc", "x");
    EXPECT_EQ(store->GetString("dg-lc"), "x");
  });
}

// A permission problem is not damage: the file stays as it is, and its values are
// back once the permission is.
TEST(SqliteStorePermissions, UnreachableDatabaseIsLeftAloneAndComesBackWithItsPermission) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, fs::perms none)> restrict;
    const char* message;
  } cases[] = {
      {"the file cannot be read",
       [](const fs::path& dir, fs::perms none) { fs::permissions(dir / kStoreDatabaseName, none); },
       "cannot be read (Permission denied); the file is left as it is"},
      {"the profile directory cannot be searched",
       [](const fs::path& dir, fs::perms) {
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_write);  // no search (x)
       },
       "cannot be read (the profile directory cannot be searched: Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunWithoutPrivileges([&c] {
      Testing::TempDirectory dir;
      OpenSqliteStore(dir.Path())->SetInt("Currency", 300);
      const fs::perms before = fs::status(dir.Path() / kStoreDatabaseName).permissions();
      const fs::perms directoryBefore = fs::status(dir.Path()).permissions();
      const std::string bytes = ReadBytes(dir.Path() / kStoreDatabaseName);
      c.restrict(dir.Path(), fs::perms::none);

      LogCapture log;
      auto store = OpenSqliteStore(dir.Path());
      EXPECT_EQ(log.Count(c.message), 1) << Testing::Dump(log);
      EXPECT_EQ(log.Count("Cannot create"), 0) << Testing::Dump(log);
      EXPECT_EQ(ErrorCount(log), 1) << Testing::Dump(log);
      EXPECT_FALSE(store->HasKey("Currency"));
      store->SetInt("Currency", 1);  // memory only
      store.reset();

      fs::permissions(dir.Path(), directoryBefore);
      fs::permissions(dir.Path() / kStoreDatabaseName, before);
      EXPECT_TRUE(KeptFiles(dir.Path()).empty());
      EXPECT_EQ(ReadBytes(dir.Path() / kStoreDatabaseName), bytes);
      EXPECT_EQ(OpenSqliteStore(dir.Path())->GetInt("Currency"), 300);
    });
  }
}

// A session killed while writing leaves its last writes in the -wal; a read-only
// file system (here: read-only files in a read-only directory, as an unprivileged
// user) must still serve them, and leave both files as they are.
TEST(SqliteStorePermissions, ReadOnlyProfileServesTheLogOfAKilledSession) {
  RunWithoutPrivileges([] {
    Testing::TempDirectory dir;
    OpenSqliteStore(dir.Path())->SetInt("Currency", 300);  // closed cleanly: in the main file
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto store = OpenSqliteStore(dir.Path());
      store->SetInt("First-Run", 0);
      store->SetInt("Currency", 450);
      store->SetString("dg-lc", "01/02/2026 10:00:00.000000 AM");
      (void)!write(fds[1], "w", 1);
      pause();
      _exit(0);
    }
    close(fds[1]);
    char ack = 0;
    ASSERT_EQ(read(fds[0], &ack, 1), 1);
    close(fds[0]);
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
    const fs::path file = dir.Path() / kStoreDatabaseName, wal = dir.Path() / "store.db-wal";
    ASSERT_TRUE(fs::exists(wal) && fs::file_size(wal) > 0);
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      before[entry.path().filename().string()] = ReadBytes(entry.path());
      fs::permissions(entry.path(), fs::perms::owner_read);
    }
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);

    LogCapture log;
    auto store = OpenSqliteStore(dir.Path());
    EXPECT_EQ(log.Count("cannot be written"), 1) << Testing::Dump(log);
    EXPECT_EQ(ErrorCount(log), 1) << Testing::Dump(log);
    EXPECT_EQ(store->GetInt("First-Run", 1), 0);  // the first-run panel does not come back
    EXPECT_EQ(store->GetInt("Currency"), 450);
    EXPECT_EQ(store->GetString("dg-lc"), "01/02/2026 10:00:00.000000 AM");
    store.reset();

    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      after[entry.path().filename().string()] = ReadBytes(entry.path());
    EXPECT_EQ(after, before) << "the files must stay as found";
  });
}

}  // namespace
}  // namespace Engine
