#include "pc/telnet_codec.h"

namespace {

using namespace Telnet;

void Send(std::string& out, uint8_t command, uint8_t option) {
  out += static_cast<char>(Iac);
  out += static_cast<char>(command);
  out += static_cast<char>(option);
}

TelnetOption* DoorOption(TelnetCodec& codec, uint8_t option) {
  if (option == OptionEcho) return &codec.echo;
  if (option == OptionSuppressGoAhead) return &codec.suppressGoAhead;
  return nullptr;
}

// DO and DONT ask about the door's side, WILL and WONT about the client's.
// An answer is sent only when the state changes or a request is refused, so
// two ends never bounce the same option back and forth.
void Negotiate(TelnetCodec& codec, uint8_t command, uint8_t option, std::string& reply) {
  switch (command) {
    case Do:
      if (TelnetOption* state = DoorOption(codec, option)) {
        if (*state == TelnetOption::No) Send(reply, Will, option);
        *state = TelnetOption::Yes;
      } else {
        Send(reply, Wont, option);
      }
      break;
    case Dont:
      if (TelnetOption* state = DoorOption(codec, option)) {
        if (*state == TelnetOption::Yes) Send(reply, Wont, option);
        *state = TelnetOption::No;
      }
      break;
    case Will:
      // A client that echoes what the door sends would turn the screen into
      // typed keys: only its suppress-go-ahead is welcome.
      if (option == OptionSuppressGoAhead) {
        if (codec.clientSuppressGoAhead != TelnetOption::Yes) Send(reply, Do, option);
        codec.clientSuppressGoAhead = TelnetOption::Yes;
      } else {
        Send(reply, Dont, option);
      }
      break;
    case Wont:
      if (option == OptionSuppressGoAhead && codec.clientSuppressGoAhead == TelnetOption::Yes) {
        codec.clientSuppressGoAhead = TelnetOption::No;
        Send(reply, Dont, option);
      }
      break;
    default:
      break;
  }
}

using Input = TelnetCodec::Input;

void DecodeByte(TelnetCodec& codec, uint8_t byte, std::string& data, std::string& reply);

// One byte of a sub-negotiation's content. Past the longest one the
// sub-negotiation is dropped and the byte is decoded as the data stream
// would take it in the state given (IAC for a byte behind an IAC).
void SubByte(TelnetCodec& codec, uint8_t byte, Input overflowState, std::string& data,
             std::string& reply) {
  if (codec.subLength < kTelnetLongestSub) {
    ++codec.subLength;
    return;
  }
  codec.input = overflowState;
  DecodeByte(codec, byte, data, reply);
}

void DecodeByte(TelnetCodec& codec, uint8_t byte, std::string& data, std::string& reply) {
  switch (codec.input) {
    case Input::Data:
      if (byte == Iac)
        codec.input = Input::Iac;
      else
        data += static_cast<char>(byte);
      break;
    case Input::Iac:
      if (byte == Iac) {
        data += static_cast<char>(Iac);
        codec.input = Input::Data;
      } else if (byte >= Will) {
        codec.command = byte;
        codec.input = Input::Option;
      } else if (byte == Sb) {
        codec.subLength = 0;
        codec.input = Input::Sub;
      } else {
        codec.input = Input::Data;  // NOP, GA, AYT ...: nothing for the door
      }
      break;
    case Input::Option:
      Negotiate(codec, codec.command, byte, reply);
      codec.input = Input::Data;
      break;
    case Input::Sub:
      if (byte == Iac)
        codec.input = Input::SubIac;
      else
        SubByte(codec, byte, Input::Data, data, reply);
      break;
    case Input::SubIac:
      if (byte == Se) {
        codec.input = Input::Data;
      } else {
        codec.input = Input::Sub;
        SubByte(codec, byte, Input::Iac, data, reply);
      }
      break;
  }
}

}  // namespace

void TelnetStart(TelnetCodec& codec, std::string& send) {
  Send(send, Will, OptionEcho);
  Send(send, Will, OptionSuppressGoAhead);
  codec.echo = TelnetOption::WantYes;
  codec.suppressGoAhead = TelnetOption::WantYes;
}

void TelnetDecode(TelnetCodec& codec, const uint8_t* bytes, int count, std::string& data,
                  std::string& reply) {
  for (int i = 0; i < count; ++i) DecodeByte(codec, bytes[i], data, reply);
}

void TelnetEncode(const uint8_t* bytes, int count, std::string& wire) {
  for (int i = 0; i < count; ++i) {
    wire += static_cast<char>(bytes[i]);
    if (bytes[i] == Iac) wire += static_cast<char>(Iac);
  }
}
