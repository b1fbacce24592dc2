/*
 * Runs the setup program's main function inside the test process and supplies the answers its
 * tests type. Sample answers become one string of keys through FormKeys, the script feeds these to
 * the program, and the resulting file is compared with the expected text. Answers and expected
 * text describe the same form, so a change to one needs the matching change in the other.
 */
#include "tests/setup/setup_run.h"

#include "pc/program.h"
#include "tests/doubles/pc_testing.h"
#include "setup/setup_program.h"

SetupRun::SetupRun() { PcTestReset(); }

int SetupRun::Run() {
  // The return value of QuizConfMain goes through PcHalt, so a normal return ends the run as a
  // halt with that code.
  return RunOperation([] { PcHalt(QuizConfMain()); });
}

FormAnswers SampleAnswers() {
  FormAnswers answers;
  const char* const values[17] = {"Mary", "Smith", "QUIZANSI.BBS", "QUIZASCI.BBS",
                                  "Midnight Harbor BBS", "25", "3", "y", "DOORSYS", "1", "n", "",
                                  "03e8 5", "45", "y", "15", "1"};
  for (int i = 0; i < 17; ++i) answers.entry[i] = values[i];
  return answers;
}

std::string FormKeys(const FormAnswers& answers) {
  const bool status = answers.entry[14] == "Y" || answers.entry[14] == "y";
  std::string keys;
  for (int number = 1; number <= 17; ++number) {
    // The form skips both colours without a status line, so their keys must be left out too.
    if (number >= 16 && !status) break;
    keys += answers.entry[number - 1] + "\r";
  }
  return keys;
}

const char* const kSampleConfigFile =
    "25\r\n3\r\nQUIZANSI.BBS\r\nQUIZASCI.BBS\r\nSYSOPFIRST Mary\r\nSYSOPLAST Smith\r\n"
    "Midnight Harbor BBS\r\nMONO\r\nBBSTYPE DOORSYS\r\nCOMPORT 1\r\nLOCKBAUD \r\n"
    "PORT3 03e8 5\r\nMAXTIME 45\r\nSTATUS ON\r\nSTATFORE 15\r\nSTATBACK 1\r\n";
