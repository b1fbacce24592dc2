// The built door played by a caller on the serial line: a whole day of a
// small topic answered right and wrong, read back from the data files byte by
// byte, and a caller quitting from a question, which rewrites the bulletins.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "game/records.h"
#include "tests/scenarios/blackbox_caller.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/topic_file_writer.h"

namespace {

// Written into the topic file, looked for in the topic list and expected again in the sysop's log.
constexpr const char* kTopicName = "Mixed Bag";

// A question of the fixture and the keys of a right and of a wrong answer.
struct FixtureQuestion {
  // right and wrong are sent exactly as they stand, so a typed answer carries its own Enter while
  // the other kinds take a single key.
  QuestionText text;
  std::string right, wrong;
};

// One question of each kind. The position in this list is also the question's number in the topic
// file and in the player's map of right answers, so reordering it changes what the tests compare.
std::vector<FixtureQuestion> Fixture() {
  std::vector<FixtureQuestion> questions(3);
  QuestionText& choice = questions[0].text;
  choice.lines[0] = "Which planet is known as the";
  choice.lines[1] = "Red Planet?";
  choice.kind = kKindMultipleChoice;
  choice.correctChoice = 'B';
  choice.choices[0] = "Venus";
  choice.choices[1] = "Mars";
  choice.choices[2] = "Jupiter";
  choice.choices[3] = "Saturn";
  // Keys come in both cases, and the typed answer is lower case against the stored "PARIS", so the
  // door has to accept either.
  questions[0].right = "b";
  questions[0].wrong = "D";

  QuestionText& trueFalse = questions[1].text;
  trueFalse.lines[0] = "The Pacific is the largest";
  trueFalse.lines[1] = "ocean on Earth.";
  trueFalse.kind = kKindTrueFalse;
  trueFalse.trueFalse = 'T';
  questions[1].right = "t";
  questions[1].wrong = "F";

  QuestionText& fillIn = questions[2].text;
  fillIn.lines[0] = "Which city is the capital";
  fillIn.lines[1] = "of France?";
  fillIn.kind = kKindFillIn;
  fillIn.choices[0] = "PARIS";
  questions[2].right = "paris\r";
  questions[2].wrong = "lyon\r";
  return questions;
}

// Adds the questions in list order, which keeps their numbers in the file equal to their indices
// here.
void WriteFixtureTopic(const std::vector<FixtureQuestion>& questions) {
  Topic topic;
  TopicClear(topic);
  SetTopicName(topic, kTopicName);
  for (const FixtureQuestion& q : questions) TopicAddQuestion(topic, q.text);
  WriteTopicFile("QUIZALMA.TOP", &topic, 1);
}

// The prompt of the question's kind stands whole, so its text lines do too.
bool PromptShown(const CallerScreen& s, const QuestionText& q) {
  switch (q.kind) {
    // Choice D on row 20 is the lowest of the four, so finding it stands for the whole list.
    case kKindMultipleChoice: return ShowsAt(s, 51, 20, "D. " + q.choices[3]);
    case kKindTrueFalse: return ShowsAt(s, 51, 17, "True Or False ? (T/F)");
    default: return ShowsAt(s, 47, 17, "Enter Answer (20 Char's Max):");
  }
}

// Index of the fixture question asked on the screen, or -1.
int QuestionOnScreen(const CallerScreen& s, const std::vector<FixtureQuestion>& questions) {
  for (size_t i = 0; i < questions.size(); ++i) {
    const QuestionText& q = questions[i].text;
    // Compares one cell more than the text, which must be blank. A longer line that merely starts
    // with the same words is therefore no match.
    if (ScreenText(s, 47, 12, static_cast<int>(q.lines[0].size()) + 1) == q.lines[0] + " " && PromptShown(s, q))
      return static_cast<int>(i);
  }
  return -1;
}

class Play {
 public:
  // Keeps a reference to the call, which must outlive this object. The questions are a fresh copy
  // and match the door's only if the topic file was also written from Fixture().
  explicit Play(DoorCaller& call) : call_(call), questions_(Fixture()) {}

