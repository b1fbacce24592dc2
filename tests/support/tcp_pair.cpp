/*
 * Connects two sockets to each other through a short-lived listener, all in one thread.
 */
#include "tests/support/tcp_pair.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

void TcpSocketPair(int fds[2]) {
  // Set first, because a failing ASSERT returns from the function at once.
  fds[0] = fds[1] = -1;
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Port 0 lets the system pick a free port, and getsockname reads it back for connect.
  const bool listening = bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                         listen(listener, 1) == 0 &&
                         getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  if (listening) {
    fds[1] = socket(AF_INET, SOCK_STREAM, 0);
    // The listener's queue completes the connection, so connect returns before accept is called.
    if (connect(fds[1], reinterpret_cast<sockaddr*>(&address), size) == 0) {
      fds[0] = accept(listener, nullptr, nullptr);
    }
  }
  close(listener);
  ASSERT_GE(fds[0], 0) << "no loopback TCP connection";
}
