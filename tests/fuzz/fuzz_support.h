#pragma once
// Shared by the harnesses: a failed invariant aborts with its reason (libFuzzer then
// keeps the input), the log stays quiet, and file-backed harnesses get a scratch
// directory in memory (/dev/shm when there is one) that goes when the process ends.
#include "platform/log/log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace FuzzSupport {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant failed: %s\n", what.c_str());
  std::abort();
}

inline void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

// The default stderr sink would print a line per malformed input; FUZZ_PRINT=1
// keeps it, to read what one input does.
inline void QuietLog() {
  static const bool once = [] {
    if (!std::getenv("FUZZ_PRINT")) Engine::Log::SetDefaultSinkEnabled(false);
    return true;
  }();
  (void)once;
}

// A directory of this process, emptied by the caller between inputs.
inline const std::filesystem::path& ScratchDirectory() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("motorway-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(d, ec);
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDirectory(), ignored);
    });
    return d;
  }();
  return dir;
}

}  // namespace FuzzSupport
