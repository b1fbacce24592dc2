/*
 * Brings the door and the game to a known state over and over in one process, and stages the files
 * that a run reads. FuzzDoorStart comes first: it enters the scratch directory in which the
 * relative file names resolve, and it resets the state that FuzzGameStart then fills. During a run
 * the program's idle waits come to OnIdle, which moves the fake clock and decides, from two
 * counters shared at file scope, when a quiet caller is cut off. A run may be left by exception at
 * any such wait, so the next start first releases what it still held.
 */
#include "fuzz/harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/file_lock.h"
#include "files/record_file.h"
#include "common/topic_record.h"
#include "door/door_reset.h"
#include "door/caller_keys.h"
#include "door/environment.h"
#include "door/session.h"
#include "door/start.h"
#include "game/admission.h"
#include "game/bulletins.h"
#include "game/champions.h"
#include "game/game_date.h"
#include "game/data_files.h"
#include "game/records.h"
#include "game/rollover.h"
#include "game/standings.h"
#include "game/state.h"
#include "pc/clock.h"
#include "pc/dos_files.h"
#include "pc/idle.h"
#include "pc/keyboard.h"
#include "pc/line_endpoint.h"
#include "pc/serial_machine.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"
#include "tests/doubles/scripted_idle.h"
#include "tests/doubles/scripted_keyboard.h"
#include "tests/support/topic_file_writer.h"

namespace {

// Fake time that one idle wait adds. The 20000 waits of kIdleLimit come to about 1000 seconds,
// well inside the 60 minutes a session is given, so waiting alone does not use up the caller's
// time.
constexpr int kIdleMs = 50;
// Idle waits with nothing left to read before the caller hangs up, and in
// all before a program that only waits is ended.
constexpr int kIdleBeforeHangUp = 3, kIdleLimit = 20000;
// Exit code passed to PcHalt when OnIdle, not the program itself, ends the run.
constexpr int kEndedByHarness = 250;

bool remoteCaller = false;
// Both count from FuzzDoorStart, not from FuzzRun, so several runs after one start share the
// limits. After a run ended for quietness, the first idle wait of the next one ends it too unless
// a key is waiting.
int idleWaits = 0, quietWaits = 0;
// Static storage, because Game.CurrentTopic keeps pointing here after FuzzGameStart has returned.
Topic topicBuffer;

// Runs once per process; later inputs reuse the directory and overwrite its files. mkdtemp
// replaces the X's in place, which is why the pattern is a writable string.
void EnterScratchDir() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  // An empty TMPDIR counts as unset; otherwise the pattern would start at the root directory.
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quiz-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
}

// A local program is ended on the fourth quiet wait in a row. A remote one is not: its line is
// hung up and it goes on running, with kIdleLimit as the backstop.
void OnIdle() {
  ClockTestAdvance(kIdleMs);
  if (++idleWaits > kIdleLimit) PcHalt(kEndedByHarness);
  if (!remoteCaller) {
    quietWaits = KeyboardKeyPressed() ? 0 : quietWaits + 1;
    if (quietWaits > kIdleBeforeHangUp) PcHalt(kEndedByHarness);
    return;
  }
  // Input still unread can sit on the line, in the serial layer or among the door's held keys. The
  // serial layer is asked only while the port is open.
  const bool pending =
      LineHasInput(1) || (DoorPortOpen() && SerialCharReady()) || CallerKeysHeld();
  quietWaits = pending ? 0 : quietWaits + 1;
  if (quietWaits > kIdleBeforeHangUp) LineMemoryHangUp(1);
  LineMemoryTakeSent(1);
}

// A run that ended the program left the files it had open, and perhaps the
// data files' lock, as the real program's end would have released them.
void ReleaseWhatTheLastRunHeld() {
  // Nothing here records which handles the last run had open, so each number from 0 to 1023 is
  // tried.
  constexpr int kHighestHandle = 1024;
  while (FileLockHeld()) FileLockRelease();
  for (int handle = 0; handle < kHighestHandle; ++handle) DosClose(handle);  // DOS handles only
}

}  // namespace

void FuzzDoorStart(bool remote) {
  EnterScratchDir();
  ReleaseWhatTheLastRunHeld();
  PcTestReset();
  SerialInitialise();
  DoorReset();
  GameStateReset();
  DetectMultitasker();
  DoorSession.LocalMode = true;
  DoorSession.MinutesAllowed = 60;
  DoorSession.UserFirstName = "JOHN";
  DoorSession.UserLastName = "DOE";
  ScreenWindow(1, 1, kScreenColumns, 24);
  // Read after PcTestReset, so the session starts at the reset clock's time and not where the last
  // run's idle waits left it.
  DosTime now = ClockGetTime();
  DoorSession.StartTime = {now.hour, now.minute, now.second};
  remoteCaller = remote;
  idleWaits = quietWaits = 0;
  PcIdleTestSetHandler(OnIdle);
  if (!remote) return;
  PcSerialMachineReset();
  // The line number must agree in the attach, ComPort, SerialOpen, OnIdle and FuzzCallerTypes; all
  // of them use 1.
  LineMemoryAttach(1);
  DoorSession.LocalMode = false;
  DoorSession.ComPort = 1;
  DoorSession.BaudRate = 38400;
  DoorSession.GraphicsMode = GraphicsMode::Ansi;
  SerialUseUart();
  SerialOpen(1);
  SerialSetBaud(38400);
  DoorMarkPortOpen();
}

