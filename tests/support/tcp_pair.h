#pragma once
// A connected pair of TCP sockets on the loopback interface, as a board hands
// the door a telnet caller's connection: fds[0] the door's end, fds[1] the
// caller's. Both -1 (and a test failure) when the host refuses.
void TcpSocketPair(int fds[2]);
