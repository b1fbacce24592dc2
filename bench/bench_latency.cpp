// Key latency: a key written to the caller's line until the first byte of the
// answer comes back, 1,000 keys one at a time. The door's prompts are the
// main menu, where "3" opens the daily winners and any key there returns to
// the menu, and the typed-answer editor, which echoes a letter and answers a
// backspace by erasing it (the keys alternate, so every key is answered); the
// baseline is a plain echo (cat) through a pipe. Figures in microseconds.
#include <benchmark/benchmark.h>

#include "bench/bench_door_process.h"

namespace {

using bench::Installation;
using bench::LineChild;
using bench::TopicKinds;

constexpr int kKeys = 1000;
constexpr int kAnswerTimeoutMs = 2000;
constexpr int kQuietMs = 5;

void MeasureKeys(benchmark::State& state, LineChild& child, const char* keys) {
  child.Drain(300);
  std::vector<double> micros;
  uint64_t total = 0;
  for (int i = 0; i < kKeys; ++i) {
    const size_t mark = child.Output().size();
    const uint64_t sent = bench::NowNs();
    child.Send(std::string_view(&keys[i % 2], 1));
    while (child.Output().size() == mark) {
      if (!child.ReadSome(kAnswerTimeoutMs)) {
        state.SkipWithError("a key was not answered");
        return;
      }
    }
    const uint64_t answered = child.ArrivalNs(mark);
    micros.push_back(double(answered - sent) / 1e3);
    total += answered - sent;
    child.Drain(kQuietMs);  // the rest of the answer, so keys never overlap
  }
  state.SetIterationTime(double(total) / 1e9);
  state.counters["median_us"] = bench::Percentile(micros, 0.5);
  state.counters["p99_us"] = bench::Percentile(micros, 0.99);
  state.counters["max_us"] = bench::Percentile(micros, 1.0);
}

void LatencyBaselineEcho(benchmark::State& state) {
  for (auto _ : state) {
    LineChild cat("/tmp", {"/bin/cat"});
    MeasureKeys(state, cat, "ab");
  }
}

void LatencyMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    Installation install(TopicKinds::MultipleChoice);
    LineChild door(install.Dir(), bench::DoorCommand());
    if (!bench::ReachMenu(door)) {
      state.SkipWithError("the main menu never appeared");
      return;
    }
    MeasureKeys(state, door, "3 ");
  }
}

void LatencyTypedAnswerEditor(benchmark::State& state) {
  for (auto _ : state) {
    Installation install(TopicKinds::FillIn);
    LineChild door(install.Dir(), bench::DoorCommand());
    if (!bench::ReachQuestion(door, bench::kTypedAnswerShown)) {
      state.SkipWithError("the typed-answer prompt never appeared");
      return;
    }
    MeasureKeys(state, door, "a\b");
  }
}

BENCHMARK(LatencyBaselineEcho)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LatencyMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LatencyTypedAnswerEditor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
