// Any command line (NUL-separated parameters after the configuration file's
// name): the switches, the drop-file path they name and the drop file read
// from there.
#include <cstdint>
#include <string>
#include <vector>

#include "door/config.h"
#include "door/dropfile.h"
#include "door/session.h"
#include "fuzz/harness.h"
#include "serial/serial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxParameters = 16;
  FuzzDoorStart(false);
  FuzzWriteFile("QUIZALMA.CFG",
                "10\r\n2\r\nQUIZANSI.BBS\r\nQUIZASCI.BBS\r\nSYSOPFIRST Sam\r\nSYSOPLAST Sysop\r\n"
                "Fuzz Point BBS\r\nBBSTYPE DOORSYS\r\n");
  FuzzWriteFile("DOOR.SYS", "COM1:\n38400\n8\n1\n38400\nY\nY\nY\nY\nJOHN DOE\n");
  std::vector<std::string> parameters{"QUIZALMA", "QUIZALMA.CFG"};
  std::string current;
  // The limit includes the two fixed parameters, so at most 14 come from the input and the rest is
  // ignored. The bytes "a", NUL, "b" give the parameters "a" and "b".
  for (size_t i = 0; i < size && parameters.size() < kMaxParameters; ++i) {
    if (data[i] == 0) {
      parameters.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  // The last piece has no NUL after it; empty input thus still gives one empty parameter.
  if (parameters.size() < kMaxParameters) parameters.push_back(current);
  // The pointers are taken only after the last push_back, since a growing vector moves its strings
  // and would leave them dangling.
  std::vector<const char*> argv;
  for (const std::string& p : parameters) argv.push_back(p.c_str());
  PcSetCommandLine(static_cast<int>(argv.size()), argv.data());
  FuzzRun([] {
    PortTable ports{};
    SerialGetPortTable(ports);
    const ControlSettings settings = ReadControlFile("QUIZALMA.CFG", ports);
    ReadDropFile(settings.dorinfoGraphicsShift);
  });
  return 0;
}
