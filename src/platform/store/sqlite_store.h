#pragma once
// The durable key-value store: one SQLite database in the profile directory.
//
// Every value is loaded into memory when the store opens, so reads never touch the
// database (a hash lookup, no allocation for ints and floats). Every write is one
// auto-committed statement whose log frames are written to the file before the call
// returns: a write that returned survives a kill of the process. What it survives
// beyond that depends on the sync setting (SqliteStoreOptions::fullSync):
//   - off (the default): a power cut or a kernel crash may lose the last commits, never
//     the consistency of the file. The log is copied into the database by a background
//     thread, which does all the flushing to the disk, so a write never waits for it;
//   - on (MOTORWAY_STORE_SYNC=full): every write is flushed to the disk before it
//     returns, and survives a power cut too, at the cost of a disk flush per write.
//
// One process owns a profile: the store holds a lock on the profile directory while
// it is open. A second store on the same profile waits a moment for the owner to let
// go and then runs in memory, with "profile in use by another process" in the log.
//
// Opening never fails. A database that cannot be used is reported once in the log
// and handled so that nothing is silently lost:
//   - damaged (not a database, truncated, wrong schema): the file is kept beside as
//     "<name>.corrupt-<UTC timestamp>" (with its -wal and -shm files) and a fresh
//     database replaces it;
//   - readable but not writable (read-only file, directory or file system, disk full):
//     its values, the last writes of a killed session included, are served and this
//     session's writes stay in memory; the file is untouched;
//   - not readable (no permission, an I/O error) or in use by another process: the
//     file is untouched and the store starts empty, in memory;
//   - no fresh database can be created either: an empty in-memory store.
//
// Main thread only (the background thread never touches the values).
#include "platform/store/key_value_store.h"

#include <filesystem>
#include <memory>

namespace Engine {

// File name of the database inside the profile directory.
inline constexpr const char* kStoreDatabaseName = "store.db";

struct SqliteStoreOptions {
  // Flush every write to the disk before it returns (survives a power cut).
  bool fullSync = false;

  // From the environment: MOTORWAY_STORE_SYNC=full turns fullSync on.
  static SqliteStoreOptions FromEnvironment();
};

// Opens (creating the directory and the database when missing) the store of a
// profile directory, with the options of the environment.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& profileDirectory);
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& profileDirectory,
                                               const SqliteStoreOptions& options);

}  // namespace Engine
