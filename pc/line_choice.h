#pragma once
// What QUIZALMA_COM1 ... QUIZALMA_COM4 choose for the wire behind a port:
// "stdio", "fd:N", or a device path (unset or empty: /dev/ttyS0 ... ttyS3).
#include <string>

enum class LineChoiceKind { Device, Stdio, Descriptor };

struct LineChoice {
  LineChoiceKind kind = LineChoiceKind::Device;
  std::string text;  // the setting as given, or the default device path
  int fd = -1;       // fd:N: N, or -1 when it is not a whole number >= 0
};

LineChoice LineChoiceFor(int com);  // com 1-4
