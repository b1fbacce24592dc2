#pragma once
// The sysop's log of what the door did: with QUIZALMA_LOG=FILE each event is
// appended to FILE as one line,
//   2027-01-02T14:15:29+00:00 node 1 caller MARY SMITH: start: ...
// the time local with its offset from UTC, the node and the caller as the
// door knows them when the event happens ("-" before the drop file is read).
// Each line goes out in one write to a file opened for appending, so the
// lines of nodes that share the file never mix. Bytes 00h-1Fh and 7Fh of a
// name or a detail are written as blanks, code page 437 as UTF-8.
#include <string>
#include <string_view>

// Whether QUIZALMA_LOG names a file.
bool EventLogActive();
// Who the following events are about.
void EventLogSetWho(int node, std::string_view caller);
// One event line (nothing without QUIZALMA_LOG). A log that cannot be opened
// or written loses the line and says so once on standard error: the door's
// own work never stops for its log.
void EventLogWrite(std::string_view event);
// What explains a message just shown (where a file was looked for, the value
// refused): in the log as part of the event's line when there is one, else a
// line of its own after the message for the board's log (standard error of a
// headless door).
void EventLogDetail(std::string_view event, std::string_view detail);
// Forgets who and the failure notice (every program start; tests).
void EventLogReset();
