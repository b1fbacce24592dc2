#include "tools/topics/open_trivia.h"

#include <simdjson.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "tools/topics/byte_words.h"
#include "tools/topics/cp437_text.h"
#include "tools/topics/html_entities.h"
#include "host_files/tool_files.h"
#include "tools/topics/topic_plan.h"

using namespace TopicLayout;
using namespace QuestionLayout;

namespace {

// Runs of blanks, tabs and line ends become one blank; the ends are trimmed.
void Collapse(std::string_view text, std::string& out) {
  // Most texts are clean already: one blank between words, none at the ends.
  bool clean = text.empty() || (text.front() != ' ' && text.back() != ' ');
  size_t i = 0;
  for (bool blankBefore = false; clean && i + 8 <= text.size(); i += 8) {
    using namespace ByteWords;
    const uint64_t word = Load(text.data() + i), blanks = Equal(word, ' ');
    clean = !(Equal(word, '\t') | Equal(word, '\n') | Equal(word, '\r')) &&
            !(blanks & (blanks >> 8)) && !(blankBefore && (blanks & 0x80));
    blankBefore = blanks >> 63;
  }
  if (clean && i > 0) --i;  // the last byte checked, again with the one behind it
  for (; clean && i < text.size(); ++i) {
    const char c = text[i];
    if (uint8_t(c) > ' ') continue;
    clean = c != '\t' && c != '\n' && c != '\r' && !(c == ' ' && text[i + 1] == ' ');
  }
  if (clean) {
    out.assign(text);
    return;
  }
  out.clear();
  for (char c : text) {
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
}
std::string Collapsed(std::string_view text) {
  std::string out;
  Collapse(text, out);
  return out;
}

// FNV-1a: a fixed spread of the question's text over the four places.
int ChoicePlace(const std::string (&lines)[4]) {
  uint32_t hash = 2166136261u;
  for (const std::string& line : lines) {
    for (char c : line) hash = (hash ^ uint8_t(c)) * 16777619u;
    hash = (hash ^ uint8_t('\n')) * 16777619u;
  }
  return int(hash % 4);
}

// Letter case aside, for names and repeats: ASCII quickly, the rest by
// Unicode's full case folding, which folds each character on its own.
void AppendFolded(std::string_view text, std::string& out) {
  const size_t start = out.size();
  out.append(text);
  size_t first = 0;  // the first byte beyond ASCII
  for (; first + 8 <= text.size(); first += 8) {
    using namespace ByteWords;
    uint64_t word = Load(out.data() + start + first);
    if (High(word)) break;
    word |= Upper(word) >> 2;  // "A" (41h) to "a" (61h)
    std::memcpy(out.data() + start + first, &word, sizeof word);
  }
  for (; first < text.size(); ++first) {
    char& c = out[start + first];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (uint8_t(c) >= 0x80) break;
  }
  if (first == text.size()) return;
  out.resize(start + first);
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = int32_t(text.size());
  for (int32_t i = int32_t(first); i < length;) {
    if (s[i] < 0x80) {
      const char c = char(s[i++]);
      out.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
      continue;
    }
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    UChar units[2], folded[8];
    int32_t count = 0;
    UErrorCode status = U_ZERO_ERROR;
    if (c >= 0) {
      U16_APPEND_UNSAFE(units, count, c);
      count = u_strFoldCase(folded, 8, units, count, U_FOLD_CASE_DEFAULT, &status);
    }
    if (c < 0 || U_FAILURE(status)) {  // not UTF-8: as ICU reads it, whole
      out.resize(start);
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), length))
          .foldCase()
          .toUTF8String(out);
      return;
    }
    for (int32_t k = 0; k < count;) {
      UChar32 f = 0;
      U16_NEXT(folded, k, count, f);
      char bytes[4];
      int32_t size = 0;
      U8_APPEND_UNSAFE(bytes, size, f);
      out.append(bytes, size_t(size));
    }
  }
}
std::string Folded(std::string_view text) {
  std::string out;
  AppendFolded(text, out);
  return out;
}

// The raw fields of one question, as the set holds them.
struct RawEntry {
  std::string_view type, category, question, correct;
  simdjson::dom::array incorrect;  // of strings
};

// The same decoded to UTF-8.
struct Entry {
  std::string type, category, question, correct;
  std::vector<std::string> incorrect;
};

