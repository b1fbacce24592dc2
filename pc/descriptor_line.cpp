// Host descriptors as a wire: non-blocking reads gathered by polls, output
// queued and written whole, a hang-up noticed at end of file, an error or a
// broken pipe.
#include "pc/descriptor_line.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "pc/clock.h"
#include "pc/idle.h"
#include "pc/program.h"

namespace {

// A program that sends makes several register accesses per byte, so they ask
// a descriptor for input (a system call) only when a few milliseconds have
// passed since it was last asked, the clock itself read every so many polls:
// far below what a caller notices, and an idle wait asks at once anyway.
constexpr unsigned kPollsPerClockCheck = 32;
constexpr uint64_t kReadIntervalMs = 4;

// The open lines, for a hang-up that arrives as a signal.
constexpr int kMaxOpenLines = 8;
DescriptorLine* openLines[kMaxOpenLines] = {};

}  // namespace

// A terminal that hangs up sends SIGHUP before its reads fail: every open
// line on a terminal takes it as its hang-up. (A hung-up terminal no longer
// answers isatty, so the line knows it from its start.)
bool DescriptorLine::HangUpTerminals() {
  bool taken = false;
  for (DescriptorLine* line : openLines) {
    if (line == nullptr || !line->onTerminal_) continue;
    line->HangUp();
    taken = true;
  }
  return taken;
}

void DescriptorLine::ForgetOpenLine() {
  for (DescriptorLine*& slot : openLines)
    if (slot == this) slot = nullptr;
}

bool DescriptorLine::Open(int readFd, int writeFd) {
  if (fcntl(readFd, F_GETFL) < 0 || fcntl(writeFd, F_GETFL) < 0) return false;
  readFd_ = readFd;
  writeFd_ = writeFd;
  MakeRaw(0, readFd);
  if (writeFd != readFd) MakeRaw(1, writeFd);
  Start();
  return true;
}

bool StdioLine::Open() { return DescriptorLine::Open(STDIN_FILENO, STDOUT_FILENO); }

void DescriptorLine::Adopt(int fd) {
  readFd_ = writeFd_ = fd;
  ownsFd_ = true;
}

void DescriptorLine::Start() {
  carrier_ = cts_ = true;
  onTerminal_ = isatty(readFd_);
  RefreshModemLines();
  PcIdleWatchFd(readFd_);
  for (DescriptorLine*& slot : openLines) {
    if (slot != nullptr) continue;
    slot = this;
    break;
  }
  PcSetHangUpHandler(HangUpTerminals);
}

// A caller's terminal (a board that runs its doors on a pseudo terminal):
// no echo, no line editing, no CR/LF translation, no signal keys, so both
// sides see exactly the bytes sent.
void DescriptorLine::MakeRaw(int slot, int fd) {
  if (!isatty(fd)) return;
  termios modes;
  if (tcgetattr(fd, &modes) != 0) return;
  saved_[slot].fd = fd;
  saved_[slot].modes = modes;
  cfmakeraw(&modes);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &modes);
}

void DescriptorLine::RestoreHost() {
  for (int i = 1; i >= 0; --i) {
    SavedTerminal& saved = saved_[i];
    if (saved.fd < 0) continue;
    tcsetattr(saved.fd, TCSADRAIN, &saved.modes);
    saved.fd = -1;
  }
}

// What the caller typed before hanging up is not played.
void DescriptorLine::HangUp() {
  if (hungUp_) return;
  hungUp_ = true;
  outputCount_ = 0;
  inputHead_ = inputCount_ = 0;
  if (readFd_ >= 0) PcIdleUnwatchFd(readFd_);
}

