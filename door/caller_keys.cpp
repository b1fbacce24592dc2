#include "door/caller_keys.h"

#include "pc/clock.h"
#include "pc/key_codes.h"
#include "serial/serial.h"

namespace {

void Push(CallerKeyDecoder& d, CallerKey key) {
  if (d.count == kCallerKeyQueue) return;
  d.keys[(d.head + d.count) % kCallerKeyQueue] = key;
  ++d.count;
}

CallerKey& Last(CallerKeyDecoder& d) { return d.keys[(d.head + d.count - 1) % kCallerKeyQueue]; }

// A key that is no line end: a character, ESC, a named key.
void PushKey(CallerKeyDecoder& d, CallerKeyName name, uint8_t ch, uint64_t now) {
  CallerKey key;
  key.name = name;
  key.ch = ch;
  key.arrivedMs = now;
  Push(d, key);
  d.lastWasText = true;
  d.textInRead = true;
  d.lastArrivedMs = now;
}

void PushNamed(CallerKeyDecoder& d, CallerKeyName name, uint64_t now) {
  PushKey(d, name, 0, now);
}

void PushEsc(CallerKeyDecoder& d, uint64_t now) { PushKey(d, CallerKeyName::Char, KeyCode::Esc, now); }

// The final letter of ESC [ x and ESC O x: the cursor keys, Home and End.
CallerKeyName CursorKeyName(uint8_t final) {
  switch (final) {
    case 'A': return CallerKeyName::Up;
    case 'B': return CallerKeyName::Down;
    case 'C': return CallerKeyName::Right;
    case 'D': return CallerKeyName::Left;
    case 'H': return CallerKeyName::Home;
    case 'F': return CallerKeyName::End;
    default: return CallerKeyName::Other;
  }
}

CallerKeyName CsiName(const uint8_t* seq, int length) {
  if (seq[length - 1] != '~') return CursorKeyName(seq[length - 1]);
  // ESC [ n ~ (VT220 editing keys); a modifier may follow the number.
  int number = 0;
  for (int i = 2; i < length - 1 && seq[i] >= '0' && seq[i] <= '9'; ++i)
    number = number * 10 + (seq[i] - '0');
  switch (number) {
    case 1: case 7: return CallerKeyName::Home;
    case 2: return CallerKeyName::Insert;
    case 3: return CallerKeyName::Delete;
    case 4: case 8: return CallerKeyName::End;
    case 5: return CallerKeyName::PageUp;
    case 6: return CallerKeyName::PageDown;
    default: return CallerKeyName::Other;
  }
}

void FeedPlain(CallerKeyDecoder& d, uint8_t byte, uint64_t now) {
  const bool afterSettledEsc = d.escSettled && now - d.escSettledMs <= kLoneEscMs;
  d.escSettled = false;
  if (afterSettledEsc && (byte == '[' || byte == 'O')) {
    // The rest of a sequence whose ESC was taken for the key: still its key.
    d.sequence[0] = KeyCode::Esc;
    d.sequence[1] = byte;
    d.sequenceLength = 2;
    d.sequenceStartMs = now;
    return;
  }
  if (d.afterCr) {
    d.afterCr = false;
    if (byte == KeyCode::LineFeed || byte == KeyCode::Nul) {
      // The Enter of that CR, if no one has read it yet, was sent as CR LF.
      if (byte == KeyCode::LineFeed && d.count > 0) Last(d).lineEnd = true;
      return;
    }
  }
  if (byte == KeyCode::Esc) {
    d.sequence[0] = byte;
    d.sequenceLength = 1;
    d.sequenceStartMs = now;
    return;
  }
  if (byte == KeyCode::Nul) return;
  if (byte != KeyCode::Enter && byte != KeyCode::LineFeed) {
    PushKey(d, CallerKeyName::Char, byte == KeyCode::Del ? KeyCode::Backspace : byte, now);
    return;
  }
  CallerKey enter;
  enter.arrivedMs = now;
  enter.ch = KeyCode::Enter;
  enter.withLine = d.lastWasText && now - d.lastArrivedMs <= kSentTogetherMs;
  // A CR read with the key in front of it is a line's end whatever follows:
  // a telnet server may fold the client's CR LF to CR, and CR NUL ends a
  // line as well.
  enter.lineEnd = byte == KeyCode::LineFeed || (enter.withLine && d.textInRead);
  d.afterCr = byte == KeyCode::Enter;
  d.lastWasText = false;
  d.lastArrivedMs = now;
  Push(d, enter);
}

void EndSequence(CallerKeyDecoder& d, CallerKeyName name, uint64_t now) {
  d.sequenceLength = 0;
  PushNamed(d, name, now);
}

}  // namespace