std::string Where(size_t index) { return "results[" + std::to_string(index) + "]"; }

bool ReadEntry(simdjson::dom::element item, size_t index, RawEntry& entry, std::string& error) {
  simdjson::dom::object object;
  if (item.get_object().get(object)) {
    error = Where(index) + " is not an object";
    return false;
  }
  std::string_view* targets[] = {&entry.type, &entry.category, &entry.question, &entry.correct};
  const char* names[] = {"type", "category", "question", "correct_answer"};
  for (int i = 0; i < 4; ++i) {
    if (object[names[i]].get_string().get(*targets[i])) {
      error = Where(index) + ": \"" + names[i] + "\" is missing or not a string";
      return false;
    }
  }
  if (object["incorrect_answers"].get_array().get(entry.incorrect)) {
    error = Where(index) + ": \"incorrect_answers\" is missing or not a list";
    return false;
  }
  for (simdjson::dom::element answer : entry.incorrect)
    if (!answer.is_string()) {
      error = Where(index) + ": \"incorrect_answers\" holds something other than strings";
      return false;
    }
  return true;
}

// A field's name: "question", "incorrect answer 2".
struct FieldName {
  const char* name;
  size_t number;  // of an incorrect answer, from 1
  std::string Text() const { return number ? name + (" " + std::to_string(number)) : name; }
};

// Calls f(field, text) for each field of the entry in order.
template <typename F>
void ForEachField(const RawEntry& e, F f) {
  f(FieldName{"type", 0}, e.type);
  f(FieldName{"category", 0}, e.category);
  f(FieldName{"question", 0}, e.question);
  f(FieldName{"correct answer", 0}, e.correct);
  size_t i = 0;
  for (simdjson::dom::element answer : e.incorrect)
    f(FieldName{"incorrect answer", ++i}, std::string_view(answer.get_string().value_unsafe()));
}

// The set's one encoding, from the first field that shows it; false naming
// the first field that disagrees.
bool FindEncoding(const std::vector<RawEntry>& entries, TriviaEncoding& encoding,
                  std::string& error) {
  bool known = false;
  std::string reference;
  for (size_t i = 0; i < entries.size() && error.empty(); ++i) {
    ForEachField(entries[i], [&](const FieldName& field, std::string_view text) {
      if (!error.empty()) return;
      const FieldEncoding found = DetectFieldEncoding(text);
      if (found == FieldEncoding::Neutral) return;
      const TriviaEncoding as = found == FieldEncoding::Base64    ? TriviaEncoding::Base64
                                : found == FieldEncoding::Url3986 ? TriviaEncoding::Url3986
                                                                  : TriviaEncoding::Plain;
      if (!known) {
        known = true;
        encoding = as;
        reference = Where(i) + " " + field.Text();
      } else if (as != encoding) {
        error = "mixed encodings: " + Where(i) + " " + field.Text() + " is " +
                TriviaEncodingName(as) + ", but " + reference + " is " +
                TriviaEncodingName(encoding) + "; a set holds one encoding throughout";
      }
    });
  }
  if (!known) encoding = TriviaEncoding::Plain;
  return error.empty();
}

// One field decoded into out, its HTML character references too, blanks
// collapsed; false when it is not in the set's encoding.
bool DecodeField(std::string_view text, TriviaEncoding encoding, std::string& decoded,
                 std::string& out) {
  if (encoding != TriviaEncoding::Plain) {
    if (!DecodeTriviaField(text, encoding, decoded)) return false;
    text = decoded;
  }
  if (text.find('&') == std::string_view::npos) {
    Collapse(text, out);
  } else {
    Collapse(DecodeHtmlEntities(text), out);
  }
  return true;
}

// The entry's fields decoded, reusing the strings of entry.
bool DecodeEntry(const RawEntry& raw, size_t index, TriviaEncoding encoding, Entry& entry,
                 std::string& error) {
  std::string decoded;
  bool ok = true;
  auto decode = [&](const char* field, size_t number, std::string_view text, std::string& out) {
    if (!ok || DecodeField(text, encoding, decoded, out)) return;
    error = "mixed encodings: " + Where(index) + " " + field +
            (number ? " " + std::to_string(number) : "") + " is not " +
            TriviaEncodingName(encoding) + " as the rest of the set is";
    ok = false;
  };
  decode("type", 0, raw.type, entry.type);
  decode("category", 0, raw.category, entry.category);
  decode("question", 0, raw.question, entry.question);
  decode("correct answer", 0, raw.correct, entry.correct);
  entry.incorrect.resize(raw.incorrect.size());
  size_t i = 0;
  for (simdjson::dom::element answer : raw.incorrect) {
    decode("incorrect answer", i + 1, answer.get_string().value_unsafe(), entry.incorrect[i]);
    ++i;
  }
  return ok;
}

