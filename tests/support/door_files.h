#pragma once
// Files a door installation holds, as text for WriteFile (scratch_dir.h).
//
//   WriteFile("QUIZALMA.CFG", QuizConfig({"BBSTYPE DOORSYS"}));
//   WriteFile("door.sys", DoorSysFile({.firstName = "Mary", .lastName = "Smith"}));
#include <string>
#include <vector>

// The seven leading lines (10 questions, 2 make-up days, bulletins
// QUIZANSI.BBS and QUIZASCI.BBS, sysop Sam Sysop, BBS "Test Point BBS") and
// then the keyword lines given, CR LF line ends.
std::string QuizConfig(const std::vector<std::string>& keywordLines);

// A 52-line DOOR.SYS with LF line ends, as Linux boards write it.
struct DoorSysCaller {
  int com = 1;  // 0: local
  int baud = 38400;
  std::string firstName = "Mary", lastName = "Smith";
  int minutes = 45;
  std::string graphics = "GR";  // GR, NG or RIP
  int node = 1;
};
std::string DoorSysFile(const DoorSysCaller& caller);

// QUIZALMA.TOP with three topics whose questions all have the same answer, so
// a caller's keys do not depend on the order of the draw: "t" is right in
// Truths, "c" in Choices and NEW YORK in Cities.
void WriteSameAnswerTopics(int truths, int choices, int cities);