  // From the menu to the first question of the only topic.
  void ChooseTheTopic() {
    ASSERT_TRUE(call_.WaitFor([](const CallerScreen& s) { return ShowsAt(s, 36, 16, " Quit to BBS"); }))
        << call_.Dump();
    call_.Keys("1");
    // Background 7 is the selection bar. Waiting for it as well as for the name makes sure Enter
    // finds the topic selected.
    ASSERT_TRUE(call_.WaitFor(
        [](const CallerScreen& s) { return ShowsAt(s, 53, 9, kTopicName) && s.Background(53, 9) == 7; }))
        << call_.Dump();
    call_.Keys("\r");
  }

  // The next question, drawn whole in the panel; its index in the fixture.
  int NextQuestion() {
    int asked = -1;
    // The condition stores the index as it tests, so when the wait ends asked belongs to the very
    // screen that stopped it.
    EXPECT_TRUE(call_.WaitFor([&](const CallerScreen& s) { return (asked = QuestionOnScreen(s, questions_)) >= 0; }))
        << call_.Dump();
    // A function that returns a value cannot use the ASSERT macros, so a failure is passed on as
    // -1 and the caller has to check it before using the index.
    if (asked < 0) return -1;
    const CallerScreen& s = call_.Screen();
    const QuestionText& q = questions_[static_cast<size_t>(asked)].text;
    EXPECT_TRUE(ShowsAt(s, 46, 11, "Question:")) << call_.Dump();
    EXPECT_TRUE(ShowsAt(s, 47, 13, q.lines[1])) << call_.Dump();
    EXPECT_EQ(s.Foreground(47, 12), 15);
    if (q.kind == kKindMultipleChoice) {
      // The letters A to D go with rows 17 to 20.
      for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(ShowsAt(s, 51, 17 + c, std::string(1, static_cast<char>('A' + c)) + ". " + q.choices[c]))
            << call_.Dump();
      // The letter at column 51 and the choice's text, three cells further on, have different
      // colours.
      EXPECT_EQ(s.Foreground(51, 17), 14);
      EXPECT_EQ(s.Foreground(54, 17), 15);
    }
    return asked;
  }

  // Answers the question on screen and waits for its notice and for the
  // panel to be cleared after it.
  void Answer(int asked, bool right) {
    const FixtureQuestion& q = questions_[static_cast<size_t>(asked)];
    call_.Keys(right ? q.right : q.wrong);
    // The notices are 11 and 9 characters long; starting at 56 and 57, both are centred on column
    // 61.
    const int column = right ? 56 : 57;
    // A wrong typed answer has its notice one row lower than the other cases.
    const int row = !right && q.text.kind == kKindFillIn ? 23 : 22;
    const std::string notice = right ? "* Correct *" : "* Wrong *";
    ASSERT_TRUE(call_.WaitFor([&](const CallerScreen& s) { return ShowsAt(s, column, row, notice); }))
        << "waiting for " << notice << " on row " << row << "\n"
        << call_.Dump();
    const CallerScreen& s = call_.Screen();
    EXPECT_EQ(s.Foreground(column, row), 7);
    EXPECT_EQ(s.Foreground(column + 2, row), 12);
    // The old question must be gone before NextQuestion looks. A wrongly answered question can
    // come again, so its text left on the screen would pass for the next one.
    ASSERT_TRUE(call_.WaitFor([](const CallerScreen& s) { return s.Char(47, 12) == ' '; })) << call_.Dump();
  }

  // Quits from the question on screen; answers "N" at "View Scores?".
  void Quit(int asked) {
    // At a typed question the Q is entered like an answer and needs Enter; elsewhere the key alone
    // is enough.
    call_.Keys(questions_[static_cast<size_t>(asked)].text.kind == kKindFillIn ? "Q\r" : "Q");
    ASSERT_TRUE(call_.WaitFor([](const CallerScreen& s) { return ShowsAt(s, 54, 22, "Quit Game? [Y/N]"); }))
        << call_.Dump();
    call_.Keys("Y");
    ASSERT_TRUE(call_.WaitFor(GameOverShown)) << call_.Dump();
    call_.Keys("N");
  }

  // Static, so it can be handed to WaitFor as a plain function and used without a Play object.
  static bool GameOverShown(const CallerScreen& s) {
    return ShowsAt(s, 55, 14, "- Game  Over -") && ShowsAt(s, 53, 15, "View Scores? [Y/N]");
  }

  const std::vector<FixtureQuestion>& Questions() const { return questions_; }

