#include "platform/store/sqlite_store.h"

#include "platform/log/log.h"
#include "platform/store/store_values.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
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

// How long a write waits for a lock on the file the background checkpoint may hold
// for a moment.
constexpr int kBusyTimeoutMs = 100;
// How long an open waits for another process to let go of the profile before calling
// it in use (a previous session that is still shutting down, or two started at once).
constexpr auto kOwnerWait = std::chrono::milliseconds(1000);
// When the log is copied into the database: once it holds kCheckpointFrames frames
// (one page each, 4 KiB), at the first pause of kCheckpointIdle in the writes, so that
// the copy's disk traffic does not meet a burst of writes; at once when
// kCheckpointForceFrames (4 MiB) wait to be copied without a pause.
//
// The log starts over from its beginning only when a commit finds all of it copied,
// which a copy running beside an unbroken stream of writes never achieves. Past
// kCheckpointLimitFrames (about 64 MiB) the writer therefore copies what is left
// itself, holding up that write for the copy and its flushes (tens of milliseconds,
// more on a busy disk): only a sustained rate of thousands of writes a second, which
// no session reaches, gets there.
constexpr int kCheckpointFrames = 500;
constexpr int kCheckpointForceFrames = 1000;
constexpr int kCheckpointLimitFrames = 16000;
constexpr auto kCheckpointIdle = std::chrono::milliseconds(50);

// The file system layer of both connections of a store: it takes one lock on the file
// for the whole process at the first access, so another process cannot open it, and
// keeps the log's index in process memory shared by the connections of the process,
// not in a -shm file: no file lock calls per transaction, and the background
// checkpointer sees the writer's index directly.
constexpr const char* kStoreVfs = "unix-excl";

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
  InUse,        // another process holds it: leave it alone
  Damaged,      // not a database, corrupt, or not our schema: keep it aside, start fresh
  NotAFile,     // something other than a file (a directory) under the name: keep it aside, start fresh
  Unreachable,  // no permission to reach or read it: leave it alone, start empty in memory
  IoError,      // the disk failed to read it: leave it alone, serve what a second read gets
  Unwritable,   // readable but cannot be written: serve its values from memory, leave it alone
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

// A failure while opening or reading a file that the process could open for reading
// (see ProbeFile): what fails now is the environment (the -wal or -shm beside it, a
// read-only file system, the disk) unless the bytes read show damage.
Problem ReadProblem(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Problem::InUse;
    case SQLITE_IOERR:
      // A short read is a file that ends early: damage. Any other is the disk's.
      return rc == SQLITE_IOERR_SHORT_READ ? Problem::Damaged : Problem::IoError;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
      return Problem::Unwritable;  // the environment, not the file: leave it alone
    default:
      return Problem::Damaged;  // NOTADB, CORRUPT, ERROR (schema)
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

// What the process can do with the database file before SQLite sees it: SQLite calls
// every failure to open "unable to open", which cannot tell a missing permission
// (leave the file alone) from a missing file (create it).
struct Probe {
  bool exists = false;
  Problem problem = Problem::None;
  std::string reason;
};

Probe ProbeFile(const fs::path& file) {
  Probe probe;
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return probe;
    probe.exists = true;  // or unknown: either way nothing may be created over it
    probe.problem = Problem::Unreachable;
    probe.reason = fmt::format("the profile directory cannot be searched: {}", std::strerror(errno));
    return probe;
  }
  probe.exists = true;
  if (!S_ISREG(info.st_mode)) {
    probe.problem = Problem::NotAFile;
    probe.reason = S_ISDIR(info.st_mode) ? "a directory, not a file" : "not a regular file";
    return probe;
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    probe.problem = errno == EIO ? Problem::IoError : Problem::Unreachable;
    probe.reason = std::strerror(errno);
    return probe;
  }
  ::close(fd);
  return probe;
}

// The lock that makes one process the owner of a profile: an advisory lock on the
// profile directory itself, so that it needs no file of its own and works on a
// read-only file system. A second open waits up to kOwnerWait for it, then is told the
// profile is in use. Locks of one open file description: two stores in one process
// exclude each other as two processes do.
class ProfileLock {
 public:
  enum class State { Owned, InUse, Unavailable };

