// The remote half of the door fixtures, apart so that local tests do not need
// the line endpoints.
#include "door/session.h"
#include "door/start.h"
#include "pc/serial_machine.h"
#include "serial/serial.h"
#include "tests/doubles/memory_line.h"
#include "tests/support/door_fixture.h"

void TestDoorRemote() {
  TestDoorLocal();
  PcSerialMachineReset();
  LineMemoryAttach(1);
  DoorSession.LocalMode = false;
  DoorSession.ComPort = 1;
  DoorSession.BaudRate = 38400;
  DoorSession.GraphicsMode = GraphicsMode::Ansi;
  SerialUseUart();
  SerialOpen(1);
  SerialSetBaud(38400);
  DoorMarkPortOpen();
}

std::string RemoteSent() {
  SerialFlush();
  return LineMemoryTakeSent(1);
}

void CallerTypes(std::string_view bytes) { LineMemoryInject(1, bytes); }
void CallerHangsUp() { LineMemoryHangUp(1); }
