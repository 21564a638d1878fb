// The durable store opened on a database of our schema whose rows come from the
// bytes: any key, any type code, any value of any storage class (integers beyond
// 32 bits, doubles beyond the float range, NULs, text, blobs). Each row is served
// exactly when it holds a value of its type (an int in 32 bits; a float in range,
// or NULL for NaN; a string as text or blob); any other row is ignored, and every
// typed read of a key answers its value or the default: never a value converted
// from another type. The file itself is kept as it was (not moved aside).
#include "fuzz_support.h"
#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace {

namespace fs = std::filesystem;
using FuzzSupport::Check;
using Value = std::variant<int32_t, float, std::string>;

struct Row {
  std::string key;
  int64_t type = 0;
  int storage = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;
};

// What a row should read as, decided from the row alone.
std::optional<Value> Expected(const Row& r) {
  switch (r.type) {
    case 1:
      if (r.storage == SQLITE_INTEGER && r.integer >= std::numeric_limits<int32_t>::min() &&
          r.integer <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(r.integer);
      return std::nullopt;
    case 2:
      if (r.storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      if (r.storage == SQLITE_FLOAT && !(std::isfinite(r.real) && std::fabs(r.real) > FLT_MAX))
        return static_cast<float>(r.real);
      return std::nullopt;
    case 3:
      if (r.storage == SQLITE_TEXT || r.storage == SQLITE_BLOB) return r.bytes;
      return std::nullopt;
  }
  return std::nullopt;
}

bool Write(const fs::path& file, const std::map<std::string, Row>& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return sqlite3_close(db), false;
  sqlite3_exec(
      db,
      "CREATE TABLE store(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA user_version = 1; BEGIN;",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO store VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
  for (const auto& [key, r] : rows) {
    sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, r.type);
    switch (r.storage) {
      case SQLITE_INTEGER:
        sqlite3_bind_int64(insert, 3, r.integer);
        break;
      case SQLITE_FLOAT:
        sqlite3_bind_double(insert, 3, r.real);
        break;
      case SQLITE_TEXT:
        sqlite3_bind_text(insert, 3, r.bytes.data(), static_cast<int>(r.bytes.size()), SQLITE_TRANSIENT);
        break;
      case SQLITE_BLOB:
        sqlite3_bind_blob(insert, 3, r.bytes.data(), static_cast<int>(r.bytes.size()), SQLITE_TRANSIENT);
        break;
      default:
        sqlite3_bind_null(insert, 3);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  const bool ok = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  FuzzedDataProvider in(data, size);
  std::map<std::string, Row> rows;  // one row per key, as the primary key wants
  while (in.remaining_bytes() > 0 && rows.size() < 16) {
    Row r;
    r.key = in.ConsumeRandomLengthString(8);
    const uint8_t t = in.ConsumeIntegral<uint8_t>();
    r.type = t < 240 ? t % 4 : in.ConsumeIntegral<int64_t>();  // mostly the codes, sometimes anything
    static const int kStorage[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL};
    r.storage = kStorage[in.ConsumeIntegralInRange<int>(0, 4)];
    if (in.ConsumeBool()) {
      r.integer = in.ConsumeIntegral<int64_t>();
    } else {
      r.integer = in.ConsumeIntegral<int32_t>();
    }
    r.real = std::bit_cast<double>(in.ConsumeIntegral<uint64_t>());
    if (std::isnan(r.real)) r.real = 0.5;  // SQLite stores a NaN as NULL; a NULL row is made as such
    r.bytes = in.ConsumeRandomLengthString(16);
    rows[r.key] = r;
  }

  const fs::path dir = FuzzSupport::ScratchDirectory() / "rows";
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (!Write(dir / Engine::kStoreDatabaseName, rows)) return 0;

  const std::unique_ptr<Engine::KeyValueStore> store = Engine::OpenSqliteStore(dir);
  for (const auto& entry : fs::directory_iterator(dir))
    Check(!entry.path().filename().string().starts_with("store.db.corrupt-"), "a sound file was moved aside");
  for (const auto& [key, r] : rows) {
    const std::optional<Value> v = Expected(r);
    const std::string what =
        "row of type " + std::to_string(r.type) + ", storage " + std::to_string(r.storage) + ": ";
    Check(store->HasKey(key) == v.has_value(), what + "HasKey");
    const int32_t* i = v ? std::get_if<int32_t>(&*v) : nullptr;
    const float* f = v ? std::get_if<float>(&*v) : nullptr;
    const std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    Check(store->GetInt(key, -77) == (i ? *i : -77), what + "GetInt");
    const float got = store->GetFloat(key, -7.5f);
    Check(f ? (std::isnan(*f) ? std::isnan(got) : got == *f) : got == -7.5f, what + "GetFloat");
    Check(store->GetString(key, "-") == (s ? *s : "-"), what + "GetString");
  }
  return 0;
}
