/*
 * Probes the host for what the door needs and prints an ok, note or problem line for what it
 * finds, counting problems in the caller's InstallReport. CheckDoorSetup reads the control file
 * first, because the drop file and line checks after it take the board type, node and port from
 * DoorSession. The file and folder checks need no session: each turns one HostProbeName answer
 * into a line. Only ReportProblem changes the count.
 */
#include "door/install_check.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "common/text.h"
#include "door/config.h"
#include "door/dropfile.h"
#include "door/session.h"
#include "pc/host_probe.h"
#include "pc/line_choice.h"
#include "serial/serial.h"

namespace {

// An unset variable and one set to nothing both come back empty. The null test is needed because
// getenv returns null for an unset name, from which no std::string may be built.
std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void CheckDropFile(InstallReport& report) {
  const std::string name = DropFileNameOf(DoorSession.BbsType, DoorSession.NodeNumber);
  if (name.empty()) {
    ReportNote(report, "BBSTYPE LOCAL (or /L): the door asks the sysop at this terminal for a name and "
                       "takes no caller; for a board, set BBSTYPE to the drop file it writes");
    return;
  }
  const HostProbe probe = HostProbeName(DropFileName(name));
  if (!probe.exists) {
    std::string text = "drop file " + name + " not in " + probe.folder +
                       " now; the board writes it for each call (set /P: to its folder)";
    if (!probe.folderExists) text += "; that folder does not exist yet";
    ReportNote(report, text);
  } else if (!probe.readable) {
    ReportProblem(report, "drop file " + probe.path + " is not readable by this user",
                  "let the user that runs the door read the board's node folder");
  } else {
    ReportOk(report, "drop file " + probe.path + " is there and readable");
  }
}

// One QUIZALMA_COMn setting: the forms the line endpoints know.
void CheckLineChoice(InstallReport& report, int com) {
  const std::string name = "QUIZALMA_COM" + std::to_string(com);
  // An unset port is passed over silently; CheckLineSettings adds a note for the one port the
  // session uses.
  if (Setting(name.c_str()).empty()) return;
  const LineChoice choice = LineChoiceFor(com);
  const std::string given = name + "=" + choice.text;
  switch (choice.kind) {
    case LineChoiceKind::Stdio:
      ReportOk(report, given + ": the caller is on standard input and output");
      return;
    case LineChoiceKind::Descriptor:
      // A negative descriptor marks a value without a usable number. A good one is only named, not
      // tested, so the line says what must hold when the board starts the door.
      if (choice.fd < 0) {
        ReportProblem(report, given + " names no descriptor", "write fd:N with N the board's handle, e.g. fd:5");
      } else {
        ReportOk(report, given + ": descriptor " + std::to_string(choice.fd) + " must be the caller's, inherited from the board");
      }
      return;
    case LineChoiceKind::Tcp:
      // Port 0 stands for an address that was not understood. No connection is tried, so ok here
      // speaks for the form of the setting alone.
      if (choice.port == 0) {
        ReportProblem(report, given + " is not tcp:HOST:PORT", "write e.g. tcp:127.0.0.1:7000 (port 1-65535)");
      } else {
        ReportOk(report, given + ": the door connects back to " + choice.host + " port " + std::to_string(choice.port));
      }
      return;
    case LineChoiceKind::Device: {
      std::string reason;
      if (HostDeviceUsable(choice.text, reason)) {
        ReportOk(report, given + ": serial device");
      } else {
        ReportProblem(report, given + ": " + reason,
                      "name the serial device the modem is on, or stdio, fd:N or tcp:HOST:PORT");
      }
      return;
    }
  }
}

// Compares a lower-case copy, changing A to Z only, but prints the value as it was given. With the
// words cp437, utf8 and auto, UTF8 becomes utf8 and matches the second word. Latin1 matches none,
// and by then the loop has built the list "cp437, utf8, auto" for the fix.
void CheckWordSetting(InstallReport& report, const char* name, const std::vector<std::string>& words,
                      const std::string& meaning) {
  const std::string value = Setting(name);
  if (value.empty()) return;
  std::string lower = value;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string list;
  for (const std::string& word : words) {
    if (lower == word) {
      ReportOk(report, std::string(name) + "=" + value);
      return;
    }
    list += (list.empty() ? "" : ", ") + word;
  }
  ReportProblem(report, std::string(name) + "=" + value + " is not understood (" + meaning + ")",
                "set " + list + ", or leave it unset");
}

void CheckLineSettings(InstallReport& report) {
  for (int com = 1; com <= 4; ++com) CheckLineChoice(report, com);
  const bool door32 = DoorSession.BbsType == BbsType::Door32;
  // A port outside 1 to 4 falls back to 1: the session's default 0 gives QUIZALMA_COM1 and,
  // further down, /dev/ttyS0, since device numbers start one lower. Port 3 gives QUIZALMA_COM3 and
  // /dev/ttyS2.
  const int port = DoorSession.ComPort >= 1 && DoorSession.ComPort <= 4 ? DoorSession.ComPort : 1;
  const std::string name = "QUIZALMA_COM" + std::to_string(port);
  if (Setting(name.c_str()).empty() && DoorSession.BbsType != BbsType::Local) {
    ReportNote(report, door32 ? name + " unset: the caller's line is the one DOOR32.SYS names"
                              : name + " unset: the caller's line is the serial device /dev/ttyS" +
                                    std::to_string(port - 1) + "; on a Linux board set " + name + "=stdio");
  }
  CheckWordSetting(report, "QUIZALMA_TELNET", {"on", "off"}, "telnet on the caller's line");
  CheckWordSetting(report, "QUIZALMA_CHARSET", {"cp437", "utf8", "auto"}, "the caller's character set");
  const std::string log = Setting("QUIZALMA_LOG");
  if (log.empty()) return;
  const HostProbe probe = HostProbeName(log);
  // A log already there must itself be writable and no folder. One not there yet can only be made
  // if its folder takes new files, so the folder is tested instead.
  if (probe.exists ? probe.writable && !probe.isDirectory : probe.folderWritable) {
    ReportOk(report, "QUIZALMA_LOG=" + log + ": the door can append to " + probe.path);
  } else {
    ReportProblem(report, "QUIZALMA_LOG=" + log + ": " + probe.path + " cannot be written by this user",
                  "name a file in a folder the door's user may write");
  }
}

}  // namespace

