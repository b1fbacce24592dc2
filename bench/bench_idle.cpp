// CPU time and wake-ups of a door that waits for a caller who does nothing:
// at the main menu, at a multiple-choice question and in the typed-answer
// editor, each with the status line on, against a program blocked on the
// same kind of line (cat). QUIZ_BENCH_IDLE_SECONDS sets the wait (10 s).
#include <benchmark/benchmark.h>

#include "bench/bench_door_process.h"

namespace {

using bench::Installation;
using bench::LineChild;
using bench::TopicKinds;

void MeasureIdle(benchmark::State& state, LineChild& child) {
  const int seconds = bench::EnvInt("QUIZ_BENCH_IDLE_SECONDS", 10);
  child.Drain(500);
  const uint64_t cpu0 = child.CpuNs(), wake0 = child.Wakeups(), t0 = bench::NowNs();
  const uint64_t end = t0 + uint64_t(seconds) * 1000000000u;
  while (bench::NowNs() < end) child.ReadSome(int((end - bench::NowNs()) / 1000000u) + 1);
  const uint64_t cpu1 = child.CpuNs(), wake1 = child.Wakeups(), t1 = bench::NowNs();
  const double wall = double(t1 - t0) / 1e9;
  state.SetIterationTime(wall);
  state.counters["cpu_percent"] = 100.0 * double(cpu1 - cpu0) / 1e9 / wall;
  state.counters["wakeups_per_s"] = double(wake1 - wake0) / wall;
}

void IdleBaselineCat(benchmark::State& state) {
  for (auto _ : state) {
    LineChild cat("/tmp", {"/bin/cat"});
    MeasureIdle(state, cat);
  }
}

void IdleAtMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    Installation install(TopicKinds::MultipleChoice);
    LineChild door(install.Dir(), bench::DoorCommand());
    if (!bench::ReachMenu(door)) {
      state.SkipWithError("the main menu never appeared");
      return;
    }
    MeasureIdle(state, door);
  }
}

void IdleAtMultipleChoiceQuestion(benchmark::State& state) {
  for (auto _ : state) {
    Installation install(TopicKinds::MultipleChoice);
    LineChild door(install.Dir(), bench::DoorCommand());
    if (!bench::ReachQuestion(door, bench::kMultipleChoiceShown)) {
      state.SkipWithError("the question never appeared");
      return;
    }
    MeasureIdle(state, door);
  }
}

void IdleInTypedAnswerEditor(benchmark::State& state) {
  for (auto _ : state) {
    Installation install(TopicKinds::FillIn);
    LineChild door(install.Dir(), bench::DoorCommand());
    if (!bench::ReachQuestion(door, bench::kTypedAnswerShown)) {
      state.SkipWithError("the typed-answer prompt never appeared");
      return;
    }
    MeasureIdle(state, door);
  }
}

BENCHMARK(IdleBaselineCat)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(IdleAtMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(IdleAtMultipleChoiceQuestion)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(IdleInTypedAnswerEditor)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
