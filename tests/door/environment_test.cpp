/*
 * Checks how the door works out which multitasker it runs under, how it gives up time slices
 * there, and how it asks a remote terminal whether it speaks RIP. The tests pose the fake PC
 * through the global Machine or put bytes on an in-memory serial line, run the door code, then
 * read DoorSession, the local screen rows, the bytes sent and the interrupt log. Since these are
 * globals, state is reset before a test and the log is cleared just before the calls that are to
 * be counted. The last test runs DoorStart as a whole and shows the command line changing the
 * detected kind.
 */
#include "door/environment.h"
#include "door/rip_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "door/door_reset.h"
#include "door/console.h"
#include "door/idle_deadlines.h"
#include "door/session.h"
#include "door/start.h"
#include "door/status_line.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/idle.h"
#include "pc/program.h"
#include "pc/serial_machine.h"
#include "serial/serial.h"
#include "tests/doubles/interrupt_log.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/program_end.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/support/door_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Reduces the log to pairs of interrupt number and AX, in call order. The pairs are copied, so a
// result stays valid after the log is cleared.
std::vector<std::pair<uint8_t, uint16_t>> InterruptsCalled() {
  int count = 0;
  const PcInterruptLog* log = PcInterruptLogData(&count);
  std::vector<std::pair<uint8_t, uint16_t>> calls;
  for (int i = 0; i < count; ++i) calls.emplace_back(log[i].interrupt, log[i].ax);
  return calls;
}

class Environment : public ::testing::Test {
 protected:
  void SetUp() override {
    PcTestReset();
    DoorReset();
  }
};

// The pose changes only the fields in which a machine differs from a default PcMachine. The kind
// is the number behind MultitaskerKind.
struct DetectionCase {
  const char* machine;
  std::function<void(PcMachine&)> pose;
  uint8_t kind;
  const char* name;
};

TEST_F(Environment, DetectsEachMultitaskerKindFromTheMachineAnswers) {
  // The rows also fix which answer wins. DESQview is chosen although Windows answers 03h as well,
  // and a true version of 4 overrides a reported DOS 5. In 0x3205 the low byte is major version 5
  // and the high byte, 32h, is minor version 50, the pair that marks Windows NT. The Windows
  // answers 80h, FFh and 01h do not count as Windows, so the DOS version decides.
  const DetectionCase cases[] = {
      {"DOS 6.22, before the /W rule", [](PcMachine&) {}, 5, "Dos 5.0 with Network Detected"},
      {"DESQview", [](PcMachine& m) { m.desqview = true; m.windowsAl = 0x03; }, 1,
       "DESQview Detected"},
      {"Windows enhanced mode", [](PcMachine& m) { m.windowsAl = 0x03; }, 2,
       "Windows 3.xx Detected"},
      {"Windows answer 80h", [](PcMachine& m) { m.windowsAl = 0x80; }, 5,
       "Dos 5.0 with Network Detected"},
      {"Windows answer FFh", [](PcMachine& m) { m.windowsAl = 0xFF; }, 5,
       "Dos 5.0 with Network Detected"},
      {"Windows answer 01h", [](PcMachine& m) { m.windowsAl = 0x01; }, 5,
       "Dos 5.0 with Network Detected"},
      {"OS/2 1.x", [](PcMachine& m) { m.dosMajor = 10; }, 3, "OS/2 Detected"},
      {"OS/2 2.x", [](PcMachine& m) { m.dosMajor = 20; }, 3, "OS/2 Detected"},
      {"Windows NT", [](PcMachine& m) { m.dosMajor = 5; m.trueVersionBx = 0x3205; }, 4,
       "Win/NT Detected"},
      {"DOS 4", [](PcMachine& m) { m.dosMajor = 4; m.trueVersionBx = 0x0004; }, 0,
       "No Multiplexer Detected"},
      {"DOS 5 with a true version 4", [](PcMachine& m) { m.dosMajor = 5; m.trueVersionBx = 0x0004; },
       0, "No Multiplexer Detected"},
      {"DOS 5.0", [](PcMachine& m) { m.dosMajor = 5; m.trueVersionBx = 0x0005; }, 5,
       "Dos 5.0 with Network Detected"},
      {"DOS 7 (Windows 9x DOS)", [](PcMachine& m) { m.dosMajor = 7; m.trueVersionBx = 0x0A07; }, 5,
       "Dos 5.0 with Network Detected"},
  };
  for (const DetectionCase& c : cases) {
    SCOPED_TRACE(c.machine);
    // Without a fresh machine the DESQview row would leave its flag set for the rows after it.
    Machine = PcMachine{};
    c.pose(Machine);
    // No row expects 99, so a detection that failed to store a kind could not pass on the result
    // of the row before, as it might where neighbouring rows both expect 5.
    DoorSession.MultitaskerKind = MultitaskerKind{99};
    DetectMultitasker();
    EXPECT_EQ(DoorSession.MultitaskerKind, MultitaskerKind{c.kind});
    EXPECT_STREQ(MultitaskerName(DoorSession.MultitaskerKind), c.name);
  }
}

