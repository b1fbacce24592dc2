#include "pc/line_endpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/program.h"
#include "pc/terminal_view.h"
#include "pc/text_screen.h"

namespace {

enum class LineKind : uint8_t { Closed, Failed, Memory, Device, Descriptors };

constexpr int kQueueSize = 4096;
// A program that sends makes several register accesses per byte, so they ask
// a descriptor for input (a system call) only when a few milliseconds have
// passed since it was last asked, the clock itself read every so many polls:
// far below what a caller notices, and an idle wait asks at once anyway.
constexpr unsigned kPollsPerClockCheck = 32;
constexpr uint64_t kReadIntervalMs = 4;
// Output that has waited this many polls without another byte following goes
// out: the program has stopped sending and is doing something else.
constexpr unsigned kQuietPolls = 64;

struct SavedTerminal {
  int fd = -1;
  termios modes{};
};

struct LineState {
  LineKind kind = LineKind::Closed;
  int readFd = -1, writeFd = -1;
  bool ownsFd = false;      // a device we opened (inherited descriptors stay open)
  bool modemLines = false;  // carrier and CTS come from the device
  bool hungUp = false;
  bool carrier = false, cts = false;
  SavedTerminal saved[2];
  uint8_t input[kQueueSize];
  int inputHead = 0, inputCount = 0;
  uint8_t output[kQueueSize];
  int outputCount = 0;
  unsigned polls = 0, pollsSinceWrite = 0;
  uint64_t lastReadMs = 0;
  // In-memory line
  std::string injected;
  size_t injectedRead = 0;
  std::string sent;
  bool dtr = true, rts = true;
  uint32_t speed = 0;
  std::string format;
};

struct LineTable {
  LineState line[4];
};
LineTable Lines;

bool Valid(int com) { return com >= 1 && com <= 4; }
LineState& Line(int com) { return Lines.line[com - 1]; }

void Notice(const std::string& text) {
  HostLogLine(text);
  ScreenWriteLn(text);
}

void RestoreTerminals(LineState& line) {
  for (int i = 1; i >= 0; --i) {
    SavedTerminal& saved = line.saved[i];
    if (saved.fd < 0) continue;
    tcsetattr(saved.fd, TCSADRAIN, &saved.modes);
    saved.fd = -1;
  }
}

void FlushLine(LineState& line);

void HostCleanup() {
  for (LineState& line : Lines.line) {
    FlushLine(line);
    RestoreTerminals(line);
  }
}

// Registered with every host line opened (the registry keeps one entry), so
// queued output goes out and terminals come back on every end of the program.
void AddCleanup() { PcAddHostCleanup(HostCleanup); }

void HangUp(LineState& line) {
  if (line.hungUp) return;
  line.hungUp = true;
  line.outputCount = 0;
  if (line.readFd >= 0) PcIdleUnwatchFd(line.readFd);
}

// A caller's terminal (a board that runs its doors on a pseudo terminal):
// no echo, no line editing, no CR/LF translation, no signal keys, so both
// sides see exactly the bytes sent.
void MakeRaw(LineState& line, int slot, int fd) {
  if (!isatty(fd)) return;
  termios modes;
  if (tcgetattr(fd, &modes) != 0) return;
  line.saved[slot].fd = fd;
  line.saved[slot].modes = modes;
  cfmakeraw(&modes);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &modes);
}

bool OpenDescriptors(LineState& line, int readFd, int writeFd) {
  if (fcntl(readFd, F_GETFL) < 0 || fcntl(writeFd, F_GETFL) < 0) return false;
  line.readFd = readFd;
  line.writeFd = writeFd;
  line.kind = LineKind::Descriptors;
  MakeRaw(line, 0, readFd);
  if (writeFd != readFd) MakeRaw(line, 1, writeFd);
  return true;
}

