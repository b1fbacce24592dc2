// The table of the four COM ports' wires: each opened on first use from
// QUIZALMA_COMn, every operation served through the wire's own kind.
#include "pc/line_endpoint.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "pc/coded_line.h"
#include "pc/descriptor_line.h"
#include "pc/device_line.h"
#include "pc/host_start.h"
#include "pc/line_choice.h"
#include "pc/line_codec.h"
#include "pc/program.h"
#include "pc/tcp_line.h"
#include "pc/terminal_view.h"
#include "pc/text_screen.h"

namespace {

// One COM port's slot. A wire that could not be opened leaves the slot open
// without one: no carrier, nothing moves.
struct LineSlot {
  bool opened = false;
  std::unique_ptr<LineWire> wire;
  LineWire* bare = nullptr;  // the wire itself, behind the codecs when there are any
  LineSettings settings;
  std::string what;  // the wire as chosen, for the sysop's log
  bool telnet = false;
};

struct LineTable {
  LineSlot slot[4];
};
LineTable Lines;

bool Valid(int com) { return com >= 1 && com <= 4; }
LineSlot& Slot(int com) { return Lines.slot[com - 1]; }
LineWire* Wire(int com) { return Valid(com) ? Slot(com).wire.get() : nullptr; }

void Notice(const std::string& text) {
  HostLogLine(text);
  ScreenWriteLn(text);
}

void HostCleanup() {
  for (LineSlot& slot : Lines.slot) {
    if (!slot.wire) continue;
    slot.wire->Flush();
    slot.wire->RestoreHost();
  }
}

void Close(LineSlot& slot) {
  if (slot.wire) slot.wire->Close();
  slot = LineSlot{};
}

bool IsTcpSocket(int fd) {
  int type = 0;
  socklen_t length = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) {
    return false;
  }
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return false;
  return address.ss_family == AF_INET || address.ss_family == AF_INET6;
}

// The door writes what it collected whole when it waits (a screen in one
// write): on a TCP connection it must leave at once, in full segments, not
// wait until the caller has acknowledged the write before (a caller's TCP
// may hold that acknowledgement back for tens of milliseconds).
void SendWritesAtOnce(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// The wire goes into the slot, behind the codecs the environment asks for.
void Install(int com, LineSlot& slot, std::unique_ptr<LineWire> wire, bool tcpSocket,
             bool hostWire) {
  slot.bare = wire.get();
  LineCodec codec;
  std::string notice;
  LineCodecChoose(codec, tcpSocket, notice);
  if (!notice.empty()) Notice("COM" + std::to_string(com) + ": " + notice);
  slot.telnet = codec.telnet;
  if (!LineCodecActive(codec)) {
    slot.wire = std::move(wire);
    return;
  }
  auto coded = std::make_unique<CodedLine>(std::move(wire), codec);
  coded->Start(hostWire);
  slot.wire = std::move(coded);
}

std::unique_ptr<LineWire> OpenChoice(const LineChoice& choice, std::string& reason) {
  switch (choice.kind) {
    case LineChoiceKind::Stdio: {
      auto line = std::make_unique<StdioLine>();
      reason = "standard input/output is closed";
      if (line->Open()) return line;
      return nullptr;
    }
    case LineChoiceKind::Descriptor: {
      auto line = std::make_unique<DescriptorLine>();
      reason = "not an open descriptor";
      if (choice.fd >= 0 && line->Open(choice.fd, choice.fd)) return line;
      return nullptr;
    }
    case LineChoiceKind::Tcp: {
      auto line = std::make_unique<TcpLine>();
      reason = "not tcp:HOST:PORT";
      if (choice.port == 0) return nullptr;
      if (line->Connect(choice.host, choice.port, reason)) return line;
      return nullptr;
    }
    case LineChoiceKind::Device:
      break;
  }
  auto line = std::make_unique<DeviceLine>();
  const bool opened = line->Open(choice.text.c_str());
  reason = std::strerror(errno);
  if (opened) return line;
  return nullptr;
}

void Open(int com) {
  LineSlot& slot = Slot(com);
  slot.opened = true;
  const LineChoice choice = LineChoiceFor(com);
  slot.what = choice.text;
  if (choice.kind == LineChoiceKind::Stdio && choice.fromDropFile) PcHostConsoleIsCallersLine();
  std::string reason;
  std::unique_ptr<LineWire> wire = OpenChoice(choice, reason);
  if (!wire) {
    Notice("COM" + std::to_string(com) + ": cannot open " + choice.text + " (" + reason +
           "); no carrier.");
    return;
  }
  const bool tcpSocket = choice.kind == LineChoiceKind::Descriptor && IsTcpSocket(choice.fd);
  if (tcpSocket) SendWritesAtOnce(choice.fd);
  // A board the door connects back to has taken the client's telnet out
  // already: telnet stays off unless asked for.
  if (choice.kind == LineChoiceKind::Tcp) SendWritesAtOnce(static_cast<TcpLine&>(*wire).Fd());
  if (choice.kind == LineChoiceKind::Stdio && IsTcpSocket(STDOUT_FILENO)) {
    SendWritesAtOnce(STDOUT_FILENO);
  }
  Install(com, slot, std::move(wire), tcpSocket, true);
  // Registered with every host line opened (the registry keeps one entry), so
  // queued output goes out and terminals come back on every end of the program.
  PcAddHostCleanup(HostCleanup);
}

}  // namespace