  ProfileLock() = default;
  ProfileLock(ProfileLock&& other) noexcept : fd(std::exchange(other.fd, -1)), state(other.state) {}
  ProfileLock& operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
      Release();
      fd = std::exchange(other.fd, -1);
      state = other.state;
    }
    return *this;
  }
  ~ProfileLock() { Release(); }

  static ProfileLock Acquire(const fs::path& directory) {
    ProfileLock lock;
    lock.fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd < 0) {
      // No read permission on the directory: SQLite's own locks are all that is left.
      lock.state = State::Unavailable;
      return lock;
    }
    const auto deadline = std::chrono::steady_clock::now() + kOwnerWait;
    for (;;) {
      if (::flock(lock.fd, LOCK_EX | LOCK_NB) == 0) {
        lock.state = State::Owned;
        return lock;
      }
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {
        lock.Release();
        lock.state = State::Unavailable;
        return lock;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        lock.Release();
        lock.state = State::InUse;
        return lock;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  State Which() const { return state; }

 private:
  void Release() {
    if (fd >= 0) ::close(fd);  // closing the description drops its lock
    fd = -1;
  }

  int fd = -1;
  State state = State::Unavailable;
};

// Copies the log into the database on a thread of its own, so that neither the copy
// nor its flushes to the disk ever hold up a write on the main thread. It has its own
// connection: SQLite serialises the calls of one connection, and a passive checkpoint
// of another connection runs beside the writer's commits. The main thread only reports
// its commits, from the writer's commit hook.
class Checkpointer {
 public:
  explicit Checkpointer(Database connection) : db(std::move(connection)), thread([this] { Run(); }) {}
  ~Checkpointer() {
    {
      const std::lock_guard<std::mutex> hold(mutex);
      stopping = true;
    }
    wake.notify_one();
    thread.join();
  }
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // Main thread, after every commit; frames is the length of the log. A commit costs a
  // clock read, two relaxed stores and, while a request is pending, an exchange.
  void Committed(int frames) {
    lastCommit.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    logFrames.store(frames, std::memory_order_relaxed);
    // The log's length, not what is left to copy: a pause copies all of it, so that
    // the next commit starts the log over.
    if (frames < kCheckpointFrames || pending.exchange(true, std::memory_order_acq_rel)) return;
    {
      const std::lock_guard<std::mutex> hold(mutex);
      requested = true;
    }
    wake.notify_one();
  }

  // The error of the last checkpoint that failed and has not been reported yet (SQLITE_OK: none).
  int TakeFailure() { return failure.exchange(SQLITE_OK, std::memory_order_relaxed); }

 private:
  // Frames of a log of the given length not yet in the database.
  int Uncopied(int frames) const {
    const int done = copied.load(std::memory_order_relaxed);
    return frames >= done ? frames - done : frames;  // shorter than copied: the log started over
  }

  void Run() {
    std::unique_lock<std::mutex> hold(mutex);
    for (;;) {
      wake.wait(hold, [this] { return requested || stopping; });
      requested = false;
      // Wait for a pause in the writes, unless the log grows too long first.
      for (;;) {
        if (stopping) return;
        const auto idle = std::chrono::steady_clock::now().time_since_epoch() -
                          std::chrono::steady_clock::duration(lastCommit.load(std::memory_order_relaxed));
        if (idle >= kCheckpointIdle ||
            Uncopied(logFrames.load(std::memory_order_relaxed)) >= kCheckpointForceFrames)
          break;
        wake.wait_for(hold, std::chrono::milliseconds(10));
      }
      hold.unlock();
      int length = 0, done = 0;
      const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &length, &done);
      if (rc != SQLITE_OK && rc != SQLITE_BUSY) failure.store(rc, std::memory_order_relaxed);
      if (rc == SQLITE_OK) copied.store(done, std::memory_order_relaxed);
      pending.store(false, std::memory_order_release);
      hold.lock();
      // Writes that came during the copy may have been the last for a while: the next
      // pause copies them without waiting for another commit to ask.
      const int frames = logFrames.load(std::memory_order_relaxed);
      if (frames >= kCheckpointFrames && Uncopied(frames) > 0) requested = true;
    }
  }

  std::mutex mutex;
  std::condition_variable wake;
  bool requested = false;  // guarded by mutex
  bool stopping = false;   // guarded by mutex
  std::atomic<bool> pending{false};
  std::atomic<int64_t> lastCommit{0};  // steady clock ticks
  std::atomic<int> logFrames{0};       // length of the log at the last commit
  std::atomic<int> copied{0};          // frames of the log the last checkpoint left in the database
  std::atomic<int> failure{SQLITE_OK};
  Database db;         // used by the thread only
  std::thread thread;  // last: starts once the members it uses exist
};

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
// proves it writable: the first writes of the open.
bool PrepareForWriting(OpenResult& result, bool fresh, bool fullSync) {
  sqlite3* db = result.connection.db.get();

  std::string mode;
  int rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return Fail(result, WriteProblem(rc), ErrorText(db, rc));
  if (mode != "wal") return Fail(result, Problem::Unwritable, "journal mode stays " + mode);

  // synchronous = NORMAL by default. In WAL mode a commit appends its frames to the
  // -wal file with write() before sqlite3_step returns; NORMAL skips only the fsync of
  // each commit (the checkpoints, on the background thread, still sync). Once write()
  // has returned the frames are in the kernel's page cache, which outlives the
  // process: a kill, a crash or the low-memory killer cannot lose them, and the WAL's
  // checksums let the next open replay exactly the committed writes. What NORMAL gives
  // up is the last commits across a power cut or a kernel crash, never consistency.
  // FULL, the full-sync setting, fsyncs every commit: milliseconds on phone flash.
  rc = sqlite3_exec(db, fullSync ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL", nullptr,
                    nullptr, nullptr);
  // A write on every open, even of an unchanged version: it proves the file writable
  // now rather than at the first Set.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, fresh ? kCreateSchema : "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(result, WriteProblem(rc), ErrorText(db, rc));
  return true;
}

