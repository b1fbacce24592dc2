// Whole runs of the setup program in-process: the form, the confirmation and
// the file it writes.
#include "setup/setup_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "pc/text_screen.h"
#include "setup/form_screen.h"
#include "tests/setup/setup_run.h"
#include "tests/support/scratch_dir.h"

namespace {

bool RowHas(int row, const std::string& text) {
  return std::string(ScreenRowText(row)).find(text) != std::string::npos;
}
// Looks at one row at a time, so a text that wraps onto the next row is not found.
bool ScreenHas(const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (RowHas(row, text)) return true;
  return false;
}
// Columns count from 1 and string positions from 0, hence the minus 1. The result is shorter than
// count when the row ends first.
std::string Cells(int column, int row, int count) {
  return std::string(ScreenRowText(row).substr(column - 1, count));
}

TEST(SetupProgram, AWholeFormConfirmedWritesTheFileAndLeavesAClearedScreen) {
  ScratchDir dir;
  SetupRun run;
  // Starts false and is asserted after the run, so the test also fails if the check is never
  // reached.
  bool formFilled = false;
  run.Keys(FormKeys(SampleAnswers())).Check([&] {
    formFilled = Cells(3, 4, 4) == "Mary" && Cells(3, 12, 19) == "Midnight Harbor BBS" &&
                 Cells(33, 8, 7) == "DOORSYS" && Cells(55, 4, 6) == "03e8 5" && Cells(55, 12, 2) == "1 " &&
                 RowHas(19, "Is The Above Information Correct ?");
  });
  run.Keys("y");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(formFilled);
  EXPECT_EQ(ReadFile("QUIZALMA.CFG"), kSampleConfigFile);
  // The configuration is the only name left, so the replacement file used while writing is gone
  // too.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"QUIZALMA.CFG"});
  // Attribute 0x07 is light grey on black. Every cell is tested, so any leftover of the grey form
  // would show up here.
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(ScreenCellChar(column, row), ' ') << column << "," << row;
      ASSERT_EQ(ScreenCellAttr(column, row), 0x07) << column << "," << row;
    }
  EXPECT_EQ(TextScreen.textAttr, 0x07);
}

TEST(SetupProgram, EachEntryIsAskedUnderItsHintWithTheCursorInItsArea) {
  ScratchDir dir;
  SetupRun run;
  const FormAnswers answers = SampleAnswers();
  const struct {
    int entry;
    const char* hint;
    int hintRow, hintColumn, colour;
  } hints[] = {
      {1, "Enter Your First Name Here.", 19, 29, 15},
      {5, "Ex: Midnight Harbor BBS", 20, 30, 14},
      {6, "Value Must Be 10 - 40.", 20, 31, 14},
      {9, "CALLINFO, DOORSYS, PCB12, PCB14, PCB15, PHOENIX", 19, 18, 14},
      {10, "(PCB12), Specify 1,2,3,4. Enter 0 If Otherwise", 20, 19, 15},
      {13, "Comport And IRQ #. Ex: 03E8 5.", 20, 28, 15},
      {17, "A Value Between 0 - 7.", 20, 32, 14},
  };
  int checked = 0;
  int entry = 1;
  for (const auto& h : hints) {
    // Types the answers up to, but not including, the entry to be looked at. For entry 1 nothing
    // is typed; for entry 5 the answers 1 to 4 are. The counter carries on from one hint to the
    // next, so no answer is typed twice.
    for (; entry < h.entry; ++entry) run.Keys(answers.entry[entry - 1] + "\r");
    // The check runs inside Run(), after this loop has ended, so it takes its own copy of h. The
    // counter is captured by reference and outlives the run.
    run.Check([&, h] {
      const FormEntry& field = FormEntryAt(h.entry);
      EXPECT_EQ(ScreenWhereX(), field.column) << h.entry;
      EXPECT_EQ(ScreenWhereY(), field.row) << h.entry;
      const std::string text = h.hint;
      EXPECT_EQ(Cells(h.hintColumn, h.hintRow, int(text.size())), text) << h.entry;
      // The high digit is the light grey background and the low one the text colour: 15 gives
      // 0x7F, 14 gives 0x7E.
      EXPECT_EQ(ScreenCellAttr(h.hintColumn, h.hintRow), 0x70 | h.colour) << h.entry;
      ++checked;
    });
  }
  // The keys run out at entry 17, before any confirmation, which is why no file may exist. The
  // count below proves that all seven checks ran.
  EXPECT_EQ(run.Run(), SetupRun::kScriptEnded);
  EXPECT_EQ(checked, 7);
  EXPECT_FALSE(HostFileExists("QUIZALMA.CFG"));
}

