// Each page of docs/boards/ started exactly as it says: its marked command
// (```... door-command) with the board's placeholders filled in as that board
// fills them, the drop file as that board writes it, the caller's line as that
// board hands it over (a pseudo terminal, an inherited socket, a socket the
// door connects back to, the socket on standard input and output), in the
// working directory it names. A scripted caller plays a whole day and leaves.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/caller_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/door_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tcp_pair.h"

namespace {

namespace fs = std::filesystem;

std::string PagePath(const std::string& page) { return std::string(QUIZ_SOURCE_DIR) + "/docs/boards/" + page; }

// The body of the page's first fenced block whose info string holds mark.
std::string MarkedBlock(const std::string& page, const std::string& mark) {
  std::istringstream in(ReadFile(PagePath(page)));
  std::string line, body;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside) {
      inside = line.rfind("```", 0) == 0 && line.find(" " + mark) != std::string::npos;
      continue;
    }
    if (line.rfind("```", 0) == 0) return body;
    body += line + "\n";
  }
  ADD_FAILURE() << page << " has no block marked " << mark;
  return "";
}

std::string Replaced(std::string text, const std::map<std::string, std::string>& fill) {
  for (const auto& [from, to] : fill)
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// How the board starts the command.
enum class Launch {
  Words,    // split at blanks and run as is (Synchronet without a shell)
  Shell,    // /bin/sh -c (Mystic, WWIV's bash)
  Toml,     // Maximus NG's option: its arguments through /bin/sh -c
  Hjson,    // ENiGMA's cmd, args and cwd
  Systemd,  // the service's WorkingDirectory, Environment and ExecStart
  Inetd,    // the server program and its arguments, fields 6 onwards
};

// How the caller's line reaches the door.
enum class Line { Terminal, InheritedSocket, ConnectBack, SocketOnStdio };

struct Recipe {
  const char* name;
  const char* page;
  const char* mark;  // of the command's block
  Launch launch;
  Line line;
  const char* dropName;
  // The drop file's bytes; fd is the socket's number where the file names it.
  std::function<std::string(int fd)> dropFile;
  // Placeholders to their values; "@NODE" stands for the node directory.
  std::map<std::string, std::string> fill;
  bool telnet;  // the door speaks telnet to the caller
};

std::string Lines(const std::vector<std::string>& lines, const char* end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

std::string Door32(const std::string& comm, int fd, const std::string& board, const std::string& minutes,
                   const std::string& emulation, const char* end) {
  return Lines({comm, std::to_string(fd), "38400", board, "1", "Mary Smith", "Mary", "10", minutes, emulation, "1"},
               end);
}

std::string EnigmaDoorSys() {
  std::vector<std::string> lines = {"COM1:", "57600", "8", "1", "57600", "Y", "Y", "Y", "Y", "Mary Smith",
                                    "Anywhere", "123-456-7890", "123-456-7890", "NOPE", "10", "5", "01/02/27",
                                    "15360", "256", "GR", "25", "N", "1,2,3,4,5,6,7", "1", "01/01/99", "1", "Z",
                                    "0", "0", "0", "0", "01/01/80", "/enigma/drop/node1/", "/enigma/drop/node1/",
                                    "Sam Sysop", "mary", "00:00", "Y", "N", "Y", "7", "0", "01/02/27", "10:00",
                                    "09:00", "32768", "0", "0", "0", "None", "0", "0"};
  return Lines(lines, "\r\n");
}

std::string WwivChainTxt() {
  std::vector<std::string> lines = {"1", "MARY", "MARY SMITH", "", "30", "F", "0", "01/01/27", "80", "25",
                                    "10", "0", "0", "1", "1", "2700", "/wwiv/gfiles/", "/wwiv/data/", "node.log"};
  std::string text = Lines(lines, "\n") + "38400\r\n";
  text += Lines({"1", "Test Point BBS", "Sam Sysop", "0", "0", "0", "0", "0", "0", "8N1"}, "\n");
  return text;
}

const Recipe kRecipes[] = {
    {"SynchronetStdio", "synchronet-stdio.md", "door-command", Launch::Words, Line::Terminal, "DOOR32.SYS",
     [](int) { return Door32("0", -1, "Synchronet BBS for Linux  Version 3.21e", "45", "1", "\n"); },
     {{"%n", "@NODE/"}, {"%#", "1"}}, false},
    {"SynchronetSocket", "synchronet-socket.md", "door-command", Launch::Words, Line::InheritedSocket, "DOOR32.SYS",
     [](int fd) { return Door32("2", fd, "Synchronet BBS for Linux  Version 3.21e", "45", "1", "\n"); },
     {{"%n", "@NODE/"}, {"%#", "1"}}, false},
    {"Mystic", "mystic.md", "door-command", Launch::Shell, Line::Terminal, "door32.sys",
     [](int) { return Door32("2", 0, "Mystic 1.10 A38", "45", "1", "\n"); }, {{"%P", "@NODE/"}, {"%3", "1"}}, false},
    {"EnigmaStdio", "enigma-stdio.md", "door-command", Launch::Hjson, Line::Terminal, "door32.sys",
     [](int) { return Door32("2", -1, "ENiGMA\xAB BBS", "546", "1", "\r\n"); },
     {{"{dropFileDir}", "@NODE/"}, {"{node}", "1"}}, false},
    {"EnigmaSocket", "enigma-socket.md", "door-command", Launch::Hjson, Line::ConnectBack, "DOOR.SYS",
     [](int) { return EnigmaDoorSys(); }, {{"{dropFileDir}", "@NODE/"}, {"{node}", "1"}}, false},
    {"WwivChain", "wwiv-chain.md", "door-command", Launch::Shell, Line::Terminal, "chain.txt",
     [](int) { return WwivChainTxt(); }, {{"%C", "@NODE/chain.txt"}, {"%N", "1"}}, false},
    {"WwivDoor32", "wwiv-door32.md", "door-command", Launch::Shell, Line::InheritedSocket, "door32.sys",
     [](int fd) { return Door32("0", fd, "WWIV 5.7.2", "2700", "1", "\n"); },
     {{"%E", "@NODE/door32.sys"}, {"%N", "1"}}, true},
    {"MaximusNg", "maximus-ng.md", "door-command", Launch::Toml, Line::InheritedSocket, "door32.sys",
     [](int fd) { return Door32("2", fd, "MaximusNG BBS", "45", "ANSI", "\n"); }, {{"%n", "@NODE/"}}, true},
    {"TelnetNodeSystemd", "telnet-node.md", "door-command", Launch::Systemd, Line::SocketOnStdio, "DOOR32.SYS",
     nullptr, {}, true},
    {"TelnetNodeInetd", "telnet-node.md", "inetd-command", Launch::Inetd, Line::SocketOnStdio, "DOOR32.SYS",
     nullptr, {}, true},
};

// The door's output as a terminal client shows it: telnet commands (when the
// door speaks telnet) are taken out and counted.
class BoardCaller {
 public:
  BoardCaller(ChildProcess& door, int fd, bool telnet) : door_(door), fd_(fd), telnet_(telnet) {}

  bool WaitFor(const std::function<bool(const CallerScreen&)>& shown, int deadlineMs = 20000) {
    if (fd_ < 0) {
      return door_.ReadUntil(
          [&](const std::string& out) {
            while (fed_ < out.size()) {
              FeedByte(static_cast<uint8_t>(out[fed_++]));
              if (shown(screen_)) return true;
            }
            return shown(screen_);
          },
          deadlineMs);
    }
    for (int waited = 0; waited < deadlineMs; waited += 50) {
      if (shown(screen_)) return true;
      while (!queue_.empty()) {
        const uint8_t byte = static_cast<uint8_t>(queue_.front());
        queue_.erase(0, 1);
        FeedByte(byte);
        if (shown(screen_)) return true;
      }
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) return shown(screen_);
      queue_.append(chunk, static_cast<size_t>(n));
    }
    return false;
  }

  void Keys(const std::string& keys) {
    if (fd_ < 0) {
      door_.Write(keys);
    } else {
      ASSERT_EQ(write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
  }

  int TelnetCommands() const { return telnetCommands_; }
  int RawIacs() const { return rawIacs_; }
  std::string Dump() const {
    std::string text;
    for (int row = 1; row <= 24; ++row) text += screen_.Row(row) + "\n";
    return text + "--- local messages:\n" + door_.Errors();
  }

 private:
  void FeedByte(uint8_t byte) {
    if (!telnet_) {
      if (byte == 0xFF) ++rawIacs_;
      screen_.Feed(std::string(1, static_cast<char>(byte)));
      return;
    }
    switch (state_) {
      case 0:
        if (byte == 0xFF) {
          state_ = 1;
        } else {
          screen_.Feed(std::string(1, static_cast<char>(byte)));
        }
        return;
      case 1:
        if (byte == 0xFF) {
          screen_.Feed("\xff");
          state_ = 0;
        } else {
          ++telnetCommands_;
          state_ = byte >= 0xFB && byte <= 0xFE ? 2 : 0;
        }
        return;
      default:
        state_ = 0;  // the option of WILL, WONT, DO or DONT
        return;
    }
  }

  ChildProcess& door_;
  int fd_;
  bool telnet_;
  CallerScreen screen_;
  size_t fed_ = 0;
  std::string queue_;  // read from the socket, not yet shown
  int state_ = 0, telnetCommands_ = 0, rawIacs_ = 0;
};

bool ShowsText(const CallerScreen& s, int column, int row, const std::string& text) {
  std::string cells;
  for (int c = 0; c < static_cast<int>(text.size()); ++c) cells += static_cast<char>(s.Char(column + c, row));
  return cells == text;
}

constexpr int kQuestions = 10;

// A whole day: the menu, the topic, the day's true-or-false questions
// answered right, the end of the game and the way back to the board.
void PlayADay(BoardCaller& call) {
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return ShowsText(s, 36, 16, " Quit to BBS"); })) << call.Dump();
  call.Keys("1");
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return s.Shows("Truths"); })) << call.Dump();
  call.Keys("\r");
  for (int n = 1; n <= kQuestions; ++n) {
    SCOPED_TRACE("question " + std::to_string(n));
    ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return ShowsText(s, 51, 17, "True Or False ? (T/F)"); }))
        << call.Dump();
    call.Keys("t");
    ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return ShowsText(s, 56, 22, "* Correct *"); })) << call.Dump();
    if (n < kQuestions) {
      ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return !ShowsText(s, 51, 17, "True Or False ? (T/F)"); }))
          << call.Dump();
    }
  }
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return ShowsText(s, 53, 15, "View Scores? [Y/N]"); }))
      << call.Dump();
  call.Keys("N");
  ASSERT_TRUE(call.WaitFor([](const CallerScreen& s) { return s.Shows("Returning To"); })) << call.Dump();
}

