#pragma once
// quizalma --check: a report on the door's installation that runs no game
// and changes no file. Each line is "ok: ...", "note: ..." (nothing to mend)
// or "problem: ...; fix: ..."; the check ends with code 1 when there is a
// problem. This is the door's part: the configuration, the drop file where
// the switches point and the line settings, and the probes the game's part
// (game/install_check.h) uses for its own files.
#include <string>
#include <string_view>

struct InstallReport {
  int problems = 0;
};
void ReportOk(InstallReport& report, std::string_view text);
void ReportNote(InstallReport& report, std::string_view text);
void ReportProblem(InstallReport& report, std::string_view text, std::string_view fix);

// The switches and the control file (each value in its range, the board type
// one the door knows), the drop file the board will write (absent is a note:
// the board writes it for each call) and QUIZALMA_COMn, QUIZALMA_TELNET,
// QUIZALMA_CHARSET, QUIZALMA_LOG. False when the control file cannot be read.
bool CheckDoorSetup(InstallReport& report, std::string_view controlFileName);

// A file of the installation: there (or, when missing is allowed, its folder
// lets the door make it), readable, and writable when the door writes it.
struct FileNeeds {
  std::string_view what;        // "the player file QUIZALMA.DAT"
  bool write = false;           // the door writes or replaces it
  std::string_view whenMissing; // empty: missing is a problem; else the note
};
void CheckInstallFile(InstallReport& report, std::string_view dosName, const FileNeeds& needs);
// The folder a file is written into (a bulletin, the door's own directory)
// exists and new files can be made in it.
void CheckFolderOf(InstallReport& report, std::string_view dosName, std::string_view what);
// A file that is there only while a node is in the middle of something.
void CheckLeftMarker(InstallReport& report, std::string_view dosName, std::string_view what);
bool InstallFileExists(std::string_view dosName);
bool InstallReadWholeFile(std::string_view dosName, std::string& bytes);