void ReportOk(InstallReport&, std::string_view text) { HostPrintLine("ok: " + std::string(text)); }

void ReportNote(InstallReport&, std::string_view text) { HostPrintLine("note: " + std::string(text)); }

void ReportProblem(InstallReport& report, std::string_view text, std::string_view fix) {
  ++report.problems;
  HostPrintLine("problem: " + std::string(text) + "; fix: " + std::string(fix));
}

// True means that the control file was read, not that all is well: problems found in it or by the
// later checks show only in report.problems. On false those checks are skipped, since they rest on
// the session values the configuration gives.
bool CheckDoorSetup(InstallReport& report, std::string_view controlFileName) {
  PortTable ports{};
  SerialGetPortTable(ports);
  std::string used;
  std::vector<ControlFinding> findings;
  if (!CheckControlFile(controlFileName, ports, used, findings)) {
    ReportProblem(report, "configuration " + HostProbeName(controlFileName).path + " cannot be read",
                  "run the check in the door's directory, or name the configuration: quizalma --check FILE");
    return false;
  }
  for (const ControlFinding& finding : findings) {
    if (finding.problem) {
      ReportProblem(report, used + " " + finding.text, finding.fix);
    } else {
      ReportNote(report, used + " " + finding.text);
    }
  }
  ReportOk(report, "configuration " + HostProbeName(used).path + " read; BBS type " +
                       BbsTypeKeyword(DoorSession.BbsType) + ", node " + std::to_string(DoorSession.NodeNumber));
  CheckDropFile(report);
  CheckLineSettings(report);
  return true;
}

// Prints exactly one line per call, for the first test that fails. A folder of that name is ruled
// out before the rights are judged, so its rights are not taken for a file's.
void CheckInstallFile(InstallReport& report, std::string_view dosName, const FileNeeds& needs) {
  const HostProbe probe = HostProbeName(dosName);
  const std::string what(needs.what);
  if (!probe.exists) {
    // An empty whenMissing makes absence a problem. Otherwise the door makes the file itself,
    // which needs a writable folder, so a closed folder is still a problem and only an open one
    // gives the note.
    if (needs.whenMissing.empty()) {
      ReportProblem(report, what + " " + probe.path + " is missing", "copy it into the door's directory");
    } else if (!probe.folderWritable) {
      ReportProblem(report, what + " " + probe.path + " is missing and cannot be made there",
                    "let the door's user write " + probe.folder);
    } else {
      ReportNote(report, what + " " + probe.path + " " + std::string(needs.whenMissing));
    }
    return;
  }
  if (probe.isDirectory) {
    ReportProblem(report, what + " " + probe.path + " is a folder", "remove the folder of that name");
  } else if (!probe.readable) {
    ReportProblem(report, what + " " + probe.path + " is not readable by this user",
                  "let the door's user read it (chmod/chown)");
  } else if (needs.write && !probe.writable) {
    ReportProblem(report, what + " " + probe.path + " is not writable by this user",
                  "let the door's user write it (chmod/chown)");
  } else if (needs.write && !probe.folderWritable) {
    // A writable file is not enough here, because replacing it whole puts a new file into the
    // folder.
    ReportProblem(report, what + " " + probe.path + ": its folder is not writable by this user",
                  "let the door's user write " + probe.folder + " (files are replaced there whole)");
  } else {
    ReportOk(report, what + " " + probe.path + (needs.write ? " readable and writable" : " readable"));
  }
}

// Whether the file itself exists plays no part. A missing folder is tested first, so that the fix
// says to make it, not to change its rights.
void CheckFolderOf(InstallReport& report, std::string_view dosName, std::string_view what) {
  const HostProbe probe = HostProbeName(dosName);
  if (!probe.folderExists) {
    ReportProblem(report, std::string(what) + ": folder " + probe.folder + " does not exist",
                  "make it, or name another path");
  } else if (!probe.folderWritable) {
    ReportProblem(report, std::string(what) + ": folder " + probe.folder + " is not writable by this user",
                  "let the door's user write " + probe.folder);
  } else {
    ReportOk(report, std::string(what) + ": folder " + probe.folder + " is writable");
  }
}

// Prints nothing when the marker is absent. One that is present is a note, since the probe cannot
// tell a node still at work from one that broke off.
void CheckLeftMarker(InstallReport& report, std::string_view dosName, std::string_view what) {
  const HostProbe probe = HostProbeName(dosName);
  if (probe.exists) {
    ReportNote(report, std::string(what) + " " + probe.path +
                           " is there: a node is at it or ended in the middle; the next caller finishes it");
  }
}

bool InstallFileExists(std::string_view dosName) { return HostProbeName(dosName).exists; }

bool InstallReadWholeFile(std::string_view dosName, std::string& bytes) {
  return HostReadWholeFile(dosName, bytes);
}