// No row of the detection table yields this kind; it comes from DoorStart when /w is absent.
TEST_F(Environment, NamesPlainDosFiveForKindSix) {
  EXPECT_STREQ(MultitaskerName(MultitaskerKind::Dos5), "Dos 5.0+ Detected");
}

TEST_F(Environment, DesqviewAwarenessFollowsItsVersionAnswer) {
  DetectDesqview();
  EXPECT_FALSE(DesqviewAware());
  Machine.desqview = true;
  DetectDesqview();
  EXPECT_TRUE(DesqviewAware());
}

// The calls must match in number and order. An empty list means that no interrupt is raised,
// though the one idle wait is still expected.
struct SliceCase {
  uint8_t kind;
  bool desqviewAware;
  std::vector<std::pair<uint8_t, uint16_t>> calls;  // interrupt, AX
};

// Kept outside the test because the idle handler takes no argument through which a counter could
// be passed.
int idleWaits = 0;
void CountIdleWait() { ++idleWaits; }

// On this PC every kind's time slice ends in one idle wait, so that no kind
// spins while it waits.
TEST_F(Environment, GivesUpTheTimeSliceTheWayEachKindUnderstands) {
  PcIdleTestSetHandler(CountIdleWait);
  // For an aware DESQview the order matters: 101Ah switches to its stack, 1000h gives up the slice
  // and 1025h switches back.
  const SliceCase cases[] = {
      {0, false, {{0x28, 0}}},
      {1, true, {{0x15, 0x101A}, {0x15, 0x1000}, {0x15, 0x1025}}},
      {1, false, {}},
      {2, false, {{0x2F, 0x1680}}},
      {3, false, {{0x2F, 0x1680}}},
      {4, false, {{0x2F, 0x1680}}},
      {5, false, {{0x2F, 0x1680}}},
      {6, false, {{0x28, 0}}},
  };
  for (const SliceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " aware " << c.desqviewAware);
    DoorSession.MultitaskerKind = MultitaskerKind{c.kind};
    Machine.desqview = c.desqviewAware;
    DetectDesqview();
    // Cleared after DetectDesqview, so that interrupts raised by the detection itself cannot count
    // as part of the slice.
    PcInterruptLogClear();
    idleWaits = 0;
    GiveUpTimeSlice();
    EXPECT_EQ(idleWaits, 1);
    auto calls = InterruptsCalled();
    // Interrupt 28h takes no function number; only its number matters.
    for (auto& call : calls)
      if (call.first == 0x28) call.second = 0;
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(Environment, RipProbeIsSkippedInLocalMode) {
  TestDoorLocal();
  EXPECT_FALSE(RipProbe());
  EXPECT_EQ(LocalRow(1), "");
}

int CountInterrupts(uint8_t number) {
  int n = 0;
  for (const auto& call : InterruptsCalled()) n += call.first == number;
  return n;
}

// A remote caller on COM1 behind an in-memory line, port open, plain DOS 5+.
class RipProbeOnLine : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDoorRemote();
    // Under this kind a slice raises interrupt 28h once, which lets the tests count slices by
    // counting that interrupt.
    DoorSession.MultitaskerKind = MultitaskerKind::Dos5;
    // Called for its effect: output from the set-up is taken away, so later comparisons see only
    // what the probe sends.
    RemoteSent();
    PcInterruptLogClear();
  }
  const std::string kQuery = "\x1b[0;30m\r\n\x1b[!";
};

