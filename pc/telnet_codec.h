#pragma once
// Telnet on the caller's line (a board that hands the door its TCP socket):
// the commands and option talk a telnet client mixes into what the caller
// types are taken out, the door offers to echo and to suppress go-ahead (so
// clients leave line mode and their local echo), answers what the client
// asks, and doubles IAC in what it sends.
#include <cstdint>
#include <string>

namespace Telnet {
constexpr uint8_t Se = 240, Sb = 250, Will = 251, Wont = 252, Do = 253, Dont = 254, Iac = 255;
constexpr uint8_t OptionEcho = 1, OptionSuppressGoAhead = 3;
}  // namespace Telnet

enum class TelnetOption : uint8_t { No, WantYes, Yes };

struct TelnetCodec {
  enum class Input : uint8_t { Data, Iac, Option, Sub, SubIac };
  Input input = Input::Data;
  uint8_t command = 0;  // WILL, WONT, DO or DONT whose option byte is next
  uint16_t subLength = 0;  // bytes of the sub-negotiation under way
  // The door's own options (it echoes, it suppresses go-ahead) and the
  // client's suppress-go-ahead; every other option stays off on both sides.
  TelnetOption echo = TelnetOption::No, suppressGoAhead = TelnetOption::No;
  TelnetOption clientSuppressGoAhead = TelnetOption::No;
};

// What the door sends first: WILL ECHO and WILL SUPPRESS-GO-AHEAD.
void TelnetStart(TelnetCodec& codec, std::string& send);
// The caller's data from received bytes; answers to the client's requests go
// to `reply`. Sequences may be cut anywhere between two calls. A
// sub-negotiation longer than kTelnetLongestSub bytes is dropped, and the
// bytes behind it are read as data again, so that an IAC SB without its
// IAC SE cannot swallow the rest of the call.
constexpr int kTelnetLongestSub = 512;
void TelnetDecode(TelnetCodec& codec, const uint8_t* bytes, int count, std::string& data,
                  std::string& reply);
// Bytes for the wire: IAC doubled.
void TelnetEncode(const uint8_t* bytes, int count, std::string& wire);