bool OpenDevice(LineState& line, const char* path) {
  int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  termios modes;
  if (tcgetattr(fd, &modes) == 0) {
    cfmakeraw(&modes);
    // The door reads the carrier itself; closing must not drop DTR, so the
    // modem keeps the call when the board takes over again.
    modes.c_cflag |= CLOCAL | CREAD;
    modes.c_cflag &= ~(HUPCL | CRTSCTS);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &modes);
  }
  int status = 0;
  line.modemLines = ioctl(fd, TIOCMGET, &status) == 0;
  line.readFd = line.writeFd = fd;
  line.ownsFd = true;
  line.kind = LineKind::Device;
  return true;
}

void RefreshModemLines(LineState& line) {
  int status = 0;
  if (!line.modemLines || ioctl(line.readFd, TIOCMGET, &status) != 0) return;
  line.carrier = status & TIOCM_CD;
  line.cts = status & TIOCM_CTS;
}

void Open(int com) {
  LineState& line = Line(com);
  std::string name = "QUIZALMA_COM" + std::to_string(com);
  const char* setting = std::getenv(name.c_str());
  std::string choice = setting && *setting ? setting : "/dev/ttyS" + std::to_string(com - 1);
  bool opened = false;
  std::string reason;
  if (choice == "stdio") {
    opened = OpenDescriptors(line, STDIN_FILENO, STDOUT_FILENO);
    reason = "standard input/output is closed";
  } else if (choice.rfind("fd:", 0) == 0) {
    int fd = -1;
    const char* digits = choice.c_str() + 3;
    const char* end = choice.c_str() + choice.size();
    auto [rest, error] = std::from_chars(digits, end, fd);
    opened = error == std::errc() && rest == end && rest != digits && fd >= 0 &&
             OpenDescriptors(line, fd, fd);
    reason = "not an open descriptor";
  } else {
    opened = OpenDevice(line, choice.c_str());
    reason = std::strerror(errno);
  }
  if (!opened) {
    line.kind = LineKind::Failed;
    Notice("COM" + std::to_string(com) + ": cannot open " + choice + " (" + reason +
           "); no carrier.");
    return;
  }
  line.carrier = line.cts = true;
  RefreshModemLines(line);
  PcIdleWatchFd(line.readFd);
  AddCleanup();
}

void ReadDescriptor(LineState& line) {
  if (line.hungUp || line.inputCount == kQueueSize) return;
  pollfd ready{line.readFd, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0 || ready.revents == 0) return;
  int tail = (line.inputHead + line.inputCount) % kQueueSize;
  int room = std::min(kQueueSize - line.inputCount, kQueueSize - tail);
  ssize_t got = read(line.readFd, line.input + tail, room);
  if (got > 0) {
    line.inputCount += static_cast<int>(got);
  } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
    // End of file or an error: the other side of a terminal has gone, or a
    // device was hung up or unplugged. Left watched, such a descriptor would
    // end every idle wait at once.
    HangUp(line);
  }
}