std::string FileUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (char ch : file.string()) {
    if (ch == '%' || ch == '?' || ch == '#')
      uri += fmt::format("%{:02x}", static_cast<unsigned char>(ch));
    else
      uri += ch;
  }
  uri += query;
  return uri;
}

bool ReadInto(OpenResult& result, sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  OpenResult read;
  bool fresh = false;
  if (!ReadDatabase(read, db, fresh)) return false;
  result.values = std::move(read.values);
  result.badEntries = read.badEntries;
  result.firstBad = std::move(read.firstBad);
  return true;
}

// The values of a database SQLite cannot open where it lies (a read-only directory
// or file system: a WAL-mode file needs its -shm created or written). Without a -wal
// the main file holds every committed write and is read as immutable (no locks, no
// files created). With one (a killed session's last writes) the two files are copied
// to a private temporary directory and read there, so that the log is replayed into
// the copy and the originals stay exactly as found. False when nothing could be read.
bool ReadSnapshot(const fs::path& file, OpenResult& result) {
  const fs::path wal = WithSuffix(file, "-wal");
  std::error_code ec;
  const bool hasLog = Exists(wal) && fs::file_size(wal, ec) > 0 && !ec;
  if (!hasLog) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(FileUri(file, "?mode=ro&immutable=1").c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    const Database snapshot(raw);
    return rc == SQLITE_OK && ReadInto(result, raw);
  }

  std::string pattern = (fs::temp_directory_path(ec) / "motorway-store-read-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return false;
  const fs::path copyDirectory = pattern;
  const fs::path copy = copyDirectory / kStoreDatabaseName;
  bool read = false;
  fs::copy_file(file, copy, ec);
  if (!ec) fs::copy_file(wal, WithSuffix(copy, "-wal"), ec);
  if (!ec) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const Database snapshot(raw);
    read = rc == SQLITE_OK && ReadInto(result, raw);
  }
  fs::remove_all(copyDirectory, ec);
  return read;
}

