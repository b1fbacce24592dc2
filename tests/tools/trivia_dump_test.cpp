// Whole open trivia dumps as a sysop imports them: more categories than a file
// holds, big categories split evenly, names that read well, repeats, the
// service's encodings and the characters a topic file cannot hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/topic_record.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/quiztopics_runs.h"
#include "tools/topics/open_trivia.h"
#include "tools/topics/quiztopics.h"
#include "tools/topics/topic_plan.h"

namespace {

// The wrong answer is the opposite of the given one. Its inner braces make a JSON array of one
// string, the form the service uses for both question types.
nlohmann::json Boolean(const std::string& category, const std::string& question,
                       const std::string& answer = "True") {
  return {{"type", "boolean"},
          {"category", category},
          {"question", question},
          {"correct_answer", answer},
          {"incorrect_answers", {answer == "True" ? "False" : "True"}}};
}

nlohmann::json Multiple(const std::string& category, const std::string& question,
                        const std::string& correct, std::vector<std::string> wrong) {
  return {{"type", "multiple"},
          {"category", category},
          {"question", question},
          {"correct_answer", correct},
          {"incorrect_answers", wrong}};
}

// Wraps the questions in the reply form of the service, where response code 0 means success, and
// gives the JSON text.
std::string Set(const nlohmann::json& results) {
  return nlohmann::json{{"response_code", 0}, {"results", results}}.dump();
}

// Fields of record k of a topic file, read at their offsets.
std::string NameAt(const std::string& file, size_t k) {
  const size_t at = k * TopicLayout::RecordSize;
  // The cast to uint8_t matters where char is signed: a length above 127 would turn negative. at()
  // throws when the file is too short, so a missing record fails the test instead of reading past
  // the end.
  return file.substr(at + 1, uint8_t(file.at(at)));
}
int CountAt(const std::string& file, size_t k) {
  return uint8_t(file.at(k * TopicLayout::RecordSize + TopicLayout::QuestionCount));
}
// Record k and question q both count from 0. LineAt and ChoiceAt add their field's offset to this,
// and choice 0 is A.
size_t QuestionAt(size_t k, int q) {
  return k * TopicLayout::RecordSize + TopicLayout::Questions +
         size_t(q) * QuestionLayout::RecordSize;
}
std::string LineAt(const std::string& file, size_t k, int q, int line) {
  const size_t at = QuestionAt(k, q) + size_t(line) * QuestionLayout::LineStride;
  return file.substr(at + 1, uint8_t(file.at(at)));
}
std::string ChoiceAt(const std::string& file, size_t k, int q, int choice) {
  const size_t at =
      QuestionAt(k, q) + QuestionLayout::Choices + size_t(choice) * QuestionLayout::ChoiceStride;
  return file.substr(at + 1, uint8_t(file.at(at)));
}

// The dump: 45 categories, one of them of 370 questions, two pairs whose
// names collide once shortened, a repeat, and a character without a code
// page 437 form in each field of one question each.
nlohmann::json Dump() {
  // The tests quote positions in this array, so inserting or moving an entry changes the expected
  // messages. Anime questions fill 0 to 369, the four Music and Rome questions 370 to 373, the
  // repeat is 374, the four with odd characters 375 to 378, and the Trivia ones 379 to 416: 417 in
  // all.
  nlohmann::json results = nlohmann::json::array();
  // The category is written with an HTML entity, as the service sends it; messages and topic names
  // must show a plain ampersand.
  for (int i = 0; i < 370; ++i)
    results.push_back(Boolean("Entertainment: Japanese Anime &amp; Manga",
                              "Is anime question " + std::to_string(i) + " true?"));
  results.push_back(Boolean("Entertainment: Music", "Is music loud?"));
  results.push_back(Boolean("Science: Music", "Is sound a wave?"));
  results.push_back(Boolean("History: Ancient Rome and Its Emperors", "Was Nero an emperor?"));
  results.push_back(Boolean("History: Ancient Rome and Its Provinces", "Was Gaul a province?"));
  // Category and question both differ from results[370] in case alone, so this is found only by a
  // comparison that ignores case.
  results.push_back(Boolean("entertainment: music", "IS MUSIC LOUD?"));  // a repeat
  results.push_back(
      Multiple("Geography", "Where is Gda\u0144sk?", "Poland", {"Spain", "Chile", "Laos"}));
  results.push_back(
      Multiple("Geography", "Which city is in Poland?", "Gda\u0144sk", {"Paris", "Rome", "Oslo"}));
  results.push_back(Multiple("Geography", "Which river is in Poland?", "Vistula",
                             {"Seine", "Thames", "\u0141aba"}));
  results.push_back(Boolean("Geography of \u0141\u00f3d\u017a", "Is it in Poland?"));
  // Starting at 100 gives every number three digits, so sorting by name equals sorting by number
  // and Trivia 135 to 137 come last.
  for (int c = 0; c < 38; ++c)
    results.push_back(
        Boolean("Trivia " + std::to_string(100 + c), "Is " + std::to_string(c) + " small?"));
  return results;
}

TEST(TriviaDump, AWholeDumpBecomesOneFileOfFortyTopics) {
  ScratchDir dir;
  WriteFile("dump.json", Set(Dump()));
  ToolRun r = RunTool({"import-json", "dump.json", "-o", "QUIZALMA.TOP", "--verbose"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The numbers add up to the whole dump: 159 kept + 5 skipped + 253 without room = 417. Kept are
  // 120 anime questions, the most one topic holds, and one question in each of the 39 other
  // topics. The quoted questions show Gdansk with a plain n, although the field itself was refused
  // for that letter.
  EXPECT_EQ(r.out,
            "skipped results[374], question: the same as results[370]: IS MUSIC LOUD?\n"
            "skipped results[375], question: character \u0144 (U+0144) has no code page 437 form: "
            "Where is Gdansk?\n"
            "skipped results[376], correct answer: character \u0144 (U+0144) has no code page 437 "
            "form: Which city is in Poland?\n"
            "skipped results[377], incorrect answer 3: character \u0141 (U+0141) has no code page "
            "437 form: Which river is in Poland?\n"
            "skipped results[378], category: character \u0141 (U+0141) has no code page 437 form: "
            "Is it in Poland?\n"
            "dump.json: kept 159 of 417; 5 skipped: 1 repeated question, 4 character without a "
            "code page 437 form; 253 left out for want of room: Entertainment: Japanese Anime & "
            "Manga (250), Trivia 135 (1), Trivia 136 (1), Trivia 137 (1); --transliterate would "
            "keep 4 more\n"
            "wrote QUIZALMA.TOP: 40 topics, 159 questions\n");
  const std::string file = ReadFile("QUIZALMA.TOP");
  ASSERT_EQ(file.size(), 40u * TopicLayout::RecordSize);
  // Every category gets one topic while there is room, the largest first and
  // then by name: the last three of the 42 small ones find none.
  const std::vector<std::string> names = {"Japanese Anime", "Entertainment: Music",
                                          "Science: Music", "Ancient Rome and Its",
                                          "History: Ancient"};
  // Both Music categories shorten to "Music", so both keep their full names. Both Rome categories
  // shorten to "Ancient Rome and Its"; the first takes it, and the second falls back to its full
  // name cut at a word, "History: Ancient".
  for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(NameAt(file, k), names[k]) << k;
  EXPECT_EQ(CountAt(file, 0), 120);
  EXPECT_EQ(NameAt(file, 5), "Trivia 100");
  // Topics 5 to 39 are 35 Trivia categories, 100 to 134.
  EXPECT_EQ(NameAt(file, 39), "Trivia 134");
  EXPECT_EQ(LineAt(file, 1, 0, 0), "Is music loud?");
  EXPECT_EQ(CountAt(file, 1), 1) << "the repeat is kept once";
  EXPECT_EQ(file[QuestionAt(0, 0) + QuestionLayout::Kind], kKindTrueFalse);
  EXPECT_EQ(file[QuestionAt(0, 0) + QuestionLayout::TrueFalse], 'T');

  // check predicts the same, without writing.
  r = RunTool({"check", "dump.json"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "dump.json: kept 159 of 417; 5 skipped: 1 repeated question, 4 character without a "
            "code page 437 form; 253 left out for want of room: Entertainment: Japanese Anime & "
            "Manga (250), Trivia 135 (1), Trivia 136 (1), Trivia 137 (1); --transliterate would "
            "keep 4 more");
  // 43 and not 45, because the two Geography categories lose all their questions to characters
  // without a code page form.
  EXPECT_NE(r.out.find("dump.json: 40 topics from 43 categories"), std::string::npos) << r.out;
}

TEST(TriviaDump, ABigCategoryIsSplitEvenlyAndTransliterationKeepsTheRest) {
  ScratchDir dir;
  WriteFile("dump.json", Set(Dump()));
  ToolRun r = RunTool({"import-json", "dump.json", "-o", "Q.TOP", "--category",
                      "Japanese anime & manga,geography", "--category",
                      "Geography of \u0141\u00f3d\u017a", "--transliterate"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Kept are 370 + 3 + 1 = 374. The other 43 are 38 Trivia, 4 Music and Rome questions and the
  // repeat, which counts here as not chosen rather than as repeated.
  EXPECT_NE(r.out.find("dump.json: kept 374 of 417; 43 in categories not chosen\n"),
            std::string::npos)
      << r.out;
  const std::string file = ReadFile("Q.TOP");
  ASSERT_EQ(file.size(), 6u * TopicLayout::RecordSize);
  // 370 questions need four topics of at most 120. 370 / 4 is 92 with 2 over, so the first two
  // topics get one more.
  const int sizes[] = {93, 93, 92, 92, 3, 1};
  // The last name is split into two literals because d is a hex digit and would otherwise be read
  // as part of the \xA2 escape. That byte is an accented o in code page 437, so it stays, while
  // the other two accented letters become L and z.
  const char* names[] = {"Japanese Anime 1",
                         "Japanese Anime 2",
                         "Japanese Anime 3",
                         "Japanese Anime 4",
                         "Geography",
                         "Geography of L\xA2"
                         "dz"};
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(NameAt(file, k), names[k]);
    EXPECT_EQ(CountAt(file, k), sizes[k]) << k;
  }
  // Questions keep their order across the split: the first topic holds 0 to 92, so the second
  // starts with 93.
  EXPECT_EQ(LineAt(file, 1, 0, 0), "Is anime question 93 true?");
  EXPECT_EQ(LineAt(file, 4, 0, 0), "Where is Gdansk?");
  bool found = false;
  // The right answer may stand at any of the four places, so all are searched.
  for (int c = 0; c < 4; ++c) found = found || ChoiceAt(file, 4, 1, c) == "Gdansk";
  EXPECT_TRUE(found);

  // This run leaves out --transliterate and caps the file at 3 topics. Excluded questions are
  // counted with the same words as those not chosen.
  r = RunTool({"import-json", "dump.json", "-o", "R.TOP", "--exclude", "Japanese Anime & Manga",
               "--max-topics", "3"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile("R.TOP").size(), 3u * TopicLayout::RecordSize);
  EXPECT_NE(r.out.find("370 in categories not chosen"), std::string::npos) << r.out;

  // An unknown category ends with code 1, lists the names that exist and writes no file. A topic
  // limit above 40 is refused with code 2 instead.
  r = RunTool({"import-json", "dump.json", "-o", "S.TOP", "--category", "Sports"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no category \"Sports\" in the set; its categories are \"Entertainment: "
                       "Japanese Anime & Manga\", \"Entertainment: Music\""),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(HostFileExists("S.TOP"));
  EXPECT_EQ(RunTool({"import-json", "dump.json", "-o", "S.TOP", "--max-topics", "41"}).code, 2);
}

TEST(TriviaDump, AppendFillsTheRoomUpTo39AndKeepsNamesApart) {
  ScratchDir dir;
  // json::array is spelled out because a braced list of a single json value can end up as a copy
  // of that value instead of an array holding it.
  WriteFile("small.json",
            Set(nlohmann::json::array({Boolean("Science: Computers", "Is a bit small?")})));
  ToolRun first = RunTool({"import-json", "small.json", "-o", "Q.TOP"});
  ASSERT_EQ(first.code, 0) << first.err;
  WriteFile("dump.json", Set(Dump()));
  // The file already has 1 topic, so the dump may add 38. Appending stops at 39, while a new file
  // may hold 40.
  ToolRun r = RunTool({"import-json", "dump.json", "-o", "Q.TOP", "--append"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("it now holds 39 topics"), std::string::npos) << r.out;
  WriteFile("again.json",
            Set(nlohmann::json::array({Boolean("Computers", "Is a byte eight bits?")})));
  ASSERT_EQ(RunTool({"import-json", "again.json", "-o", "N.TOP"}).code, 0);
  const std::string one = ReadFile("N.TOP");
  EXPECT_EQ(NameAt(one, 0), "Computers");
  // A full file is refused with code 1, even for a single question.
  r = RunTool({"import-json", "again.json", "-o", "Q.TOP", "--append"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Q.TOP holds 39 topics, and topics are added only up to 39"),
            std::string::npos)
      << r.err;
  // A name already in the file is told apart.
  WriteFile("dup.json",
            Set(nlohmann::json::array({Boolean("Computers", "Is a nibble four bits?")})));
  // N.TOP already has a Computers topic. Its questions are not extended; the new question goes
  // into a second topic with a number behind the name.
  ASSERT_EQ(RunTool({"import-json", "dup.json", "-o", "N.TOP", "--append"}).code, 0);
  EXPECT_EQ(NameAt(ReadFile("N.TOP"), 1), "Computers #2");
}

TEST(TriviaDump, Base64AndUrl3986SetsGiveTheSameFileAsPlainText) {
  // Each row is type, category, question, correct answer, then the wrong answers from index 4 on.
  // The second row has a percent sign that is not an escape and accented letters, which each
  // encoding must carry unchanged.
  const std::vector<std::vector<std::string>> plain = {
      {"multiple", "Science: Computers", "What does \"CPU\" stand for?", "Central Processing",
       "Central Process Unit", "Computer Personal", "Central Processor"},
      {"boolean", "Entertainment: Caf\u00e9s & Bars", "Is a latt\u00e9 100% coffee?", "False",
       "True"}};
  // Builds the same set with every string passed through encode, the type and difficulty included,
  // since a set has one encoding throughout.
  auto make = [&](const std::function<std::string(const std::string&)>& encode) {
    nlohmann::json results = nlohmann::json::array();
    for (const auto& q : plain) {
      nlohmann::json wrong = nlohmann::json::array();
      for (size_t i = 4; i < q.size(); ++i) wrong.push_back(encode(q[i]));
      results.push_back({{"type", encode(q[0])},
                         {"difficulty", encode("easy")},
                         {"category", encode(q[1])},
                         {"question", encode(q[2])},
                         {"correct_answer", encode(q[3])},
                         {"incorrect_answers", wrong}});
    }
    return Set(results);
  };
  std::string bytes[3];
  const TriviaEncoding encodings[] = {TriviaEncoding::Plain, TriviaEncoding::Base64,
                                      TriviaEncoding::Url3986};
  const std::string sets[] = {make([](const std::string& s) { return s; }), make(Base64),
                              make(Url3986)};
  for (int i = 0; i < 3; ++i) {
    OpenTriviaResult r;
    std::string error;
    ASSERT_TRUE(ReadOpenTrivia(sets[i], OpenTriviaOptions{}, r, error)) << error;
    EXPECT_EQ(r.encoding, encodings[i]);
    EXPECT_EQ(OpenTriviaSummary(r), "kept 2 of 2") << i;
    // Whole records are joined, so the comparisons below also cover unused bytes and the place of
    // the right answer among the choices.
    for (const auto& topic : r.topics)
      bytes[i].append(reinterpret_cast<const char*>(topic->bytes), TopicLayout::RecordSize);
  }
  EXPECT_EQ(bytes[1], bytes[0]);
  EXPECT_EQ(bytes[2], bytes[0]);
  // The accented e becomes byte 82h, its code page 437 form.
  EXPECT_EQ(NameAt(bytes[0], 1), "Caf\x82s & Bars");
  EXPECT_EQ(LineAt(bytes[0], 0, 0, 0), "What does \"CPU\" stand for?");

  // Mixed sets are refused, naming the first field that breaks ranks.
  nlohmann::json mixed = nlohmann::json::parse(sets[2]);
  // Only one field is changed. The message compares it with the category of results[0] and not
  // with its type, because "multiple" reads the same in plain and URL form and so decides nothing.
  mixed["results"][1]["correct_answer"] = Base64("False");
  OpenTriviaResult r;
  std::string error;
  EXPECT_FALSE(ReadOpenTrivia(mixed.dump(), OpenTriviaOptions{}, r, error));
  EXPECT_EQ(error,
            "mixed encodings: results[1] correct answer is base64, but results[0] category is "
            "url3986; a set holds one encoding throughout");
}

TEST(TriviaDump, EachFieldShowsItsEncodingWhenItCan) {
  // Neutral text fits more than one encoding and settles nothing by itself. "24/7" has only Base64
  // characters and a fitting length, yet counts as plain. So do "100%", whose percent sign lacks
  // two hex digits, and "%FF%FE", whose bytes are not valid UTF-8.
  const std::pair<const char*, FieldEncoding> cases[] = {
      {"multiple", FieldEncoding::Neutral},
      {"Kiwi", FieldEncoding::Neutral},
      {"bXVsdGlwbGU=", FieldEncoding::Base64},
      {"VHJ1ZQ==", FieldEncoding::Base64},
      {"What%20is%3F", FieldEncoding::Url3986},
      {"What is?", FieldEncoding::Plain},
      {"24/7", FieldEncoding::Plain},
      {"100%", FieldEncoding::Plain},
      {"AT&amp;T", FieldEncoding::Plain},
      {"%FF%FE", FieldEncoding::Plain},
      {"", FieldEncoding::Neutral},
  };
  // The casts make a failure print numbers, since a scoped enum has no readable output of its own.
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(int(DetectFieldEncoding(text)), int(expected)) << text;
}

TEST(TriviaDump, LongWordsAreHyphenatedBeforeAQuestionIsSkipped) {
  std::string lines[4];
  const std::string text =
      "Which disease is called pneumonoultramicroscopicsilicovolcanoconiosis by the "
      "well-known dictionaries of English?";
  // The long word has 45 letters and a line holds 30, so breaking at blanks alone must fail before
  // hyphenation is tried.
  ASSERT_FALSE(WrapQuestionText(text, lines));
  ASSERT_TRUE(HyphenateQuestionText(text, lines));
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 30u) << line;
    joined += line + "|";
  }
  // The bars put the line ends into the comparison. "pneum-" would still fit the first line with
  // exactly 30 characters, but the break comes one letter earlier, so lines are not simply filled
  // to the edge. The second and third lines use all 30.
  EXPECT_EQ(joined,
            "Which disease is called pneu-|monoultramicroscopicsilicovol-|canoconiosis by the "
            "well-known|dictionaries of English?|");
  // 31 digits are one too many for a line, and digits offer no place for a hyphen.
  EXPECT_FALSE(HyphenateQuestionText(std::string(31, '7'), lines)) << "no place to break";
  // A text that fits by word wrap is laid out by word wrap alone.
  OpenTriviaResult r;
  std::string error;
  // One set holds both kinds of text, so hyphenating the first question must not affect the
  // second.
  ASSERT_TRUE(ReadOpenTrivia(Set({Boolean("C", text), Boolean("C", "Short and sweet?")}),
                             OpenTriviaOptions{}, r, error));
  EXPECT_EQ(QuestionLine(*r.topics[0], 0, 1), "monoultramicroscopicsilicovol-");
  EXPECT_EQ(QuestionLine(*r.topics[0], 1, 0), "Short and sweet?");
}

TEST(TopicPlan, GivesEachCategoryATopicThenTheRestWhereMostAreLeft) {
  struct Case {
    std::vector<std::pair<std::string, int>> categories;
    int room;
    std::vector<int> topics;
  };
  // In the first case each category gets one topic, leaving 180, 10 and 0 questions over. The
  // fourth topic goes to Big, leaving 60, and so does the fifth, since 60 is still more than 10:
  // 3, 1, 1. Equal counts go by name, so with room 3 Abc gets the extra topic, not Zed. Room
  // beyond what the questions need stays unused.
  const Case cases[] = {
      {{{"Big", 300}, {"Mid", 130}, {"Small", 5}}, 5, {3, 1, 1}},
      {{{"Big", 300}, {"Mid", 130}, {"Small", 5}}, 2, {1, 1, 0}},
      {{{"Big", 370}, {"Small", 5}}, 40, {4, 1}},
      {{{"b", 10}, {"A", 10}, {"c", 10}}, 2, {1, 1, 0}},
      {{{"Zed", 250}, {"Abc", 250}}, 4, {2, 2}},
      {{{"Zed", 250}, {"Abc", 250}}, 3, {1, 2}},
      {{{"Empty", 0}}, 3, {0}},
  };
  for (const Case& c : cases) {
    std::vector<CategoryPlan> plans;
    for (const auto& [name, count] : c.categories) plans.push_back({name, count, 0});
    PlanTopics(plans, c.room);
    // The results are read in input order, so PlanTopics must fill in the plans without sorting
    // them.
    std::vector<int> got;
    for (const CategoryPlan& p : plans) got.push_back(p.topics);
    EXPECT_EQ(got, c.topics) << c.categories[0].first << " room " << c.room;
  }
  EXPECT_EQ(TopicSizes(370, 4), (std::vector<int>{93, 93, 92, 92}));
  EXPECT_EQ(TopicSizes(240, 2), (std::vector<int>{120, 120}));
  // Two topics hold 240 at most, so 130 of the 370 questions are left out instead of overfilling a
  // topic.
  EXPECT_EQ(TopicSizes(370, 2), (std::vector<int>{120, 120})) << "no room for the rest";
  EXPECT_EQ(TopicSizes(7, 1), (std::vector<int>{7}));
}

TEST(TopicPlan, NamesReadWellInTwentyCharacters) {
  // The cut falls behind the last whole word within 20 characters, and a trailing ampersand or
  // colon goes too. "Cartoon & Animations" has exactly 20 and stays whole. A single longer word
  // has no such place and is cut at 20.
  const std::pair<std::string, std::string> cuts[] = {
      {"Japanese Anime & Manga", "Japanese Anime"},
      {"Cartoon & Animations", "Cartoon & Animations"},
      {"History of the Roman Empire", "History of the Roman"},
      {"Science and Nature Facts", "Science and Nature"},
      {"Supercalifragilisticexpialidocious", "Supercalifragilistic"},
      {"General Knowledge: Extra", "General Knowledge"},
  };
  for (const auto& [text, cut] : cuts) EXPECT_EQ(CutAtWord(text, 20), cut) << text;
  // The last number is the count of topics, so Video Games gets three numbered names and Music:
  // Jazz gets none.
  std::vector<CategoryPlan> plans = {{"Entertainment: Video Games", 0, 3},
                                     {"Entertainment: Music", 0, 1},
                                     {"Science: Music", 0, 1},
                                     {"Music: Jazz", 0, 0},
                                     {"Sports: Famous Racing Drivers A", 0, 1},
                                     {"Sports: Famous Racing Drivers B", 0, 1},
                                     {"Famous Racing Drivers", 0, 1},
                                     {"Computers", 0, 1}};
  // COMPUTERS stands for a name already in the file. It blocks "Computers" despite the different
  // case, hence the number.
  const auto names = TopicNames(plans, {"COMPUTERS"});
  // The three Racing categories all shorten to "Famous Racing". The first takes it, the second
  // falls back to its full name cut at a word, and the third, having no prefix to fall back on,
  // gets a number.
  const std::vector<std::vector<std::string>> expected = {
      {"Video Games 1", "Video Games 2", "Video Games 3"},
      {"Entertainment: Music"},
      {"Science: Music"},
      {},
      {"Famous Racing"},
      {"Sports: Famous"},
      {"Famous Racing #2"},
      {"Computers #2"}};
  EXPECT_EQ(names, expected);
}

}  // namespace

namespace {

TEST(TriviaDump, AFormatCharacterIsNamedByItsCodeAlone) {
  OpenTriviaResult r;
  std::string error;
  // Reading succeeds even though the only question is skipped; the reason is kept in the result.
  ASSERT_TRUE(ReadOpenTrivia(Set(nlohmann::json::array({Boolean("C", "Is \u202Eit?")})),
                             OpenTriviaOptions{}, r, error));
  ASSERT_EQ(r.skipped.size(), 1u);
  // Other refused characters are shown along with their code. U+202E reverses the direction of the
  // text after it, so printing it would garble the message.
  EXPECT_EQ(r.skipped[0].detail, "character U+202E has no code page 437 form")
      << "a direction override never reaches the sysop's terminal";
}

}  // namespace