// Why a question cannot be kept; reason empty when it can.
struct Failure {
  std::string reason, field, detail;
};

constexpr size_t kWholeDumpBytes = 1u << 20;  // some thousands of questions

// Work on a thread of its own, joined when the result goes; done here and
// now when the system will not start another thread.
std::jthread Beside(const std::function<void()>& work) {
  try {
    return std::jthread(work);
  } catch (const std::system_error&) {
    work();
    return std::jthread();
  }
}

constexpr const char* kCharacterReason = "character without a code page 437 form";
constexpr const char* kRepeatReason = "repeated question";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The code page 437 texts of one question, kept from question to question.
struct Scratch {
  std::string text, correct, wrong[3], error;
};

// Checks and lays out one question, its category name in code page 437.
Failure Prepare(const Entry& e, bool transliterate, Scratch& scratch, QuestionText& q,
                std::string& category) {
  for (std::string& line : q.lines) line.clear();
  for (std::string& choice : q.choices) choice.clear();
  q.kind = q.trueFalse = q.correctChoice = 0;
  const bool multiple = e.type == "multiple";
  if (!multiple && e.type != "boolean")
    return {"type neither multiple nor boolean", "type", Quoted(DisplayText(e.type))};
  if (multiple && e.incorrect.size() != 3)
    return {"not four choices", "incorrect answers",
            std::to_string(e.incorrect.size()) + " given, 3 needed"};
  std::string &text = scratch.text, &correct = scratch.correct, (&wrong)[3] = scratch.wrong,
              &error = scratch.error;
  if (!Utf8ToCp437(e.question, transliterate, text, error))
    return {kCharacterReason, "question", error};
  if (!Utf8ToCp437(e.correct, transliterate, correct, error))
    return {kCharacterReason, "correct answer", error};
  if (multiple)
    for (int i = 0; i < 3; ++i)
      if (!Utf8ToCp437(e.incorrect[size_t(i)], transliterate, wrong[i], error))
        return {kCharacterReason, "incorrect answer " + std::to_string(i + 1), error};
  if (!Utf8ToCp437(e.category, transliterate, category, error))
    return {kCharacterReason, "category", error};
  if (!WrapQuestionText(text, q.lines) && !HyphenateQuestionText(text, q.lines))
    return {"text too long", "question",
            std::to_string(text.size()) + " characters do not fit 4 lines of 30"};
  if (q.lines[0].empty()) return {"no question text", "question", "empty"};
  auto tooLong = [](const std::string& choice) {
    return std::to_string(choice.size()) + " characters, at most " + std::to_string(ChoiceMax);
  };
  if (!multiple) {
    q.kind = kKindTrueFalse;
    if (correct == "True" || correct == "true")
      q.trueFalse = 'T';
    else if (correct == "False" || correct == "false")
      q.trueFalse = 'F';
    else
      return {"answer not True or False", "correct answer", Quoted(DisplayText(e.correct))};
    return {};
  }
  q.kind = kKindMultipleChoice;
  if (correct.size() > ChoiceMax) return {"choice too long", "correct answer", tooLong(correct)};
  for (int i = 0; i < 3; ++i)
    if (wrong[i].size() > ChoiceMax)
      return {"choice too long", "incorrect answer " + std::to_string(i + 1), tooLong(wrong[i])};
  const int place = ChoicePlace(q.lines);
  for (int slot = 0, next = 0; slot < 4; ++slot)
    q.choices[slot] = slot == place ? correct : wrong[next++];
  q.correctChoice = uint8_t('A' + place);
  return {};
}

// Same question and answers, letter case aside.
void RepeatKey(const Entry& e, std::string& key) {
  key.clear();
  AppendFolded(e.type, key);
  for (const std::string* field : {&e.question, &e.correct}) AppendFolded(*field, key += '\0');
  for (const std::string& answer : e.incorrect) AppendFolded(answer, key += '\0');
}

