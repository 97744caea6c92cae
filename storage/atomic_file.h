#pragma once

#include <filesystem>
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

// Let tests break a save part-way. Each sets how many more bytes the saves
// of this process may write (negative: no limit); past that, every write
// fails with ENOSPC as on a full disk, or the process is killed with SIGKILL
// as by a crash or power cut. The limit counts across saves.
namespace testing {
void FailWritesAfter(long bytes);
void KillWritesAfter(long bytes);
}

}  // namespace nuvrel
