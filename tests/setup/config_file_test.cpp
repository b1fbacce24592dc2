// The configuration file's lines as the answers decide them.
#include "setup/config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/form_values.h"
#include "tests/setup/setup_run.h"

namespace {

// Entries are numbered from 1 while the answers are stored from 0. The form values are shared
// state that ConfigurationLines reads without arguments, so all of them are written and none is
// left over from an earlier case.
void FillSetupForm(const FormAnswers& answers) {
  for (int number = 1; number <= kEntryCount; ++number) FormValue(number) = answers.entry[number - 1];
}

// The keyword lines behind the seven leading ones.
std::vector<std::string> KeywordLines(const FormAnswers& answers) {
  FillSetupForm(answers);
  const std::vector<std::string> lines = ConfigurationLines();
  // Skips the leading lines by position, which is valid only when there are at least seven.
  return std::vector<std::string>(lines.begin() + 7, lines.end());
}

TEST(ConfigurationLines, LeadingLinesComeInTheOrderTheGameReadsThem) {
  FillSetupForm(SampleAnswers());
  const std::vector<std::string> lines = ConfigurationLines();
  // Stops the test here if there are too few lines, since the range taken next would run past the
  // end.
  ASSERT_GE(lines.size(), 7u);
  const std::vector<std::string> leading(lines.begin(), lines.begin() + 7);
  EXPECT_EQ(leading, (std::vector<std::string>{"25", "3", "QUIZANSI.BBS", "QUIZASCI.BBS", "SYSOPFIRST Mary",
                                               "SYSOPLAST Smith", "Midnight Harbor BBS"}));
}

TEST(ConfigurationLines, EachAnswerGivesItsKeywordLineOnlyWhenItsConditionHolds) {
  // Each row changes one answer of the sample and lists all the keyword lines, so a missing, extra
  // or misplaced line fails. COM port 0 drops COMPORT, and a time of "" or "0" drops MAXTIME.
  // Status "n" drops all three status lines. BBSTYPE and LOCKBAUD are written even when their
  // answer is empty, and then end in a space.
  const struct {
    int entry;
    std::string answer;
    std::vector<std::string> lines;
  } cases[] = {
      {Entry::LocalMono, "n", {"BBSTYPE DOORSYS", "COMPORT 1", "LOCKBAUD ", "PORT3 03e8 5", "MAXTIME 45",
                               "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::LocalMono, "Y", {"MONO", "BBSTYPE DOORSYS", "COMPORT 1", "LOCKBAUD ", "PORT3 03e8 5",
                               "MAXTIME 45", "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::ComPort, "0", {"MONO", "BBSTYPE DOORSYS", "LOCKBAUD ", "PORT3 03e8 5", "MAXTIME 45",
                             "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::ComPort, "2", {"MONO", "BBSTYPE DOORSYS", "COMPORT 2", "LOCKBAUD ", "PORT3 03e8 5",
                             "MAXTIME 45", "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::Fossil, "y", {"MONO", "BBSTYPE DOORSYS", "COMPORT 1", "FOSSIL", "LOCKBAUD ", "PORT3 03e8 5",
                            "MAXTIME 45", "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::Fossil, "X", {"MONO", "BBSTYPE DOORSYS", "COMPORT 1", "XFOSSIL", "LOCKBAUD ", "PORT3 03e8 5",
                            "MAXTIME 45", "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::LockedBaud, "38400", {"MONO", "BBSTYPE DOORSYS", "COMPORT 1", "LOCKBAUD 38400",
                                    "PORT3 03e8 5", "MAXTIME 45", "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::MaxTime, "", {"MONO", "BBSTYPE DOORSYS", "COMPORT 1", "LOCKBAUD ", "PORT3 03e8 5",
                            "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::MaxTime, "0", {"MONO", "BBSTYPE DOORSYS", "COMPORT 1", "LOCKBAUD ", "PORT3 03e8 5",
                             "STATUS ON", "STATFORE 15", "STATBACK 1"}},
      {Entry::StatusLine, "n", {"MONO", "BBSTYPE DOORSYS", "COMPORT 1", "LOCKBAUD ", "PORT3 03e8 5",
                                "MAXTIME 45"}},
      {Entry::BbsType, "", {"MONO", "BBSTYPE ", "COMPORT 1", "LOCKBAUD ", "PORT3 03e8 5", "MAXTIME 45",
                            "STATUS ON", "STATFORE 15", "STATBACK 1"}},
  };
  for (const auto& c : cases) {
    // Starts again from the sample, so that one row's change does not carry over into the next.
    FormAnswers answers = SampleAnswers();
    answers[c.entry] = c.answer;
    EXPECT_EQ(KeywordLines(answers), c.lines) << "entry " << c.entry << " = '" << c.answer << "'";
  }
}

TEST(ConfigurationLines, ThePortLineFollowsTheFirstThreeCharactersOfEntry13) {
  // 03F, 02F, 03E and 02E select PORT1 to PORT4 whatever the case of the letter, and the whole
  // answer is then copied as typed: "03Ex" gives "PORT3 03Ex". A leading space, a missing zero, a
  // 0x prefix or fewer than three characters shifts or shortens the match, and no line is written.
  const struct {
    std::string answer, line;  // line empty: no port line
  } cases[] = {
      {"03F8", "PORT1 03F8"},     {"02f8 3", "PORT2 02f8 3"}, {"03e8 5", "PORT3 03e8 5"},
      {"03E8 5", "PORT3 03E8 5"}, {"02E8 7", "PORT4 02E8 7"}, {"03Ex", "PORT3 03Ex"},
      {"3E8 5", ""},              {"03", ""},                 {"", ""},
      {"03A0 4", ""},             {" 03E8 5", ""},            {"0x3E8 5", ""},
  };
  for (const auto& c : cases) {
    FormAnswers answers = SampleAnswers();
    answers[Entry::SerialPort] = c.answer;
    std::string portLine;
    // Only a line that starts with PORT counts, so COMPORT is passed over; if none does, portLine
    // stays empty, as the table's empty rows expect.
    for (const std::string& line : KeywordLines(answers))
      if (line.rfind("PORT", 0) == 0) portLine = line;
    EXPECT_EQ(portLine, c.line) << "'" << c.answer << "'";
  }
}

}  // namespace
