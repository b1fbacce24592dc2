/*
 * Answers interrupt 14h calls by moving bytes between the caller's registers and two buffers per
 * port, with the line endpoints behind them. Serve opens a port's line on its first call, whatever
 * the function. Transmitted bytes wait in a plain array until it is full or a status, flush,
 * receive wait or idle call sends them; received bytes pass through a ring that Gather fills and
 * TakeByte empties.
 */
#include "pc/fossil_service.h"

#include <algorithm>

#include "pc/idle.h"
#include "pc/line_endpoint.h"

FossilServiceState FossilService;

namespace {

constexpr uint8_t kRevision = 5;
// Line byte bits 5-7: the rate; bits 3-4: the parity; bit 2: two stop bits;
// bits 0-1: the data bits less 5.
constexpr uint32_t kRateOfCode[8] = {19200, 38400, 300, 600, 1200, 2400, 4800, 9600};
constexpr char kParityOfCode[4] = {'N', 'O', 'N', 'E'};


FossilPortBuffers& Buffers(int com) { return FossilService.port[com - 1]; }

void Use(int com) {
  FossilPortBuffers& port = Buffers(com);
  if (port.used) return;
  port.used = true;
  LineOpen(com);
}

void SendQueued(int com) {
  FossilPortBuffers& port = Buffers(com);
  if (port.transmitCount == 0) return;
  LineWrite(com, port.transmit, port.transmitCount);
  port.transmitCount = 0;
}

// Fills the ring in contiguous runs. With head 4000 and count 50 the tail is 4050, so the first
// read may take 46 bytes up to the array's end and the next starts at 0. Input that finds the ring
// full stays with the line.
void Gather(int com) {
  FossilPortBuffers& port = Buffers(com);
  while (port.receiveCount < kFossilBufferSize && LineHasInput(com)) {
    int tail = (port.receiveHead + port.receiveCount) % kFossilBufferSize;
    int room = std::min(kFossilBufferSize - port.receiveCount, kFossilBufferSize - tail);
    port.receiveCount += LineRead(com, port.receive + tail, room);
  }
}

// Both buffers empty with carrier gives 6088h; one byte waiting makes it 6188h.
uint16_t Status(int com) {
  const FossilPortBuffers& port = Buffers(com);
  uint8_t line = (port.receiveCount ? kFossilStatusDataReady : 0) |
                 (port.transmitCount < kFossilBufferSize ? kFossilStatusRoom : 0) |
                 (port.transmitCount == 0 ? kFossilStatusEmpty : 0);
  uint8_t modem = kFossilModemAlwaysSet | (LineCarrier(com) ? kFossilModemCarrier : 0);
  return (line << 8) | modem;
}

// The ring must hold a byte: the count is not checked here.
uint8_t TakeByte(int com) {
  FossilPortBuffers& port = Buffers(com);
  uint8_t byte = port.receive[port.receiveHead];
  port.receiveHead = (port.receiveHead + 1) % kFossilBufferSize;
  --port.receiveCount;
  return byte;
}

void Transmit(int com, uint8_t byte) {
  FossilPortBuffers& port = Buffers(com);
  // Emptying a full buffer first means there is room for the byte, so this call never has to
  // refuse one.
  if (port.transmitCount == kFossilBufferSize) SendQueued(com);
  port.transmit[port.transmitCount++] = byte;
}

// Function 02h waits as long as a caller may still send something.
uint16_t ReceiveWithWait(int com) {
  for (;;) {
    LinePollNow(com);
    Gather(com);
    // Looked at before the carrier, so bytes that came in ahead of a hang-up are still delivered.
    // The byte leaves AH zero, which tells it from a timeout.
    if (Buffers(com).receiveCount) return TakeByte(com);
    if (!LineCarrier(com)) return kFossilReceiveTimedOut;
    // Output queued earlier, such as a prompt, must go out here, or the caller might never see
    // what to answer.
    SendQueued(com);
    PcIdle();
  }
}

void Serve(int com, Registers& regs) {
  Use(com);
  switch (static_cast<FossilFunction>(regs.ah())) {
    case FossilFunction::SetRate:
      // AL E3h, for example, is rate code 7, parity code 0 and data bits 3: 9600, N, 8 data bits,
      // 1 stop bit.
      LineSetSpeed(com, kRateOfCode[regs.al() >> 5]);
      LineSetFormat(com, 5 + (regs.al() & 0x03), kParityOfCode[(regs.al() >> 3) & 0x03],
                    (regs.al() & 0x04) ? 2 : 1);
      regs.ax = Status(com);
      break;
    case FossilFunction::Transmit:
      Transmit(com, regs.al());
      regs.ax = Status(com);
      break;
    case FossilFunction::Receive:
      regs.ax = ReceiveWithWait(com);
      break;
    case FossilFunction::Status:
      SendQueued(com);
      LinePoll(com);
      Gather(com);
      regs.ax = Status(com);
      break;
    case FossilFunction::Initialise:
      LineSetModemControl(com, true, true);
      regs.ax = kFossilSignature;
      regs.bx = (kRevision << 8) | kFossilHighestFunction;
      break;
    case FossilFunction::Deinitialise:
    case FossilFunction::FlushOutput:
      SendQueued(com);
      LineFlush(com);
      break;
    case FossilFunction::PurgeOutput:
      // Drops only what is still queued here; bytes already handed to the line are not recalled.
      Buffers(com).transmitCount = 0;
      break;
    case FossilFunction::PurgeInput:
      Buffers(com).receiveHead = 0;
      Buffers(com).receiveCount = 0;
      break;
    default:
      break;
  }
}

}  // namespace

void FossilServiceReset() {
  FossilService.resident = true;
  for (FossilPortBuffers& port : FossilService.port) {
    port.receiveHead = port.receiveCount = port.transmitCount = 0;
    // The next call on the port opens its line again.
    port.used = false;
  }
}

void FossilServiceSetResident(bool resident) { FossilService.resident = resident; }

void FossilServiceInterrupt(Registers& regs) {
  if (!FossilService.resident) return;
  if (regs.dx <= 3) {
    Serve(regs.dx + 1, regs);
  } else if (static_cast<FossilFunction>(regs.ah()) == FossilFunction::Status) {
    regs.ax = kFossilModemAlwaysSet;  // a port this driver does not serve
  }
}

void FossilServiceFlush() {
  for (int com = 1; com <= 4; ++com) {
    if (Buffers(com).used) SendQueued(com);
  }
}

void FossilServiceIdle() {
  for (int com = 1; com <= 4; ++com) {
    if (!Buffers(com).used) continue;
    SendQueued(com);
    LinePollNow(com);
    Gather(com);
  }
}