void FuzzGameStart() {
  Game.CurrentTopic = &topicBuffer;
  ReadGameDate();
  GameSettings.QuestionsPerDay = 10;
  GameSettings.MakeUpDaysPerDay = 2;
  GameSettings.GameBbsName = "Fuzz Point BBS";
  GameSettings.AnsiBulletinPath = "QUIZANSI.BBS";
  GameSettings.AsciiBulletinPath = "QUIZASCI.BBS";
  // The same name as the second record of FuzzWriteDataFiles, so with those files AdmitPlayer
  // finds a known player.
  Game.PlayerName = "JOHN DOE";
  // Equal to MinutesAllowed above; ReadTypedLine redraws the times whenever the minutes left
  // differ from this.
  Game.LastMinutesShown = 60;
}

// O_TRUNC matters because the directory is reused: a shorter input must not keep the tail of a
// longer one. Failures abort, so no target runs on a wrong file.
void FuzzWriteFile(const char* name, std::string_view bytes) {
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  size_t done = 0;
  // write may take only part of the bytes, so it is repeated from where it stopped. Empty input
  // skips the loop and leaves an empty file.
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  close(fd);
}

void FuzzRemoveFile(const char* name) { unlink(name); }

void FuzzCallerTypes(std::string_view bytes) { LineMemoryInject(1, bytes); }

void FuzzWriteDataFiles() {
  PlayerRecord players[2];
  InitNewPlayerRecord(players[0], "ANN SMITH", 14);
  SetMonthRight(players[0], 18);
  // The percentage is stored, not derived, so it has to fit the counts: 18 of 24 is 75, and below
  // 4 of 10 is 40.
  SetMonthWrong(players[0], 6);
  SetMonthPercent(players[0], 75.0);
  SetDaysPlayed(players[0], 3);
  InitNewPlayerRecord(players[1], "JOHN DOE", 15);
  SetMonthRight(players[1], 4);
  SetMonthWrong(players[1], 6);
  SetMonthPercent(players[1], 40.0);
  std::string bytes;
  for (const PlayerRecord& p : players) bytes.append(reinterpret_cast<const char*>(p.bytes), sizeof p.bytes);
  FuzzWriteFile(kPlayerFileName, bytes);

  ChampionsRecord champions;
  InitChampionsRecord(champions);
  SetChampionName(champions, 14, "ANN SMITH");
  SetChampionPercent(champions, 14, 80.0);
  SetChampionScoreText(champions, 14, "80.00%");
  FuzzWriteFile(kChampionsFileName, champions.bytes, sizeof champions.bytes);

  MonthLogRecord log{};
  SetLogMonthName(log, "December");
  SetLogLastDay(log, 16);
  SetLogDayCount(log, 9);
  FuzzWriteFile(kMonthLogFileName, log.bytes, sizeof log.bytes);
  FuzzRemoveFile("QUIZALMA");
}

void FuzzWriteTopicFile() {
  Topic topics[2];
  for (int t = 0; t < 2; ++t) {
    TopicClear(topics[t]);
    SetTopicName(topics[t], t == 0 ? "Mixed Bag" : "Space");
    QuestionText choice;
    choice.lines[0] = "Which planet is known as the";
    choice.lines[1] = "Red Planet?";
    choice.kind = kKindMultipleChoice;
    choice.correctChoice = 'B';
    choice.choices[0] = "Venus";
    choice.choices[1] = "Mars";
    choice.choices[2] = "Jupiter";
    choice.choices[3] = "Saturn";
    TopicAddQuestion(topics[t], choice);
    QuestionText truth;
    truth.lines[0] = "The Pacific is the largest ocean.";
    truth.kind = kKindTrueFalse;
    truth.trueFalse = 'T';
    TopicAddQuestion(topics[t], truth);
    QuestionText fill;
    fill.lines[0] = "Which city is the capital";
    fill.lines[1] = "of France?";
    fill.kind = kKindFillIn;
    fill.choices[0] = "PARIS";
    TopicAddQuestion(topics[t], fill);
  }
  WriteTopicFile(kTopicFileName, topics, 2);
}

void FuzzRunReadersOfTheMonth(const char* cardKeys) {
  FuzzRun([cardKeys] {
    KeyboardTestType(cardKeys);
    ShowScoreCard();
  });
  FuzzRun(WriteBulletins);
  FuzzRun([] {
    KeyboardTestType("xxxx");
    AdmitPlayer();
    SaveProgress();
  });
  FuzzRun([] {
    // The clock stands in December, so a log naming November makes the check see a month that has
    // ended. It replaces whatever log the earlier runs left.
    MonthLogRecord november{};
    SetLogMonthName(november, "November");
    SetLogLastDay(november, 30);
    FuzzWriteFile(kMonthLogFileName, november.bytes, sizeof november.bytes);
    if (!PrepareDataFiles()) MonthlyCheck();
  });
}
