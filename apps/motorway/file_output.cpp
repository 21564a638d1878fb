/*
 * Reads and writes whole files through POSIX calls, throwing CommandFailed with the path and the
 * system's reason. WriteFileReplacing takes one of two routes, a temporary file and a rename or a
 * write in place, and both push their bytes through WriteAll. WriteAll hands back an errno instead
 * of throwing, so the descriptor is closed before the error is raised. MappedFile falls back on
 * ReadWholeFile whenever it ends up without a mapping.
 */
#include "file_output.h"

#include "command.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Motorway {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw CommandFailed(fmt::format("cannot {} {}: {}", what, path, std::strerror(error)));
}

// Every byte, across short writes and interruptions; the errno of the failure otherwise.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes no bytes sets no errno, so it becomes EIO here rather than a loop without
    // end.
    if (n == 0) return EIO;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

void WriteInPlace(const std::string& path, const std::string& shownAs, std::string_view data) {
  // No O_CREAT: the caller has already seen that the target exists.
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) Fail("write", shownAs, errno);
  int error = WriteAll(fd, data);
  // A failing close counts only if nothing failed earlier, so the first error is the one reported.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error) Fail("write", shownAs, error);
}

}  // namespace

void WriteFileReplacing(const std::string& requested, std::string_view data) {
  // through a symbolic link to the file it names: the rename replaces that file, not the link
  std::string path = requested;
  std::error_code ignored;
  if (std::filesystem::is_symlink(requested, ignored)) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(requested, ignored);
    if (!ignored) path = resolved.string();
  }
  struct stat existing {};
  // A stat that fails for whatever reason counts as no file; a missing folder then shows up as the
  // failure of mkstemp.
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    if (S_ISDIR(existing.st_mode)) Fail("write", requested, EISDIR);
    WriteInPlace(path, requested, data);
    return;
  }

  // the temporary file beside the target, so the rename stays within one file system
  std::filesystem::path target(path);
  // For out/a.glb this is out/.a.glb.XXXXXX; mkstemp overwrites the six X in the string itself, so
  // the string then holds the real name.
  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) Fail("write", requested, errno);
  // Removes the temporary file when a Fail below throws. It is disarmed after the rename, when
  // nothing is left under that name.
  struct Cleanup {
    const std::string& file;
    bool armed = true;
    ~Cleanup() {
      if (armed) ::unlink(file.c_str());
    }
  } cleanup{temporary};

  int error = WriteAll(fd, data);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // keep the old file's permissions; a new file gets the usual ones
  mode_t mode = exists ? (existing.st_mode & 07777) : 0666 & ~[] {
    // The mask can only be read by setting another, hence the second call. With a mask of 022 a
    // new file gets 0644; mkstemp alone would leave it 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error) Fail("write", requested, error);
  if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("replace", requested, errno);
  cleanup.armed = false;
}

std::string ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("read", path, errno);
  struct stat info {};
  std::string data;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) data.reserve(static_cast<size_t>(info.st_size));
  char chunk[1 << 16];
  int error = 0;
  // Strings may have some capacity without a reserve, so this can run for a pipe too; the chunk
  // loop then reads the rest.
  if (data.capacity() > 0) {
    // one read into the string for a regular file; the loop below catches up if it grew
    data.resize(data.capacity());
    size_t have = 0;
    while (have < data.size()) {
      ssize_t n = ::read(fd, data.data() + have, data.size() - have);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = errno;
        break;
      }
      if (n == 0) break;
      have += static_cast<size_t>(n);
    }
    data.resize(have);
  }
  while (error == 0) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    data.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (error) Fail("read", path, error);
  return data;
}

MappedFile::MappedFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("read", path, errno);
  struct stat info {};
  // mmap refuses a length of zero, so an empty file takes the fallback below.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    void* p =
        ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      mapped = static_cast<const char*>(p);
      size = static_cast<size_t>(info.st_size);
      ::madvise(p, size, MADV_SEQUENTIAL);
    }
  }
  ::close(fd);
  if (!mapped) copy = ReadWholeFile(path);
}

MappedFile::~MappedFile() {
  if (mapped) ::munmap(const_cast<char*>(mapped), size);
}

}  // namespace Motorway
