// Importing a full topic file from readable sources, 40 topics of 120
// questions (4,800 questions), against reading the same source files once
// (the floor: what the disk and the file system cost), plus parsing alone
// and the export back to sources. Then a whole open trivia dump of 50,000
// questions in 24 categories turned into a 40-topic file, against reading
// the dump once.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/topics/quiztopics.h"
#include "host_files/tool_files.h"
#include "tools/topics/topic_source.h"

namespace {

// SourceText takes the question kind from q % 3, so 120 questions give each topic 40 of each kind.
constexpr int kTopics = 40, kQuestions = 120;

// One question of each kind in turn, with accented letters to convert.
std::string SourceText(int topic) {
  std::string text = "# benchmark topic\nTOPIC Topic number " + std::to_string(topic) + "\n";
  for (int q = 0; q < kQuestions; ++q) {
    const std::string n = std::to_string(q);
    switch (q % 3) {
      case 0:
        // The accented letters are UTF-8 bytes. The literal is split before "e" because a hex
        // escape takes every hex digit that follows, so \x9F and e would otherwise merge into one
        // escape.
        text += "\nMC B\nWhich of these is the answer\nto caf\xC3\xA9 question " + n +
                "?\nA Cr\xC3\xA8me\nB Right one\nC Wrong one\nD Stra\xC3\x9F" "e\n";
        break;
      case 1:
        text += "\nTF T\nQuestion " + n + " is true, as the\nsun rises in the east.\n";
        break;
      default:
        text += "\nFILL answer " + n + "\nType the answer to\nquestion number " + n +
                "\nof this topic.\n";
    }
  }
  return text;
}

// Owns a temporary directory tree: the constructor writes one source file per topic into src, and
// the destructor removes everything, including the outputs and the dump that the benchmarks put
// beside src.
class SourceDir {
 public:
  SourceDir() {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/quiz-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    std::string error;
    MakeDirectory(path_ + "/src", error);
    for (int t = 0; t < kTopics; ++t) {
      const std::string name = path_ + "/src/" + std::to_string(t + 1) + "-topic.txt";
      ReplaceOutputFile(name, SourceText(t), error);
    }
  }
  ~SourceDir() { std::filesystem::remove_all(path_); }
  std::string Sources() const { return path_ + "/src"; }
  std::string Path() const { return path_; }

 private:
  std::string path_;
};

// Built on the first call and shared by the benchmarks that need files, so the sources are written
// once per process and removed at normal exit.
SourceDir& Dir() {
  static SourceDir dir;
  return dir;
}

constexpr int kDumpQuestions = 50000, kDumpCategories = 24;

// A dump as the open trivia service sends it: multiple choice and true or
// false, HTML references, a few accented and a few unmappable letters,
// some long choices and texts, and some repeats.
std::string DumpText() {
  // The count of 18 is repeated in the next(18) call that picks a word; change both together, or
  // the index runs past the array or misses words.
  static const char* kWords[] = {"the",    "capital", "river",  "famous", "album",  "which",
                                 "country", "first",  "known",  "largest", "city",  "wrote",
                                 "caf\u00e9", "film",  "&quot;song&quot;", "year", "of", "in"};
  nlohmann::json results = nlohmann::json::array();
  // The fixed seed makes each run produce the same dump, so timings stay comparable.
  uint32_t seed = 12345;
  // The product wraps modulo 2^32 in unsigned arithmetic. Dividing by 65536 drops the low 16 bits,
  // which vary least in such a generator, and the remainder gives 0 to n - 1.
  auto next = [&](uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  for (int i = 0; i < kDumpQuestions; ++i) {
    const int n = i % 997 == 0 ? i - 1 : i;  // now and then a repeat
    std::string question = "Question " + std::to_string(n) + ":";
    // Normally 5 to 16 words; every 50th question draws from the wider range of 5 to 34.
    const uint32_t words = 5 + next(i % 50 == 0 ? 30 : 12);
    for (uint32_t w = 0; w < words; ++w) question += std::string(" ") + kWords[next(18)];
    if (i % 300 == 0) question += " \u2605";
    question += "?";
    // 24 is a multiple of 3, so a category number keeps the same prefix and there are exactly 24
    // distinct names: i = 1 and i = 25 both give "Entertainment: Category 1", i = 3 gives
    // "Science: Category 3".
    const std::string category = (i % 3 ? "Entertainment: " : "Science: ") +
                                 std::string("Category ") + std::to_string(i % kDumpCategories);
    if (i % 5 == 0) {
      results.push_back({{"type", "boolean"}, {"difficulty", "easy"}, {"category", category},
                         {"question", question}, {"correct_answer", "True"},
                         {"incorrect_answers", {"False"}}});
    } else {
      const std::string correct = i % 40 == 0 ? "A much longer answer than fits" : "Answer " + std::to_string(n);
      results.push_back({{"type", "multiple"}, {"difficulty", "medium"}, {"category", category},
                         {"question", question}, {"correct_answer", correct},
                         {"incorrect_answers", {"Wrong one", "Wrong two", "Wrong three"}}});
    }
  }
  return nlohmann::json{{"response_code", 0}, {"results", results}}.dump();
}

// The static's initializer runs once, so later calls only return the path. It calls Dir() first,
// which means the directory exists before the dump is written into it.
const std::string& DumpFile() {
  static const std::string path = [] {
    const std::string file = Dir().Path() + "/dump.json";
    std::string error;
    ReplaceOutputFile(file, DumpText(), error);
    return file;
  }();
  return path;
}

void BM_ReadSourcesOnce(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::string> paths;
    std::string error, text;
    ListTopicSources(Dir().Sources(), paths, error);
    // Reset in each iteration so that the counter reports the size of one pass, not the sum of
    // all.
    bytes = 0;
    for (const std::string& path : paths) {
      ReadInputFile(path, text, error);
      bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ReadSourcesOnce)->Unit(benchmark::kMillisecond);

void BM_ParseSourcesInMemory(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int t = 0; t < kTopics; ++t) texts.push_back(SourceText(t));
  // One Topic on the heap is reused for all the texts, and the texts are made before the loop,
  // which leaves the parsing and its problem list in the timing.
  auto topic = std::make_unique<Topic>();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      std::vector<std::string> problems;
      ReadTopicSource("t.txt", text, SourceOptions{}, *topic, problems);
    }
    benchmark::DoNotOptimize(topic->bytes);
  }
}
BENCHMARK(BM_ParseSourcesInMemory)->Unit(benchmark::kMillisecond);

