// The serial line on the host: bytes per second through SerialSendChar into a
// pipe with each driver, against plain write() calls of the same bytes, and
// the CPU a door uses while it polls SerialCharReady with an idle wait between
// polls and nothing arrives (QUIZ_BENCH_SERIAL_IDLE_SECONDS, 5 s).
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "pc/idle.h"
#include "pc/line_endpoint.h"
#include "pc/serial_machine.h"
#include "serial/serial.h"

namespace {

constexpr int kBlock = 64 * 1024;

// The factor 31 is odd, so each run of 256 bytes holds all 256 values, control codes included. The
// shift moves the pattern on by one every 512 bytes: byte 0 is 0 and byte 512 is 15872 + 1, which
// truncates to 1.
std::vector<uint8_t> Payload() {
  std::vector<uint8_t> bytes(kBlock);
  for (int i = 0; i < kBlock; ++i) bytes[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
  return bytes;
}

// A pipe whose reading end is emptied by a thread, as a board reads a door.
struct DrainedPipe {
  int fds[2] = {-1, -1};
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> received{0};
  std::thread reader;
  DrainedPipe() {
    if (pipe(fds) != 0) std::abort();
    reader = std::thread([this] {
      char chunk[65536];
      for (;;) {
        // A result of 0 means the writing end is closed and the pipe is empty, which is how the
        // thread ends.
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0) return;
        received += n;
      }
    });
  }
  ~DrainedPipe() {
    // The writing end has to close first, because the reader blocks in read() until then and
    // join() would wait forever.
    close(fds[1]);
    reader.join();
    close(fds[0]);
  }
};

void OpenLine(int fd, bool fossil) {
  setenv("QUIZALMA_COM1", ("fd:" + std::to_string(fd)).c_str(), 1);
  PcSerialMachineReset();
  SerialInitialise();
  PortTable table;
  SerialGetPortTable(table);
  SerialSetPortTable(table);
  if (fossil) {
    SerialUseFossil();
  } else {
    SerialUseUart();
  }
  SerialOpen(1);
  SerialSetBaud(115200);
}

void CloseLine() {
  SerialFlush();
  SerialClose(1);
  PcSerialMachineReset();
  unsetenv("QUIZALMA_COM1");
}

void SendThroughDriver(benchmark::State& state, bool fossil) {
  DrainedPipe line;
  OpenLine(line.fds[1], fossil);
  if (!SerialState.opened) {
    state.SkipWithError("the port did not open");
    return;
  }
  const std::vector<uint8_t> bytes = Payload();
  for (auto _ : state) {
    for (uint8_t byte : bytes) SerialSendChar(byte);
    SerialFlush();
    // Both flushes stay inside the timed loop, so their cost counts towards the block.
    LineFlush(1);
  }
  // The line closes while the pipe is still open, since CloseLine flushes and the reader must be
  // there to take those bytes.
  CloseLine();
  state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}

void SendChar_Uart(benchmark::State& state) { SendThroughDriver(state, false); }
void SendChar_Fossil(benchmark::State& state) { SendThroughDriver(state, true); }

void PlainWrite_PerByte(benchmark::State& state) {
  DrainedPipe line;
  const std::vector<uint8_t> bytes = Payload();
  for (auto _ : state) {
    // One system call for each byte, 65,536 per iteration.
    for (uint8_t byte : bytes) {
      if (write(line.fds[1], &byte, 1) != 1) std::abort();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}

void PlainWrite_4KBlocks(benchmark::State& state) {
  DrainedPipe line;
  const std::vector<uint8_t> bytes = Payload();
  for (auto _ : state) {
    // kBlock must stay a multiple of 4096, here 16 writes, or the last write would read past the
    // end of the vector.
    for (int at = 0; at < kBlock; at += 4096) {
      if (write(line.fds[1], bytes.data() + at, 4096) != 4096) std::abort();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}

double ThreadCpuSeconds() {
  rusage usage{};
  // Counts the calling thread only, user and system time together; work done on another thread
  // does not show.
  getrusage(RUSAGE_THREAD, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A caller who types nothing: the door polls, idles, polls again.
void IdlePoll(benchmark::State& state, bool fossil) {
  const char* setting = std::getenv("QUIZ_BENCH_SERIAL_IDLE_SECONDS");
  const double seconds = setting ? std::atof(setting) : 5.0;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) std::abort();
  OpenLine(pair[0], fossil);
  for (auto _ : state) {
    long polls = 0;
    const double cpu0 = ThreadCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const auto end = t0 + std::chrono::duration<double>(seconds);
    // Each wait ends at the window's end at the latest: a door's own waits
    // end at its deadlines, a minute apart at most.
    for (auto now = t0; now < end; now = std::chrono::steady_clock::now()) {
      if (SerialCharReady()) SerialReceiveChar();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
      PcIdleAtMost(int(left) + 1);
      ++polls;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100.0 * (ThreadCpuSeconds() - cpu0) / wall;
    state.counters["polls_per_s"] = double(polls) / wall;
  }
  CloseLine();
  close(pair[0]);
  close(pair[1]);
}

void IdleCharReady_Uart(benchmark::State& state) { IdlePoll(state, false); }
void IdleCharReady_Fossil(benchmark::State& state) { IdlePoll(state, true); }

}  // namespace

BENCHMARK(SendChar_Uart)->Unit(benchmark::kMillisecond);
BENCHMARK(SendChar_Fossil)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite_PerByte)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite_4KBlocks)->Unit(benchmark::kMillisecond);
// One iteration already lasts the whole wait, so it is not repeated; manual time makes the library
// use the value given to SetIterationTime.
BENCHMARK(IdleCharReady_Uart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleCharReady_Fossil)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
