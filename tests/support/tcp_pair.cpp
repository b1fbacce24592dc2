/*
 * Gives tests real TCP connections without a fixed port number: the listener binds to port 0, the
 * host picks a free one, and getsockname reads it back.
 */
#include "tests/support/tcp_pair.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

// One thread is enough: the listener's backlog completes the connect before accept is called. The
// listener is closed afterwards, as the accepted connection does not depend on it.
void TcpSocketPair(int fds[2]) {
  fds[0] = fds[1] = -1;
  int port = 0;
  const int listener = LoopbackListener(port);
  if (listener >= 0) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    fds[1] = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(fds[1], reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
      fds[0] = accept(listener, nullptr, nullptr);
    close(listener);
  }
  ASSERT_GE(fds[0], 0) << "no loopback TCP connection";
}

int LoopbackListener(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 1) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ADD_FAILURE() << "no loopback listener";
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Returns 0 when no listener could be opened.
int ClosedLoopbackPort() {
  int port = 0;
  const int fd = LoopbackListener(port);
  if (fd >= 0) close(fd);
  return port;
}

// A poll result of 0 is the timeout and a negative one an error; both give -1, so accept4 is
// reached with a connection waiting.
int AcceptWithin(int listener, int deadlineMs) {
  pollfd ready{listener, POLLIN, 0};
  if (poll(&ready, 1, deadlineMs) <= 0) return -1;
  return accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}