 private:
  DoorCaller& call_;
  std::vector<FixtureQuestion> questions_;
};

// Little-endian fields of a file as the game stores them.
int Int16At(const std::string& file, size_t offset) {
  // The low byte comes first: 0A 00 reads as 10, and FF FF as -1 through the signed cast. at()
  // throws on a file that is too short instead of reading past its end.
  return static_cast<int16_t>(static_cast<uint8_t>(file.at(offset)) | static_cast<uint8_t>(file.at(offset + 1)) << 8);
}
// The first byte is the length and the text follows: 0A and then the ten characters of "MARY
// SMITH". What fills the rest of the field is ignored.
std::string StringAt(const std::string& file, size_t offset) {
  return file.substr(offset + 1, static_cast<uint8_t>(file.at(offset)));
}
std::string BytesAt(const std::string& file, size_t offset, size_t count) { return file.substr(offset, count); }

// 20.0 (two right of ten) as a 48-bit float: exponent 4 + 129, fraction 1/4.
const std::string kOneFifthFloat48("\x85\x00\x00\x00\x00\x20", 6);
// Built from a count, because a plain literal would end at its first zero byte.
const std::string kZeroFloat48(6, '\0');

// 11, 12 and 13 fall through to "th", as do all days not listed.
std::string Suffix(int day) {
  if (day == 1 || day == 21 || day == 31) return "st";
  if (day == 2 || day == 22) return "nd";
  if (day == 3 || day == 23) return "rd";
  return "th";
}

// Blanks before the bulletin's title for a month from 1 to 12; 28 blanks for January put the
// title's star in column 29.
int MonthPad(int month) {
  constexpr int kPads[] = {28, 28, 29, 29, 31, 30, 30, 29, 27, 28, 28, 28};
  return kPads[month - 1];
}

// Text after the last line end is kept with a mark, so a missing CR LF shows up in the comparison:
// "a\r\nb" gives "a" and "b<no line end>". An empty file gives no lines.
std::vector<std::string> DosLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) lines.push_back(text.substr(start) + "<no line end>");
  return lines;
}

