// CPU time and wake-ups of doors that wait for callers who do nothing: at the
// main menu, at a multiple-choice question and in the typed-answer editor,
// each with the status line on, one node and 100 nodes at once, against as
// many programs blocked on the same kind of line (cat). Figures are the sum
// over the nodes: CPU in percent of one core, wake-ups per second, and
// wake-ups per node and minute. The wake-ups are counted, over a window of
// QUIZ_BENCH_IDLE_SECONDS (130 s): a waiting door wakes once a minute, when
// its caller's minutes change, so a window shorter than two minutes may see
// none at all; window_s says how long it was.
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <vector>

#include "bench/bench_door_process.h"

namespace {

using bench::Installation;
using bench::LineChild;
using bench::TopicKinds;

struct Nodes {
  std::vector<std::unique_ptr<Installation>> installs;
  std::vector<std::unique_ptr<LineChild>> lines;
};

void MeasureIdle(benchmark::State& state, Nodes& nodes) {
  const int seconds = bench::EnvInt("QUIZ_BENCH_IDLE_SECONDS", 130);
  for (auto& line : nodes.lines) line->Drain(200);
  uint64_t cpu0 = 0, wake0 = 0;
  for (auto& line : nodes.lines) cpu0 += line->CpuNs(), wake0 += line->Wakeups();
  const uint64_t t0 = bench::NowNs();
  const uint64_t end = t0 + uint64_t(seconds) * 1000000000u;
  // The waiting nodes send nothing; their lines are emptied now and then all
  // the same, so that none could ever block on a full pipe.
  while (bench::NowNs() < end) {
    timespec pause{0, 100000000};
    nanosleep(&pause, nullptr);
    for (auto& line : nodes.lines) line->ReadSome(0);
  }
  uint64_t cpu1 = 0, wake1 = 0;
  for (auto& line : nodes.lines) cpu1 += line->CpuNs(), wake1 += line->Wakeups();
  const double wall = double(bench::NowNs() - t0) / 1e9;
  const double count = double(nodes.lines.size());
  state.SetIterationTime(wall);
  state.counters["cpu_percent"] = 100.0 * double(cpu1 - cpu0) / 1e9 / wall;
  state.counters["wakeups_per_s"] = double(wake1 - wake0) / wall;
  state.counters["wakeups_per_node_min"] = 60.0 * double(wake1 - wake0) / wall / count;
  state.counters["window_s"] = wall;
}

void IdleBaselineCat(benchmark::State& state) {
  for (auto _ : state) {
    Nodes nodes;
    for (int i = 0; i < state.range(0); ++i)
      nodes.lines.push_back(std::make_unique<LineChild>("/tmp", std::vector<std::string>{"/bin/cat"}));
    MeasureIdle(state, nodes);
  }
}

// Starts the nodes all at once, then drives each to where it waits.
bool StartDoors(benchmark::State& state, Nodes& nodes, TopicKinds kinds,
                bool (*reach)(LineChild&)) {
  for (int i = 0; i < state.range(0); ++i) {
    nodes.installs.push_back(std::make_unique<Installation>(kinds));
    nodes.lines.push_back(
        std::make_unique<LineChild>(nodes.installs.back()->Dir(), bench::DoorCommand()));
  }
  for (auto& line : nodes.lines) {
    if (!reach(*line)) return false;
  }
  return true;
}

bool ReachMultipleChoice(LineChild& door) {
  return bench::ReachQuestion(door, bench::kMultipleChoiceShown);
}
bool ReachTypedAnswer(LineChild& door) { return bench::ReachQuestion(door, bench::kTypedAnswerShown); }

void IdleAt(benchmark::State& state, TopicKinds kinds, bool (*reach)(LineChild&)) {
  for (auto _ : state) {
    Nodes nodes;
    if (!StartDoors(state, nodes, kinds, reach)) {
      state.SkipWithError("a node never reached its wait");
      return;
    }
    MeasureIdle(state, nodes);
  }
}

void IdleAtMainMenu(benchmark::State& state) {
  IdleAt(state, TopicKinds::MultipleChoice, bench::ReachMenu);
}
void IdleAtMultipleChoiceQuestion(benchmark::State& state) {
  IdleAt(state, TopicKinds::MultipleChoice, ReachMultipleChoice);
}
void IdleInTypedAnswerEditor(benchmark::State& state) {
  IdleAt(state, TopicKinds::FillIn, ReachTypedAnswer);
}

void NodeCounts(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}
BENCHMARK(IdleBaselineCat)->Apply(NodeCounts);
BENCHMARK(IdleAtMainMenu)->Apply(NodeCounts);
BENCHMARK(IdleAtMultipleChoiceQuestion)->Apply(NodeCounts);
BENCHMARK(IdleInTypedAnswerEditor)->Apply(NodeCounts);

}  // namespace

BENCHMARK_MAIN();
