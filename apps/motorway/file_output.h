#pragma once
// Writing an output file so that a failure never leaves a damaged one: the data
// goes to a temporary file beside the target, is flushed to the disk and closed
// with every step checked, and only then renamed over the target. A failure
// removes the temporary file, keeps the old target as it was and throws
// CommandFailed naming the file and the reason.
//
// A target that exists and is no regular file (a pipe, a terminal, /dev/full) is
// written in place, with the same checks: it cannot be replaced by a rename.
#include <string>
#include <string_view>

namespace Motorway {

void WriteFileReplacing(const std::string& path, std::string_view data);

// The whole file, for readers that parse from memory; CommandFailed when it
// cannot be read.
std::string ReadWholeFile(const std::string& path);

// A file's bytes mapped read-only into memory (a file that cannot be mapped, such
// as a pipe, is read into memory instead). Cheaper than reading a large file: the
// page cache's pages are used as they are, none are copied or zeroed.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path);  // CommandFailed when it cannot be read
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view View() const { return mapped ? std::string_view(mapped, size) : std::string_view(copy); }

 private:
  const char* mapped = nullptr;
  size_t size = 0;
  std::string copy;  // when not mapped
};

}  // namespace Motorway
