#pragma once
// A connected pair of TCP sockets on the loopback interface, as a board hands
// the door a telnet caller's connection: fds[0] the door's end, fds[1] the
// caller's. Both -1 (and a test failure) when the host refuses.
void TcpSocketPair(int fds[2]);

// A loopback listener on a port of the host's choosing (set in `port`), as a
// board opens one for its door to connect back to; -1 (and a test failure)
// when the host refuses.
int LoopbackListener(int& port);

// A loopback port where nobody listens (it was taken and given back).
int ClosedLoopbackPort();

// The next connection to the listener, or -1 when none comes within
// `deadlineMs`.
int AcceptWithin(int listener, int deadlineMs);