// A hang-up is seen whatever is still queued: once the other end has gone
// and more input is waiting than the queue holds (a paste), the line hangs
// up at once instead of after the program has read its way through it.
void DescriptorLine::ReadDescriptor() {
  if (hungUp_) return;
  // Right after an idle wait, that wait's poll of the descriptor is the answer.
  pollfd ready{readFd_, POLLIN | POLLRDHUP, 0};
  if (!PcIdleTakeWaitResult(readFd_, ready.revents) && poll(&ready, 1, 0) <= 0) return;
  if (ready.revents == 0) return;
  const bool otherEndGone = ready.revents & (POLLHUP | POLLRDHUP | POLLERR);
  if (inputCount_ == kQueueSize) {
    if (otherEndGone) HangUp();
    return;
  }
  int tail = (inputHead_ + inputCount_) % kQueueSize;
  int room = std::min(kQueueSize - inputCount_, kQueueSize - tail);
  ssize_t got = read(readFd_, input_ + tail, room);
  if (got > 0) {
    inputCount_ += static_cast<int>(got);
    if (otherEndGone && inputCount_ == kQueueSize) HangUp();
  } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
    // End of file or an error: the other side of a terminal has gone, or a
    // device was hung up or unplugged. Left watched, such a descriptor would
    // end every idle wait at once.
    HangUp();
  }
}

// A broken pipe is a hang-up, not a signal that ends us. The programs ignore
// the signal from the start; elsewhere it is held back around the writes and
// one it raised is taken away before it is let through again.
class PipeSignalHeld {
 public:
  PipeSignalHeld() : held_(!PcPipeSignalIgnored()) {
    if (!held_) return;
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal_, &before_);
  }
  ~PipeSignalHeld() {
    if (!held_) return;
    if (broken_ && !sigismember(&before_, SIGPIPE)) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE)) {
        timespec none{0, 0};
        sigtimedwait(&pipeSignal_, nullptr, &none);
      }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  void Broken() { broken_ = true; }

 private:
  bool held_;
  bool broken_ = false;
  sigset_t pipeSignal_, before_;
};

// Blocks until everything queued is written: output is never dropped while
// the line is up.
void DescriptorLine::WriteAll() {
  bool broken = false;
  {
    PipeSignalHeld pipeSignal;
    int done = 0;
    while (done < outputCount_ && !broken) {
      ssize_t wrote = write(writeFd_, output_ + done, outputCount_ - done);
      if (wrote > 0) {
        done += static_cast<int>(wrote);
      } else if (wrote < 0 && errno == EINTR) {
        continue;
      } else if (wrote < 0 && errno == EAGAIN) {
        pollfd writable{writeFd_, POLLOUT, 0};
        poll(&writable, 1, -1);
        broken = writable.revents & (POLLERR | POLLHUP | POLLNVAL);
      } else {
        broken = true;
      }
    }
    if (broken) pipeSignal.Broken();
  }
  outputCount_ = 0;
  if (broken) HangUp();
}

void DescriptorLine::Flush() {
  if (outputCount_ == 0) return;
  if (hungUp_ || writeFd_ < 0) {
    outputCount_ = 0;
    return;
  }
  WriteAll();
}

void DescriptorLine::Close() {
  Flush();
  RestoreHost();
  if (readFd_ >= 0 && !hungUp_) PcIdleUnwatchFd(readFd_);
  if (ownsFd_) close(readFd_);
  ForgetOpenLine();
  readFd_ = writeFd_ = -1;
  ownsFd_ = false;
}

void DescriptorLine::Poll() {
  if (++polls_ % kPollsPerClockCheck == 0 && ClockMonotonicMs() - lastReadMs_ >= kReadIntervalMs) {
    PollNow();
  }
}

void DescriptorLine::PollNow() {
  lastReadMs_ = ClockMonotonicMs();
  ReadDescriptor();
  RefreshModemLines();
}

int DescriptorLine::Read(uint8_t* buffer, int size) {
  int count = 0;
  while (count < size && inputCount_ > 0) {
    buffer[count++] = input_[inputHead_];
    inputHead_ = (inputHead_ + 1) % kQueueSize;
    --inputCount_;
  }
  return count;
}

void DescriptorLine::Write(const uint8_t* bytes, int count) {
  if (hungUp_) return;
  while (count > 0) {
    if (outputCount_ == kQueueSize) Flush();
    if (hungUp_) return;
    int chunk = std::min(count, kQueueSize - outputCount_);
    std::memcpy(output_ + outputCount_, bytes, chunk);
    outputCount_ += chunk;
    bytes += chunk;
    count -= chunk;
  }
}
