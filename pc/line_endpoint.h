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
//   fd:N           an inherited descriptor (socket, pipe or terminal).
// Without modem lines the carrier is present until the other end hangs up
// (end of file, hang-up, broken pipe) and CTS is always up. A terminal behind
// stdio or fd:N is put in raw mode for the run and restored at every end of
// the program. A line that cannot be opened has no carrier, and a local
// message names the device.
//
// Lines are numbered 1-4 (COM1-COM4); other numbers are ignored.
#include <cstdint>
#include <string>
#include <string_view>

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
// Output is kept in order and written out in blocks: when the buffer fills,
// when the program stops sending for a while (LinePoll notices), at
// LineFlush and when the program ends.
void LineWrite(int com, const uint8_t* bytes, int count);
void LineFlush(int com);
void LineFlushAll();
void LineSetSpeed(int com, uint32_t bitsPerSecond);
// 5-8 data bits, parity 'N', 'O', 'E', 'M' (mark) or 'S' (space), 1 or 2 stop
// bits.
void LineSetFormat(int com, int dataBits, char parity, int stopBits);
void LineSetModemControl(int com, bool dtr, bool rts);

// --- Test double: an in-memory line ---
//
// LineMemoryAttach(com) puts an in-memory line behind COMn in place of what
// the environment would choose (closing a line already open there). It starts
// with carrier and CTS up and nothing to read. Typical remote-mode test:
//   PcTestReset(); PcSerialMachineReset();   // pc/serial_machine.h
//   LineMemoryAttach(1);
//   LineMemoryInject(1, "Y\r");               // the caller types
//   ... run the door on COM1 (UART or FOSSIL) ...
//   std::string sent = LineMemoryTakeSent(1);  // every byte the door sent
//   LineMemoryHangUp(1);                       // the caller drops carrier
// Injected bytes reach the UART one at a time as the program touches the
// hardware or idles, like bytes arriving on a wire, so none is lost while the
// program keeps reading. As on a real line, bytes that arrive before the
// driver has opened the port and set its rate may be discarded by the
// driver's own purge: inject after SerialSetBaud.
// Inject, HangUp, SetCarrier and SetCts do nothing unless COMn is an
// in-memory line.
void LineMemoryAttach(int com);
void LineMemoryInject(int com, std::string_view bytes);
// The bytes sent since the last call (each byte exactly once, in order).
std::string LineMemoryTakeSent(int com);
// Carrier goes down for good; bytes sent afterwards are discarded. Bytes
// injected before still arrive.
void LineMemoryHangUp(int com);
// The modem's carrier and clear-to-send as the UART and the FOSSIL see them;
// bytes keep flowing both ways whatever they say.
void LineMemorySetCarrier(int com, bool on);
void LineMemorySetCts(int com, bool on);
// What the program last set on COMn, for any kind of line.
bool LineMemoryDtr(int com);  // DTR from the modem control register (up before)
uint32_t LineMemorySpeed(int com);  // bits per second, 0 before
std::string LineMemoryFormat(int com);  // e.g. "7E1", "" before

// Every line closed (terminals restored, output flushed) and forgotten, so
// the next use opens it again from the environment. Part of the machine
// reset (pc/serial_machine.h).
void LineResetAll();
