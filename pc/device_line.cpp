// A serial device behind the port: termios for the speed and the character
// format, the modem control ioctls for DTR, RTS, carrier and CTS.
#include "pc/device_line.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <iterator>

#include "pc/idle.h"

namespace {

// Carrier and CTS change without any event on the descriptor (it is opened
// with CLOCAL), so while a device with modem lines is open a waiting program
// looks at them this often.
constexpr int kModemLinesCheckMs = 50;
int openWithModemLines = 0;

int ModemLinesCheck() { return openWithModemLines > 0 ? kModemLinesCheckMs : kPcIdleNoDeadline; }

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

DeviceLine::~DeviceLine() {
  if (modemLines_) --openWithModemLines;
}

bool DeviceLine::Open(const char* path) {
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
  modemLines_ = ioctl(fd, TIOCMGET, &status) == 0;
  if (modemLines_) {
    ++openWithModemLines;
    PcIdleAddDeadlineSource(ModemLinesCheck);
  }
  Adopt(fd);
  Start();
  return true;
}

void DeviceLine::RefreshModemLines() {
  int status = 0;
  if (!modemLines_ || ioctl(readFd_, TIOCMGET, &status) != 0) return;
  carrier_ = status & TIOCM_CD;
  cts_ = status & TIOCM_CTS;
}

void DeviceLine::SetSpeed(uint32_t bitsPerSecond) {
  Flush();
  termios modes;
  if (tcgetattr(readFd_, &modes) != 0) return;
  cfsetispeed(&modes, NearestSpeed(bitsPerSecond));
  cfsetospeed(&modes, NearestSpeed(bitsPerSecond));
  tcsetattr(readFd_, TCSADRAIN, &modes);
}

void DeviceLine::SetFormat(int dataBits, char parity, int stopBits) {
  Flush();  // what was sent goes in the format it was sent in
  termios modes;
  if (tcgetattr(readFd_, &modes) != 0) return;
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
  tcsetattr(readFd_, TCSADRAIN, &modes);
}

void DeviceLine::SetModemControl(bool dtr, bool rts) {
  if (!modemLines_) return;
  Flush();  // what was sent goes before the modem sees DTR change
  int status = 0;
  if (ioctl(readFd_, TIOCMGET, &status) != 0) return;
  status = dtr ? status | TIOCM_DTR : status & ~TIOCM_DTR;
  status = rts ? status | TIOCM_RTS : status & ~TIOCM_RTS;
  ioctl(readFd_, TIOCMSET, &status);
}
