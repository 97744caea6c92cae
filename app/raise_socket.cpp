#include "app/raise_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

namespace nuvrel {
namespace {

// FNV-1a: short, and the same in every build of the program, so that two
// builds over one ledger still find each other.
std::string HashOf(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char byte : text) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// The ledger's folder resolved, with the ledger's own name: the lock lies
// beside that name, so two names of one folder are one ledger.
std::string CanonicalName(const std::filesystem::path& ledger) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(ledger, error).parent_path();
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
  if (!error) folder = resolved;
  return (folder / ledger.filename()).string();
}

struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

std::optional<SocketAddress> FileAddress(const std::filesystem::path& file) {
  SocketAddress result;
  result.address.sun_family = AF_UNIX;
  const std::string& path = file.native();
  if (path.empty() || path.size() >= sizeof result.address.sun_path) return std::nullopt;
  std::memcpy(result.address.sun_path, path.data(), path.size());
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return result;
}

SocketAddress AbstractAddress(const std::string& name) {
  SocketAddress result;
  result.address.sun_family = AF_UNIX;
  // The name is short by construction; the first byte stays NUL.
  const std::size_t size = std::min(name.size(), sizeof result.address.sun_path - 1);
  std::memcpy(result.address.sun_path + 1, name.data(), size);
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
  return result;
}

// Our folder is used only when it is a folder of this user that nobody else
// may enter: a socket there cannot have been put there by anyone else.
bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat status {};
  return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & 077) == 0;
}

bool MakePrivateFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsPrivateFolder(folder);
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

int ListenAt(const SocketAddress& address) {
  const int fd = NewSocket();
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A listening socket takes the connection into its queue at once; with
// nobody listening the connection is refused at once too.
int ConnectTo(const SocketAddress& address) {
  const int fd = NewSocket();
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

RaiseAddress RaiseAddressFor(const std::filesystem::path& ledger, const char* runtimeDir) {
  const std::string name = HashOf(CanonicalName(ledger));
  RaiseAddress address;
  address.abstractName = "nuvrel-" + std::to_string(::geteuid()) + "-" + name;
  if (runtimeDir == nullptr || *runtimeDir != '/') return address;  // unset, or not a path to trust
  address.folder = std::filesystem::path(runtimeDir) / "nuvrel";
  const std::filesystem::path file = address.folder / (name + ".sock");
  if (FileAddress(file)) address.file = file;
  return address;
}

RaiseAddress RaiseAddressFor(const std::filesystem::path& ledger) {
  return RaiseAddressFor(ledger, std::getenv("XDG_RUNTIME_DIR"));
}

RaiseListener ListenForRaise(const RaiseAddress& address) {
  RaiseListener listener;
  if (!address.file.empty() && MakePrivateFolder(address.folder)) {
    // Only the holder of the ledger listens, so a socket already there was
    // left by a program that was killed.
    struct stat status {};
    if (::lstat(address.file.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) ::unlink(address.file.c_str());
    listener.fd = ListenAt(*FileAddress(address.file));
    if (listener.fd >= 0 && ::lstat(address.file.c_str(), &status) == 0) {
      listener.file = address.file;
      listener.device = status.st_dev;
      listener.inode = status.st_ino;
    }
    if (listener.fd >= 0) return listener;
  }
  listener.fd = ListenAt(AbstractAddress(address.abstractName));
  return listener;
}

void StopListening(RaiseListener& listener) {
  if (listener.fd < 0) return;
  struct stat status {};
  if (!listener.file.empty() && ::lstat(listener.file.c_str(), &status) == 0 && status.st_dev == listener.device &&
      status.st_ino == listener.inode) {
    ::unlink(listener.file.c_str());
  }
  ::close(listener.fd);
  listener = {};
}

int ConnectToRaise(const RaiseAddress& address) {
  if (!address.file.empty() && IsPrivateFolder(address.folder)) {
    if (const int fd = ConnectTo(*FileAddress(address.file)); fd >= 0) return fd;
  }
  return ConnectTo(AbstractAddress(address.abstractName));
}

bool ConnectForRaise(const RaiseAddress& address) {
  const int fd = ConnectToRaise(address);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool PeerIsUs(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::geteuid();
}

}  // namespace nuvrel