// Blocks until everything queued is written: output is never dropped while
// the line is up. A broken pipe is a hang-up, not a signal that ends us.
void WriteAll(LineState& line) {
  sigset_t pipeSignal, before;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  int done = 0;
  bool broken = false;
  while (done < line.outputCount && !broken) {
    ssize_t wrote = write(line.writeFd, line.output + done, line.outputCount - done);
    if (wrote > 0) {
      done += static_cast<int>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else if (wrote < 0 && errno == EAGAIN) {
      pollfd writable{line.writeFd, POLLOUT, 0};
      poll(&writable, 1, -1);
      broken = writable.revents & (POLLERR | POLLHUP | POLLNVAL);
    } else {
      broken = true;
    }
  }
  if (broken && !sigismember(&before, SIGPIPE)) {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE)) {
      timespec none{0, 0};
      sigtimedwait(&pipeSignal, nullptr, &none);
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  line.outputCount = 0;
  if (broken) HangUp(line);
}

void FlushLine(LineState& line) {
  if (line.outputCount == 0) return;
  if (line.hungUp || line.writeFd < 0) {
    line.outputCount = 0;
    return;
  }
  WriteAll(line);
}

void CloseLine(LineState& line) {
  FlushLine(line);
  RestoreTerminals(line);
  if (line.readFd >= 0 && !line.hungUp) PcIdleUnwatchFd(line.readFd);
  if (line.ownsFd) close(line.readFd);
  line = LineState{};
}

constexpr uint32_t kSpeeds[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr speed_t kSpeedCodes[] = {B300,  B600,  B1200,  B2400,  B4800,
                                   B9600, B19200, B38400, B57600, B115200};

speed_t NearestSpeed(uint32_t bitsPerSecond) {
  size_t best = 0;
  for (size_t i = 1; i < std::size(kSpeeds); ++i) {
    auto distance = [&](size_t k) {
      return kSpeeds[k] > bitsPerSecond ? kSpeeds[k] - bitsPerSecond : bitsPerSecond - kSpeeds[k];
    };
    if (distance(i) < distance(best)) best = i;
  }
  return kSpeedCodes[best];
}

}  // namespace

void LineOpen(int com) {
  if (!Valid(com) || Line(com).kind != LineKind::Closed) return;
  Open(com);
}

bool LineCarrier(int com) {
  if (!Valid(com)) return false;
  const LineState& line = Line(com);
  if (line.kind == LineKind::Closed || line.kind == LineKind::Failed) return false;
  return !line.hungUp && line.carrier;
}

bool LineCts(int com) {
  if (!Valid(com)) return false;
  const LineState& line = Line(com);
  return line.kind != LineKind::Closed && line.kind != LineKind::Failed && line.cts;
}

void LinePoll(int com) {
  if (!Valid(com)) return;
  LineState& line = Line(com);
  if (line.kind != LineKind::Device && line.kind != LineKind::Descriptors) return;
  if (line.outputCount && ++line.pollsSinceWrite >= kQuietPolls) FlushLine(line);
  if (++line.polls % kPollsPerClockCheck == 0 &&
      ClockMonotonicMs() - line.lastReadMs >= kReadIntervalMs) {
    LinePollNow(com);
  }
}

void LinePollNow(int com) {
  if (!Valid(com)) return;
  LineState& line = Line(com);
  if (line.kind != LineKind::Device && line.kind != LineKind::Descriptors) return;
  line.lastReadMs = ClockMonotonicMs();
  ReadDescriptor(line);
  RefreshModemLines(line);
}

bool LineHasInput(int com) {
  if (!Valid(com)) return false;
  const LineState& line = Line(com);
  if (line.kind == LineKind::Memory) return line.injectedRead < line.injected.size();
  return line.inputCount > 0;
}

int LineRead(int com, uint8_t* buffer, int size) {
  if (!Valid(com) || size <= 0) return 0;
  LineState& line = Line(com);
  int count = 0;
  if (line.kind == LineKind::Memory) {
    while (count < size && line.injectedRead < line.injected.size()) {
      buffer[count++] = static_cast<uint8_t>(line.injected[line.injectedRead++]);
    }
    if (line.injectedRead == line.injected.size()) {
      line.injected.clear();
      line.injectedRead = 0;
    }
    return count;
  }
  while (count < size && line.inputCount > 0) {
    buffer[count++] = line.input[line.inputHead];
    line.inputHead = (line.inputHead + 1) % kQueueSize;
    --line.inputCount;
  }
  return count;
}

void LineWrite(int com, const uint8_t* bytes, int count) {
  if (!Valid(com)) return;
  LineState& line = Line(com);
  if (line.hungUp) return;
  if (line.kind == LineKind::Memory) {
    line.sent.append(reinterpret_cast<const char*>(bytes), count);
    return;
  }
  if (line.kind != LineKind::Device && line.kind != LineKind::Descriptors) return;
  line.pollsSinceWrite = 0;
  while (count > 0) {
    if (line.outputCount == kQueueSize) FlushLine(line);
    if (line.hungUp) return;
    int chunk = std::min(count, kQueueSize - line.outputCount);
    std::memcpy(line.output + line.outputCount, bytes, chunk);
    line.outputCount += chunk;
    bytes += chunk;
    count -= chunk;
  }
}

void LineFlush(int com) {
  if (Valid(com)) FlushLine(Line(com));
}

void LineFlushAll() {
  for (LineState& line : Lines.line) FlushLine(line);
}

void LineSetSpeed(int com, uint32_t bitsPerSecond) {
  if (!Valid(com) || bitsPerSecond == 0) return;
  LineState& line = Line(com);
  line.speed = bitsPerSecond;
  if (line.kind != LineKind::Device) return;
  FlushLine(line);
  termios modes;
  if (tcgetattr(line.readFd, &modes) != 0) return;
  cfsetispeed(&modes, NearestSpeed(bitsPerSecond));
  cfsetospeed(&modes, NearestSpeed(bitsPerSecond));
  tcsetattr(line.readFd, TCSADRAIN, &modes);
}

void LineSetFormat(int com, int dataBits, char parity, int stopBits) {
  if (!Valid(com) || dataBits < 5 || dataBits > 8) return;
  LineState& line = Line(com);
  line.format = std::to_string(dataBits) + parity + std::to_string(stopBits);
  if (line.kind != LineKind::Device) return;
  FlushLine(line);  // what was sent goes in the format it was sent in
  termios modes;
  if (tcgetattr(line.readFd, &modes) != 0) return;
  constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  modes.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
  modes.c_cflag |= kSizes[dataBits - 5];
  switch (parity) {
    case 'O': modes.c_cflag |= PARENB | PARODD; break;
    case 'E': modes.c_cflag |= PARENB; break;
    case 'M': modes.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': modes.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (stopBits == 2) modes.c_cflag |= CSTOPB;
  tcsetattr(line.readFd, TCSADRAIN, &modes);
}

void LineSetModemControl(int com, bool dtr, bool rts) {
  if (!Valid(com)) return;
  LineState& line = Line(com);
  line.dtr = dtr;
  line.rts = rts;
  if (line.kind != LineKind::Device || !line.modemLines) return;
  FlushLine(line);  // what was sent goes before the modem sees DTR change
  int status = 0;
  if (ioctl(line.readFd, TIOCMGET, &status) != 0) return;
  status = dtr ? status | TIOCM_DTR : status & ~TIOCM_DTR;
  status = rts ? status | TIOCM_RTS : status & ~TIOCM_RTS;
  ioctl(line.readFd, TIOCMSET, &status);
}

void LineMemoryAttach(int com) {
  if (!Valid(com)) return;
  LineState& line = Line(com);
  CloseLine(line);
  line.kind = LineKind::Memory;
  line.carrier = line.cts = true;
}

void LineMemoryInject(int com, std::string_view bytes) {
  if (Valid(com) && Line(com).kind == LineKind::Memory) Line(com).injected.append(bytes);
}

std::string LineMemoryTakeSent(int com) {
  if (!Valid(com)) return {};
  std::string sent;
  sent.swap(Line(com).sent);
  return sent;
}

void LineMemoryHangUp(int com) {
  if (Valid(com) && Line(com).kind == LineKind::Memory) Line(com).hungUp = true;
}

void LineMemorySetCarrier(int com, bool on) {
  if (Valid(com) && Line(com).kind == LineKind::Memory) Line(com).carrier = on;
}

void LineMemorySetCts(int com, bool on) {
  if (Valid(com) && Line(com).kind == LineKind::Memory) Line(com).cts = on;
}

bool LineMemoryDtr(int com) { return Valid(com) && Line(com).dtr; }

uint32_t LineMemorySpeed(int com) { return Valid(com) ? Line(com).speed : 0; }

std::string LineMemoryFormat(int com) { return Valid(com) ? Line(com).format : std::string(); }

void LineResetAll() {
  for (LineState& line : Lines.line) CloseLine(line);
}
