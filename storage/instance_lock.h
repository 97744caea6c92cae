#pragma once

#include <filesystem>

namespace nuvrel {

// One running program per ledger. Two programs over the same co2.csv would
// each save their own year at the end, and the one closed last would undo
// the other's. The lock is an advisory lock (flock) on a small file beside
// the ledger: the system drops it when the process ends, however it ends,
// so a crash or a kill never leaves a lock that blocks the next start. The
// holder removes the file when it ends, so nothing of ours stays in the
// user's folder after a run.
class InstanceLock {
 public:
  enum class State {
    Held,       // this process holds the ledger
    Taken,      // another running program holds it
    Unlockable  // no lock file can be made there (a read-only folder, say)
  };

  // The lock file's name for a ledger: ".NAME.lock" beside it.
  static std::filesystem::path LockFileFor(const std::filesystem::path& ledger);

  explicit InstanceLock(const std::filesystem::path& ledger);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return m_state; }

 private:
  std::filesystem::path m_file;
  int m_fd = -1;
  State m_state = State::Unlockable;
};

}  // namespace nuvrel