TEST(SetupProgram, AShortHintLeavesNothingOfTheLongerOneBefore) {
  ScratchDir dir;
  SetupRun run;
  const std::string keys = FormKeys(SampleAnswers());
  std::string row19, row20;
  // The 7 is the length of the searched text with its Enter, so the keys stop right after entry 13
  // and entry 14's hint is on the screen.
  run.Keys(keys.substr(0, keys.find("03e8 5\r") + 7)).Check([&] {
    // Columns 18 to 64 are the span that the 47-character hint of entry 9 fills. The expected text
    // is padded to the same width, two blanks in front and 45 cells after, so leftovers on either
    // side would differ.
    row19 = Cells(18, 19, 47);
    row20 = Cells(18, 20, 47);
  });
  EXPECT_EQ(run.Run(), SetupRun::kScriptEnded);
  // Hint 14 replaced hint 13, whose rows are longer.
  auto padded = [](std::string text) { return "  " + text + std::string(45 - text.size(), ' '); };
  EXPECT_EQ(row19, padded("   Maximum Time Allowed For User To Play."));
  EXPECT_EQ(row20, padded("      Leave Blank For No Restriction."));
}

TEST(SetupProgram, ARefusedNumberIsAskedAgainInBlankedCells) {
  ScratchDir dir;
  SetupRun run;
  FormAnswers answers = SampleAnswers();
  std::string keys;
  // Answers entries 1 to 5, which brings the cursor to the questions per day at column 3, row 14.
  for (int entry = 1; entry <= 5; ++entry) keys += answers.entry[entry - 1] + "\r";
  bool blanked = false;
  run.Keys(keys + "100\r").Check([&] {
    // Columns 3 and 4 are blank in the white on black of an entry. Column 5 is blank too, but on
    // the form's grey, so no digit of the refused 100 is left.
    blanked = ScreenCellChar(3, 14) == ' ' && ScreenCellAttr(3, 14) == 0x0F && ScreenCellChar(4, 14) == ' ' &&
              ScreenCellAttr(4, 14) == 0x0F && ScreenCellChar(5, 14) == ' ' && ScreenCellAttr(5, 14) == 0x7F &&
              ScreenWhereX() == 3 && ScreenWhereY() == 14 && RowHas(20, "Value Must Be 10 - 40.");
  });
  // 9 is below the lower bound and is asked again; 40 is the upper bound itself and moves on to
  // the entry at column 33, row 4.
  run.Keys("9\r").Keys("40\r");
  bool nextEntry = false;
  run.Check([&] { nextEntry = ScreenWhereX() == 33 && ScreenWhereY() == 4 && Cells(3, 14, 3) == "40 "; });
  EXPECT_EQ(run.Run(), SetupRun::kScriptEnded);
  EXPECT_TRUE(blanked);
  EXPECT_TRUE(nextEntry);
}

