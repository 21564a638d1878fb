#include "platform/store/sqlite_store.h"

#include "platform/log/log.h"
#include "platform/store/store_values.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace Engine {
namespace fs = std::filesystem;
namespace {

// The schema. One row per key; `type` says which of the three the value is, `value`
// holds an INTEGER, a REAL (NULL for a NaN, which SQLite cannot store) or a BLOB.
// Keys and strings are BLOBs so that any byte string, NUL included, round-trips
// (SQLite leaves TEXT with embedded NULs undefined). The value column has no declared
// type, so SQLite stores each value as bound, without conversion.
constexpr int kSchemaVersion = 1;  // PRAGMA user_version of a database this code wrote
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE store(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kSelectAll = "SELECT key, type, value FROM store";
constexpr const char* kUpsert =
    "INSERT INTO store(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM store WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM store";

// Codes of the type column. They are stored in files: never renumber.
enum class StoredType : int { Int = 1, Float = 2, String = 3 };

// How long an open waits for another process to let go of the file before calling
// it in use (a previous session that is still shutting down).
constexpr int kBusyTimeoutMs = 100;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// What stands in the way of using a database file, and so what to do with it.
enum class Problem {
  None,
  InUse,       // another process holds it: leave it alone
  Damaged,     // not a database, corrupt, or not our schema: keep it aside, start fresh
  Unreadable,  // cannot be opened for reading: keep it aside, start fresh
  Unwritable,  // readable but cannot be written: serve its values from memory, leave it alone
};

// An open database with the statements every write reuses. Statements are declared
// after the database so that they are finalized before it closes.
struct Connection {
  Database db;
  Statement upsert;
  Statement erase;
  Statement eraseAll;
};

struct OpenResult {
  Connection connection;
  StoreValues values;  // what could be read, even when problem != None
  Problem problem = Problem::None;
  std::string reason;    // SQLite's or our own words for the problem
  int badEntries = 0;    // rows whose value could not be decoded
  std::string firstBad;  // key of the first of them
};

std::string ErrorText(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// A failure while opening or reading the file.
Problem ReadProblem(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Problem::InUse;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Problem::Unreadable;
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
      return Problem::Unwritable;  // the environment, not the file: leave it alone
    default:
      return Problem::Damaged;  // NOTADB, CORRUPT, IOERR (short reads), ERROR (schema)
  }
}

// A failure while preparing the file for writing, once its values are read: only a
// fault the file itself shows moves it aside; anything else is the environment.
Problem WriteProblem(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Problem::InUse;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Problem::Damaged;
    default:
      return Problem::Unwritable;  // READONLY, CANTOPEN (of the -wal), FULL, IOERR, PERM
  }
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  out.reset(statement);
  return rc;
}

// Runs a statement answering one row and reads its first column.
int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
  Statement statement;
  int rc = Prepare(db, sql, statement);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  out = sqlite3_column_int64(statement.get(), 0);
  return SQLITE_OK;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
  Statement statement;
  int rc = Prepare(db, sql, statement);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  const auto* text = sqlite3_column_text(statement.get(), 0);
  out = text ? reinterpret_cast<const char*>(text) : "";
  return SQLITE_OK;
}

