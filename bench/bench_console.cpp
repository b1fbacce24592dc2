// Door console output: one full game screen (clear, 20 positioned lines in
// changing colours) drawn on the local screen only, and drawn for a caller
// over the in-memory line through the UART driver and through the FOSSIL
// driver, drained each time. The
// bytes per screen and bytes per second show the cost of the escape sequences
// against the text.
#include <benchmark/benchmark.h>

#include <string>

#include "door/door_reset.h"
#include "door/console.h"
#include "door/session.h"
#include "door/start.h"
#include "pc/clock.h"
#include "pc/serial_machine.h"
#include "pc/text_screen.h"
#include "serial/serial.h"
#include "tests/doubles/memory_line.h"
#include "tests/doubles/pc_testing.h"

namespace {

enum class Path { Local, Uart, Fossil };

void DoorReady(Path path) {
  const bool remote = path != Path::Local;
  PcTestReset();
  SerialInitialise();
  DoorReset();
  DoorSession.MinutesAllowed = 60;
  ScreenWindow(1, 1, kScreenColumns, 24);
  DoorSession.LocalMode = !remote;
  if (!remote) return;
  PcSerialMachineReset();
  LineMemoryAttach(1);
  DoorSession.ComPort = 1;
  if (path == Path::Fossil) {
    SerialUseFossil();
  } else {
    SerialUseUart();
  }
  SerialOpen(1);
  SerialSetBaud(38400);
  DoorMarkPortOpen();
}

void DrawScreen() {
  DoorSetColors(7, 0);
  DoorClearScreen();
  for (int row = 1; row <= 20; ++row) {
    DoorGotoXY(3, row);
    DoorSetForeground(row % 2 ? 14 : 11);
    DoorWrite("Question line with some text of a typical length");
    DoorSetForeground(row % 3 ? 15 : 7);
    DoorWrite(" A) ");
    DoorClearEol();
  }
}

void ScreenDrawLocal(benchmark::State& state) {
  DoorReady(Path::Local);
  for (auto _ : state) DrawScreen();
}

void ScreenDrawRemote(benchmark::State& state, Path path) {
  DoorReady(path);
  size_t bytes = 0;
  for (auto _ : state) {
    DrawScreen();
    SerialFlush();
    bytes += LineMemoryTakeSent(1).size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["bytes_per_screen"] = double(bytes) / double(state.iterations());
}

void ScreenDrawRemote(benchmark::State& state) { ScreenDrawRemote(state, Path::Uart); }
void ScreenDrawRemoteFossil(benchmark::State& state) { ScreenDrawRemote(state, Path::Fossil); }

}  // namespace

BENCHMARK(ScreenDrawLocal);
BENCHMARK(ScreenDrawRemote);
BENCHMARK(ScreenDrawRemoteFossil);
BENCHMARK_MAIN();
