// Export then import gives back every meaningful byte of a topic file.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tools/topics/quiztopics.h"
#include "common/topic_file_check.h"

namespace {

// One topic takes 23 header bytes plus 120 question slots of 211 bytes: 23 + 25320 = 25343.
constexpr size_t kRecord = 25343;

// Runs the tool inside the test process and gives back its exit code. The caller's string is
// overwritten, not appended to, with normal output first and errors after it.
int RunTool(const std::vector<std::string>& args, std::string* output = nullptr) {
  std::ostringstream out, err;
  int code = QuizTopicsMain(args, out, err);
  if (output) *output = out.str() + err.str();
  return code;
}

// The file's bytes with every meaningless byte zeroed, record by record.
std::string Meaningful(std::string bytes) {
  auto topic = std::make_unique<Topic>();
  // Only whole records are visited, so bytes behind the last one come back unchanged.
  for (size_t k = 0; k < bytes.size() / kRecord; ++k) {
    std::memcpy(topic->bytes, bytes.data() + k * kRecord, kRecord);
    ClearMeaninglessBytes(*topic);
    std::memcpy(bytes.data() + k * kRecord, topic->bytes, kRecord);
  }
  return bytes;
}

// Works on relative names, so the caller keeps a ScratchDir alive around the call. A failed ASSERT
// leaves just this function; the calling test goes on with its next statement.
void ExpectRoundTrip(const std::string& original) {
  WriteFile("ORIGINAL.TOP", original);
  std::string log;
  ASSERT_EQ(RunTool({"export", "ORIGINAL.TOP", "sources"}, &log), 0) << log;
  ASSERT_EQ(RunTool({"import", "sources", "-o", "BACK.TOP"}, &log), 0) << log;
  const std::string back = ReadFile("BACK.TOP");
  ASSERT_EQ(back.size(), original.size());
  // Comparing inside EXPECT_TRUE keeps a failure from printing both binary files, as EXPECT_EQ
  // would.
  EXPECT_TRUE(back == Meaningful(original)) << "meaningful bytes differ";
  EXPECT_TRUE(back == Meaningful(back)) << "import leaves unused bytes zero";
}

TEST(RoundTrip, TheSampleTopicFileComesBackByteForByte) {
  const std::string sample = ReadFile(QUIZ_BINARY_DIR "/data/QUIZALMA.TOP");
  ASSERT_GT(sample.size(), 0u) << "the build makes the sample topic file";
  ScratchDir dir;
  ExpectRoundTrip(sample);
  // Stricter than the helper: this holds only when the sample's own meaningless bytes are zero
  // already.
  EXPECT_EQ(ReadFile("BACK.TOP"), sample);
}

// One field as the topic maker could leave it: length byte, text, and junk
// behind the text.
void PutField(std::string& record, size_t offset, size_t room, const std::string& text) {
  // The text must fit in room, which leaves out the length byte: a line has room 30 and takes 31
  // bytes.
  record[offset] = char(text.size());
  std::memcpy(record.data() + offset + 1, text.data(), text.size());
  for (size_t i = text.size(); i < room; ++i) record[offset + 1 + i] = char(0xA5 + i);
}

std::string OddButValidFile() {
  std::string file;
  for (int k = 0; k < 2; ++k) {
    std::string r(kRecord, char(0xC3 + k));  // junk everywhere to start with
    PutField(r, 0, 21, k == 0 ? " Caf\x82 \x9C\xF8 21 chars!!" : "\"Quoted\"");
    // With a count of 4, slots 4 to 119 keep their junk, which the import must turn into zeros.
    r[22] = 4;
    auto q = [](int i) { return 23 + 211 * size_t(i); };
    // A choice question whose lines look like a comment, a choice and an empty line.
    PutField(r, q(0) + 0, 30, "#1 on the charts: 30 chars..");
    PutField(r, q(0) + 31, 30, "");
    PutField(r, q(0) + 62, 30, "A  two blanks then end  ");
    PutField(r, q(0) + 93, 30, "\xB0\xB1\xB2\xDB\xFF end");
    // Kind 1 uses the letter at 126, so the true/false byte at 125 stays junk.
    r[q(0) + 124] = 1;
    r[q(0) + 126] = 'D';
    PutField(r, q(0) + 127, 20, "");
    PutField(r, q(0) + 148, 20, " lead");
    PutField(r, q(0) + 169, 20, "\"\"");
    PutField(r, q(0) + 190, 20, "twenty characters!!!");
    // A true/false question with only line 4 in use.
    for (int line = 0; line < 3; ++line) PutField(r, q(1) + 31 * size_t(line), 30, "");
    PutField(r, q(1) + 93, 30, "only the fourth line");
    r[q(1) + 124] = 2;
    r[q(1) + 125] = 'F';
    // Fill-in answers: blanks and punctuation kept, an empty answer.
    PutField(r, q(2), 30, "Type it:");
    PutField(r, q(2) + 31, 30, "  ");
    PutField(r, q(2) + 62, 30, "");
    PutField(r, q(2) + 93, 30, "");
    r[q(2) + 124] = 3;
    PutField(r, q(2) + 127, 20, " 3.14, OK? \x8E ");
    PutField(r, q(3), 30, "\"");
    for (int line = 1; line < 4; ++line) PutField(r, q(3) + 31 * size_t(line), 30, "");
    r[q(3) + 124] = 3;
    PutField(r, q(3) + 127, 20, "");
    file += r;
  }
  return file;
}

TEST(RoundTrip, AHandMadeFileWithOddButValidBytesKeepsItsMeaning) {
  const std::string original = OddButValidFile();
  std::vector<std::string> problems;
  // Checking the made-up bytes first keeps a bad record from looking like a round-trip failure.
  CheckTopicFile("ODD.TOP", original, problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  ScratchDir dir;
  ExpectRoundTrip(original);
}

TEST(RoundTrip, ImportIsDeterministic) {
  ScratchDir dir;
  std::string log;
  // The two runs differ only in the output name, so equal files show that the name does not leak
  // into the bytes.
  ASSERT_EQ(RunTool({"import", QUIZ_SOURCE_DIR "/data/topics", "-o", "ONE.TOP"}, &log), 0) << log;
  ASSERT_EQ(RunTool({"import", QUIZ_SOURCE_DIR "/data/topics", "-o", "TWO.TOP"}, &log), 0) << log;
  EXPECT_TRUE(ReadFile("ONE.TOP") == ReadFile("TWO.TOP"));
}

}  // namespace
