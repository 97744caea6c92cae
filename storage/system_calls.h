#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace nuvrel {

// The system calls by which the two files are read and saved, and nothing
// else: each is a thin wrapper. The program links the real ones
// (nuvrel_system_calls); the tests link versions of their own in their
// place that can make any call fail, or end the process at it, so that every
// way a save can break is tried.
namespace sys {
int Open(const char* path, int flags, mode_t mode = 0);
int Fstat(int fd, struct stat* status);
int Stat(const char* path, struct stat* status);
ssize_t Read(int fd, void* buffer, std::size_t size);
ssize_t Write(int fd, const void* data, std::size_t size);
int Fchmod(int fd, mode_t mode);
int Fsync(int fd);
// linkat() following a /proc/self/fd link; never replaces an existing name.
int Link(const char* from, const char* to);
int Rename(const char* from, const char* to);
int Unlink(const char* path);
}  // namespace sys

}  // namespace nuvrel
