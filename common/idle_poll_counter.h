#pragma once
// The polls of a wait loop that found nothing: every 100th of them it is time
// to give up a time slice, so that no wait spins.

class IdlePollCounter {
 public:
  bool Missed() {
    if (++polls_ < kPollsPerSlice) return false;
    polls_ = 0;
    return true;
  }

 private:
  static constexpr int kPollsPerSlice = 100;
  int polls_ = 0;
};
