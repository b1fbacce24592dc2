#pragma once
// What QUIZALMA_COM1 ... QUIZALMA_COM4 choose for the wire behind a port:
// "stdio", "fd:N", "tcp:HOST:PORT" (a board listening for the door to
// connect back; an IPv6 host in brackets), or a device path (unset or empty:
// the port's default as the drop file named it, else /dev/ttyS0 ... ttyS3).
#include <string>
#include <string_view>

enum class LineChoiceKind { Device, Stdio, Descriptor, Tcp };

struct LineChoice {
  LineChoiceKind kind = LineChoiceKind::Device;
  std::string text;  // the setting as given, or the default device path
  int fd = -1;       // fd:N: N, or -1 when it is not a whole number >= 0
  std::string host;  // tcp:HOST:PORT: HOST without brackets, PORT 1-65535,
  int port = 0;      // or port 0 when the setting is not of that form
  bool fromDropFile = false;  // the environment named nothing
};

LineChoice LineChoiceFor(int com);  // com 1-4
void LineChoiceSetDefault(int com, std::string_view text);
std::string LineChoiceDefault(int com);
void LineChoiceForgetDefaults();