TEST(SetupProgram, NoToTheStatusLineSkipsItsColoursAndWritesNoStatusLines) {
  ScratchDir dir;
  SetupRun run;
  FormAnswers answers = SampleAnswers();
  // The index is the entry number counted from 1. With N here FormKeys leaves out answers 16 and
  // 17, so the next key typed goes to the confirmation.
  answers[Entry::StatusLine] = "N";
  bool confirming = false;
  run.Keys(FormKeys(answers)).Check([&] { confirming = RowHas(19, "Is The Above Information Correct ?"); });
  run.Keys("Y");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(confirming);
  const std::string file = ReadFile("QUIZALMA.CFG");
  EXPECT_EQ(file.find("STAT"), std::string::npos) << file;
  // MAXTIME has to be the very last line, so nothing about the status line follows it.
  EXPECT_TRUE(file.ends_with("PORT3 03e8 5\r\nMAXTIME 45\r\n")) << file;
}

TEST(SetupProgram, NoAtTheConfirmationAsksTheWholeFormAgainFromEmpty) {
  ScratchDir dir;
  SetupRun run;
  FormAnswers first = SampleAnswers();
  first[Entry::SerialPort] = "03E8 5";
  FormAnswers second = SampleAnswers();
  second[Entry::SysopFirstName] = "Jo";
  // An empty port and a time of 0 each leave their line out of the file, as the last two
  // expectations show.
  second[Entry::SerialPort] = "";
  second[Entry::MaxTime] = "0";
  bool emptyAgain = false;
  // The x is not an answer to the confirmation and is ignored; the n then starts the form again.
  run.Keys(FormKeys(first)).Keys("x").Keys("n").Check([&] {
    emptyAgain = Cells(3, 4, 26) == std::string(26, ' ') && Cells(55, 4, 7) == std::string(7, ' ') &&
                 Cells(55, 12, 2) == "  " && RowHas(19, "Enter Your First Name Here.") &&
                 ScreenWhereX() == 3 && ScreenWhereY() == 4;
  });
  run.Keys(FormKeys(second)).Keys("y");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(emptyAgain);
  const std::string file = ReadFile("QUIZALMA.CFG");
  EXPECT_NE(file.find("SYSOPFIRST Jo\r\n"), std::string::npos) << file;
  // The line break in front ties the match to the start of a line; without it the PORT inside
  // COMPORT would be found.
  EXPECT_EQ(file.find("\r\nPORT"), std::string::npos) << file;
  EXPECT_EQ(file.find("MAXTIME"), std::string::npos) << file;
}

TEST(SetupProgram, EscAndALongFirstNameGoIntoTheFileAsTyped) {
  ScratchDir dir;
  SetupRun run;
  FormAnswers answers = SampleAnswers();
  // These are 30 characters for an entry that takes 26, so the digits are dropped and the name
  // ends at Z.
  answers[Entry::SysopFirstName] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  answers[Entry::SysopLastName] = "Sm\x1bth";
  run.Keys(FormKeys(answers)).Keys("y");
  EXPECT_EQ(run.Run(), 0);
  const std::string file = ReadFile("QUIZALMA.CFG");
  EXPECT_NE(file.find("\r\nSYSOPFIRST ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nSYSOPLAST Sm\x1bth\r\n"), std::string::npos)
      << file;
}

TEST(SetupProgram, AnEmptyLockedRateStillGivesTheLockbaudLine) {
  ScratchDir dir;
  SetupRun run;
  run.Keys(FormKeys(SampleAnswers())).Keys("y");
  EXPECT_EQ(run.Run(), 0);
  // The keyword is written with its trailing space and no value, unlike PORT and MAXTIME, whose
  // lines disappear for an empty or zero answer.
  EXPECT_NE(ReadFile("QUIZALMA.CFG").find("\r\nCOMPORT 1\r\nLOCKBAUD \r\nPORT3"), std::string::npos);
}