// The category's short name: the part behind its first ": ".
std::string ShortCategory(const std::string& name) {
  const size_t colon = name.find(": ");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The first index kept with each hash: open addressing in a table of twice
// the set's size, without an allocation for each of a dump's questions.
struct FirstByHash {
  struct Slot {
    uint64_t hash = 0;
    size_t index = 0;  // plus one; 0 for an empty slot
  };
  std::vector<Slot> slots;

  void Reserve(size_t count) {
    size_t size = 16;
    while (size < 2 * count) size *= 2;
    slots.assign(size, Slot{});
  }
  // The slot of hash, empty when none is noted.
  Slot& At(uint64_t hash) {
    const size_t mask = slots.size() - 1;
    size_t i = size_t(hash) & mask;
    while (slots[i].index != 0 && slots[i].hash != hash) i = (i + 1) & mask;
    return slots[i];
  }
};

// Its kept questions by their index in the set: laid out again when they
// find room, which only some of a whole dump's do.
struct Category {
  std::string utf8, cp437;
  std::vector<uint32_t> questions;
};

struct Builder {
  Builder(const std::vector<RawEntry>& w, TriviaEncoding e, const OpenTriviaOptions& o,
          OpenTriviaResult& r)
      : raw(w), encoding(e), options(o), result(r) {}
  const std::vector<RawEntry>& raw;
  TriviaEncoding encoding;
  const OpenTriviaOptions& options;
  OpenTriviaResult& result;
  std::vector<Category> categories;
  std::unordered_map<std::string, size_t> categoryIndex;  // by UTF-8 name
  std::unordered_map<std::string_view, size_t> bySpelling;  // by the set's own text
  // Repeats found by a hash of their key (the first index with it); the keys
  // themselves compared when a hash comes up again, kept whole only for the
  // rare different questions that share a hash.
  FirstByHash seen;
  std::unordered_map<std::string, size_t> sharedHash;
  std::function<std::string(size_t)> keyAt;  // the repeat key of an earlier index
  Scratch scratch;
  QuestionText q;
  std::string category, key, decoded, name;
  std::vector<size_t> transliterable;

  void Skip(size_t index, Failure failure, const Entry& entry) {
    bool found = false;
    for (auto& [known, count] : result.skippedBy)
      if (known == failure.reason) {
        ++count;
        found = true;
      }
    if (!found) result.skippedBy.emplace_back(failure.reason, 1);
    result.skipped.push_back(SkippedQuestion{index, std::move(failure.reason),
                                             std::move(failure.field), std::move(failure.detail),
                                             entry.question});
  }

  static uint64_t Hash(const std::string& text) { return std::hash<std::string>{}(text); }

  // Whether the question of key was kept before.
  bool Seen() {
    const FirstByHash::Slot& slot = seen.At(Hash(key));
    return slot.index != 0 && (keyAt(slot.index - 1) == key || sharedHash.count(key) > 0);
  }

  // Notes the kept question at index by its key's hash; true with the index
  // of the first when it was kept before.
  bool Repeated(size_t index, uint64_t hash, size_t& first) {
    FirstByHash::Slot& slot = seen.At(hash);
    if (slot.index == 0) {
      slot = {hash, index + 1};
      return false;
    }
    key = keyAt(index);
    const size_t noted = slot.index - 1;
    const std::string earlier = keyAt(noted);
    if (earlier == key) {
      first = noted;
      return true;
    }
    sharedHash.emplace(earlier, noted);
    auto [whole, added] = sharedHash.emplace(key, index);
    first = whole->second;
    return !added;
  }

  // A question that CheckQuestions refused. Whether --transliterate would
  // keep it is asked once the rest is done (the transliteration may still be
  // in the making), of those not kept before now.
  void Refuse(size_t index, const Entry& entry, Failure failure) {
    // A control character is refused with --transliterate too.
    if (!options.transliterate && failure.reason == kCharacterReason &&
        failure.detail.rfind("control", 0) != 0) {
      RepeatKey(entry, key);
      if (!Seen()) transliterable.push_back(index);
    }
    Skip(index, std::move(failure), entry);
  }

  void CountTransliterable() {
    Entry entry;
    std::string ignored;
    for (size_t index : transliterable) {
      DecodeEntry(raw[index], index, encoding, entry, ignored);
      if (Prepare(entry, true, scratch, q, category).reason.empty()) ++result.moreIfTransliterated;
    }
  }

  // A question that CheckQuestions found to fit, by its key's hash: its
  // fields are decoded again only where they are wanted.
  void AddFitting(size_t index, uint64_t hash) {
    size_t first = 0;
    if (Repeated(index, hash, first)) {
      Entry entry;
      std::string ignored;
      DecodeEntry(raw[index], index, encoding, entry, ignored);
      return Skip(index, {kRepeatReason, "question", "the same as " + Where(first)}, entry);
    }
    // Most questions spell their category as an earlier one did.
    const std::string_view spelt = raw[index].category;
    if (auto at = bySpelling.find(spelt); at != bySpelling.end()) {
      categories[at->second].questions.push_back(uint32_t(index));
      return;
    }
    DecodeField(spelt, encoding, decoded, name);
    if (categoryIndex.find(name) == categoryIndex.end())
      Utf8ToCp437(name, options.transliterate, category, scratch.error);
    bySpelling.emplace(spelt, Place(index, name));
  }

  // Into its category, category holding the name in code page 437 when it
  // is new; the category's place in categories.
  size_t Place(size_t index, const std::string& utf8) {
    auto at = categoryIndex.find(utf8);
    if (at == categoryIndex.end()) {
      at = categoryIndex.emplace(utf8, categories.size()).first;
      categories.push_back(Category{utf8, category, {}});
    }
    categories[at->second].questions.push_back(uint32_t(index));
    return at->second;
  }

  // The topics as planned; with threads > 1 their questions are laid out
  // on that many threads, a topic at a time.
  void MakeTopics(size_t threads) {
    struct Part {
      Topic* topic;
      const uint32_t* questions;
      int count;
    };
    std::vector<Part> parts;
    std::vector<CategoryPlan> plans;
    for (const Category& c : categories)
      plans.push_back(CategoryPlan{c.cp437, int(c.questions.size()), 0});
    result.categories = int(plans.size());
    PlanTopics(plans, options.room);
    const auto names = TopicNames(plans, options.takenNames);
    for (size_t c = 0; c < categories.size(); ++c) {
      const std::vector<int> sizes = TopicSizes(plans[c].questions, plans[c].topics);
      size_t next = 0;
      for (size_t part = 0; part < sizes.size(); ++part) {
        auto topic = std::make_unique<Topic>();
        TopicClear(*topic);  // every byte without meaning zero
        SetTopicName(*topic, names[c][part]);
        parts.push_back(Part{topic.get(), categories[c].questions.data() + next, sizes[part]});
        next += size_t(sizes[part]);
        result.kept += sizes[part];
        result.topics.push_back(std::move(topic));
      }
      if (next < categories[c].questions.size())
        result.leftOut.push_back(
            LeftOutCategory{categories[c].utf8, int(categories[c].questions.size() - next)});
    }
    auto layOut = [&](size_t from) {
      Entry entry;
      Scratch scratch;
      QuestionText q;
      std::string category, ignored;
      for (size_t p = from; p < parts.size(); p += threads)
        for (int i = 0; i < parts[p].count; ++i) {
          const uint32_t index = parts[p].questions[i];
          DecodeEntry(raw[index], index, encoding, entry, ignored);
          Prepare(entry, options.transliterate, scratch, q, category);
          TopicAddQuestion(*parts[p].topic, q);
        }
    };
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.push_back(Beside([&layOut, t] { layOut(t); }));
    layOut(0);
  }
};

bool Matches(const std::string& category, const std::vector<std::string>& folded) {
  const std::string whole = Folded(category), part = Folded(ShortCategory(category));
  for (const std::string& name : folded)
    if (name == whole || name == part) return true;
  return false;
}

// What the checks found of one question.
struct Checked {
  enum State : uint8_t { Undecodable, NotChosen, Refused, Fits } state = Undecodable;
  uint64_t key = 0;        // the hash of its repeat key, when it fits
  Failure* why = nullptr;  // when refused
};

constexpr size_t kCheckThreads = 4;

// Decodes, chooses and lays out the questions of [from, to), keeping only
// what became of each: the part of the work that needs nothing of the
// questions before, so that any thread may check a run of them.
void CheckQuestions(const std::vector<RawEntry>& raw, size_t from, size_t to,
                    TriviaEncoding encoding, bool transliterate,
                    const std::vector<std::string>& chosen,
                    const std::vector<std::string>& excluded, std::vector<Checked>& checked,
                    std::deque<Failure>& failures) {
  Entry entry;
  Scratch scratch;
  QuestionText q;
  std::string category, key, ignored;
  for (size_t i = from; i < to; ++i) {
    Checked& c = checked[i];
    if (!DecodeEntry(raw[i], i, encoding, entry, ignored)) {
      c.state = Checked::Undecodable;
    } else if ((!chosen.empty() && !Matches(entry.category, chosen)) ||
               (!excluded.empty() && Matches(entry.category, excluded))) {
      c.state = Checked::NotChosen;
    } else if (Failure failure = Prepare(entry, transliterate, scratch, q, category);
               !failure.reason.empty()) {
      c.state = Checked::Refused;
      c.why = &failures.emplace_back(std::move(failure));
    } else {
      RepeatKey(entry, key);
      c.key = std::hash<std::string>{}(key);
      c.state = Checked::Fits;
    }
  }
}

std::vector<std::string> FoldedNames(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names) out.push_back(Folded(Collapsed(name)));
  return out;
}

