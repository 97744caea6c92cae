#include "storage/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace nuvrel::sys {

int Open(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int Fstat(int fd, struct stat* status) { return ::fstat(fd, status); }

int Stat(const char* path, struct stat* status) { return ::stat(path, status); }

ssize_t Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

int Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int Fsync(int fd) { return ::fsync(fd); }

int Link(const char* from, const char* to) { return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW); }

int Rename(const char* from, const char* to) { return ::rename(from, to); }

int Unlink(const char* path) { return ::unlink(path); }

}  // namespace nuvrel::sys
