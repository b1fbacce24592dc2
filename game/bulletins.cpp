/*
 * Turns the month's standings and the champions record into score bulletins, one with ANSI colours
 * and one plain, and writes each to its configured path. WriteBulletins gathers the data under the
 * lock and BulletinLines lays it out, fetching each listed player's full record by the number held
 * in the standings, so the player file has to stay open until both versions are built. The two
 * versions share their layout code and differ only in escape sequences, which take no columns, so
 * padding is worked out from the visible text alone.
 */
#include "game/bulletins.h"

#include <string>
#include <vector>

#include "files/record_file.h"
#include "common/text.h"
#include "files/text_file.h"
#include "game/data_files.h"
#include "game/number_text.h"
#include "game/standings.h"
#include "game/state.h"

namespace {

// Both the number of players asked of the standings and the number of rows printed, which keeps
// the bulletin's height fixed.
constexpr size_t kListed = 12;
constexpr const char* kEsc = "\x1b";

std::string Esc(std::string_view sequence) { return kEsc + std::string(sequence); }

// The width is indent + count + 2: the top rule, with 6 and 65, ends in column 73.
std::string Rule(int indent, uint8_t end, uint8_t fill, int count, uint8_t lastEnd) {
  return Repeat(' ', indent) + char(end) + Repeat(char(fill), count) + char(lastEnd);
}

// The bulletin's title stands one column left of the score card's.
int MonthPad(int month) { return ScoreCardTitleColumn(month) - 2; }

// Spaces that right-align a count in a field: six for three digits and more,
// seven for two, eight for one.
std::string CountPad(int16_t count) { return Repeat(' ', count <= 9 ? 8 : count <= 99 ? 7 : 6); }

// Each field is padded by the length of its own text, so the columns stay in line without tabs.
// The name field is 22 wide after 8 spaces, and names up to that length keep the rest of the row
// in place.
std::string PlayerLine(const PlayerRecord& player, bool ansi) {
  std::string line;
  if (ansi) line += Esc("[1;33;40m");
  line += Repeat(' ', 8);
  const std::string name = BlankControls(PlayerRecordName(player));
  line += name + Repeat(' ', 22 - int(name.size()));
  int16_t lastDay = LastDayPlayed(player);
  // A one-digit day gets a space in front, so that 3rd and 14th end in the same column.
  if (lastDay >= 1 && lastDay <= 9) line += ' ';
  if (ansi) line += Esc("[0;1m");
  line += std::to_string(lastDay) + OrdinalSuffix(lastDay);
  int16_t days = DaysPlayed(player);
  // Five spaces and one digit or four spaces and two digits: six columns either way.
  line += Repeat(' ', days <= 9 ? 5 : 4) + std::to_string(days);
  int16_t right = MonthRight(player);
  line += CountPad(right);
  if (ansi) line += Esc("[1;33;40m");
  line += std::to_string(right);
  int16_t wrong = MonthWrong(player);
  line += CountPad(wrong) + std::to_string(wrong);
  double average = MonthPercent(player);
  // One space fewer from 100 up makes room for the third digit before the point.
  line += Repeat(' ', average < 100.0 ? 7 : 6) + PercentText(average);
  return line;
}

// A high-score line centred on its texts: 40 - (L + width) / 2 spaces first.
// The name and the score text come from the champions file.
std::string HighScoreLine(int width, std::string_view label, const std::string& storedName,
                          const std::string& storedScore, bool ansi) {
  // Blanked before measuring, so that control characters stored in the file cannot act as terminal
  // codes or upset the centring.
  const std::string name = BlankControls(storedName), score = BlankControls(storedScore);
  int length = int(name.size() + score.size());
  // The width argument stands for the fixed words around name and score. ANN SMITH with 80.00% is
  // 15 characters; with width 35 that makes 50, half is 25, and 15 spaces go in front.
  std::string line = Repeat(' ', 40 - (length + width) / 2);
  if (ansi)
    return line + Esc("[0;1m") + std::string(label) + Esc("[31m") + name + Esc("[0;1m") +
           " With " + Esc("[1;33;40m") + score;
  return line + std::string(label) + name + " With " + score;
}

}  // namespace

std::vector<std::string> BulletinLines(const StandingsTable& table, RecordFile& players,
                                       const ChampionsRecord& champions, bool ansi) {
  // Both are empty in the plain version, so the same lines below serve either bulletin.
  const std::string reset = ansi ? Esc("[0m") : "";
  const std::string bold = ansi ? Esc("[0;1m") : "";
  const std::string pad = Repeat(' ', MonthPad(GameDate.Month));
  std::vector<std::string> lines;
  if (ansi)
    lines.push_back(Esc("[40m") + Esc("[2J") + Esc("[1;1H") + Esc("[1;37;40m") + pad +
                    Esc("[31m") + "* " + Esc("[1;33;40m") + GameDate.MonthName +
                    Esc("[1;37;40m") + " Score Card" + Esc("[31m") + " *");
  else
    lines.push_back(pad + "* " + GameDate.MonthName + " Score Card *");
  const std::string topRule = reset + Rule(6, 0xB1, 0xC4, 65, 0xB1);
  lines.push_back(topRule);
  lines.push_back(bold + "        Player's              Last   Days  Questions Questions  Monthly");
  lines.push_back(bold + "          Name               Played Played   Right     Wrong    Average");
  lines.push_back(reset + Rule(7, 0xB0, 0xDF, 63, 0xB0));
  PlayerRecord player;
  for (size_t p = 0; p < kListed; ++p) {
    if (p < table.size()) {
      RecordFileRead(players, table[p].RecordNumber, player.bytes);
      lines.push_back(PlayerLine(player, ansi));
    } else {
      // Places without a player become blank lines, so the lower part stays at the same height
      // however few have played.
      lines.push_back("");
    }
  }
  lines.push_back(reset + Rule(7, 0xB0, 0xDC, 63, 0xB0));
  lines.push_back(HighScoreLine(35, "Last Month's High Score Was ", LastMonthName(champions),
                                LastMonthScoreText(champions), ansi));
  lines.push_back(reset + Rule(8, 0xDE, 0xC4, 61, 0xDD));
  lines.push_back(HighScoreLine(30, "Record High Score Was ", RecordName(champions),
                                RecordScoreText(champions), ansi));
  lines.push_back(topRule);
  return lines;
}

// An empty path, a single space or one of these three spellings of none turns a bulletin off. The
// match is exact, so any other spelling is taken as a file name.
bool BulletinPathInUse(std::string_view path) {
  return !(path.empty() || path == " " || path == "NONE" || path == "none" || path == "None");
}

// Under the data files' lock: a bulletin is replaced through a new file of a
// fixed name beside it, which two nodes must not write at the same time.
void WriteBulletins() {
  // Held until the function returns, so the standings, the player records read later and both
  // written files belong to the same state of the data.
  DataFilesLock lock;
  const ChampionsRecord champions = ReadChampions();
  RecordFile players;
  RecordFileOpenForReading(players, kPlayerFileName, kPlayerRecordSize);
  StandingsTable table = BuildLeadingStandings(players, true, int(kListed));
  std::string_view ansiPath = GameSettings.AnsiBulletinPath;
  if (BulletinPathInUse(ansiPath)) WriteTextFileCrLf(ansiPath, BulletinLines(table, players, champions, true));
  std::string_view asciiPath = GameSettings.AsciiBulletinPath;
  if (BulletinPathInUse(asciiPath))
    WriteTextFileCrLf(asciiPath, BulletinLines(table, players, champions, false));
}
