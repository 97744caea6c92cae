#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

namespace nuvrel {

// Replaces `file` with `bytes` so that a reader sees either the old file or
// the new one, never a part: a temporary file in the same folder is written,
// flushed to disk and renamed over the target. The target's permission bits
// are kept. An existing target that is not writable is refused. Throws
// FileError (Create when the temporary file cannot be made or the target is
// read-only, Write when writing, flushing or renaming fails); the old file is
// then untouched and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Writes `bytes` as a new file, whole or not at all, under the first of
// nameFor(0), nameFor(1), ... (at most `tries`) that no file holds yet,
// and returns that name. Never replaces a file. Throws FileError (Create,
// with EEXIST when every name tried was taken; Write).
std::filesystem::path WriteNewFileAtomically(const std::function<std::filesystem::path(int)>& nameFor,
                                             std::string_view bytes, mode_t mode, int tries = 1000);

// Removes `file` so that the removal stands before anything written after
// it: the folder is flushed once the name is gone. A file that is not there
// is no failure. Throws FileError (Write) when it cannot be removed.
void RemoveFileDurably(const std::filesystem::path& file);

// --- Files staged for a change of several files at once (year_change.h) ----

// The name under which `file`'s new content waits to be put in place:
// ".NAME.next" beside it (beside what it points at, for a symbolic link, so
// that the link stays a link).
std::filesystem::path StagedNameOf(const std::filesystem::path& file);

// Writes `bytes`, flushed, under StagedNameOf(file), replacing what a
// stopped change left there. A file that exists keeps its permission bits
// when put in place; a new one gets `newFileMode`. Refuses, as
// WriteFileAtomically does, what could not be replaced, so that putting it
// in place later cannot fail for that. Throws FileError (Create, Write).
void StageFile(const std::filesystem::path& file, std::string_view bytes, mode_t newFileMode);

// Puts the staged content of `file` in place with one rename; false when
// nothing is staged (it was put in place already). Throws FileError (Write).
bool PutStagedFile(const std::filesystem::path& file);

// Removes what is staged for `file`, if anything. Best effort.
void DiscardStagedFile(const std::filesystem::path& file);

// Flushes the folder's names to disk. Best effort.
void SyncFolderOf(const std::filesystem::path& file);

// The temporary files a save makes are named ".NAME.PID-N.tmp" beside the
// target NAME. A save first removes those of its target whose process no
// longer runs: a process killed between naming its file and renaming it
// leaves one behind.
bool IsStaleTemporaryOf(std::string_view entry, std::string_view target);

}  // namespace nuvrel