// "KEY=value" of a unit file's [Service] lines.
std::multimap<std::string, std::string> UnitSettings(const std::string& unit) {
  std::multimap<std::string, std::string> settings;
  std::istringstream in(unit);
  for (std::string line; std::getline(in, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos && line[0] != '[') settings.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return settings;
}

std::string HjsonValue(const std::string& block, const std::string& key) {
  std::smatch match;
  if (!std::regex_search(block, match, std::regex("\\n\\s*" + key + ":\\s*(.*)\\n"))) return "";
  return match[1];
}

std::vector<std::string> HjsonArray(const std::string& text) {
  std::vector<std::string> items;
  const std::regex item("\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
    items.push_back((*it)[1]);
  return items;
}

class BoardRecipe : public ::testing::TestWithParam<Recipe> {};

TEST_P(BoardRecipe, StartsTheDoorAsThePageSaysAndACallerPlaysAWholeDay) {
  const Recipe& recipe = GetParam();
  ScratchDir dir;
  const std::string here = dir.Path().string();
  const std::string node = here + "/node1";
  fs::create_directories(node);

  // The door's directory as the page sets it up, with a short day of
  // kQuestions and no make-up day, so the day's end needs no calendar.
  std::string config = MarkedBlock(recipe.page, "quizalma-cfg");
  ASSERT_EQ(config.rfind("10\n2\n", 0), 0u) << config;
  config.replace(0, 5, std::to_string(kQuestions) + "\n0\n");
  std::vector<std::string> configLines;
  std::istringstream lines(config);
  for (std::string line; std::getline(lines, line);) configLines.push_back(line);
  WriteFile("QUIZALMA.CFG", CrLfLines(configLines));
  fs::copy_file(fs::path(QUIZ_SOURCE_DIR) / "data" / "QUIZALMA.HLP", "QUIZALMA.HLP");
  WriteSameAnswerTopics(10, 0, 0);

  std::map<std::string, std::string> fill = {{"/usr/games/quizalma", QuizBinary("quizalma")},
                                             {"/var/games/quiz-almanac/node1", node},
                                             {"/var/games/quiz-almanac", here}};
  for (const auto& [from, to] : recipe.fill) fill[from] = Replaced(to, {{"@NODE", node}});

  int sockets[2] = {-1, -1};
  int listener = -1;
  if (recipe.line == Line::InheritedSocket || recipe.line == Line::SocketOnStdio) {
    TcpSocketPair(sockets);
    ASSERT_GE(sockets[0], 0);
    fcntl(sockets[1], F_SETFD, FD_CLOEXEC);
  } else if (recipe.line == Line::ConnectBack) {
    int port = 0;
    listener = LoopbackListener(port);
    fill["{srvPort}"] = std::to_string(port);
  }
  const std::string drop = recipe.dropFile ? recipe.dropFile(sockets[0]) : MarkedBlock(recipe.page, "dropfile");
  WriteFile("node1/" + std::string(recipe.dropName), drop);

  const std::string block = MarkedBlock(recipe.page, recipe.mark);
  std::string program;
  std::vector<std::string> args, env;
  switch (recipe.launch) {
    case Launch::Words: {
      args = Words(Replaced(block, fill));
      program = args.front();
      args.erase(args.begin());
      break;
    }
    case Launch::Shell:
      program = "/bin/sh";
      args = {"-c", Replaced(block.substr(0, block.find('\n')), fill)};
      break;
    case Launch::Toml: {
      std::smatch match;
      ASSERT_TRUE(std::regex_search(block, match, std::regex("arguments = \"(.*)\"\n"))) << block;
      EXPECT_NE(block.find("command = \"xtern_door32\""), std::string::npos);
      program = "/bin/sh";
      args = {"-c", Replaced(match[1], fill)};
      break;
    }
    case Launch::Hjson: {
      program = Replaced(HjsonValue(block, "cmd"), fill);
      for (const std::string& arg : HjsonArray(HjsonValue(block, "args"))) args.push_back(Replaced(arg, fill));
      fs::current_path(Replaced(HjsonValue(block, "cwd"), fill));
      break;
    }
    case Launch::Systemd: {
      // The page's unit is the one installed.
      EXPECT_EQ(block, ReadFile(std::string(QUIZ_SOURCE_DIR) + "/docs/boards/systemd/quiz-almanac@.service"));
      const auto settings = UnitSettings(block);
      fs::current_path(Replaced(settings.find("WorkingDirectory")->second, fill));
      for (auto [it, end] = settings.equal_range("Environment"); it != end; ++it) env.push_back(it->second);
      args = Words(Replaced(settings.find("ExecStart")->second, fill));
      program = args.front();
      args.erase(args.begin());
      EXPECT_EQ(settings.find("StandardInput")->second, "socket");
      break;
    }
    case Launch::Inetd: {
      std::vector<std::string> fields = Words(Replaced(block, fill));
      ASSERT_GE(fields.size(), 7u);
      EXPECT_EQ(fields[1], "stream");
      EXPECT_EQ(fields[3], "nowait");
      program = fields[5];
      args.assign(fields.begin() + 7, fields.end());  // fields[6] is the program's argv[0]
      break;
    }
  }

  ChildProcess door;
  if (recipe.line == Line::SocketOnStdio) {
    // The accepted connection on standard input and output, as systemd and
    // inetd give it.
    const int saved[2] = {dup(0), dup(1)};
    dup2(sockets[0], 0);
    dup2(sockets[0], 1);
    close(sockets[0]);
    sockets[0] = -1;
    ChildProcess::StartInherited(door, program, args, env);
    dup2(saved[0], 0);
    dup2(saved[1], 1);
    close(saved[0]);
    close(saved[1]);
  } else {
    door.Start(program, args, env, recipe.line == Line::Terminal);
  }
  if (sockets[0] >= 0) close(sockets[0]);

  int callerFd = sockets[1];
  if (recipe.line == Line::ConnectBack) {
    callerFd = AcceptWithin(listener, 20000);
    close(listener);
    ASSERT_GE(callerFd, 0) << door.Errors();
  }
  {
    BoardCaller call(door, recipe.line == Line::Terminal ? -1 : callerFd, recipe.telnet);
    PlayADay(call);
    if (recipe.telnet) {
      EXPECT_GT(call.TelnetCommands(), 0) << "the door offers echo and suppress-go-ahead";
    } else {
      EXPECT_EQ(call.RawIacs(), 0) << "no telnet on a line the board has decoded";
    }
  }
  EXPECT_EQ(door.Wait(), 0) << door.Errors();
  if (callerFd >= 0) close(callerFd);
  EXPECT_TRUE(fs::exists(here + "/QUIZALMA.DAT")) << "the day was stored in the door's directory";
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardRecipe, ::testing::ValuesIn(kRecipes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The README's door example, run as written in a door directory laid out by
// the install (bin/quizalma beside the data files), with the shipped
// configuration set to the board type the README says.
TEST(ReadmeDoorExample, WorksAsWrittenForABoardWritingDoorSys) {
  std::istringstream readme(ReadFile(std::string(QUIZ_SOURCE_DIR) + "/README.md"));
  std::string command;
  for (std::string line; std::getline(readme, line);)
    if (line.find("cd /bbs/doors/quiz && QUIZALMA_COM1=stdio bin/quizalma") != std::string::npos) command = line;
  ASSERT_FALSE(command.empty()) << "the README's door example";

  ScratchDir dir;
  const std::string here = dir.Path().string();
  fs::create_directories("bin");
  fs::create_symlink(QuizBinary("quizalma"), "bin/quizalma");
  for (const char* name : {"QUIZALMA.CFG", "QUIZALMA.HLP"}) fs::copy_file(fs::path(QUIZ_SOURCE_DIR) / "data" / name, name);
  std::string config = ReadFile("QUIZALMA.CFG");
  fs::remove("QUIZALMA.CFG");
  config.replace(config.find("BBSTYPE LOCAL"), 13, "BBSTYPE DOORSYS");
  config.replace(0, config.find('\n', config.find('\n') + 1) + 1, std::to_string(kQuestions) + "\r\n0\r\n");
  WriteFile("QUIZALMA.CFG", config);
  WriteSameAnswerTopics(10, 0, 0);
  fs::create_directories("node1");
  WriteFile("node1/DOOR.SYS", DoorSysFile({}));

  ChildProcess door;
  door.Start("/bin/sh", {"-c", Replaced(command, {{"/bbs/doors/quiz", here}, {"/bbs/node1", here + "/node1"}})});
  BoardCaller call(door, -1, false);
  PlayADay(call);
  EXPECT_EQ(door.Wait(), 0) << door.Errors();
  EXPECT_TRUE(fs::exists("QUIZALMA.DAT"));
}

}  // namespace
