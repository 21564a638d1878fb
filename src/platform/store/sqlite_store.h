#pragma once
// The durable key-value store: one SQLite database in the profile directory.
//
// Every value is loaded into memory when the store opens, so reads never touch the
// database (a hash lookup, no allocation for ints and floats). Every write is one
// auto-committed statement, persisted before the call returns: a write that returned
// survives a kill of the process (it does not promise to survive a power cut; see
// the synchronous setting in the .cpp).
//
// Opening never fails. A database that cannot be used is reported once in the log
// and handled so that nothing is silently lost:
//   - damaged or unreadable (not a database, truncated, wrong schema, no read access):
//     the file is kept beside as "<name>.corrupt-<UTC timestamp>" (with its -wal and
//     -shm files) and a fresh database replaces it;
//   - readable but not writable (read-only file or directory, disk full): its values
//     are served and this session's writes stay in memory; the file is untouched;
//   - in use by another process (the database is held exclusively while open): the
//     file is untouched and the store starts empty, in memory;
//   - no fresh database can be created either: an empty in-memory store.
//
// Main thread only. The store holds the database open, and exclusively locked, until
// it is destroyed; open a profile directory with one store at a time.
#include "platform/store/key_value_store.h"

#include <filesystem>
#include <memory>

namespace Engine {

// File name of the database inside the profile directory.
inline constexpr const char* kStoreDatabaseName = "store.db";

// Opens (creating the directory and the database when missing) the store of a
// profile directory.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& profileDirectory);

}  // namespace Engine