// Decodes one row into values; false when the row does not hold a value of its type
// (a hand edit, or a file from elsewhere that happens to share the schema).
bool DecodeRow(sqlite3_stmt* row, StoreValues& values) {
  if (sqlite3_column_type(row, 0) == SQLITE_NULL) return false;
  const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(row, 0));
  const std::string_view key(keyBytes ? keyBytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  const int storage = sqlite3_column_type(row, 2);
  const int64_t type = sqlite3_column_int64(row, 1);  // compared whole: a cast could wrap 2^32 + 1 to Int
  switch (type) {
    case static_cast<int64_t>(StoredType::Int): {
      if (storage != SQLITE_INTEGER) return false;
      const int64_t v = sqlite3_column_int64(row, 2);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
      values.Set(key, static_cast<int32_t>(v));
      return true;
    }
    case static_cast<int64_t>(StoredType::Float): {
      if (storage == SQLITE_NULL) {
        values.Set(key, std::numeric_limits<float>::quiet_NaN());
        return true;
      }
      if (storage != SQLITE_FLOAT) return false;
      const double v = sqlite3_column_double(row, 2);
      // Converting a finite double beyond the float range is undefined behaviour.
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return false;
      values.Set(key, static_cast<float>(v));
      return true;
    }
    case static_cast<int64_t>(StoredType::String): {
      if (storage != SQLITE_BLOB && storage != SQLITE_TEXT) return false;
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
      values.SetString(
          key, std::string_view(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
      return true;
    }
  }
  return false;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool Fail(OpenResult& result, Problem problem, std::string reason) {
  result.problem = problem;
  result.reason = std::move(reason);
  return false;
}

// Prepares the statements every write reuses. The upsert's ON CONFLICT(key) only
// prepares when key is the primary key, so this also completes the schema check.
bool PrepareStatements(OpenResult& result) {
  Connection& c = result.connection;
  int rc = Prepare(c.db.get(), kUpsert, c.upsert);
  if (rc == SQLITE_OK) rc = Prepare(c.db.get(), kDelete, c.erase);
  if (rc == SQLITE_OK) rc = Prepare(c.db.get(), kDeleteAll, c.eraseAll);
  if (rc != SQLITE_OK)
    return Fail(result, Problem::Damaged, "unexpected schema: " + ErrorText(c.db.get(), rc));
  return true;
}

// The first finding of quick_check's report, which opens with a "*** in database
// main ***" heading and can run to a line per damaged cell.
std::string FirstFinding(const std::string& report) {
  constexpr size_t kMaxLength = 200;
  size_t begin = 0;
  while (report.compare(begin, 3, "***") == 0 && report.find('\n', begin) != std::string::npos)
    begin = report.find('\n', begin) + 1;
  return report.substr(begin, std::min(report.find('\n', begin) - begin, kMaxLength));
}

// Reads the schema version, checks the file and loads every row into result.values.
// `fresh` tells an empty database (new or zero-length file) from one holding data.
// Reads only: a file that fails here is left exactly as found. False on a problem.
bool ReadDatabase(OpenResult& result, sqlite3* db, bool& fresh) {
  // schema: ours, or nothing at all
  int64_t version = 0, objects = 0;
  int rc = QueryInt(db, "PRAGMA user_version", version);  // the first read: a foreign file fails here
  if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects);
  if (rc != SQLITE_OK) return Fail(result, ReadProblem(rc), ErrorText(db, rc));
  fresh = version == 0 && objects == 0;
  if (fresh) return true;
  if (version != kSchemaVersion)
    return Fail(result, Problem::Damaged, fmt::format("not a store database: schema version {}", version));

  // structure: a truncated file can still answer the first pages
  std::string check;
  rc = QueryText(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return Fail(result, ReadProblem(rc), ErrorText(db, rc));
  if (check != "ok") return Fail(result, Problem::Damaged, FirstFinding(check));

  // rows
  Statement select;
  rc = Prepare(db, kSelectAll, select);
  if (rc != SQLITE_OK) return Fail(result, Problem::Damaged, "unexpected schema: " + ErrorText(db, rc));
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (DecodeRow(select.get(), result.values)) continue;
    if (result.badEntries++ == 0) {
      const auto* key = static_cast<const char*>(sqlite3_column_blob(select.get(), 0));
      result.firstBad.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
    }
  }
  if (rc != SQLITE_DONE) return Fail(result, ReadProblem(rc), ErrorText(db, rc));
  return true;
}

// Switches the file to write-ahead logging, creates the schema of a fresh file and
// takes the exclusive lock for the session: the first writes of the open.
bool PrepareForWriting(OpenResult& result, bool fresh) {
  sqlite3* db = result.connection.db.get();

  std::string mode;
  int rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return Fail(result, WriteProblem(rc), ErrorText(db, rc));
  if (mode != "wal") return Fail(result, Problem::Unwritable, "journal mode stays " + mode);

  // synchronous = NORMAL, deliberately. In WAL mode a commit appends its frames to the
  // -wal file with write() before sqlite3_step returns; NORMAL skips only the fsync of
  // each commit (SQLite still syncs at checkpoints). Once write() has returned the
  // frames are in the kernel's page cache, which outlives the process: a kill, a crash
  // or the low-memory killer cannot lose them, and the WAL's checksums let the next
  // open replay exactly the committed writes. What NORMAL gives up is the last commits
  // across a power cut or a kernel crash, never consistency. FULL would fsync every
  // commit, milliseconds on phone flash for each settings write, to buy a guarantee
  // the store does not promise.
  rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  // A write on every open, even of an unchanged version: it proves the file writable
  // now rather than at the first Set, and takes the exclusive lock for the session.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, fresh ? kCreateSchema : "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(result, WriteProblem(rc), ErrorText(db, rc));
  return true;
}

// SQLite cannot read a WAL-mode database in a read-only directory at all: it must be
// able to create the -wal. When no -wal exists the main file holds every committed
// write, so it is read as immutable (no locks, no files created) for its values.
void ReadSnapshot(const fs::path& file, OpenResult& result) {
  if (Exists(WithSuffix(file, "-wal"))) return;
  std::string uri = "file:";
  for (char ch : file.string()) {
    if (ch == '%' || ch == '?' || ch == '#')
      uri += fmt::format("%{:02x}", static_cast<unsigned char>(ch));
    else
      uri += ch;
  }
  uri += "?mode=ro&immutable=1";
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(uri.c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  const Database snapshot(raw);
  if (rc != SQLITE_OK) return;
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  OpenResult read;
  bool fresh = false;
  if (!ReadDatabase(read, raw, fresh)) return;
  result.values = std::move(read.values);
  result.badEntries = read.badEntries;
  result.firstBad = std::move(read.firstBad);
}

OpenResult OpenDatabase(const fs::path& file) {
  OpenResult result;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  result.connection.db.reset(raw);
  if (rc != SQLITE_OK) {
    Fail(result, ReadProblem(rc), ErrorText(raw, rc));
    return result;
  }

  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A file that turns out damaged is kept exactly as found: no checkpoint into it on close.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The file is data, not code: functions in a foreign schema's triggers or views stay off.
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // locking_mode = EXCLUSIVE: the store is the only reader and writer of its file (all
  // reads are served from memory), so holding the lock all session costs nothing; it
  // keeps the WAL index in process memory (no -shm file, no shared-memory locking per
  // write), and a second process on the same profile is refused at open instead of two
  // caches silently overwriting each other's keys. Must precede the first read.
  sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);

  // read everything, then check the schema, and only then write
  bool fresh = false;
  if (!ReadDatabase(result, db, fresh)) {
    if (result.problem == Problem::Unwritable) ReadSnapshot(file, result);
    return result;
  }
  if (!fresh && !PrepareStatements(result)) return result;
  if (!PrepareForWriting(result, fresh)) return result;
  if (fresh && !PrepareStatements(result)) return result;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return result;
}

// Moves the database and its side files to "<name>.corrupt-<UTC timestamp>[-n]"
// (the side files keep their suffix, so SQLite opens the kept copy with its WAL).
// Every side file must move: a stale -wal left beside a fresh database would be
// replayed into it at the next open.
fs::path KeepAside(const fs::path& file, std::error_code& ec) {
  static constexpr std::string_view kSideFiles[] = {"-wal", "-shm", "-journal"};
  const std::string stamp = ".corrupt-" + UtcStamp();
  fs::path kept = WithSuffix(file, stamp);
  for (int n = 1; Exists(kept) || Exists(WithSuffix(kept, "-wal")); ++n)
    kept = WithSuffix(file, fmt::format("{}-{}", stamp, n));

  fs::rename(file, kept, ec);
  for (std::string_view side : kSideFiles) {
    if (ec) break;
    const fs::path from = WithSuffix(file, side);
    if (!Exists(from)) continue;
    // Opening a WAL-mode file creates an empty -wal: nothing in it to keep.
    std::error_code sizeError;
    if (fs::is_regular_file(from, sizeError) && fs::file_size(from, sizeError) == 0 && !sizeError)
      fs::remove(from, ec);
    else
      fs::rename(from, WithSuffix(kept, side), ec);
  }
  return kept;
}

class SqliteStore final : public KeyValueStore {
 public:
  SqliteStore(fs::path file, Connection connection, StoreValues values)
      : file(std::move(file)), c(std::move(connection)), values(std::move(values)) {}

  int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
    return values.GetInt(key, defaultValue);
  }
  float GetFloat(std::string_view key, float defaultValue) const override {
    return values.GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return values.GetString(key, defaultValue);
  }
  bool HasKey(std::string_view key) const override { return values.Has(key); }

  // Each write persists first, then updates memory. A failed write still updates
  // memory, so the session reads what it wrote; the log says it is not durable.
  void SetInt(std::string_view key, int32_t value) override {
    sqlite3_stmt* s = c.upsert.get();
    int rc = BindKeyAndType(s, key, StoredType::Int);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 3, value);
    Run(s, rc, key);
    values.Set(key, value);
  }
  void SetFloat(std::string_view key, float value) override {
    sqlite3_stmt* s = c.upsert.get();
    int rc = BindKeyAndType(s, key, StoredType::Float);
    if (rc == SQLITE_OK) rc = std::isnan(value) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value);
    Run(s, rc, key);
    values.Set(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    sqlite3_stmt* s = c.upsert.get();
    int rc = BindKeyAndType(s, key, StoredType::String);
    if (rc == SQLITE_OK) rc = BindBytes(s, 3, value);
    Run(s, rc, key);
    values.SetString(key, value);
  }
  void DeleteKey(std::string_view key) override {
    // Runs even for a key absent from memory: a row that failed to decode is still on disk.
    sqlite3_stmt* s = c.erase.get();
    Run(s, BindBytes(s, 1, key), key);
    values.Erase(key);
  }
  void DeleteAll() override {
    Run(c.eraseAll.get(), SQLITE_OK, std::nullopt);
    values.Clear();
  }

 private:
  // SQLITE_STATIC: the bytes are only read by the sqlite3_step that follows, while the
  // caller's view is alive, so nothing is copied. A null pointer would bind NULL.
  static int BindBytes(sqlite3_stmt* s, int index, std::string_view bytes) {
    return sqlite3_bind_blob64(s, index, bytes.data() ? bytes.data() : "", bytes.size(), SQLITE_STATIC);
  }
  static int BindKeyAndType(sqlite3_stmt* s, std::string_view key, StoredType type) {
    int rc = BindBytes(s, 1, key);
    return rc == SQLITE_OK ? sqlite3_bind_int(s, 2, static_cast<int>(type)) : rc;
  }

  // Steps a bound statement; key names the row in a failure message (none: every row).
  void Run(sqlite3_stmt* s, int rc, std::optional<std::string_view> key) {
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) {
      sqlite3_reset(s);
      failing = false;
      return;
    }
    const std::string error = ErrorText(c.db.get(), rc);
    sqlite3_reset(s);
    if (failing) return;
    failing = true;
    Log::Error(fmt::format(
        "[KeyValueStore] Could not save {} to {} ({}); the value is kept in memory for this session only. "
        "Further failures are not reported until a write succeeds.",
        key ? fmt::format("\"{}\"", *key) : std::string("the deletion of every key"), file.string(), error));
  }

  fs::path file;  // for messages
  Connection c;
  StoreValues values;    // mirrors the file's rows, plus any write that failed to persist
  bool failing = false;  // the last write failed and was reported: do not flood the log
};

