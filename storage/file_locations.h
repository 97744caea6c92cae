#pragma once

#include <filesystem>

namespace nuvrel {

// The user's own folders for configuration and data.
struct UserFolders {
  std::filesystem::path configHome;  // $XDG_CONFIG_HOME, else ~/.config
  std::filesystem::path dataHome;    // $XDG_DATA_HOME, else ~/.local/share
};

// The folder of the running executable, read from /proc/self/exe, so it is
// known before anything else has started. Throws FileError (Open) when the
// system cannot tell.
std::filesystem::path ProgramFolder();

// Read from the environment; a relative or empty XDG value is ignored, as
// the base-directory rules ask.
UserFolders UserFoldersFromEnvironment();

// Where the settings file lives: beside the program, unless the program's
// folder cannot be written and holds no settings file, as for a program
// installed system-wide; then in the user's configuration folder, since a
// file there is the only one a save can ever write.
std::filesystem::path ChooseSettingsFile(const std::filesystem::path& programFolder, bool programFolderWritable,
                                         bool besideExists, const UserFolders& user);

// The folder the desktop entry starts the program in, so that its ledger
// does not land in the top of the home folder.
std::filesystem::path DataFolder(const UserFolders& user);

}  // namespace nuvrel