// Every category named by hand is in the set.
bool CheckNamedCategories(const std::vector<RawEntry>& entries, TriviaEncoding encoding,
                          const OpenTriviaOptions& options, std::string& error) {
  if (options.categories.empty() && options.excluded.empty()) return true;
  std::vector<std::string> all;
  std::unordered_map<std::string, bool> known;
  std::string decoded, category;
  for (const RawEntry& e : entries)
    if (DecodeField(e.category, encoding, decoded, category) &&
        known.emplace(category, true).second)
      all.push_back(category);
  for (const auto* list : {&options.categories, &options.excluded})
    for (const std::string& name : *list) {
      bool found = false;
      for (const std::string& category : all)
        found = found || Matches(category, FoldedNames({name}));
      if (found) continue;
      error = "no category " + Quoted(DisplayText(name)) + " in the set; its categories are ";
      for (size_t i = 0; i < all.size(); ++i)
        error += (i ? ", " : "") + Quoted(DisplayText(all[i]));
      return false;
    }
  return true;
}

}  // namespace

bool ReadOpenTrivia(std::string_view text, const OpenTriviaOptions& options,
                    OpenTriviaResult& result, std::string& error) {
  std::string json;
  json.reserve(text.size() + kInputReadAhead);
  json.assign(text);
  return ReadOpenTrivia(json, options, result, error);
}

