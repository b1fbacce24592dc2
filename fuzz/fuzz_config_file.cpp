// Any configuration file: the door's keyword lines and ports, then the whole
// start-up of the game with it (its seven leading lines), up to the menu.
#include <cstdint>

#include "door/config.h"
#include "door/session.h"
#include "fuzz/harness.h"
#include "game/startup.h"
#include "serial/serial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDoorStart(false);
  FuzzWriteDataFiles();
  FuzzWriteFile("QUIZALMA.CFG", data, size);
  FuzzWriteFile("DOOR.SYS", "COM0:\n0\n8\n1\n0\nY\nY\nY\nY\nJOHN DOE\n");
  FuzzRun([] {
    PortTable ports{};
    SerialGetPortTable(ports);
    ReadControlFile("QUIZALMA.CFG", ports);
  });
  FuzzDoorStart(false);
  const char* argv[] = {"QUIZALMA", "QUIZALMA.CFG"};
  PcSetCommandLine(2, argv);
  FuzzRun([] { PcHalt(QuizAlmaMain()); });
  return 0;
}
