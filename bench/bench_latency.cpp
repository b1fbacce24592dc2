// Key latency: a key written to the caller's line until the first byte of the
// answer comes back, 1,000 keys one at a time. The door's prompts are the
// main menu, where "3" opens the daily winners and any key there returns to
// the menu, and the typed-answer editor, which echoes a letter and answers a
// backspace by erasing it (the keys alternate, so every key is answered); the
// baseline is a plain echo (cat) through a pipe, timed key for key in turn
// with the door. Figures in microseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_door_process.h"

namespace {

using bench::Installation;
using bench::LineChild;
using bench::TopicKinds;

constexpr int kKeys = 1000;
constexpr int kAnswerTimeoutMs = 2000;
constexpr int kQuietMs = 5;

// One key to the child and the time until the first byte of its answer, in
// nanoseconds; 0 when it was never answered.
uint64_t TimeKey(LineChild& child, char key) {
  const size_t mark = child.Output().size();
  const uint64_t sent = bench::NowNs();
  child.Send(std::string_view(&key, 1));
  while (child.Output().size() == mark) {
    if (!child.ReadSome(kAnswerTimeoutMs)) return 0;
  }
  const uint64_t answered = child.ArrivalNs(mark);
  child.Drain(kQuietMs);  // the rest of the answer, so keys never overlap
  return answered - sent;
}

void Report(benchmark::State& state, std::vector<double>& micros, const std::string& prefix) {
  state.counters[prefix + "median_us"] = bench::Percentile(micros, 0.5);
  state.counters[prefix + "p99_us"] = bench::Percentile(micros, 0.99);
  state.counters[prefix + "max_us"] = bench::Percentile(micros, 1.0);
}

// The door's keys alternate with the same number of keys to a plain echo
// (cat) on its own pipes, so that both see the same machine; the ratio is
// the door's median over the echo's.
void MeasureKeys(benchmark::State& state, LineChild& door, const char* keys) {
  LineChild echo("/tmp", {"/bin/cat"});
  door.Drain(300);
  std::vector<double> doorMicros, echoMicros;
  uint64_t total = 0;
  for (int i = 0; i < kKeys; ++i) {
    const uint64_t echoed = TimeKey(echo, 'e');
    const uint64_t answered = TimeKey(door, keys[i % 2]);
    if (echoed == 0 || answered == 0) {
      state.SkipWithError("a key was not answered");
      return;
    }
    echoMicros.push_back(double(echoed) / 1e3);
    doorMicros.push_back(double(answered) / 1e3);
    total += answered;
  }
  state.SetIterationTime(double(total) / 1e9);
  Report(state, doorMicros, "");
  Report(state, echoMicros, "echo_");
  state.counters["ratio"] = bench::Percentile(doorMicros, 0.5) / bench::Percentile(echoMicros, 0.5);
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

BENCHMARK(LatencyMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LatencyTypedAnswerEditor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