bool ReadOpenTrivia(std::string& json, const OpenTriviaOptions& options, OpenTriviaResult& result,
                    std::string& error) {
  static_assert(kInputReadAhead >= simdjson::SIMDJSON_PADDING);
  result = OpenTriviaResult{};
  // A whole dump nearly always has a text to hyphenate and a character to
  // transliterate (if only to count what --transliterate would keep): both
  // are made ready beside the parse, each on a thread of its own.
  std::jthread hyphenation, transliteration;
  if (json.size() >= kWholeDumpBytes) {
    hyphenation = Beside(LoadHyphenation);
    transliteration = Beside(LoadTransliteration);
  }
  simdjson::dom::parser parser;
  simdjson::dom::element document;
  // The parser reads ahead of the text's end; what it keeps is its own copy.
  const size_t size = json.size();
  json.append(simdjson::SIMDJSON_PADDING, ' ');
  const auto failure = parser.parse(json.data(), size, false).get(document);
  json.resize(size);
  if (failure) {
    error = std::string("not valid JSON: ") + simdjson::error_message(failure);
    return false;
  }
  simdjson::dom::element results;
  if (!document.is_object() || document["results"].get(results)) {
    error = "not an open trivia set: no \"results\" list";
    return false;
  }
  simdjson::dom::array list;
  if (results.get_array().get(list)) {
    error = "not an open trivia set: \"results\" is not a list";
    return false;
  }
  simdjson::dom::element code;
  if (!document["response_code"].get(code)) {
    int64_t value = 0;
    if (code.get_int64().get(value) || value != 0) {
      error = "the set's response_code is " + simdjson::minify(code) +
              ", not 0 (no questions were sent)";
      return false;
    }
  }
  if (list.size() == 0) {
    error = "the set holds no questions (its \"results\" list is empty)";
    return false;
  }
  const size_t threads =
      json.size() < kWholeDumpBytes
          ? 1
          : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kCheckThreads);
  // Each question's fields found on the threads too, in runs of the set;
  // the first run's first problem is the set's first.
  std::vector<simdjson::dom::element> items;
  items.reserve(list.size());
  for (simdjson::dom::element item : list) items.push_back(item);
  std::vector<RawEntry> raw(items.size());
  std::vector<std::string> problems(threads);
  {
    const size_t run = (raw.size() + threads - 1) / threads;
    auto read = [&](size_t t) {
      for (size_t i = t * run; i < std::min(raw.size(), (t + 1) * run); ++i)
        if (!ReadEntry(items[i], i, raw[i], problems[t])) return;
    };
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.push_back(Beside([&read, t] { read(t); }));
    read(0);
  }
  for (const std::string& problem : problems)
    if (!problem.empty()) {
      error = problem;
      return false;
    }
  if (!FindEncoding(raw, result.encoding, error)) return false;
  if (!CheckNamedCategories(raw, result.encoding, options, error)) return false;
  const std::vector<std::string> chosen = FoldedNames(options.categories),
                                 excluded = FoldedNames(options.excluded);
  Builder builder(raw, result.encoding, options, result);
  builder.seen.Reserve(raw.size());
  builder.keyAt = [&](size_t index) {
    Entry earlier;
    std::string key, ignored;
    if (DecodeEntry(raw[index], index, result.encoding, earlier, ignored)) RepeatKey(earlier, key);
    return key;
  };
  // The questions checked on a few threads for a whole dump, in runs of the
  // set; then taken in order, the few refused ones checked again for why.
  std::vector<Checked> checked(raw.size());
  std::vector<std::deque<Failure>> failures(threads);  // each thread's own
  {
    std::vector<std::jthread> helpers;
    const size_t run = (raw.size() + threads - 1) / threads;
    for (size_t t = 1; t < threads && t * run < raw.size(); ++t)
      helpers.push_back(Beside([&, t] {
        CheckQuestions(raw, t * run, std::min(raw.size(), (t + 1) * run), result.encoding,
                       options.transliterate, chosen, excluded, checked, failures[t]);
      }));
    CheckQuestions(raw, 0, std::min(raw.size(), run), result.encoding, options.transliterate,
                   chosen, excluded, checked, failures[0]);
  }
  Entry entry;
  for (size_t i = 0; i < raw.size(); ++i) {
    switch (checked[i].state) {
      case Checked::Undecodable:
        DecodeEntry(raw[i], i, result.encoding, entry, error);
        return false;
      case Checked::NotChosen:
        ++result.total;
        ++result.notChosen;
        break;
      case Checked::Refused:
        ++result.total;
        DecodeEntry(raw[i], i, result.encoding, entry, error);
        builder.Refuse(i, entry, std::move(*checked[i].why));
        break;
      case Checked::Fits:
        ++result.total;
        builder.AddFitting(i, checked[i].key);
        break;
    }
  }
  builder.MakeTopics(threads);
  builder.CountTransliterable();
  return true;
}

