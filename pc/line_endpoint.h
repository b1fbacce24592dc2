#pragma once
// The wire behind COM1-COM4: what the UART model and the FOSSIL service send
// and receive. An endpoint knows only bytes, carrier and clear-to-send.
//
// Each line is chosen by the environment variable QUIZALMA_COM1 ...
// QUIZALMA_COM4 when it is first used:
//   a device path  opened raw (default /dev/ttyS0 ... /dev/ttyS3); the
//                  divisor sets the speed, the line control register the
//                  data bits, parity and stop bits, DTR and RTS follow the modem
//                  control register, carrier and CTS come from the modem
//                  lines where the device has them; DTR stays up at close;
//   stdio          read standard input, write standard output;
//   fd:N           an inherited descriptor (socket, pipe or terminal);
//   tcp:HOST:PORT  a TCP connection the door makes to a board that listens
//                  for it (an IPv6 host in brackets); refused, it is a line
//                  that cannot be opened.
// Without modem lines the carrier is present until the other end hangs up
// (end of file, hang-up, broken pipe) and CTS is always up. A terminal behind
// stdio or fd:N is put in raw mode for the run and restored at every end of
// the program. A line that cannot be opened has no carrier, and a local
// message names the device. The tests' in-memory line is in
// tests/doubles/memory_line.h. Whatever the wire, telnet and the caller's
// character set are spoken in front of it as QUIZALMA_TELNET and
// QUIZALMA_CHARSET choose (pc/line_codec.h).
//
// Lines are numbered 1-4 (COM1-COM4); other numbers are ignored.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pc/line_wire.h"

// --- Used by the UART model and the FOSSIL service ---

// Opens the line on first use (nothing happens when it is open already).
void LineOpen(int com);
bool LineCarrier(int com);
bool LineCts(int com);
// Input: received bytes are gathered by polls and taken with LineRead.
// LinePoll is cheap to call on every register access: a descriptor is asked
// for new bytes only when a few milliseconds (of ClockMonotonicMs) have
// passed since it was last asked. LinePollNow always asks.
void LinePoll(int com);
void LinePollNow(int com);
bool LineHasInput(int com);
int LineRead(int com, uint8_t* buffer, int size);  // bytes copied; never waits
// Output is collected in order and written out in blocks: when 4 KB have
// collected, at LineFlush (which every wait of the program calls before it
// blocks: pc/idle.h) and when the program ends.
void LineWrite(int com, const uint8_t* bytes, int count);
// The errors the wire saw since the last call (LineWire::TakeLineErrors).
uint8_t LineTakeErrors(int com);
void LineFlush(int com);
void LineFlushAll();
void LineSetSpeed(int com, uint32_t bitsPerSecond);
// 5-8 data bits, parity 'N', 'O', 'E', 'M' (mark) or 'S' (space), 1 or 2 stop
// bits.
void LineSetFormat(int com, int dataBits, char parity, int stopBits);
void LineSetModemControl(int com, bool dtr, bool rts);
// Whether the caller's terminal on COMn speaks UTF-8 (pc/line_codec.h): text
// the board wrote for that caller is then UTF-8 as well.
bool LineSpeaksUtf8(int com);

// The line COMn uses when QUIZALMA_COMn is not set, in the same forms
// ("fd:5", "stdio", a device path): a drop file that hands the door the
// caller's descriptor names it here before the line opens. Empty: the
// built-in device. Forgotten at LineResetAll.
void LineSetDefault(int com, std::string_view choice);
std::string LineDefault(int com);

// --- Wires of the caller's making (the tests' in-memory line) ---

// Puts the wire behind COMn in place of what the environment would choose,
// closing a line already open there.
void LineAttach(int com, std::unique_ptr<LineWire> wire);
// The wire behind COMn (behind the codecs of pc/line_codec.h when the line
// speaks telnet or UTF-8); null before it is opened or when it failed to open.
LineWire* LineWireOf(int com);
// COMn's wire for the sysop's log: "COM1 fd:5 (telnet)", "COM1 stdio",
// "COM1 tcp:127.0.0.1:7000 (cannot open)".
std::string LineDescription(int com);
// What the program last set on COMn, whatever the wire.
struct LineSettings {
  bool dtr = true, rts = true;  // from the modem control register (up before)
  uint32_t speed = 0;           // bits per second, 0 before
  std::string format;           // e.g. "7E1", "" before
};
LineSettings LineLastSettings(int com);

// Every line closed (terminals restored, output flushed) and forgotten, so
// the next use opens it again from the environment. Part of the machine
// reset (pc/serial_machine.h).
void LineResetAll();
