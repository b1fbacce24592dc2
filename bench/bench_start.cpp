// Start time: from just before the door's process is created until the first
// byte of the main menu (its clear screen) arrives on the caller's line, for
// a remote DOOR.SYS caller. Start-up has two fixed waits, told apart by the
// differences between the variants of one run:
// - the RIP probe (222 ms, then 666 polls of 2 ms with a time slice every 50
//   idle polls) for an ANSI caller whose terminal stays silent; a RIP caller
//   in DOOR.SYS skips it;
// - the time slice given after the multitasker is shown, which on the host
//   waits up to 50 ms for input; with a key typed ahead (one the menu
//   ignores) it returns at once.
// So the last variant is the start-up without any fixed wait. The baseline is
// a program that writes one byte at once (echo).
#include <benchmark/benchmark.h>

#include "bench/bench_door_process.h"

namespace {

using bench::Installation;
using bench::LineChild;
using bench::TopicKinds;

constexpr std::string_view kRipQuery = "\x1b[!";
constexpr std::string_view kClearScreen = "\x1b[2J";

void StartBaselineEcho(benchmark::State& state) {
  for (auto _ : state) {
    LineChild echo("/tmp", {"/bin/echo", "x"});
    echo.WaitFor("x", bench::kStartTimeoutMs);
    state.SetIterationTime(double(echo.ArrivalNs(0) - echo.StartNs()) / 1e9);
  }
}

// Graphics "GR": the RIP probe runs against a terminal that never answers.
void StartToMenuWithRipProbe(benchmark::State& state) {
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
    state.SetIterationTime(double(door.ArrivalNs(menu) - door.StartNs()) / 1e9);
  }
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

void StartToMenuRipCallerKeyTypedAhead(benchmark::State& state) {
  for (auto _ : state) {
    Installation install(TopicKinds::MultipleChoice, "RIP");
    LineChild door(install.Dir(), bench::DoorCommand());
    door.Send("x");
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
BENCHMARK(StartToMenuRipCallerKeyTypedAhead)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