OpenResult OpenDatabase(const fs::path& file, bool fullSync) {
  OpenResult result;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, kStoreVfs);
  result.connection.db.reset(raw);
  if (rc != SQLITE_OK) {
    Fail(result, ReadProblem(rc), ErrorText(raw, rc));
    if (result.problem == Problem::Unwritable || result.problem == Problem::IoError) {
      result.connection = {};
      ReadSnapshot(file, result);
    }
    return result;
  }

  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  // Waits for a lock in steps of 100 us, not SQLite's default steps of up to 100 ms,
  // so that a write held up by the background copy waits only as long as it must.
  sqlite3_busy_handler(
      db, [](void*, int attempts) { return attempts < kBusyTimeoutMs * 10 && usleep(100) == 0 ? 1 : 0; },
      nullptr);
  // A file that turns out damaged is kept exactly as found: no checkpoint into it on close.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The file is data, not code: functions in a foreign schema's triggers or views stay off.
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

  // read everything, then check the schema, and only then write
  bool fresh = false;
  if (!ReadDatabase(result, db, fresh)) {
    if (result.problem == Problem::Unwritable || result.problem == Problem::IoError) {
      result.connection = {};
      ReadSnapshot(file, result);
    }
    return result;
  }
  if (!fresh && !PrepareStatements(result)) return result;
  if (!PrepareForWriting(result, fresh, fullSync)) return result;
  if (fresh && !PrepareStatements(result)) return result;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return result;
}

// The background checkpointer's own connection to a database the writer has opened
// and prepared; null when it cannot be had (the writer then checkpoints itself).
Database OpenCheckpointConnection(const fs::path& file, bool fullSync) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, kStoreVfs);
  Database db(raw);
  if (rc != SQLITE_OK) return {};
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_wal_autocheckpoint(raw, 0);
  // The checkpoint's flushes follow this connection's setting: the log before it is
  // copied, the database after.
  if (sqlite3_exec(raw, fullSync ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL", nullptr,
                   nullptr, nullptr) != SQLITE_OK)
    return {};
  return db;
}

