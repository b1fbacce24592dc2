// A large generated dump, imported whole: the topic file's bytes and what the
// import prints are pinned, so that the import's layout, choices, names,
// repeats and counts stay exactly as they are whatever the way it gets there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/quiztopics_runs.h"
#include "tools/topics/quiztopics.h"

namespace {

// The 64-bit FNV-1a hash: each byte is XORed in before the multiplication, which wraps modulo
// 2^64. The cast to uint8_t matters where char is signed: a byte above 127 would otherwise be
// sign-extended and change the hash.
uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) hash = (hash ^ uint8_t(c)) * 1099511628211ull;
  return hash;
}

// 12,000 questions in 60 categories of very different sizes, with HTML
// references, accented letters, characters without a code page 437 form in
// every field (control characters too, but where base64 would hide them),
// long words to hyphenate, texts and choices too long, runs of blanks, exact
// and case-blind repeats and the odd broken question.
struct Plain {
  // Plain UTF-8, with HTML references still in place; DumpText applies the encoding later.
  std::string type, category, question, correct;
  // One entry for a boolean question, three for a multiple one, or two where a choice is left out
  // on purpose.
  std::vector<std::string> wrong;
};

// The same dump on every run and platform, since the random numbers come from the generator below
// with a fixed seed. The pinned hashes hang on the order and number of its draws: one more word in
// kWords or one more call of next changes nearly everything after it. The controls flag makes no
// draw, so the two variants differ just in the control character.
std::vector<Plain> LargeDump(bool controls) {
  static const char* kWords[] = {
      "the", "capital", "of", "which", "river", "&quot;famous&quot;", "album", "caf\u00e9",
      "Stra\u00dfe", "&amp;", "band&#039;s", "M&uuml;nchen", "internationalization", "first",
      "pneumonoultramicroscopicsilicovolcanoconiosis", "year", "in", "incomprehensibilities",
      "known", "&eacute;t&eacute;", "  wide   gap "};
  constexpr uint32_t kWordCount = sizeof kWords / sizeof kWords[0];
  static const char* kPrefixes[] = {"Entertainment: ", "Science: ", "", "History: "};
  std::vector<Plain> results;
  uint32_t seed = 2027;
  // A linear congruential generator; the uint32_t arithmetic is meant to wrap. Dividing by 65536
  // drops the low bits, which repeat in short cycles, and leaves 0 to 65535 before the remainder
  // brings it under n.
  auto next = [&](uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  for (int i = 0; i < 12000; ++i) {
    // An exact repeat of the entry seven places back: question 211 copies 204. Each pass adds
    // exactly one entry, so results[k] belongs to question k, and i > 0 keeps the index from going
    // negative.
    if (i % 211 == 0 && i > 0) {
      results.push_back(results[size_t(i - 7)]);
      continue;
    }
    // A repeat that differs in letter case: question 307 is 304 with the ASCII letters of its
    // question and correct answer in capitals. Bytes of accented letters stay as they are, so the
    // text remains valid UTF-8.
    if (i % 307 == 0 && i > 0) {
      Plain upper = results[size_t(i - 3)];
      for (std::string* text : {&upper.question, &upper.correct})
        for (char& c : *text)
          if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      results.push_back(upper);
      continue;
    }
    Plain q;
    q.question = "Question " + std::to_string(i) + ":";
    // 3 to 11 words as a rule, but 3 to 30 for each thirteenth question, so that many of those run
    // past the room for a question.
    const uint32_t words = 3 + next(i % 13 == 0 ? 28 : 9);
    for (uint32_t w = 0; w < words; ++w) q.question += std::string(" ") + kWords[next(kWordCount)];
    if (i % 17 == 0) q.question += " \u2605";
    if (i % 23 == 0) q.question += " in Gda\u0144sk";
    if (i % 29 == 0) q.question += " \ufb01nal";
    // The condition covers the whole "controls && i % 389 == 0"; either way the text ends in a
    // question mark.
    q.question += controls && i % 389 == 0 ? "\u0007?" : "?";
    // Replaces everything built so far, after the draws were made, so later questions are not
    // affected. The multiples of 503 from 0 to 11569 are 24, the "24 no question text" of the
    // first summary.
    if (i % 503 == 0) q.question = "   ";
    // A few large categories, many small ones; shortened names that collide.
    const uint32_t pick = next(100);
    // Picks 0 to 39 share out evenly over categories 0 to 3, about 10% of the questions each; the
    // other 60% spread over categories 4 to 59, about 1% each. The second draw is made for the
    // small categories alone.
    const int category = pick < 40 ? int(pick % 4) : 4 + int(next(56));
    // The prefix goes by category % 4 and the number by category % 30, so 4 becomes
    // "Entertainment: Category 4" and 34 plain "Category 4": two categories that share a name once
    // the prefix is dropped.
    q.category = kPrefixes[category % 4] + std::string("Category ") +
                 std::to_string(category % 30) + (category % 7 == 0 ? " &amp; More" : "");
    // A category name with letters that code page 437 lacks.
    if (category == 59) q.category = "Geography of \u0141\u00f3d\u017a";
    if (i % 4 == 0) {
      q.type = "boolean";
      // The capitals vary on purpose: multiples of 8 say "True" and "False", the other multiples
      // of 4 "false" and "true". "Maybe" is the broken answer.
      q.correct = i % 97 == 0 ? "Maybe" : i % 8 == 0 ? "True" : "false";
      q.wrong = {i % 8 == 0 ? "False" : "true"};
    } else {
      // Multiples of 293 up to 11720 that are not multiples of 4 number 30, which is the "30 type
      // neither multiple nor boolean" in the summaries.
      q.type = i % 293 == 0 ? "riddle" : "multiple";
      q.correct = "Answer " + std::to_string(i);
      // The later conditions win over the earlier ones: question 2419, a multiple of both 41 and
      // 59, ends up with the Polish city.
      if (i % 41 == 0) q.correct = "A much longer answer than fits";
      if (i % 59 == 0) q.correct = "Gda\u0144sk";
      if (i % 61 == 0) q.correct = "\uff34rue \u00e9t\u00e9";
      q.wrong = {"Wrong &quot;one&quot;", "Wrong two", "Wrong three"};
      if (i % 67 == 0) q.wrong[2] = "\u0141aba";
      // Leaves three choices in all, counted as "not four choices".
      if (i % 71 == 0) q.wrong.pop_back();
    }
    results.push_back(q);
  }
  return results;
}

// Every value goes through encode, the type and difficulty included, while the keys stay plain:
// the encoding is a property of the values.
std::string DumpText(const std::vector<Plain>& dump,
                     const std::function<std::string(const std::string&)>& encode) {
  nlohmann::json results = nlohmann::json::array();
  for (const Plain& q : dump) {
    nlohmann::json wrong = nlohmann::json::array();
    for (const std::string& w : q.wrong) wrong.push_back(encode(w));
    results.push_back({{"type", encode(q.type)},
                       {"difficulty", encode("medium")},
                       {"category", encode(q.category)},
                       {"question", encode(q.question)},
                       {"correct_answer", encode(q.correct)},
                       {"incorrect_answers", wrong}});
  }
  return nlohmann::json{{"results", results}}.dump();
}

// One import to run and what it must give.
struct Pin {
  std::vector<std::string> options;
  std::function<std::string(const std::string&)> encode;
  bool controls = true;  // whether the set holds control characters
  std::string summary;   // the summary line, up to what found no room
  uint64_t output = 0;   // of all the command printed
  uint64_t file = 0;     // of the topic file
  // Checked through the file size, which must be this many whole records.
  size_t topics = 0;
};

// The summary is compared as text before the hashes, so that a change in the counts shows up
// readably; the hashes then catch any other difference in the output or the file.
TEST(LargeDump, ImportsToPinnedBytes) {
  const std::function<std::string(const std::string&)> plain = [](const std::string& text) {
    return text;
  };
  // The counts of each summary add up to the whole dump: in the first, 3652 kept, 4308 skipped and
  // 4040 left out make 12000, and the eight reasons make 4308. The third also has 1316 in
  // categories not chosen.
  const Pin pins[] = {
      {{"--verbose"}, plain, true,
       "dump.json: kept 3652 of 12000; 4308 skipped: 24 no question text, 1869 text too long, "
       "2041 character without a code page 437 form, 146 choice too long, 129 not four choices, "
       "30 type neither multiple nor boolean, 26 answer not True or False, 43 repeated question; "
       "4040",
       10011522293758548701ull, 994147266904695981ull, 40},
      {{"--verbose", "--transliterate"}, plain, true,
       "dump.json: kept 4242 of 12000; 2787 skipped: 24 no question text, 2317 text too long, "
       "176 choice too long, 129 not four choices, 52 repeated question, 30 type neither "
       "multiple nor boolean, 28 answer not True or False, 31 character without a code page 437 "
       "form; 4971",
       17123966337456621976ull, 7995605444741673764ull, 40},
      {{"--max-topics", "30", "--exclude", "category 3"}, plain, true,
       "dump.json: kept 2794 of 12000; 3837 skipped: 22 no question text, 1639 text too long, "
       "1838 character without a code page 437 form, 133 choice too long, 117 not four choices, "
       "24 type neither multiple nor boolean, 24 answer not True or False, 40 repeated question; "
       "1316 in categories not chosen; 4053",
       4702021686727048283ull, 13410934893048160141ull, 30},
      {{"--verbose"}, Base64, false,
       "dump.json: kept 3658 of 12000; 4288 skipped: 24 no question text, 1877 text too long, "
       "2013 character without a code page 437 form, 146 choice too long, 129 not four choices, "
       "30 type neither multiple nor boolean, 26 answer not True or False, 43 repeated question; "
       "4054",
       14277305527334721515ull, 918057237218068764ull, 40},
      // The same file as from plain text.
      {{"--verbose", "--transliterate"}, Url3986, true,
       "dump.json: kept 4242 of 12000; 2787 skipped: 24 no question text, 2317 text too long, "
       "176 choice too long, 129 not four choices, 52 repeated question, 30 type neither "
       "multiple nor boolean, 28 answer not True or False, 31 character without a code page 437 "
       "form; 4971",
       17123966337456621976ull, 7995605444741673764ull, 40},
  };
  for (const Pin& pin : pins) {
    // A new directory for each pin, so no import finds the topic file of the one before.
    ScratchDir dir;
    WriteFile("dump.json", DumpText(LargeDump(pin.controls), pin.encode));
    std::vector<std::string> args = {"import-json", "dump.json", "-o", "QUIZALMA.TOP"};
    args.insert(args.end(), pin.options.begin(), pin.options.end());
    std::ostringstream out, err;
    ASSERT_EQ(QuizTopicsMain(args, out, err), 0) << err.str();
    const std::string printed = out.str(), file = ReadFile("QUIZALMA.TOP");
    // The last match is wanted, as other output may come before the summary. If it is missing,
    // start is npos, the search for the end fails too, and the assertion stops the test before
    // substr is reached.
    const size_t start = printed.rfind("dump.json: kept ");
    const size_t end = printed.find(" left out for want of room", start);
    ASSERT_NE(end, std::string::npos) << printed;
    EXPECT_EQ(printed.substr(start, end - start), pin.summary) << args.back();
    EXPECT_EQ(Fnv1a(printed), pin.output) << args.back();
    EXPECT_EQ(Fnv1a(file), pin.file) << args.back();
    EXPECT_EQ(file.size(), pin.topics * TopicLayout::RecordSize) << args.back();
  }
}

}  // namespace

