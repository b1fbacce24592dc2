/*
 * Starts a program with fork and execv, feeds its input and collects its output through pipes or a
 * pseudo terminal. Start leaves this process's ends in in_, out_fd_ and err_fd_, where -1 means
 * closed or never opened. ReadUntil and Wait both read through Pump, which appends to out_ and
 * err_ and closes a descriptor once its stream ends. Wait reaps the child and clears pid_, and the
 * destructor kills a child that was not waited for.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// A steady clock, so a change of the system time cannot shorten or stretch a deadline.
uint64_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::string QuizBinary(const std::string& name) { return std::string(QUIZ_BINARY_DIR) + "/bin/" + name; }

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // On a terminal both members hold the one master descriptor, which must be closed only once.
  if (in_ != out_fd_) CloseFd(in_);
  CloseFd(out_fd_);
  CloseFd(err_fd_);
}

void ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, bool terminal) {
  terminal_ = terminal;
  const bool inherited = inherited_;
  int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2];
  int master = -1;
  std::string slaveName;
  if (pipe(errPipe) != 0) throw std::runtime_error("pipe");
  if (terminal) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
      throw std::runtime_error("pseudo terminal");
    slaveName = ptsname(master);
  } else if (!inherited && (pipe(inPipe) != 0 || pipe(outPipe) != 0)) {
    throw std::runtime_error("pipe");
  }

  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    if (terminal) {
      // A new session has no controlling terminal, which TIOCSCTTY requires; the terminal then
      // belongs to the child and its hang-up reaches it as SIGHUP.
      setsid();
      int slave = open(slaveName.c_str(), O_RDWR);
      ioctl(slave, TIOCSCTTY, 0);
      winsize size{};
      size.ws_row = 25;
      size.ws_col = 80;
      ioctl(slave, TIOCSWINSZ, &size);
      dup2(slave, 0);
      dup2(slave, 1);
      close(slave);
      close(master);
      setenv("TERM", "xterm", 1);
    } else if (!inherited) {
      dup2(inPipe[0], 0);
      dup2(outPipe[1], 1);
      close(inPipe[0]);
      // If the child kept this writing end, its own standard input would never come to an end
      // after CloseInput.
      close(inPipe[1]);
      close(outPipe[0]);
      close(outPipe[1]);
    }
    dup2(errPipe[1], 2);
    close(errPipe[0]);
    close(errPipe[1]);
    for (const auto& entry : env) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // _exit leaves the exit handlers and stdio buffers copied from the parent alone; Wait reports
    // 127 when the program could not be executed.
    _exit(127);
  }
  // The parent gives up its writing ends, or reading would not see end of file after the child is
  // gone.
  close(errPipe[1]);
  err_fd_ = errPipe[0];
  if (terminal) {
    in_ = out_fd_ = master;
  } else if (!inherited) {
    close(inPipe[0]);
    close(outPipe[1]);
    in_ = inPipe[1];
    out_fd_ = outPipe[0];
  }
}

void ChildProcess::StartInherited(ChildProcess& child, const std::string& program,
                                  const std::vector<std::string>& args, const std::vector<std::string>& env) {
  child.inherited_ = true;
  child.Start(program, args, env, false);
}

// A write may take only part of the bytes, so the rest is sent again until none is left or a write
// fails.
void ChildProcess::Write(std::string_view bytes) {
  while (!bytes.empty() && in_ >= 0) {
    ssize_t n = write(in_, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void ChildProcess::CloseInput() {
  if (terminal_) return;  // the terminal stays until the program ends
  CloseFd(in_);
}

void ChildProcess::HangUp() {
  if (!terminal_) return CloseInput();
  // in_ is the same descriptor as out_fd_ here, so it is forgotten and the close below does for
  // both.
  in_ = -1;
  CloseFd(out_fd_);
}

void ChildProcess::Pump(int timeoutMs) {
  pollfd fds[2];
  int count = 0;
  if (out_fd_ >= 0) fds[count++] = pollfd{out_fd_, POLLIN, 0};
  if (err_fd_ >= 0) fds[count++] = pollfd{err_fd_, POLLIN, 0};
  if (count == 0) return;
  if (poll(fds, static_cast<nfds_t>(count), timeoutMs) <= 0) return;
  for (int i = 0; i < count; ++i) {
    // A closed pipe can report POLLHUP without POLLIN; it must still be read so that the end is
    // noticed.
    if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    bool isOut = fds[i].fd == out_fd_;
    // Zero is the end of a pipe, while a master whose other side has closed gives an error on
    // Linux; both close the stream.
    if (n > 0) {
      (isOut ? out_ : err_).append(buffer, static_cast<size_t>(n));
    } else {
      if (isOut) {
        if (in_ == out_fd_) in_ = -1;
        CloseFd(out_fd_);
      } else {
        CloseFd(err_fd_);
      }
    }
  }
}

bool ChildProcess::ReadUntil(std::string_view text, int deadlineMs) {
  return ReadUntil([text](const std::string& out) { return out.find(text) != std::string::npos; }, deadlineMs);
}

bool ChildProcess::ReadUntil(const std::function<bool(const std::string&)>& done, int deadlineMs) {
  const uint64_t end = NowMs() + static_cast<uint64_t>(deadlineMs);
  // Output is kept, not consumed, so text that arrived earlier satisfies a later call at once.
  while (!done(out_)) {
    if (out_fd_ < 0 || NowMs() >= end) return false;
    Pump(50);
  }
  return true;
}

int ChildProcess::Wait(int deadlineMs) {
  const uint64_t end = NowMs() + static_cast<uint64_t>(deadlineMs);
  int status = 0;
  for (;;) {
    // Reading while waiting keeps a child from blocking for ever on a full pipe.
    Pump(20);
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (NowMs() >= end) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
  }
  pid_ = -1;
  // What the program wrote just before its end.
  for (int i = 0; i < 20 && (out_fd_ >= 0 || err_fd_ >= 0); ++i) Pump(10);
  // An exit code of 3 returns 3; an end by SIGTERM (15) returns 143.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}
