/*
 * Checks how the profile directory is chosen: Resolve is given the two environment values as
 * arguments, so its cases run without touching the real environment, while Default is checked only
 * for the shape of its answer.
 */
#include "platform/store/profile_directory.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ProfileDirectory, FollowsTheUserDataDirectoryConvention) {
  struct Case {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"XDG_DATA_HOME wins", "/data/user", "/home/ana", "/data/user/motorway"},
      {"unset XDG_DATA_HOME uses HOME", nullptr, "/home/ana", "/home/ana/.local/share/motorway"},
      {"empty XDG_DATA_HOME is unset", "", "/home/ana", "/home/ana/.local/share/motorway"},
      {"relative XDG_DATA_HOME is ignored", "data", "/home/ana", "/home/ana/.local/share/motorway"},
      {"nothing known", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With "data" and "/home/ana" the relative value is passed over and the HOME path results;
    // with neither value usable the answer is an empty path.
    EXPECT_EQ(ProfileDirectory::Resolve(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
  }
}

TEST(ProfileDirectory, DefaultIsAnAbsoluteDirectoryNamedAfterTheGame) {
  const std::filesystem::path directory = ProfileDirectory::Default();
  EXPECT_EQ(directory.filename(), "motorway");
  EXPECT_TRUE(directory.is_absolute()) << directory;
}

}  // namespace
}  // namespace Engine