std::string OpenTriviaSummary(const OpenTriviaResult& result) {
  std::string text = "kept " + std::to_string(result.kept) + " of " + std::to_string(result.total);
  if (!result.skipped.empty()) {
    text += "; " + std::to_string(result.skipped.size()) + " skipped: ";
    for (size_t i = 0; i < result.skippedBy.size(); ++i) {
      if (i > 0) text += ", ";
      text += std::to_string(result.skippedBy[i].second) + " " + result.skippedBy[i].first;
    }
  }
  if (result.notChosen > 0)
    text += "; " + std::to_string(result.notChosen) + " in categories not chosen";
  if (!result.leftOut.empty()) {
    int count = 0;
    std::string which;
    for (const LeftOutCategory& left : result.leftOut) {
      count += left.questions;
      which += (which.empty() ? "" : ", ") + DisplayText(left.category) + " (" +
               std::to_string(left.questions) + ")";
    }
    text += "; " + std::to_string(count) + " left out for want of room: " + which;
  }
  if (result.moreIfTransliterated > 0)
    text += "; --transliterate would keep " + std::to_string(result.moreIfTransliterated) + " more";
  return text;
}

std::string SkippedQuestionLine(const SkippedQuestion& skipped) {
  return Where(skipped.index) + ", " + skipped.field + ": " + skipped.detail + ": " +
         DisplayText(skipped.question);
}
