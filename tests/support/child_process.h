#pragma once
// A built program run as a child process, for black-box tests: standard input
// and output on pipes (or on a pseudo terminal, as a sysop's console), standard
// error on its own pipe, in the current directory.
//
//   ChildProcess door;
//   door.Start(QuizBinary("quizalma"), {"QUIZALMA.CFG"}, {"QUIZALMA_COM1=stdio"});
//   ASSERT_TRUE(door.ReadUntil("Quit to BBS"));   // in standard output
//   door.CloseInput();                            // the caller hangs up
//   EXPECT_EQ(door.Wait(), 0);
//   EXPECT_NE(door.Errors().find("Carrier Dropped"), std::string::npos);
//
// Every wait gives up after a generous deadline (the program is killed), so a
// hanging program fails its test instead of stopping the run.
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Path of a program built into the build tree's bin directory.
std::string QuizBinary(const std::string& name);

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // env entries are NAME=value, added to (or replacing in) this process's
  // environment. With terminal set, standard input and output are a pseudo
  // terminal of 80 x 25 and TERM is xterm.
  void Start(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& env = {}, bool terminal = false);
  // The same with this process's own standard input and output (a socket
  // put there, as inetd and systemd give a connection); only standard error
  // is read.
  static void StartInherited(ChildProcess& child, const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& env);
  void Write(std::string_view bytes);
  void CloseInput();
  // The caller's end of the pseudo terminal closes: the kernel hangs the
  // terminal up (SIGHUP to the program); standard error is still read.
  void HangUp();
  // Reads standard output (and error) until the output contains text; false
  // when the program ended or the deadline passed first.
  bool ReadUntil(std::string_view text, int deadlineMs = 20000);
  // The same until the predicate holds for the output read so far.
  bool ReadUntil(const std::function<bool(const std::string&)>& done, int deadlineMs = 20000);
  // Waits for the end, reading what is left; the exit code (128 + signal for
  // a signal, -1 when killed at the deadline).
  int Wait(int deadlineMs = 20000);

  const std::string& Output() const { return out_; }
  const std::string& Errors() const { return err_; }

 private:
  void Pump(int timeoutMs);

  pid_t pid_ = -1;
  int in_ = -1, out_fd_ = -1, err_fd_ = -1;
  bool terminal_ = false, inherited_ = false;
  std::string out_, err_;
};
