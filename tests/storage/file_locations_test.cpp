#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "storage/file_locations.h"
#include "storage/settings_file.h"
#include "tests/support/environment.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

namespace fs = std::filesystem;

TEST(SettingsLocation, InstalledProgramsKeepTheirSettingsWithTheUser) {
  const UserFolders user{"/home/u/.config", "/home/u/.local/share"};
  const struct {
    bool writable;
    bool exists;
    const char* expected;
  } cases[] = {
      {true, false, "/opt/nuvrel/nuvl.ini"},    // a copy in a folder of its own
      {true, true, "/opt/nuvrel/nuvl.ini"},
      {false, true, "/opt/nuvrel/nuvl.ini"},    // a file placed there on purpose is still read
      {false, false, "/home/u/.config/nuvrel/nuvl.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseSettingsFile("/opt/nuvrel", c.writable, c.exists, user), c.expected)
        << c.writable << c.exists;
  }
  EXPECT_EQ(DataFolder(user), "/home/u/.local/share/nuvrel");
}

TEST(SettingsLocation, UserFoldersFollowTheBaseDirectoryRules) {
  ScopedEnvironment home("HOME", "/home/u");
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
    ScopedEnvironment data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(UserFoldersFromEnvironment().configHome, "/cfg");
    EXPECT_EQ(UserFoldersFromEnvironment().dataHome, "/data");
  }
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "relative/cfg");  // not absolute: ignored
    ScopedEnvironment data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(UserFoldersFromEnvironment().configHome, "/home/u/.config");
    EXPECT_EQ(UserFoldersFromEnvironment().dataHome, "/home/u/.local/share");
  }
}

// The banner and the settings file both look beside the executable, never in
// the working directory.
TEST(ProgramFolder, IsTheRunningExecutablesFolderWhateverTheWorkingDirectory) {
  TempFolder folder;
  const fs::path before = ProgramFolder();
  WorkingDirectory elsewhere(folder.path());
  EXPECT_EQ(ProgramFolder(), before);
  EXPECT_TRUE(before.is_absolute());
  EXPECT_TRUE(fs::is_regular_file(before / "nuvrel_storage_tests"));
  EXPECT_EQ(SettingsFilePath().parent_path(), before) << "the test's folder is writable";
}

}  // namespace
}  // namespace nuvrel::test