void LineOpen(int com) {
  if (!Valid(com) || Slot(com).opened) return;
  Open(com);
}

bool LineCarrier(int com) {
  const LineWire* wire = Wire(com);
  return wire && wire->Carrier();
}

bool LineCts(int com) {
  const LineWire* wire = Wire(com);
  return wire && wire->Cts();
}

uint8_t LineTakeErrors(int com) {
  LineWire* wire = Wire(com);
  return wire ? wire->TakeLineErrors() : 0;
}

void LinePoll(int com) {
  if (LineWire* wire = Wire(com)) wire->Poll();
}

void LinePollNow(int com) {
  if (LineWire* wire = Wire(com)) wire->PollNow();
}

bool LineHasInput(int com) {
  const LineWire* wire = Wire(com);
  return wire && wire->HasInput();
}

int LineRead(int com, uint8_t* buffer, int size) {
  LineWire* wire = Wire(com);
  if (!wire || size <= 0) return 0;
  return wire->Read(buffer, size);
}

void LineWrite(int com, const uint8_t* bytes, int count) {
  if (LineWire* wire = Wire(com)) wire->Write(bytes, count);
}

void LineFlush(int com) {
  if (LineWire* wire = Wire(com)) wire->Flush();
}

void LineFlushAll() {
  for (LineSlot& slot : Lines.slot)
    if (slot.wire) slot.wire->Flush();
}

void LineSetSpeed(int com, uint32_t bitsPerSecond) {
  if (!Valid(com) || bitsPerSecond == 0) return;
  Slot(com).settings.speed = bitsPerSecond;
  if (LineWire* wire = Wire(com)) wire->SetSpeed(bitsPerSecond);
}

void LineSetFormat(int com, int dataBits, char parity, int stopBits) {
  if (!Valid(com) || dataBits < 5 || dataBits > 8) return;
  Slot(com).settings.format = std::to_string(dataBits) + parity + std::to_string(stopBits);
  if (LineWire* wire = Wire(com)) wire->SetFormat(dataBits, parity, stopBits);
}

void LineSetModemControl(int com, bool dtr, bool rts) {
  if (!Valid(com)) return;
  Slot(com).settings.dtr = dtr;
  Slot(com).settings.rts = rts;
  if (LineWire* wire = Wire(com)) wire->SetModemControl(dtr, rts);
}

bool LineSpeaksUtf8(int com) {
  const auto* coded = dynamic_cast<const CodedLine*>(Wire(com));
  return coded && coded->SpeaksUtf8();
}

void LineAttach(int com, std::unique_ptr<LineWire> wire) {
  if (!Valid(com)) return;
  LineSlot& slot = Slot(com);
  Close(slot);
  slot.opened = true;
  slot.what = "(attached)";
  Install(com, slot, std::move(wire), false, false);
}

std::string LineDescription(int com) {
  if (!Valid(com) || !Slot(com).opened) return "COM" + std::to_string(com) + " not open";
  const LineSlot& slot = Slot(com);
  std::string text = "COM" + std::to_string(com) + " " + slot.what;
  if (!slot.wire) return text + " (cannot open)";
  return text + (slot.telnet ? " (telnet)" : "");
}

LineWire* LineWireOf(int com) { return Valid(com) ? Slot(com).bare : nullptr; }

LineSettings LineLastSettings(int com) { return Valid(com) ? Slot(com).settings : LineSettings{}; }

void LineSetDefault(int com, std::string_view choice) { LineChoiceSetDefault(com, choice); }

std::string LineDefault(int com) { return LineChoiceDefault(com); }

void LineResetAll() {
  for (LineSlot& slot : Lines.slot) Close(slot);
  LineChoiceForgetDefaults();
}
