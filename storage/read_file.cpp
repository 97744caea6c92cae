#include "storage/read_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace nuvrel {

FileBytes ReadFileBytes(const std::filesystem::path& file) {
  FileBytes result;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not hang the program
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      result.bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      result.error = errno;
      result.bytes.clear();
      break;
    }
  }
  ::close(fd);
  return result;
}

}  // namespace nuvrel
