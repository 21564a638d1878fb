// The durable store opened on a database file of any bytes. Opening never fails:
//   - a file it moves aside as damaged is kept byte for byte, and the store then
//     starts empty;
//   - a file an independent reader finds healthy (our schema, a clean quick_check,
//     every row readable, the write statements prepare) is never moved aside;
//   - a file it keeps is still there for the next session: reopened, it answers
//     every key as before, plus the value written in between, unless the store
//     said that this session's writes stay in memory (a file it can read but not
//     write, such as one of a later format version, which it leaves as it was).
#include "fuzz_support.h"
#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using FuzzSupport::Check;

struct Oracle {
  bool healthy = false;           // the store must keep this file
  std::vector<std::string> keys;  // keys of its rows (the first few)
};

// Reads the bytes as a database in memory, never touching the file.
Oracle Read(std::string_view bytes) {
  Oracle oracle;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return oracle;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
  std::memcpy(copy, bytes.data(), bytes.size());
  if (sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                          static_cast<sqlite3_int64>(bytes.size()) + 1,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
    sqlite3_close(db);
    return oracle;
  }
  auto one = [db](const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW;
    if (ok) out = sqlite3_column_text(s, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    return ok;
  };
  auto prepares = [db](const char* sql) {
    sqlite3_stmt* s = nullptr;
    const bool ok = sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK;
    sqlite3_finalize(s);
    return ok;
  };
  std::string version, check;
  bool healthy = one("PRAGMA user_version", version) && version == "1" && one("PRAGMA quick_check", check) &&
                 check == "ok" &&
                 prepares(
                     "INSERT INTO store(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
                     "type = excluded.type, value = excluded.value") &&
                 prepares("DELETE FROM store WHERE key = ?1");
  sqlite3_stmt* rows = nullptr;
  if (healthy && sqlite3_prepare_v2(db, "SELECT key FROM store", -1, &rows, nullptr) == SQLITE_OK) {
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW)
      if (oracle.keys.size() < 32)
        oracle.keys.emplace_back(static_cast<const char*>(sqlite3_column_blob(rows, 0)) ?: "",
                                 static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
    healthy = rc == SQLITE_DONE;
  } else {
    healthy = false;
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  oracle.healthy = healthy;
  return oracle;
}

struct Answers {
  bool has;
  int32_t i;
  float f;
  std::string s;
  bool operator==(const Answers& o) const {
    return has == o.has && i == o.i && (f == o.f || (f != f && o.f != o.f)) && s == o.s;
  }
};

Answers Ask(const Engine::KeyValueStore& store, const std::string& key) {
  return {store.HasKey(key), store.GetInt(key, -99), store.GetFloat(key, -9.5f), store.GetString(key, "-")};
}

std::vector<fs::path> KeptAside(const fs::path& dir) {
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("store.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
        !name.ends_with("-journal"))
      kept.push_back(entry.path());
  }
  return kept;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path dir = FuzzSupport::ScratchDirectory() / "profile";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream file(dir / Engine::kStoreDatabaseName, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const Oracle oracle = Read(bytes);

  std::vector<Answers> first;
  bool inMemory = false;  // the store said this session's writes stay in memory
  {
    Engine::LogCapture log;
    const std::unique_ptr<Engine::KeyValueStore> store = Engine::OpenSqliteStore(dir);
    inMemory = log.Contains("this session's changes stay in memory only");
    Check(store != nullptr, "no store");
    const std::vector<fs::path> kept = KeptAside(dir);
    Check(kept.size() <= 1, "more than one copy kept aside");
    if (oracle.healthy) Check(kept.empty(), "a healthy file was moved aside");
    if (!kept.empty()) {
      Check(Contents(kept[0]) == bytes, "the copy kept aside differs from the damaged file");
      for (const std::string& key : oracle.keys)
        Check(!store->HasKey(key), "a fresh store holds a key");
    }
    // readable but not writable (a file of a later format version): served, and left as it was
    if (inMemory && kept.empty())
      Check(Contents(dir / Engine::kStoreDatabaseName) == bytes, "a file the store cannot write was changed");
    for (const std::string& key : oracle.keys)
      first.push_back(Ask(*store, key));
    store->SetString("fuzz-probe", "written");
  }

  // the next session finds what the first one had, and its write
  const size_t keptBefore = KeptAside(dir).size();
  const std::unique_ptr<Engine::KeyValueStore> again = Engine::OpenSqliteStore(dir);
  Check(KeptAside(dir).size() == keptBefore, "the file the first session kept is damaged in the second");
  if (!inMemory)
    Check(again->GetString("fuzz-probe", "lost") == "written", "the first session's write was lost");
  for (size_t k = 0; k < oracle.keys.size(); ++k)
    Check(Ask(*again, oracle.keys[k]) == first[k], "a key answers differently in the second session");
  return 0;
}
