// Start time: from just before the door's process is created until the first
// byte of the main menu (its clear screen) arrives on the caller's line, for
// a remote DOOR.SYS caller. Start-up has two fixed waits, told apart by the
// differences between the variants of one run:
// - the RIP probe (222 ms, then 666 polls of 2 ms with a time slice every 50
//   idle polls, each pause ending at its own deadline counted from the query,
//   so about 1.55 s) for an ANSI caller whose terminal stays silent; a RIP
//   caller in DOOR.SYS skips it;
// - the time slice given after the multitasker is shown, which ends as soon
//   as it is given; a key typed ahead (one the menu ignores) changes nothing. A terminal that
// answers the probe late shows how soon the probe ends once the answer is
// there. The baseline is a program that writes one byte at once (echo).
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

// Times one start to the menu's clear screen. after: text on the line that
// must come first (the RIP query), so that the clear screen found is the
// menu's; then the caller's answer is sent answerAfterMs after it arrived.
void TimeToMenu(benchmark::State& state, std::string_view graphics, std::string_view after,
                int answerAfterMs, std::string_view answer) {
  double toProbeEndMs = 0, toMenuMs = 0;
  for (auto _ : state) {
    Installation install(TopicKinds::MultipleChoice, graphics);
    LineChild door(install.Dir(), bench::DoorCommand());
    size_t from = 0;
    if (!after.empty()) {
      from = door.WaitFor(after, bench::kStartTimeoutMs);
      if (from == std::string::npos) {
        state.SkipWithError("the RIP query never came");
        return;
      }
      const uint64_t answerAt = door.ArrivalNs(from) + uint64_t(answerAfterMs) * 1000000u;
      while (bench::NowNs() < answerAt) door.ReadSome(int((answerAt - bench::NowNs()) / 1000000u) + 1);
    }
    const uint64_t answeredNs = bench::NowNs();
    door.Send(answer);
    const size_t menu = door.WaitFor(kClearScreen, bench::kStartTimeoutMs, from);
    if (menu == std::string::npos) {
      state.SkipWithError("the main menu never appeared");
      return;
    }
    state.SetIterationTime(double(door.ArrivalNs(menu) - door.StartNs()) / 1e9);
    // The probe ends with a line end to the caller.
    const size_t probeEnd = door.Output().find("\r\n", from + after.size());
    if (probeEnd < menu) toProbeEndMs += double(door.ArrivalNs(probeEnd) - answeredNs) / 1e6;
    toMenuMs += double(door.ArrivalNs(menu) - answeredNs) / 1e6;
  }
  if (answer.empty() || after.empty()) return;
  state.counters["answer_to_probe_end_ms"] =
      benchmark::Counter(toProbeEndMs, benchmark::Counter::kAvgIterations);
  state.counters["answer_to_menu_ms"] = benchmark::Counter(toMenuMs, benchmark::Counter::kAvgIterations);
}

// Graphics "GR": the RIP probe runs against a terminal that never answers.
void StartToMenuWithRipProbe(benchmark::State& state) { TimeToMenu(state, "GR", kRipQuery, 0, ""); }

// The terminal answers the probe one second after the query, while the probe
// polls and gives up time slices: a slice ends when the answer arrives, and
// the probe then takes its 14 characters one per 2 ms poll.
void StartToMenuRipAnsweredLate(benchmark::State& state) {
  TimeToMenu(state, "GR", kRipQuery, 1000, "RIPSCRIP015400");
}

void StartToMenuRipCaller(benchmark::State& state) { TimeToMenu(state, "RIP", "", 0, ""); }

void StartToMenuRipCallerKeyTypedAhead(benchmark::State& state) {
  TimeToMenu(state, "RIP", "", 0, "x");
}

BENCHMARK(StartBaselineEcho)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMenuWithRipProbe)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMenuRipAnsweredLate)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMenuRipCaller)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMenuRipCallerKeyTypedAhead)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
