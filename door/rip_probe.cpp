// The start-up's probe for a RIP terminal on the caller's side: the query
// sequence, then a short listen for an answer beginning "RIP". What it reads
// that is no such answer was typed by the caller and is kept as keys.
#include "door/rip_probe.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "door/caller_keys.h"
#include "door/console.h"
#include "door/idle_deadlines.h"
#include "door/exits.h"
#include "door/local_output.h"
#include "door/session.h"
#include "pc/clock.h"
#include "serial/serial.h"

namespace {

constexpr int kRipPolls = 666;
constexpr int kRipAnswerLength = 14;
constexpr int kRipSliceEvery = 50;
constexpr int kRipSettleMs = 222;
constexpr int kRipPollMs = 2;

// A failed send counts as a lost caller.
void SendRaw(std::string_view text) {
  if (!SerialSendText(text)) DoorCarrierLost();
}

// A byte read during the listen, as it arrived.
struct HeardByte {
  uint8_t byte;
  uint64_t arrivedMs;
  bool afterQuiet;  // the poll before it found nothing
};

}  // namespace

bool RipProbe() {
  if (DoorSession.LocalMode) return false;
  SendRaw("\x1b[0;30m\r\n");
  LocalWriteLn();
  LocalWriteLn("Checking for RIP");
  SendRaw("\x1b[!");
  // Each pause ends at its own deadline, counted from the query: the probe
  // lasts what its polls add up to, however long each poll's work and the
  // host's wake-ups took.
  uint64_t deadlineUs = ClockMonotonicUs() + kRipSettleMs * 1000;
  ClockDelayUntilUs(deadlineUs);

  std::string answer;
  HeardByte heard[kRipAnswerLength] = {};
  bool quiet = true;
  for (int poll = 1; poll <= kRipPolls && answer.size() < kRipAnswerLength; ++poll) {
    deadlineUs += kRipPollMs * 1000;
    if (!SerialCarrier()) DoorCarrierLost();
    if (SerialCharReady()) {
      const uint8_t byte = SerialReceiveChar();
      heard[answer.size()] = {byte, ClockMonotonicMs(), quiet};
      answer += static_cast<char>(byte);
      DoorSession.LastKeyRemote = true;
      quiet = false;
    } else {
      quiet = true;
      if (poll % kRipSliceEvery == 0) {
        const uint64_t now = ClockMonotonicUs();
        GiveUpTimeSliceWithin(deadlineUs > now ? int((deadlineUs - now) / 1000) : 0);
      }
    }
    ClockDelayUntilUs(deadlineUs);
  }

  const bool rip = answer.starts_with("RIP");
  if (rip) {
    LocalWriteLn("Rip Detected");
    if (SerialCharReady()) SerialReceiveChar();
  } else {
    for (size_t i = 0; i < answer.size(); ++i)
      CallerKeysTypedAhead(heard[i].byte, heard[i].arrivedMs, heard[i].afterQuiet);
  }
  DoorWriteLn();
  return rip;
}
