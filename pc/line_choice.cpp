// The one reader of the QUIZALMA_COMn settings, for the line endpoints and
// for the host start that must know which descriptors are the caller's.
#include "pc/line_choice.h"

#include <charconv>
#include <cstdlib>

namespace {

struct LineDefaults {
  std::string text[4];
};
LineDefaults Defaults;

bool Valid(int com) { return com >= 1 && com <= 4; }

// "tcp:HOST:PORT" after its prefix: the host (brackets taken off an IPv6
// address) and the port, which stays 0 unless the text is whole and valid.
void ParseTcpAddress(std::string_view text, LineChoice& choice) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return;
  std::string_view host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  if (host.empty() || host.find_first_of("[] ") != std::string_view::npos) return;
  const std::string_view digits = text.substr(colon + 1);
  int port = 0;
  auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (error != std::errc() || rest != digits.data() + digits.size() || digits.empty()) return;
  if (port < 1 || port > 65535) return;
  choice.host = host;
  choice.port = port;
}

}  // namespace

void LineChoiceSetDefault(int com, std::string_view text) {
  if (Valid(com)) Defaults.text[com - 1] = text;
}

std::string LineChoiceDefault(int com) { return Valid(com) ? Defaults.text[com - 1] : ""; }

void LineChoiceForgetDefaults() { Defaults = LineDefaults{}; }

LineChoice LineChoiceFor(int com) {
  LineChoice choice;
  const std::string name = "QUIZALMA_COM" + std::to_string(com);
  const char* setting = std::getenv(name.c_str());
  const std::string fallback = LineChoiceDefault(com);
  if (setting && *setting) {
    choice.text = setting;
  } else if (!fallback.empty()) {
    choice.text = fallback;
    choice.fromDropFile = true;
  } else {
    choice.text = "/dev/ttyS" + std::to_string(com - 1);
  }
  if (choice.text == "stdio") {
    choice.kind = LineChoiceKind::Stdio;
  } else if (choice.text.rfind("fd:", 0) == 0) {
    choice.kind = LineChoiceKind::Descriptor;
    int fd = -1;
    const char* digits = choice.text.c_str() + 3;
    const char* end = choice.text.c_str() + choice.text.size();
    auto [rest, error] = std::from_chars(digits, end, fd);
    if (error == std::errc() && rest == end && rest != digits && fd >= 0) choice.fd = fd;
  } else if (choice.text.rfind("tcp:", 0) == 0) {
    choice.kind = LineChoiceKind::Tcp;
    ParseTcpAddress(std::string_view(choice.text).substr(4), choice);
  }
  return choice;
}
