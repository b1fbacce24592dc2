#pragma once
// What a caller's terminal sends for a key, turned into the keys the door
// reads: CR LF and CR NUL are one Enter and a bare LF is Enter; DEL is
// Backspace; the cursor and function keys (ESC [ A, ESC O A, ESC [ 5 ~ ...)
// are named keys, never letters; an ESC that no sequence follows within a
// short wait, or by the time the key wait goes idle, is the key ESC.
//
// A terminal in line mode (a telnet client that kept its line mode, nc on a
// cooked terminal) sends a whole line with its line end at once: "1" and
// CR LF, LF, CR NUL, or a bare CR where a telnet server folded CR LF (a CR
// ends a line when it is read together with the key in front of it). The
// Enter of such a line belongs to the line: when the key in front of it was
// taken on its own (a prompt that wants one key), the Enter is dropped
// instead of answering the next prompt; a line being typed (the answer
// editor, the chat) takes it as usual.
#include <cstdint>

enum class CallerKeyName : uint8_t {
  Char,  // an ordinary character, Enter included
  Up, Down, Right, Left, Home, End, Insert, Delete, PageUp, PageDown,
  Other,  // a function key or any other sequence the door has no use for
};

struct CallerKey {
  CallerKeyName name = CallerKeyName::Char;
  uint8_t ch = 0;              // the character of a Char key
  bool lineEnd = false;        // an Enter sent as a line's end ...
  bool withLine = false;       // ... in one go with the key in front of it
  uint64_t arrivedMs = 0;
};

constexpr int kCallerKeyQueue = 64;
constexpr int kCallerSequenceMax = 16;
// An ESC with nothing after it for this long was the ESC key.
constexpr uint64_t kLoneEscMs = 100;
// Bytes that reach the door this close together were sent together.
constexpr uint64_t kSentTogetherMs = 15;

struct CallerKeyDecoder {
  uint8_t sequence[kCallerSequenceMax];  // an escape sequence not yet complete
  int sequenceLength = 0;
  uint64_t sequenceStartMs = 0;
  bool afterCr = false;  // a LF or NUL next belongs to that CR
  bool lastWasText = false;
  bool textInRead = false;  // a key came in the read being fed
  uint64_t lastArrivedMs = 0;
  bool escSettled = false;  // the last key was an ESC settled early
  uint64_t escSettledMs = 0;
  CallerKey keys[kCallerKeyQueue];
  int head = 0, count = 0;
};

// The decoder itself, for any byte stream.
void CallerKeysFeed(CallerKeyDecoder& decoder, uint8_t byte, uint64_t nowMs);
// Every byte of one read from the line has been fed.
void CallerKeysReadEnds(CallerKeyDecoder& decoder);
// An ESC waiting alone long enough becomes its key; a cut-off sequence is
// dropped.
void CallerKeysExpire(CallerKeyDecoder& decoder, uint64_t nowMs);
// The line has gone quiet (the key wait is about to sleep): an ESC waiting
// alone is the ESC key now. Should the rest of a sequence still follow within
// the short wait, it is still read as the key it names, never as letters.
// True when that made a key.
bool CallerKeysSettle(CallerKeyDecoder& decoder, uint64_t nowMs);
bool CallerKeysFull(const CallerKeyDecoder& decoder);
bool CallerKeysEmpty(const CallerKeyDecoder& decoder);
CallerKey CallerKeysTake(CallerKeyDecoder& decoder);
const CallerKey& CallerKeysPeek(const CallerKeyDecoder& decoder);

// --- The caller on the serial line, as the door's key wait reads it ---

enum class CallerKeyUse : uint8_t { Single, Line };

// Back to no keys and no arrow characters (every start; tests).
void CallerKeysReset();
// While set, the caller's Up and Down keys arrive as these characters; 0 drops
// them like the other cursor keys.
void CallerKeysSetArrows(uint8_t up, uint8_t down);
uint8_t CallerArrowUp();
uint8_t CallerArrowDown();
// A byte the caller sent before the door first asked for a key (read by the
// start-up while it listened for its terminal's answer), fed in as it
// arrived; newRead when the line had gone quiet before it.
void CallerKeysTypedAhead(uint8_t byte, uint64_t arrivedMs, bool newRead);
// Takes what the serial line holds into the decoder; true when a key is ready.
bool CallerKeyWaiting();
// CallerKeysSettle for the caller on the serial line.
bool CallerKeysSettleNow();
// The next key (0 when none is ready), for a prompt of one key or for a line.
uint8_t CallerKeyRead(CallerKeyUse use);
// Bytes taken from the serial line and not yet read as keys.
bool CallerKeysHeld();
// In how many milliseconds a sequence held back now expires (a lone ESC
// becomes its key, a cut-off sequence is dropped); negative when none is held
// or its moment has passed (the next poll of the caller's keys expires it).
int CallerKeysMillisecondsToExpiry();
