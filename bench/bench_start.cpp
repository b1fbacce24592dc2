// Start time: from just before the door's process is created until the first
// byte of the main menu (its clear screen) arrives on the caller's line, for
// a remote DOOR.SYS caller. The RIP probe's fixed wait (222 ms and 666 polls
// of 2 ms) is measured on the line, from the probe's last byte to the next
// byte, and reported separately; a RIP caller in DOOR.SYS skips the probe.
// The baseline is a program that writes one byte at once (echo).
#include <benchmark/benchmark.h>

#include "bench/bench_door_process.h"

namespace {

using bench::Installation;
using bench::LineChild;
using bench::TopicKinds;

constexpr std::string_view kRipQuery = "\x1b[!";
constexpr std::string_view kClearScreen = "\x1b[2J";

double Ms(uint64_t ns) { return double(ns) / 1e6; }

void StartBaselineEcho(benchmark::State& state) {
  for (auto _ : state) {
    LineChild echo("/tmp", {"/bin/echo", "x"});
    echo.WaitFor("x", bench::kStartTimeoutMs);
    state.SetIterationTime(double(echo.ArrivalNs(0) - echo.StartNs()) / 1e9);
  }
}

void StartToMenuWithRipProbe(benchmark::State& state) {
  double probe = 0;
  for (auto _ : state) {
    Installation install(TopicKinds::MultipleChoice, "GR");
    LineChild door(install.Dir(), bench::DoorCommand());
    const size_t query = door.WaitFor(kRipQuery, bench::kStartTimeoutMs);
    const size_t menu =
        query == std::string::npos ? query : door.WaitFor(kClearScreen, bench::kStartTimeoutMs, query);
    if (menu == std::string::npos) {
      state.SkipWithError("the main menu never appeared");
      return;
    }
    const size_t afterQuery = query + kRipQuery.size();
    const uint64_t fixed = door.ArrivalNs(afterQuery) - door.ArrivalNs(afterQuery - 1);
    const uint64_t total = door.ArrivalNs(menu) - door.StartNs();
    probe += Ms(fixed);
    state.SetIterationTime(double(total - fixed) / 1e9);
  }
  state.counters["rip_probe_wait_ms"] = probe / double(state.iterations());
}

void StartToMenuRipCaller(benchmark::State& state) {
  for (auto _ : state) {
    Installation install(TopicKinds::MultipleChoice, "RIP");
    LineChild door(install.Dir(), bench::DoorCommand());
    const size_t menu = door.WaitFor(kClearScreen, bench::kStartTimeoutMs);
    if (menu == std::string::npos) {
      state.SkipWithError("the main menu never appeared");
      return;
    }
    state.SetIterationTime(double(door.ArrivalNs(menu) - door.StartNs()) / 1e9);
  }
}

BENCHMARK(StartBaselineEcho)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMenuWithRipProbe)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMenuRipCaller)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
