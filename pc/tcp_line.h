#pragma once
// A wire the door dials itself: a TCP connection to the address a board
// gives when it listens for its door to connect back (QUIZALMA_COMn=
// tcp:HOST:PORT). Once connected it is a descriptor line like any other.
#include <string>

#include "pc/descriptor_line.h"

class TcpLine : public DescriptorLine {
 public:
  // False when no address of the host takes the connection; `reason` then
  // says why (the last address tried).
  bool Connect(const std::string& host, int port, std::string& reason);
  int Fd() const { return readFd_; }
};
