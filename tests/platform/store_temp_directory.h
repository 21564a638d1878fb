#pragma once
// A fresh directory under the system's temporary directory, removed with everything
// in it when the fixture ends (permissions are restored first, so a test may leave
// a read-only directory behind).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Testing {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "motorway-store-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    EXPECT_FALSE(path.empty()) << "mkdtemp failed";
  }
  ~TempDirectory() {
    // Parents first: a directory's permissions are restored before it is entered.
    if (path.empty()) return;
    std::error_code ec, ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace Testing
