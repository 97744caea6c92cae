#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "storage/file_error.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

// What the test hooks ask of the next writes: how many bytes may still go
// out, and whether the process dies at that point instead of seeing ENOSPC.
long g_writeBudget = -1;
bool g_killAtBudget = false;

[[noreturn]] void Fail(FileErrorKind kind, const std::string& what, const fs::path& path, int error) {
  throw FileError(kind, what + " " + path.string() + ": " + std::strerror(error));
}

ssize_t WriteSome(int fd, const char* data, std::size_t size) {
  if (g_writeBudget >= 0) {
    if (g_writeBudget == 0) {
      if (g_killAtBudget) std::raise(SIGKILL);
      errno = ENOSPC;
      return -1;
    }
    size = std::min(size, static_cast<std::size_t>(g_writeBudget));
  }
  const ssize_t written = ::write(fd, data, size);
  if (written > 0 && g_writeBudget >= 0) g_writeBudget -= written;
  return written;
}

std::string TemporaryName(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  // Appended piece by piece: GCC 12 at -O3 misreads the overlap of a chain
  // of string concatenations here.
  std::string name = ".";
  name += target.filename().string();
  name += '.';
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter.fetch_add(1));
  name += ".tmp";
  return name;
}

// The new content on its way to the target. Where the file system allows it,
// the file has no name until it is complete, so that even a process killed
// part-way leaves nothing behind; elsewhere it has a hidden name that is
// removed again on failure.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target)
      : m_target(target), m_folder(target.has_parent_path() ? target.parent_path() : fs::path(".")) {
    m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0) return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      Fail(FileErrorKind::Create, "cannot create a file in", m_folder, errno);
    }
    for (int attempt = 0; m_fd < 0; ++attempt) {
      m_name = m_folder / TemporaryName(target);
      m_fd = ::open(m_name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
      if (m_fd < 0 && (errno != EEXIST || attempt > 100)) {
        const int error = errno;
        m_name.clear();
        Fail(FileErrorKind::Create, "cannot create a file in", m_folder, error);
      }
    }
  }

  ~TemporaryFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_name.empty()) ::unlink(m_name.c_str());
  }

  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = WriteSome(m_fd, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        Fail(FileErrorKind::Write, "cannot write", m_target, errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void SetMode(mode_t mode) {
    if (::fchmod(m_fd, mode) != 0) Fail(FileErrorKind::Write, "cannot set the permissions of", m_target, errno);
  }

  void Sync() {
    if (::fsync(m_fd) != 0) Fail(FileErrorKind::Write, "cannot flush", m_target, errno);
  }

  void ReplaceTarget() {
    if (m_name.empty()) GiveName();
    if (::rename(m_name.c_str(), m_target.c_str()) != 0) Fail(FileErrorKind::Write, "cannot replace", m_target, errno);
    m_name.clear();
  }

 private:
  void GiveName() {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; m_name.empty(); ++attempt) {
      const fs::path name = m_folder / TemporaryName(m_target);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        m_name = name;
      } else if (errno != EEXIST || attempt > 100) {
        Fail(FileErrorKind::Write, "cannot put in place", m_target, errno);
      }
    }
  }

  fs::path m_target;
  fs::path m_folder;
  fs::path m_name;  // empty while the file has no name of its own
  int m_fd = -1;
};

// Writes go through a symbolic link to the file it points at, so that a
// link the user made stays a link.
fs::path ResolveTarget(const fs::path& file) {
  std::error_code error;
  if (!fs::is_symlink(file, error)) return file;
  fs::path resolved = fs::canonical(file, error);
  return error ? file : resolved;
}

// The permission bits to keep, or nothing when the target does not exist yet.
// Refuses what cannot be replaced: a folder, or a file that is read-only,
// also to root, whom access() never refuses.
std::optional<mode_t> CheckTarget(const fs::path& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(FileErrorKind::Create, "cannot create", target, errno);
  }
  if (!S_ISREG(status.st_mode)) Fail(FileErrorKind::Create, "not a regular file:", target, EISDIR);
  if ((status.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
    Fail(FileErrorKind::Create, "read-only file", target, EACCES);
  }
  return status.st_mode & 07777;
}

// Makes the rename itself durable. The new file is already in place when this
// runs, so a failure cannot be reported as a failed save.
void SyncFolder(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  const fs::path target = ResolveTarget(file);
  const std::optional<mode_t> mode = CheckTarget(target);
  TemporaryFile temporary(target);
  temporary.Write(bytes);
  if (mode) temporary.SetMode(*mode);
  temporary.Sync();
  temporary.ReplaceTarget();
  SyncFolder(target);
}

namespace testing {

void FailWritesAfter(long bytes) {
  g_writeBudget = bytes;
  g_killAtBudget = false;
}

void KillWritesAfter(long bytes) {
  g_writeBudget = bytes;
  g_killAtBudget = true;
}

}  // namespace testing
}  // namespace nuvrel