void BM_ImportSources(benchmark::State& state) {
  const std::string out = Dir().Path() + "/QUIZALMA.TOP";
  for (auto _ : state) {
    // New streams in each iteration keep the tool's messages from piling up across runs.
    std::ostringstream sink, errors;
    if (QuizTopicsMain({"import", Dir().Sources(), "-o", out}, sink, errors) != 0)
      state.SkipWithError(errors.str().c_str());
  }
}
BENCHMARK(BM_ImportSources)->Unit(benchmark::kMillisecond);

void BM_ExportFile(benchmark::State& state) {
  const std::string file = Dir().Path() + "/EXPORT.TOP";
  std::ostringstream sink, errors;
  // Runs before the timed loop, so the import that prepares the file is not counted.
  QuizTopicsMain({"import", Dir().Sources(), "-o", file}, sink, errors);
  int round = 0;
  for (auto _ : state) {
    // The round number gives each export a directory of its own, and its removal below happens
    // with the timer paused.
    const std::string target = Dir().Path() + "/export" + std::to_string(round++);
    if (QuizTopicsMain({"export", file, target}, sink, errors) != 0)
      state.SkipWithError(errors.str().c_str());
    state.PauseTiming();
    std::filesystem::remove_all(target);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExportFile)->Unit(benchmark::kMillisecond);

void BM_ReadDumpOnce(benchmark::State& state) {
  std::string text, error;
  for (auto _ : state) {
    ReadInputFile(DumpFile(), text, error);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ReadDumpOnce)->Unit(benchmark::kMillisecond);

void BM_ImportDump(benchmark::State& state) {
  const std::string out = Dir().Path() + "/DUMP.TOP";
  for (auto _ : state) {
    std::ostringstream sink, errors;
    if (QuizTopicsMain({"import-json", DumpFile(), "-o", out}, sink, errors) != 0)
      state.SkipWithError(errors.str().c_str());
  }
}
BENCHMARK(BM_ImportDump)->Unit(benchmark::kMillisecond);

}  // namespace

// "--write-dump FILE" writes the 50,000-question dump and stops, so that the
// whole command can be timed against reading the file (README.md).
int main(int argc, char** argv) {
  // Checked before the benchmark library sees the arguments, since ReportUnrecognizedArguments
  // would reject this option. This path never calls Dir(), so no temporary directory is made.
  if (argc == 3 && std::string(argv[1]) == "--write-dump") {
    std::string error;
    if (ReplaceOutputFile(argv[2], DumpText(), error)) return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Initialize takes the flags it knows out of argv; what remains counts as unrecognized and ends
  // the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