TEST(BlackBoxPlay, AWholeDayIsStoredInThePlayerRecordAndMakesTheDaysChampion) {
  ScratchDir dir;
  WriteInstallation({.questionsPerDay = 10, .makeUpDaysPerDay = 0});
  WriteFixtureTopic(Fixture());
  DoorCaller call({"QUIZALMA_LOG=door.log"});
  Play play(call);
  // The date is taken before play begins, because records and champions are stored by day of the
  // month.
  const int today = HostToday().day;

  // Two right, then the one question left in the pool answered wrong until
  // the day's ten are done: with three questions in the topic every kind is
  // asked, whatever the order of the draw.
  play.ChooseTheTopic();
  std::vector<int> rightOnes;
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE("answer " + std::to_string(n + 1));
    const int asked = play.NextQuestion();
    ASSERT_GE(asked, 0);
    // Two right answers take two of the three questions out of the pool; the third is then
    // answered wrong eight times, which makes 2 of 10, or 20.00%.
    const bool right = n < 2;
    if (right) rightOnes.push_back(asked);
    play.Answer(asked, right);
    // A failed ASSERT inside Answer only leaves Answer itself. Without this check the loop would
    // go on and wait out the deadline for each remaining question.
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(call.WaitFor(Play::GameOverShown)) << call.Dump();
  // These cells held the "Question:" label; the panel has to be cleared once the day is over.
  EXPECT_EQ(call.Text(46, 11, 10), std::string(10, ' '));
  EXPECT_TRUE(ShowsAt(call.Screen(), 35, 14, "20.00%")) << call.Dump();
  EXPECT_TRUE(ShowsAt(call.Screen(), 35, 20, "20.00%")) << call.Dump();
  call.Keys("N");
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return ShowsAt(s, 1, 3, "Returning To "); })) << call.Dump();
  // The data files are read only after the door has ended, when it can no longer write to them.
  ASSERT_EQ(call.End(), 0) << call.Dump();
  // A run across midnight may have been stored under either day, so it is skipped and not counted
  // as a failure.
  if (HostToday().day != today) GTEST_SKIP() << "the date changed during the run";

  const std::string players = ReadFile("QUIZALMA.DAT");
  ASSERT_EQ(players.size(), kPlayerRecordSize);
  // The map has a byte for each question, FF until it is answered right and then the question's
  // own number. If 0 and 2 were right, the map starts 00 FF 02.
  std::string map(4800, '\xFF');
  for (int q : rightOnes) map[static_cast<size_t>(q)] = static_cast<char>(q);
  EXPECT_EQ(BytesAt(players, 0, 4800), map) << "right ones " << rightOnes[0] << ", " << rightOnes[1];
  EXPECT_EQ(Int16At(players, 4800), 1);  // DaysPlayed
  for (int day = 1; day <= 31; ++day) {
    // Each day has 13 bytes: started 1, answered 2, right 2, percent 6, wrong 2. Day 3 starts at
    // 4802 + 26 = 4828, and the 31 days end just before the name at 5205.
    const size_t entry = 4802 + 13 * static_cast<size_t>(day - 1);
    if (day != today) {
      EXPECT_EQ(BytesAt(players, entry, 13), std::string(13, '\0')) << "day " << day;
      continue;
    }
    EXPECT_EQ(players[entry], 1);                                  // started
    EXPECT_EQ(Int16At(players, entry + 1), 10);                    // answered
    EXPECT_EQ(Int16At(players, entry + 3), 2);                     // right
    EXPECT_EQ(BytesAt(players, entry + 5, 6), kOneFifthFloat48);   // percent
    EXPECT_EQ(Int16At(players, entry + 11), 8);                    // wrong
  }
  EXPECT_EQ(StringAt(players, 5205), "MARY SMITH");
  EXPECT_EQ(Int16At(players, 5227), 2);                     // MonthRight
  EXPECT_EQ(BytesAt(players, 5229, 6), kOneFifthFloat48);   // MonthPercent
  EXPECT_EQ(Int16At(players, 5235), 8);                     // MonthWrong
  EXPECT_EQ(Int16At(players, 5237), 0);                     // MakeUpDaysUsedToday
  EXPECT_EQ(Int16At(players, 5239), today);                 // LastDayPlayed

  const std::string champions = ReadFile("QUIZALMA.CMP");
  ASSERT_EQ(champions.size(), kChampionsRecordSize);
  for (int day = 1; day <= 31; ++day) {
    // Each day's champion takes 284 bytes: the name at 0, the percentage as a number at 22 and the
    // same as text at 28.
    const size_t entry = 284 * static_cast<size_t>(day - 1);
    const bool champion = day == today;
    EXPECT_EQ(StringAt(champions, entry), champion ? "MARY SMITH" : "Nobody Yet") << "day " << day;
    EXPECT_EQ(BytesAt(champions, entry + 22, 6), champion ? kOneFifthFloat48 : kZeroFloat48) << "day " << day;
    EXPECT_EQ(StringAt(champions, entry + 28), champion ? "20.00%" : "00.00%") << "day " << day;
  }
  // Only quitting from a question writes the bulletins.
  EXPECT_FALSE(HostFileExists("QUIZANSI.BBS"));
  EXPECT_FALSE(HostFileExists("QUIZASCI.BBS"));

  // The sysop's log: each event after its time, node and caller.
  std::vector<std::string> events;
  const std::string log = ReadFile("door.log");
  for (size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = log.substr(start, end - start);
    const std::string who = " node 1 caller MARY SMITH: ";
    // The time in front varies from run to run, so only what follows the caller's name is
    // compared. A line without the expected node and caller is kept whole with a mark, which makes
    // the comparison fail and show it.
    const size_t at = line.find(who);
    events.push_back(at == std::string::npos ? "(no who) " + line : line.substr(at + who.size()));
  }
  const std::vector<std::string> expected{
      "start: BBS type DOORSYS, line COM1 stdio", "topic chosen: Mixed Bag",
      "day " + std::to_string(today) + " of " + HostToday().monthName + " finished: 2 right, 8 wrong; month score 2 right",
      "end: quit"};
  EXPECT_EQ(events, expected) << log;
}

