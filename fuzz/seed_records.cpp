// Seed corpora of real-looking record files, written field by field with the
// game's own writers: seed_records DIR makes DIR/player, DIR/champions and
// DIR/month_log with a few files each.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "game/data_files.h"
#include "game/records.h"
#include "tests/support/topic_file_writer.h"

namespace {

// Serves any record type whose bytes member is a true array; with a pointer, sizeof would give the
// pointer's size and cut the record short.
template <typename Record>
std::string Bytes(const Record& r) {
  return std::string(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
}

// Binary mode keeps the record bytes unchanged. A file that cannot be opened is skipped and the
// others are still written.
void Write(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Day and month get the same figures, as if everything was answered today: 8 right and 2 wrong
// give 10 answered and 80.0 percent. With no answers the percentage is set to 0.0, which avoids
// dividing by zero.
PlayerRecord Player(const char* name, int today, int right, int wrong) {
  PlayerRecord r;
  InitNewPlayerRecord(r, name, today);
  SetMonthRight(r, int16_t(right));
  SetMonthWrong(r, int16_t(wrong));
  SetMonthPercent(r, right + wrong ? 100.0 * right / (right + wrong) : 0.0);
  SetDayAnswered(r, today, int16_t(right + wrong));
  SetDayRight(r, today, int16_t(right));
  SetDayWrong(r, today, int16_t(wrong));
  SetDayPercent(r, today, right + wrong ? 100.0 * right / (right + wrong) : 0.0);
  AnsweredMapRow(r, 0)[0] = 0;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  // The empty entry makes DIR itself and must come first, since mkdir creates one level at a time.
  // Results are ignored, so directories that already exist do no harm.
  for (const char* sub : {"", "/player", "/champions", "/month_log", "/topic"}) mkdir((dir + sub).c_str(), 0755);

  Write(dir + "/player/empty", "");
  Write(dir + "/player/one", Bytes(Player("MARY SMITH", 16, 8, 2)));
  std::string many;
  const char* names[] = {"ANN", "BOB JONES", "JOHN DOE", "CAROL", "DAVE", "EVE"};
  // Spreads the players over days 1, 6, 11, 16, 21 and 26, with scores from 1 right and 0 wrong up
  // to 16 right and 5 wrong.
  for (int i = 0; i < 6; ++i) many += Bytes(Player(names[i], 1 + i * 5, 3 * i + 1, i));
  Write(dir + "/player/six", many);
  // Two players with equal figures, 5 of 5 on the same day, so that ranking meets a tie.
  Write(dir + "/player/tied", Bytes(Player("ANN", 3, 5, 0)) + Bytes(Player("BOB", 3, 5, 0)));

  ChampionsRecord champions;
  InitChampionsRecord(champions);
  Write(dir + "/champions/initial", Bytes(champions));
  // Goes on with the record already written as the initial file, so fields not set below keep
  // their initial values. Entry 3, for one, gets a name but no score.
  SetChampionName(champions, 16, "MARY SMITH");
  SetChampionPercent(champions, 16, 80.0);
  SetChampionScoreText(champions, 16, "80.00%");
  SetChampionName(champions, 3, "Player's Tied");
  SetLastMonthName(champions, "ANN");
  SetLastMonthScoreText(champions, "75.00%");
  SetLastMonthPercent(champions, 75.0);
  SetRecordName(champions, "BOB JONES");
  SetRecordScoreText(champions, "90.00%");
  SetRecordPercent(champions, 90.0);
  SetRecordNet(champions, 16);
  Write(dir + "/champions/played", Bytes(champions));

  const char* months[] = {"December", "November", "February"};
  for (const char* month : months) {
    // The braces zero the record, so fields not set here are the same bytes on each run.
    MonthLogRecord log{};
    SetLogMonthName(log, month);
    SetLogLastDay(log, 16);
    SetLogDayCount(log, 9);
    Write(dir + "/month_log/" + month, Bytes(log));
  }

  Topic topics[2];
  TopicClear(topics[0]);
  SetTopicName(topics[0], "Mixed Bag");
  QuestionText choice;
  choice.lines[0] = "Which planet is known as the";
  choice.lines[1] = "Red Planet?";
  choice.kind = kKindMultipleChoice;
  choice.correctChoice = 'B';
  choice.choices[0] = "Venus";
  choice.choices[1] = "Mars";
  choice.choices[2] = "Jupiter";
  choice.choices[3] = "Saturn";
  TopicAddQuestion(topics[0], choice);
  QuestionText truth;
  truth.lines[0] = "The Pacific is the largest ocean.";
  truth.kind = kKindTrueFalse;
  truth.trueFalse = 'T';
  TopicAddQuestion(topics[0], truth);
  QuestionText fill;
  fill.lines[0] = "Which city is the capital of France?";
  fill.kind = kKindFillIn;
  fill.choices[0] = "PARIS";
  TopicAddQuestion(topics[0], fill);
  TopicClear(topics[1]);
  SetTopicName(topics[1], "Space");
  // Twelve copies of one question give a topic longer than the ten questions a day that
  // FuzzGameStart sets.
  for (int q = 0; q < 12; ++q) TopicAddQuestion(topics[1], truth);
  WriteTopicFile(dir + "/topic/two-topics", topics, 2);
  return 0;
}