// Moves the database and its side files to "<name>.corrupt-<UTC timestamp>[-n]"
// (the side files keep their suffix, so SQLite opens the kept copy with its WAL).
// Every side file must go: a stale -wal left beside a fresh database would be
// replayed into it at the next open. The -shm is only an index of the -wal, rebuilt
// from it by whoever opens the kept copy: it is removed, not kept.
fs::path KeepAside(const fs::path& file, std::error_code& ec) {
  static constexpr std::string_view kSideFiles[] = {"-wal", "-journal"};
  const std::string stamp = ".corrupt-" + UtcStamp();
  fs::path kept = WithSuffix(file, stamp);
  for (int n = 1; Exists(kept) || Exists(WithSuffix(kept, "-wal")); ++n)
    kept = WithSuffix(file, fmt::format("{}-{}", stamp, n));

  fs::rename(file, kept, ec);
  if (!ec && Exists(WithSuffix(file, "-shm"))) fs::remove(WithSuffix(file, "-shm"), ec);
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
  SqliteStore(fs::path file, ProfileLock lock, Connection connection, StoreValues values, bool fullSync)
      : file(std::move(file)), lock(std::move(lock)), c(std::move(connection)), values(std::move(values)) {
    Database background = OpenCheckpointConnection(this->file, fullSync);
    if (!background) {
      Log::Warning(fmt::format(
          "[KeyValueStore] Could not open a second connection to {}; writes checkpoint the log themselves.",
          this->file.string()));
      return;
    }
    checkpointer = std::make_unique<Checkpointer>(std::move(background));
    sqlite3_wal_autocheckpoint(c.db.get(), 0);  // replaced by the hook below
    sqlite3_wal_hook(c.db.get(), &SqliteStore::Committed, this);
  }
  ~SqliteStore() override {
    sqlite3_wal_hook(c.db.get(), nullptr, nullptr);
    checkpointer.reset();  // before the writer closes: the last connection out checkpoints on close
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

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

  // The writer's commit hook: frames is the length of the log.
  static int Committed(void* self, sqlite3* db, const char*, int frames) {
    static_cast<SqliteStore*>(self)->checkpointer->Committed(frames);
    if (frames >=
        kCheckpointLimitFrames)  // see kCheckpointLimitFrames; a failure is retried at the next commit
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
  }

  // Steps a bound statement; key names the row in a failure message (none: every row).
  void Run(sqlite3_stmt* s, int rc, std::optional<std::string_view> key) {
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) {
      sqlite3_reset(s);
      failing = false;
      if (checkpointer) ReportCheckpointFailure();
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

  // A failed checkpoint loses nothing (the log keeps every write), but a log that
  // cannot be copied keeps growing: said once.
  void ReportCheckpointFailure() {
    const int rc = checkpointer->TakeFailure();
    if (rc == SQLITE_OK || checkpointFailureReported) return;
    checkpointFailureReported = true;
    Log::Warning(
        fmt::format("[KeyValueStore] The log of {} could not be copied into it ({}); it keeps growing.",
                    file.string(), sqlite3_errstr(rc)));
  }

  fs::path file;     // for messages
  ProfileLock lock;  // released last, once the database is closed
  Connection c;
  std::unique_ptr<Checkpointer> checkpointer;  // null: the writer checkpoints itself
  StoreValues values;    // mirrors the file's rows, plus any write that failed to persist
  bool failing = false;  // the last write failed and was reported: do not flood the log
  bool checkpointFailureReported = false;
};

std::unique_ptr<KeyValueStore> InMemoryOnly(StoreValues values, std::string_view why) {
  Log::Error(fmt::format("[KeyValueStore] {}; this session's changes stay in memory only.", why));
  return MakeMemoryStore(std::move(values));
}

}  // namespace

SqliteStoreOptions SqliteStoreOptions::FromEnvironment() {
  SqliteStoreOptions options;
  const char* sync = std::getenv("MOTORWAY_STORE_SYNC");
  options.fullSync = sync && std::string_view(sync) == "full";
  return options;
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const fs::path& profileDirectory) {
  return OpenSqliteStore(profileDirectory, SqliteStoreOptions::FromEnvironment());
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const fs::path& profileDirectory,
                                               const SqliteStoreOptions& options) {
  std::error_code ec;
  const fs::path directory = fs::absolute(profileDirectory, ec);  // an absolute name is never read as a URI
  if (!ec) fs::create_directories(directory, ec);
  if (ec)
    return InMemoryOnly({}, fmt::format("Cannot create the profile directory {} ({})",
                                        profileDirectory.string(), ec.message()));
  const fs::path file = directory / kStoreDatabaseName;

  ProfileLock lock = ProfileLock::Acquire(directory);
  if (lock.Which() == ProfileLock::State::InUse)
    return InMemoryOnly({}, fmt::format("{}: profile in use by another process; its database is left alone",
                                        directory.string()));

  const Probe probe = ProbeFile(file);
  if (probe.problem == Problem::Unreachable || probe.problem == Problem::IoError)
    return InMemoryOnly({}, fmt::format("The database {} cannot be read ({}); the file is left as it is",
                                        file.string(), probe.reason));

  OpenResult opened;
  if (probe.problem == Problem::NotAFile) {
    opened.problem = Problem::NotAFile;
    opened.reason = probe.reason;
  } else {
    opened = OpenDatabase(file, options.fullSync);
  }
  if (opened.problem != Problem::None && !probe.exists)
    return InMemoryOnly({}, fmt::format("Cannot create the database {} ({})", file.string(), opened.reason));
  switch (opened.problem) {
    case Problem::None:
      break;
    case Problem::InUse:
      return InMemoryOnly({}, fmt::format("{}: profile in use by another process; its database is left alone",
                                          directory.string()));
    case Problem::Unreachable:
    case Problem::IoError:
      return InMemoryOnly(std::move(opened.values),
                          fmt::format("The database {} cannot be read ({}); the file is left as it is",
                                      file.string(), opened.reason));
    case Problem::Unwritable:
      return InMemoryOnly(std::move(opened.values), fmt::format("The database {} cannot be written ({})",
                                                                file.string(), opened.reason));
    case Problem::Damaged:
    case Problem::NotAFile: {
      opened.connection = {};
      const char* what = opened.problem == Problem::Damaged ? "is damaged" : "cannot be read";
      const fs::path kept = KeepAside(file, ec);
      if (ec)
        return InMemoryOnly({}, fmt::format("The database {} {} ({}) and could not be moved aside ({})",
                                            file.string(), what, opened.reason, ec.message()));
      Log::Error(
          fmt::format("[KeyValueStore] The database {} {} ({}); kept it as {} and started a fresh one.",
                      file.string(), what, opened.reason, kept.filename().string()));
      opened = OpenDatabase(file, options.fullSync);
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
  return std::make_unique<SqliteStore>(file, std::move(lock), std::move(opened.connection),
                                       std::move(opened.values), options.fullSync);
}

}  // namespace Engine