TEST(BlackBoxPlay, QuittingFromAQuestionSavesTheDaySoFarAndRewritesBothBulletins) {
  ScratchDir dir;
  WriteInstallation({.questionsPerDay = 10, .makeUpDaysPerDay = 0, .firstName = "John", .lastName = "Doe"});
  const HostDate today = HostToday();
  // Mary has played before; the plain bulletin is left from an earlier day,
  // the ANSI one does not exist yet.
  PlayerRecord mary;
  // The last day played is 1, which becomes the "1st" in Mary's bulletin line.
  InitNewPlayerRecord(mary, "MARY SMITH", 1);
  SetDaysPlayed(mary, 12);
  SetMonthRight(mary, 25);
  SetMonthWrong(mary, 5);
  // 25 right of 30 answered is 83.33%, the figure expected in the bulletin.
  SetMonthPercent(mary, 25.0 / 30.0 * 100.0);
  const std::string maryBytes(reinterpret_cast<const char*>(mary.bytes), sizeof mary.bytes);
  WriteFile("QUIZALMA.DAT", maryBytes);
  // Thirty old lines against the 22 of a new bulletin: if the file were overwritten without being
  // cut to length, old lines would be left and the count below would be wrong.
  WriteFile("QUIZASCI.BBS", CrLfLines(std::vector<std::string>(30, "an old bulletin line")));

  WriteFixtureTopic(Fixture());
  DoorCaller call;
  Play play(call);
  play.ChooseTheTopic();
  const int first = play.NextQuestion();
  ASSERT_GE(first, 0);
  play.Answer(first, true);
  const int second = play.NextQuestion();
  ASSERT_GE(second, 0);
  // A question answered right leaves the pool, so the same one must not come again.
  EXPECT_NE(second, first);
  // The second question is left unanswered, so the day stands at one answered and one right, hence
  // 100.00% for John.
  play.Quit(second);
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return ShowsAt(s, 1, 3, "Returning To "); })) << call.Dump();
  ASSERT_EQ(call.End(), 0) << call.Dump();
  if (HostToday().day != today.day) GTEST_SKIP() << "the date changed during the run";

  const std::string pad(static_cast<size_t>(MonthPad(today.month)), ' ');
  // Single digits get a leading blank, so the day fills four cells either way: " 3rd" or "14th".
  const std::string day = (today.day <= 9 ? " " : "") + std::to_string(today.day) + Suffix(today.day);
  const std::vector<std::string> plain = DosLines(ReadFile("QUIZASCI.BBS"));
  ASSERT_EQ(plain.size(), 22u);
  EXPECT_EQ(plain[0], pad + "* " + today.monthName + " Score Card *");
  EXPECT_EQ(plain[5], "        MARY SMITH             1st    12       25        5       83.33%");
  EXPECT_EQ(plain[6], "        JOHN DOE              " + day + "     1        1        0      100.00%");
  EXPECT_EQ(plain[7], "");

  const std::vector<std::string> ansi = DosLines(ReadFile("QUIZANSI.BBS"));
  ASSERT_EQ(ansi.size(), 22u);
  // The codes first clear the screen and move the cursor home. Then comes the same title as in the
  // plain file, with colour changes around the stars, the month and the words.
  EXPECT_EQ(ansi[0], "\x1b[40m\x1b[2J\x1b[1;1H\x1b[1;37;40m" + pad + "\x1b[31m* \x1b[1;33;40m" + today.monthName +
                         "\x1b[1;37;40m Score Card\x1b[31m *");

  // The unfinished day is stored; it makes no champion.
  const std::string players = ReadFile("QUIZALMA.DAT");
  // John is new, so his record is added behind Mary's, and hers must come through unchanged.
  ASSERT_EQ(players.size(), 2 * kPlayerRecordSize);
  EXPECT_EQ(players.substr(0, kPlayerRecordSize), maryBytes);
  const std::string john = players.substr(kPlayerRecordSize);
  EXPECT_EQ(StringAt(john, 5205), "JOHN DOE");
  const size_t entry = 4802 + 13 * static_cast<size_t>(today.day - 1);
  EXPECT_EQ(john[entry], 1);
  EXPECT_EQ(Int16At(john, entry + 1), 1);
  EXPECT_EQ(Int16At(john, entry + 3), 1);
  EXPECT_EQ(static_cast<uint8_t>(john[static_cast<size_t>(first)]), first);
  // The question he quit from was not answered right, so its byte in the map is still FF.
  EXPECT_EQ(static_cast<uint8_t>(john[static_cast<size_t>(second)]), 0xFF);
  const std::string champions = ReadFile("QUIZALMA.CMP");
  ASSERT_EQ(champions.size(), kChampionsRecordSize);
  // John had 100% so far, but one answer out of ten does not finish the day, so the entry keeps
  // its placeholder.
  EXPECT_EQ(StringAt(champions, 284 * static_cast<size_t>(today.day - 1)), "Nobody Yet");
}

}  // namespace
