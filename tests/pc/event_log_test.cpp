/*
 * Tests an event log that appends lines to the file named by QUIZALMA_LOG, each with the time,
 * node, caller and event. EventLogSetWho sets the node and caller for the lines that follow it.
 * Without the variable nothing is logged, and failures are reported on standard error without
 * stopping the caller.
 */
#include "pc/event_log.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/doubles/pc_testing.h"
#include "tests/support/scratch_dir.h"

namespace {

class EventLog : public ::testing::Test {
 protected:
  void SetUp() override { PcTestReset(); }
  // The environment belongs to the whole process, so a name left set would turn logging on in the
  // next test.
  void TearDown() override { unsetenv("QUIZALMA_LOG"); }
  ScratchDir dir_;
};

// Everything after "time node N caller NAME: " is the event.
std::string AfterTime(const std::string& line) {
  // The time varies from run to run and is cut off at the first blank. A line without one is
  // returned whole, so a failed comparison shows it.
  const size_t blank = line.find(' ');
  return blank == std::string::npos ? line : line.substr(blank + 1);
}

TEST_F(EventLog, AppendsOneLinePerEventWithWhoItIsAbout) {
  setenv("QUIZALMA_LOG", "door.log", 1);
  WriteFile("door.log", "an earlier line\n");
  EventLogWrite("start: before the drop file");
  EventLogSetWho(7, "  MARY SMITH ");
  EventLogWrite("topic chosen: Rivers");
  const std::string log = ReadFile("door.log");
  const size_t first = log.find('\n') + 1, second = log.find('\n', first) + 1;
  EXPECT_EQ(log.substr(0, first), "an earlier line\n");
  // Until EventLogSetWho is called, dashes stand for node and caller.
  EXPECT_EQ(AfterTime(log.substr(first, second - first)), "node - caller -: start: before the drop file\n");
  EXPECT_EQ(AfterTime(log.substr(second)), "node 7 caller MARY SMITH: topic chosen: Rivers\n");
}

TEST_F(EventLog, ControlBytesBecomeBlanksAndCodePage437BecomesUtf8) {
  setenv("QUIZALMA_LOG", "door.log", 1);
  EventLogSetWho(1, "J\x1b[2JOS\x82");
  EventLogWrite("topic chosen: A\nB\x7f\x9c");
  // Escape, newline and 0x7f each become one blank, which keeps an event on a single line. Bytes
  // 0x82 and 0x9c become the two-byte UTF-8 forms of é and £.
  EXPECT_EQ(AfterTime(ReadFile("door.log")), "node 1 caller J [2JOS\xc3\xa9: topic chosen: A B \xc2\xa3\n");
}

TEST_F(EventLog, WithoutALogNothingIsWrittenAndTheDetailFollowsTheMessage) {
  EventLogWrite("start: nothing");
  ::testing::internal::CaptureStderr();
  EventLogDetail("end: ERROR: Invalid parameter", "BBSTYPE OPUS refused");
  // Only the detail reaches standard error; the message itself is for the log.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "BBSTYPE OPUS refused\n");
  EXPECT_FALSE(EventLogActive());
  EXPECT_FALSE(HostFileExists("door.log"));
}

TEST_F(EventLog, ALinkPlantedAtTheLogsNameIsNotFollowedAndTheDoorGoesOn) {
  WriteFile("target", "kept\n");
  ASSERT_EQ(symlink("target", "door.log"), 0);
  setenv("QUIZALMA_LOG", "door.log", 1);
  ::testing::internal::CaptureStderr();
  EventLogWrite("start: one");
  EventLogWrite("start: two");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFile("target"), "kept\n");
  EXPECT_EQ(errors.find("QUIZALMA_LOG: cannot write door.log"), 0u) << errors;
  // The only newline is the last character, so two failed writes gave one complaint.
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "said once: " << errors;
}

}  // namespace