TEST_F(RipProbeOnLine, ATerminalAnsweringRipIsARipTerminal) {
  // 14 characters are the answer; the one after them is taken and dropped.
  CallerTypes("RIPSCRIP015400XZ");
  EXPECT_TRUE(RipProbe());
  // The closing CR LF does not depend on the answer; a silent terminal is sent the same bytes.
  EXPECT_EQ(RemoteSent(), kQuery + "\r\n");
  EXPECT_EQ(LocalRow(2), "Checking for RIP");
  EXPECT_EQ(LocalRow(3), "Rip Detected");
  EXPECT_TRUE(DoorSession.LastKeyRemote);
  // Z is read straight from the serial line, which shows that the probe left it there.
  ASSERT_TRUE(SerialCharReady());
  EXPECT_EQ(SerialReceiveChar(), 'Z');
}

TEST_F(RipProbeOnLine, AnAnswerNotBeginningWithRipIsNotRip) {
  // RIP does occur here, but at the second character, so a search anywhere in the answer would
  // wrongly succeed.
  CallerTypes("xRIP");
  EXPECT_FALSE(RipProbe());
  EXPECT_EQ(LocalRow(3), "");
  std::string keys;
  while (DoorKeyPressed()) keys += char(DoorReadKey());
  EXPECT_EQ(keys, "xRIP");
}

