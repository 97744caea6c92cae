#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace nuvrel {

// Where the program that holds a ledger listens for a second start: a Unix
// socket named by a hash of the ledger's canonical path, so that one ledger
// has one name however it is reached, and nothing of it lies in the
// ledger's folder (folder-sync and archive tools handle sockets and pipes
// badly). The socket file goes in a folder of our own under the user's
// runtime folder, which the system empties at log-out; where there is no
// runtime folder, or the file's path would not fit a socket address, the
// name lives in the abstract namespace, which leaves nothing on disk.
struct RaiseAddress {
  std::filesystem::path folder;  // our folder under the runtime folder; empty without one
  std::filesystem::path file;    // the socket file in it; empty when it has none
  std::string abstractName;      // always there, without its leading NUL byte
};

// `runtimeDir` is $XDG_RUNTIME_DIR (null or empty when unset).
RaiseAddress RaiseAddressFor(const std::filesystem::path& ledger, const char* runtimeDir);
RaiseAddress RaiseAddressFor(const std::filesystem::path& ledger);

// A listening socket (non-blocking), and the socket file it made: the file
// is removed at the end when it is still the one made.
struct RaiseListener {
  int fd = -1;                 // -1: nobody can be heard
  std::filesystem::path file;  // empty when the abstract name was taken
  dev_t device = 0;
  ino_t inode = 0;
};

RaiseListener ListenForRaise(const RaiseAddress& address);
void StopListening(RaiseListener& listener);

// A socket connected to the program listening at the address (non-blocking;
// the caller closes it), or -1 when nobody listens there.
int ConnectToRaise(const RaiseAddress& address);
// True when a program was listening at the address and has been reached.
// Nothing is sent: being reached is the whole request.
bool ConnectForRaise(const RaiseAddress& address);

// The connection comes from this user, as the system vouches for it (not as
// the peer says).
bool PeerIsUs(int connection);

}  // namespace nuvrel