TEST(SetupProgram, DigitBackspaceDigitInTheMakeUpDaysKeepsTheSecondDigit) {
  ScratchDir dir;
  SetupRun run;
  FormAnswers answers = SampleAnswers();
  // After the ignored Enter, 4 is held and taken back, then 2 is held. The Enter that ends the
  // entry is added by FormKeys.
  answers[Entry::MakeUpDays] = "\r4\b2";  // Enter with nothing taken is ignored
  run.Keys(FormKeys(answers)).Keys("y");
  EXPECT_EQ(run.Run(), 0);
  // Seven characters cover the first two lines: 25 questions and 2 make-up days.
  EXPECT_EQ(ReadFile("QUIZALMA.CFG").substr(0, 7), "25\r\n2\r\n");
}

TEST(SetupProgram, AnExistingFileIsReplacedWhole) {
  ScratchDir dir;
  // Any tail of the old content left behind would break the exact comparison below.
  WriteFile("QUIZALMA.CFG", std::string(2000, 'x'));
  SetupRun run;
  run.Keys(FormKeys(SampleAnswers())).Keys("y");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(ReadFile("QUIZALMA.CFG"), kSampleConfigFile);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"QUIZALMA.CFG"});
}

TEST(SetupProgram, NothingIsWrittenBeforeTheConfirmation) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", "old\r\n");
  SetupRun run;
  // Fills in the whole form but gives no answer to the confirmation, so the script ends while the
  // program waits there.
  run.Keys(FormKeys(SampleAnswers()));
  EXPECT_EQ(run.Run(), SetupRun::kScriptEnded);
  EXPECT_EQ(ReadFile("QUIZALMA.CFG"), "old\r\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"QUIZALMA.CFG"});
}

// The new file cannot be created (a directory holds its name): the fatal
// report, its DOS error as the exit code, and the old file untouched.
TEST(SetupProgram, AFailedWriteEndsWithTheIoErrorAndKeepsTheOldFile) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", "old\r\n");
  std::filesystem::create_directory(ReplacementName("QUIZALMA.CFG"));
  SetupRun run;
  run.Keys(FormKeys(SampleAnswers())).Keys("y");
  EXPECT_EQ(run.Run(), 5);
  // The report names the configuration file, although it is the replacement that could not be
  // created.
  EXPECT_TRUE(ScreenHas("I/O error 5: access denied (QUIZALMA.CFG)"));
  EXPECT_EQ(ReadFile("QUIZALMA.CFG"), "old\r\n");
}

// A link planted at the new file's name points at a file that stays as it was.
TEST(SetupProgram, TheNewFileIsNeverWrittenThroughALink) {
  ScratchDir dir;
  WriteFile("QUIZALMA.CFG", "old\r\n");
  WriteFile("secret", "secret\n");
  // Opening this name for writing in the ordinary way would follow the link and overwrite the file
  // it points at.
  std::filesystem::create_symlink(std::filesystem::absolute("secret"), ReplacementName("QUIZALMA.CFG"));
  SetupRun run;
  run.Keys(FormKeys(SampleAnswers())).Keys("y");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(ReadFile("secret"), "secret\n");
  EXPECT_EQ(ReadFile("QUIZALMA.CFG"), kSampleConfigFile);
  // The planted link is no longer listed: only the configuration and the untouched file remain.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"QUIZALMA.CFG", "secret"}));
}

TEST(SetupProgram, ALinkedConfigurationStaysALink) {
  ScratchDir dir;
  std::filesystem::create_directory("shared");
  WriteFile("shared/QUIZALMA.CFG", "old\r\n");
  // Renaming a new file onto this name would replace the link itself and leave the shared file
  // old, so both the link and its target are checked.
  std::filesystem::create_symlink("shared/QUIZALMA.CFG", "QUIZALMA.CFG");
  SetupRun run;
  run.Keys(FormKeys(SampleAnswers())).Keys("y");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink("QUIZALMA.CFG"));
  EXPECT_EQ(ReadFile("shared/QUIZALMA.CFG"), kSampleConfigFile);
}

}  // namespace
