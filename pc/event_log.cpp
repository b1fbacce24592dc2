/*
 * Appends timestamped one-line events to the file the environment names, opening and closing it
 * anew for each event. EventLogSetWho keeps the node and the caller as cleaned text in LogState,
 * and later lines repeat them until the next such call or EventLogReset. The same state remembers
 * that a failure was shown, so standard error gets one notice until a reset.
 */
#include "pc/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "pc/cp437.h"
#include "pc/terminal_view.h"

namespace {

struct EventLogState {
  std::string node = "-", caller = "-";
  bool failureShown = false;
};
EventLogState LogState;

const char* LogPath() {
  const char* path = std::getenv("QUIZALMA_LOG");
  return path && *path ? path : nullptr;
}

// 2027-01-02T14:15:29+00:00, local time.
std::string IsoNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string iso(text, length);
  // strftime writes the offset as +0000; the colon goes in before its last two digits, giving
  // +00:00.
  if (iso.size() >= 5) iso.insert(iso.size() - 2, ":");
  return iso;
}

void AppendPlain(std::string& line, std::string_view text) {
  for (char c : text) {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F) {
      line += ' ';
    } else {
      char glyph[4];
      line.append(glyph, static_cast<size_t>(Cp437ToUtf8(byte, glyph)));
    }
  }
}

void Failed(const char* path, int error) {
  if (LogState.failureShown) return;
  LogState.failureShown = true;
  std::fprintf(stderr, "QUIZALMA_LOG: cannot write %s (%s)\n", path, std::strerror(error));
}

}  // namespace

bool EventLogActive() { return LogPath() != nullptr; }

void EventLogSetWho(int node, std::string_view caller) {
  LogState.node = std::to_string(node);
  LogState.caller.clear();
  // Control bytes turn into blanks before the trim, so a name made only of them ends as "-", just
  // as an empty one does.
  AppendPlain(LogState.caller, caller);
  const size_t first = LogState.caller.find_first_not_of(' ');
  if (first == std::string::npos) {
    LogState.caller = "-";
    return;
  }
  LogState.caller = LogState.caller.substr(first, LogState.caller.find_last_not_of(' ') + 1 - first);
}

void EventLogWrite(std::string_view event) {
  const char* path = LogPath();
  if (!path) return;
  std::string line = IsoNow() + " node " + LogState.node + " caller " + LogState.caller + ": ";
  AppendPlain(line, event);
  line += '\n';
  // A link planted at the log's name is not followed.
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0640);
  if (fd < 0) {
    Failed(path, errno);
    return;
  }
  ssize_t written;
  // Repeated only when interrupted before a byte went out; continuing a partial line in a second
  // write could mix it with another node's.
  do {
    written = write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  // A short write sets no errno, so it is reported as a full disk.
  if (written != static_cast<ssize_t>(line.size())) Failed(path, written < 0 ? errno : ENOSPC);
  close(fd);
}

void EventLogDetail(std::string_view event, std::string_view detail) {
  if (EventLogActive()) {
    EventLogWrite(std::string(event) + " (" + std::string(detail) + ")");
  } else {
    HostLogLine(detail);
  }
}

void EventLogReset() { LogState = EventLogState{}; }