void CallerKeysFeed(CallerKeyDecoder& d, uint8_t byte, uint64_t now) {
  if (d.sequenceLength == 0) return FeedPlain(d, byte, now);
  d.sequence[d.sequenceLength++] = byte;
  const int length = d.sequenceLength;
  if (length == 2) {
    if (byte == '[' || byte == 'O') return;
    // ESC and another key (a meta key): both are keys.
    d.sequenceLength = 0;
    PushEsc(d, now);
    return FeedPlain(d, byte, now);
  }
  if (d.sequence[1] == 'O') return EndSequence(d, CursorKeyName(byte), now);
  // ESC [ [ x: the Linux console's function keys.
  if (length == 3 && byte == '[') return;
  if (length == 4 && d.sequence[2] == '[') return EndSequence(d, CallerKeyName::Other, now);
  if (byte >= 0x40 && byte <= 0x7E) return EndSequence(d, CsiName(d.sequence, length), now);
  if (byte >= 0x20 && byte <= 0x3F) {
    if (length == kCallerSequenceMax) EndSequence(d, CallerKeyName::Other, now);
    return;
  }
  // Cut off by a byte no sequence holds: the sequence is dropped, the byte
  // is read on its own.
  d.sequenceLength = 0;
  FeedPlain(d, byte, now);
}

void CallerKeysReadEnds(CallerKeyDecoder& d) { d.textInRead = false; }

void CallerKeysExpire(CallerKeyDecoder& d, uint64_t now) {
  if (d.sequenceLength == 0 || now - d.sequenceStartMs < kLoneEscMs) return;
  const bool lone = d.sequenceLength == 1;
  d.sequenceLength = 0;
  if (lone) PushEsc(d, now);
}

bool CallerKeysSettle(CallerKeyDecoder& d, uint64_t now) {
  if (d.sequenceLength != 1) return false;
  CallerKeysExpire(d, d.sequenceStartMs + kLoneEscMs);
  d.escSettled = true;
  d.escSettledMs = now;
  return true;
}

bool CallerKeysFull(const CallerKeyDecoder& d) { return d.count == kCallerKeyQueue; }

bool CallerKeysEmpty(const CallerKeyDecoder& d) { return d.count == 0; }

const CallerKey& CallerKeysPeek(const CallerKeyDecoder& d) { return d.keys[d.head]; }

CallerKey CallerKeysTake(CallerKeyDecoder& d) {
  if (d.count == 0) return {};
  CallerKey key = d.keys[d.head];
  d.head = (d.head + 1) % kCallerKeyQueue;
  --d.count;
  return key;
}

namespace {

struct CallerKeysState {
  CallerKeyDecoder decoder;
  uint8_t up = 0, down = 0;
  bool lastTakenSingle = false;  // the key before was a whole answer on its own
};
CallerKeysState CallerKeys;

uint8_t CharacterOf(const CallerKey& key) {
  switch (key.name) {
    case CallerKeyName::Char: return key.ch;
    case CallerKeyName::Up: return CallerKeys.up;
    case CallerKeyName::Down: return CallerKeys.down;
    default: return 0;
  }
}

// Keys that give the door nothing are taken out before anyone asks, so that
// a waiting key is always one the door can read.
void DropUnwanted() {
  CallerKeyDecoder& d = CallerKeys.decoder;
  while (!CallerKeysEmpty(d)) {
    const CallerKey& key = CallerKeysPeek(d);
    if (CharacterOf(key) == 0) {
      CallerKeysTake(d);
    } else if (key.lineEnd && key.withLine && CallerKeys.lastTakenSingle) {
      CallerKeysTake(d);
      CallerKeys.lastTakenSingle = false;
    } else {
      return;
    }
  }
}

}  // namespace

void CallerKeysReset() { CallerKeys = CallerKeysState{}; }

void CallerKeysSetArrows(uint8_t up, uint8_t down) {
  CallerKeys.up = up;
  CallerKeys.down = down;
}

uint8_t CallerArrowUp() { return CallerKeys.up; }

uint8_t CallerArrowDown() { return CallerKeys.down; }

void CallerKeysTypedAhead(uint8_t byte, uint64_t arrivedMs, bool newRead) {
  CallerKeyDecoder& d = CallerKeys.decoder;
  if (newRead) CallerKeysReadEnds(d);
  CallerKeysExpire(d, arrivedMs);
  CallerKeysFeed(d, byte, arrivedMs);
}

bool CallerKeyWaiting() {
  CallerKeyDecoder& d = CallerKeys.decoder;
  const uint64_t now = ClockMonotonicMs();
  while (!CallerKeysFull(d) && SerialCharReady()) CallerKeysFeed(d, SerialReceiveChar(), now);
  CallerKeysReadEnds(d);
  CallerKeysExpire(d, now);
  DropUnwanted();
  return !CallerKeysEmpty(d);
}

bool CallerKeysSettleNow() {
  return CallerKeysSettle(CallerKeys.decoder, ClockMonotonicMs()) && CallerKeyWaiting();
}

uint8_t CallerKeyRead(CallerKeyUse use) {
  if (!CallerKeyWaiting()) return 0;
  const uint8_t ch = CharacterOf(CallerKeysTake(CallerKeys.decoder));
  CallerKeys.lastTakenSingle = use == CallerKeyUse::Single;
  return ch;
}

bool CallerKeysHeld() {
  return !CallerKeysEmpty(CallerKeys.decoder) || CallerKeys.decoder.sequenceLength > 0;
}

int CallerKeysMillisecondsToExpiry() {
  const CallerKeyDecoder& d = CallerKeys.decoder;
  if (d.sequenceLength == 0) return -1;
  const uint64_t expiry = d.sequenceStartMs + kLoneEscMs, now = ClockMonotonicMs();
  return expiry > now ? int(expiry - now) : -1;
}