std::unique_ptr<KeyValueStore> InMemoryOnly(StoreValues values, std::string_view why) {
  Log::Error(fmt::format("[KeyValueStore] {}; this session's changes stay in memory only.", why));
  return MakeMemoryStore(std::move(values));
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const fs::path& profileDirectory) {
  std::error_code ec;
  const fs::path directory = fs::absolute(profileDirectory, ec);  // an absolute name is never read as a URI
  if (!ec) fs::create_directories(directory, ec);
  if (ec)
    return InMemoryOnly({}, fmt::format("Cannot create the profile directory {} ({})",
                                        profileDirectory.string(), ec.message()));
  const fs::path file = directory / kStoreDatabaseName;
  const bool existed = Exists(file);

  OpenResult opened = OpenDatabase(file);
  if (opened.problem != Problem::None && !existed)
    return InMemoryOnly({}, fmt::format("Cannot create the database {} ({})", file.string(), opened.reason));
  switch (opened.problem) {
    case Problem::None:
      break;
    case Problem::InUse:
      return InMemoryOnly({}, fmt::format("The database {} is in use by another process", file.string()));
    case Problem::Unwritable:
      return InMemoryOnly(std::move(opened.values), fmt::format("The database {} cannot be written ({})",
                                                                file.string(), opened.reason));
    case Problem::Damaged:
    case Problem::Unreadable: {
      opened.connection = {};
      const char* what = opened.problem == Problem::Damaged ? "is damaged" : "cannot be read";
      const fs::path kept = KeepAside(file, ec);
      if (ec)
        return InMemoryOnly({}, fmt::format("The database {} {} ({}) and could not be moved aside ({})",
                                            file.string(), what, opened.reason, ec.message()));
      Log::Error(
          fmt::format("[KeyValueStore] The database {} {} ({}); kept it as {} and started a fresh one.",
                      file.string(), what, opened.reason, kept.filename().string()));
      opened = OpenDatabase(file);
      if (opened.problem != Problem::None)
        return InMemoryOnly(
            {}, fmt::format("Cannot create a fresh database {} ({})", file.string(), opened.reason));
      break;
    }
  }

  if (opened.badEntries > 0)
    Log::Warning(
        fmt::format("[KeyValueStore] Ignored {} unreadable {} in {} (first: \"{}\"); reads of {} answer the "
                    "default.",
                    opened.badEntries, opened.badEntries == 1 ? "entry" : "entries", file.string(),
                    opened.firstBad, opened.badEntries == 1 ? "it" : "them"));
  return std::make_unique<SqliteStore>(file, std::move(opened.connection), std::move(opened.values));
}

}  // namespace Engine