// What the caller typed while the door started is no answer: the probe keeps
// it, and the door reads it as the caller's first keys, in order, the ones
// the probe read and the ones it left on the line alike.
TEST_F(RipProbeOnLine, KeysTypedDuringTheStartAreTheFirstKeys) {
  struct Case {
    const char* name;
    std::string typed, keys;
  };
  // Line ends and the three bytes of the cursor key yield no key. The last row has 20 letters,
  // more than the 15 characters taken from a RIP answer, so it checks the order across kept keys
  // and keys still on the line.
  const Case cases[] = {
      {"one key", "5", "5"},
      {"a line from a line-mode client", "1\r\n", "1"},
      {"a line whose CR LF was folded", "1\r", "1"},
      {"a cursor key and a key", "\x1b[Bq", "q"},
      {"more than the probe reads", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
  };
  for (const Case& c : cases) {
    // GoogleTest runs SetUp once per test, so it is repeated here to give each case a new line and
    // session.
    SetUp();
    CallerTypes(c.typed);
    EXPECT_FALSE(RipProbe()) << c.name;
    std::string keys;
    while (DoorKeyPressed()) keys += char(DoorReadKey());
    EXPECT_EQ(keys, c.keys) << c.name;
  }
}

int probeIdles = 0;
// The equality makes the key arrive once, however many idle waits follow.
void TypeOnSecondIdle() {
  if (++probeIdles == 2) CallerTypes("1");
}

TEST_F(RipProbeOnLine, AKeyTypedAfterTheQuestionIsKeptAsWell) {
  probeIdles = 0;
  PcIdleTestSetHandler(TypeOnSecondIdle);
  EXPECT_FALSE(RipProbe());
  // With fewer than two idle waits the key would not have been typed during the probe.
  EXPECT_GE(probeIdles, 2);
  PcIdleTestSetHandler(nullptr);
  ASSERT_TRUE(DoorKeyPressed());
  EXPECT_EQ(DoorReadKey(), '1');
}

TEST_F(RipProbeOnLine, ASilentTerminalIsPolled666TimesWithASliceEvery50) {
  PcIdleTestSetHandler(nullptr);  // the fake clock then moves only by the probe's own waits
  const uint64_t before = ClockMonotonicMs();
  EXPECT_FALSE(RipProbe());
  // 222 ms of settling and 666 polls of 2 ms, or 1332 ms, make 1554 ms.
  EXPECT_EQ(ClockMonotonicMs() - before, 222u + 666u * 2u);
  EXPECT_EQ(RemoteSent(), kQuery + "\r\n");
  EXPECT_EQ(LocalRow(2), "Checking for RIP");
  EXPECT_EQ(LocalRow(3), "");
  // Integer division gives 13 slices; the 16 polls left over after 650 bring no further one.
  EXPECT_EQ(CountInterrupts(0x28), 666 / 50);
}

// Where every time slice blocks until its deadline, the probe still lasts
// what its settle and its 666 pauses of 2 ms add up to: each slice ends with
// the pause it is given in.
TEST_F(RipProbeOnLine, ASilentTerminalsProbeLastsItsPausesWhenSlicesBlockUntilTheirDeadline) {
  DoorIdleDeadlinesInstall(StatusRefreshDue);  // as the start-up does before the probe
  PcIdleTestBlockUntilDeadline();
  const uint64_t before = ClockMonotonicMs();
  EXPECT_FALSE(RipProbe());
  // The total is again 1554 ms, so the 13 blocking slices add nothing to it.
  EXPECT_EQ(ClockMonotonicMs() - before, 222u + 666u * 2u);
  EXPECT_EQ(RemoteSent(), kQuery + "\r\n");
  EXPECT_EQ(CountInterrupts(0x28), 666 / 50);
}

TEST_F(RipProbeOnLine, CarrierLossDuringTheProbeEndsTheCall) {
  CallerHangsUp();
  // The end of the program arrives as a thrown PcProgramEnded, so reaching FAIL means that
  // RipProbe returned despite the lost carrier.
  try {
    RipProbe();
    FAIL() << "the probe went on";
  } catch (const PcProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_NE(LocalRow(4).find("Carrier Dropped"), std::string::npos) << LocalRow(4);
}

// DoorStart for a DOOR.SYS caller under DOS 6.22, with and without /W.
struct NetworkSwitchCase {
  std::vector<const char*> argv;
  uint8_t kind;
  const char* name;
  uint8_t sliceInterrupt;
};

TEST(DoorStartKind, DosFiveWithNetworkStaysOnlyWithTheWSwitch) {
  const NetworkSwitchCase cases[] = {
      {{"QUIZALMA", "QUIZALMA.CFG"}, 6, "Dos 5.0+ Detected", 0x28},
      {{"QUIZALMA", "QUIZALMA.CFG", "/w"}, 5, "Dos 5.0 with Network Detected", 0x2F},
  };
  for (const NetworkSwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteFile("QUIZALMA.CFG", CrLfLines({"10", "0", "A.ANS", "A.TXT", "SYSOPFIRST S",
                                         "SYSOPLAST O", "BBS", "BBSTYPE DOORSYS"}));
    std::vector<std::string> door(20, "0");
    door[0] = "COM1:";
    door[4] = "38400";
    door[9] = "JANE DOE";
    door[18] = "30";
    door[19] = "GR";
    WriteFile("DOOR.SYS", CrLfLines(door));
    TestDoorLocal();
    DoorSession.LocalMode = false;
    PcSerialMachineReset();
    LineMemoryAttach(1);
    PcSetCommandLine(int(c.argv.size()), c.argv.data());
    DetectMultitasker();
    // Both cases must start from kind 5, so that a change to 6 can only come from DoorStart.
    ASSERT_EQ(DoorSession.MultitaskerKind, MultitaskerKind::DosNetwork);
    DoorStart("QUIZALMA.CFG");
    EXPECT_EQ(DoorSession.MultitaskerKind, MultitaskerKind{c.kind});
    bool shown = false;
    // The message may stand on any of the 24 rows, but it must fill its row exactly.
    for (int row = 1; row <= 24; ++row) shown |= LocalRow(row) == c.name;
    EXPECT_TRUE(shown);
    PcInterruptLogClear();
    GiveUpTimeSlice();
    // Stops the test on an empty log, because calling front() on an empty vector is undefined.
    ASSERT_FALSE(InterruptsCalled().empty());
    EXPECT_EQ(InterruptsCalled().front().first, c.sliceInterrupt);
  }
}

}  // namespace
