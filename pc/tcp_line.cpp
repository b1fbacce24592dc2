#include "pc/tcp_line.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A board that hands the caller over this way listens on its own host before
// it starts the door; a host that does not answer in this time is not there.
constexpr int kConnectMs = 10000;

// Connects one address without blocking past the deadline; the error number,
// 0 when connected.
int ConnectOne(int fd, const addrinfo& address) {
  if (connect(fd, address.ai_addr, address.ai_addrlen) == 0) return 0;
  if (errno != EINPROGRESS) return errno;
  pollfd ready{fd, POLLOUT, 0};
  int waited = 0;
  do {
    waited = poll(&ready, 1, kConnectMs);
  } while (waited < 0 && errno == EINTR);
  if (waited == 0) return ETIMEDOUT;
  if (waited < 0) return errno;
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

}  // namespace

bool TcpLine::Connect(const std::string& host, int port, std::string& reason) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int looked = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (looked != 0) {
    reason = gai_strerror(looked);
    return false;
  }
  int error = EADDRNOTAVAIL;
  for (addrinfo* address = found; address; address = address->ai_next) {
    const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          address->ai_protocol);
    if (fd < 0) {
      error = errno;
      continue;
    }
    error = ConnectOne(fd, *address);
    if (error == 0) {
      freeaddrinfo(found);
      Adopt(fd);
      Start();
      return true;
    }
    close(fd);
  }
  freeaddrinfo(found);
  reason = std::strerror(error);
  return false;
}
