#pragma once
// A wire on host descriptors: an inherited one ("fd:N": socket, pipe or
// terminal) or standard input and output ("stdio"). Without modem lines the
// carrier is present until the other end hangs up (end of file, hang-up,
// broken pipe) and CTS is always up. A terminal is put in raw mode while the
// line is open. Output is queued and written in blocks.
#include <termios.h>

#include <cstdint>

#include "pc/line_wire.h"

class DescriptorLine : public LineWire {
 public:
  ~DescriptorLine() override { ForgetOpenLine(); }
  // False when either descriptor is not open.
  bool Open(int readFd, int writeFd);

  bool Carrier() const override { return !hungUp_ && carrier_; }
  bool Cts() const override { return cts_; }
  void Poll() override;
  void PollNow() override;
  bool HasInput() const override { return inputCount_ > 0; }
  int Read(uint8_t* buffer, int size) override;
  void Write(const uint8_t* bytes, int count) override;
  void Flush() override;
  void RestoreHost() override;
  void Close() override;

 protected:
  // Carrier and CTS from the modem lines, for a wire that has them.
  virtual void RefreshModemLines() {}
  // Takes the descriptor (one for both ways) as the line's own: closed with it.
  void Adopt(int fd);
  // Starts the line once its descriptors are set: carrier and CTS up (or as
  // the modem lines say), input watched by idle waits, host state restored at
  // every end of the program.
  void Start();

  int readFd_ = -1, writeFd_ = -1;
  bool carrier_ = true, cts_ = true;

 private:
  static constexpr int kQueueSize = 4096;
  struct SavedTerminal {
    int fd = -1;
    termios modes{};
  };

  static bool HangUpTerminals();
  void ForgetOpenLine();
  void MakeRaw(int slot, int fd);
  void ReadDescriptor();
  void WriteAll();
  void HangUp();

  bool ownsFd_ = false;
  bool onTerminal_ = false;
  bool hungUp_ = false;
  SavedTerminal saved_[2];
  uint8_t input_[kQueueSize];
  int inputHead_ = 0, inputCount_ = 0;
  uint8_t output_[kQueueSize];
  int outputCount_ = 0;
  unsigned polls_ = 0;
  uint64_t lastReadMs_ = 0;
};

// "stdio": read standard input, write standard output, as Linux boards run
// their doors.
class StdioLine : public DescriptorLine {
 public:
  bool Open();
};