// A whole dump is read in runs on several threads; its first problem is
// still the one named, wherever the others are.
TEST(LargeDump, NamesTheFirstProblemOfAWholeDump) {
  const std::function<std::string(const std::string&)> plain = [](const std::string& text) {
    return text;
  };
  // A way to damage a good dump, and the message expected after the program and file names.
  struct Case {
    std::function<void(nlohmann::json&)> spoil;
    std::string error;
  };
  const Case cases[] = {
      {[](nlohmann::json& set) {
         // The problems are made out of order, at 9000, 2000 and 11000, and differ in kind; the
         // one at the lowest index must be reported, not the one found first.
         set["results"][9000].erase("question");
         set["results"][2000]["incorrect_answers"] = "none";
         set["results"][11000] = 7;
       },
       "results[2000]: \"incorrect_answers\" is missing or not a list"},
      {[](nlohmann::json& set) {
         // Both entries are encoded unlike results[0], which is plain text; 3000 comes before
         // 10000 and is the one named.
         set["results"][10000]["question"] = Base64("Is this base64?");
         set["results"][3000]["category"] = Url3986("Science: Computers");
       },
       "mixed encodings: results[3000] category is url3986, but results[0] category is plain text; "
       "a set holds one encoding throughout"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, so that one case's damage does not carry over into the next.
    nlohmann::json set = nlohmann::json::parse(DumpText(LargeDump(true), plain));
    c.spoil(set);
    ScratchDir dir;
    WriteFile("dump.json", set.dump());
    std::ostringstream out, err;
    EXPECT_EQ(QuizTopicsMain({"import-json", "dump.json", "-o", "QUIZALMA.TOP"}, out, err), 1);
    EXPECT_EQ(err.str(), "quiztopics: dump.json: " + c.error + "\n");
  }
}
