#include "topic_maker/question_entry.h"

#include <string>

#include "common/text.h"
#include "common/topic_record.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "topic_maker/screen_output.h"
#include "topic_maker/screen_parts.h"
#include "topic_maker/topic_maker_state.h"

namespace {

constexpr int kTextRows[4] = {8, 12, 16, 20};

// What the sysop typed for the question, held until it is complete.
struct QuestionDraft {
  // Zero until ReadKind returns; then 1, 2 or 3, the digit that was pressed.
  uint8_t kind = 0;
  std::string lines[4];
  std::string choices[4];  // kind 3: choices[0] is the answer
  uint8_t letter = 0;      // kind 1: A-D; kind 2: T or F
};

// The header centred on column 41.
void DrawHeader(int shown, int total) {
  const std::string x = std::to_string(shown), y = std::to_string(total);
  // The 13 counts the letters and spaces of "Question " and " Of ". For 7 of 12 the header is 16
  // wide and starts at column 33.
  const int column = 41 - int(x.size() + y.size() + 13) / 2;
  PutPartsAt(column, 6, Colour::Black,
             {{Colour::Yellow, "Question "}, {Colour::White, x}, {Colour::Yellow, " Of "}, {Colour::White, y}});
}

// Kind selection; 0 when the sysop stopped.
uint8_t ReadKind(StopAnswer& stopped) {
  DrawPanel(RedPanel(21, 9, 61, 15));
  PutTextAt(23, 10, Colour::White, Colour::Red, "Which Type Of Question Is This?    ");
  PutTextAt(23, 11, Colour::LightGrey, Colour::Red, std::string(31, char(Glyph::kHorizontal)));
  PutPartsAt(25, 12, Colour::Red, {{Colour::Yellow, "1."}, {Colour::White, " Multiple Choice"}});
  PutPartsAt(25, 13, Colour::Red, {{Colour::Yellow, "2."}, {Colour::White, " True Or False  "}});
  PutPartsAt(25, 14, Colour::Red, {{Colour::Yellow, "3."}, {Colour::White, " Fill In The Blank"}});
  for (;;) {
    ScreenGotoXY(60, 14);
    const uint8_t key = ReadMenuKey();
    if (key >= '1' && key <= '3') return uint8_t(key - '0');
    if (key == KeyCode::Esc) {
      stopped = StopPrompt();
      if (stopped.stop) return 0;
    }
  }
}

// A red panel across columns left to right around text row row, its prompt
// (white, yellow, white) ending where the field begins.
void DrawPromptPanel(int left, int right, int row, std::string_view before,
                     std::string_view middle, std::string_view after, int fieldColumn,
                     int fieldWidth) {
  DrawPanel(RedPanel(left, row - 1, right, row + 1));
  // The prompt is aligned to the right against the field. Choice A's parts are 18, 18 and 2
  // characters long, so with the field at 49 the prompt starts at column 11, just inside the
  // panel's left edge at 10.
  const int column = fieldColumn - int(before.size() + middle.size() + after.size());
  PutPartsAt(column, row, Colour::Red,
           {{Colour::White, before}, {Colour::Yellow, middle}, {Colour::White, after}});
  ClearField(fieldColumn, row, fieldWidth);
}

// Returns false once the sysop has confirmed a stop, with the save answer in stopped. An empty
// line is accepted, so a question may use fewer than four.
bool ReadLines(QuestionDraft& draft, StopAnswer& stopped) {
  for (int k = 0; k < 4; ++k) {
    const std::string prompt = " Enter Text For Line #" + std::to_string(k + 1) + " ";
    DrawPromptPanel(3, 77, kTextRows[k], prompt, "(30 Char's Max)", ": ", 45, 30);
    EntryResult line = EntryField(45, kTextRows[k], 30, true);
    if (line.stopped.stop) {
      stopped = line.stopped;
      return false;
    }
    draft.lines[k] = line.text;
  }
  return true;
}

// The correct letter: a one-cell field at column 61 of row 10.
bool ReadCorrectLetter(QuestionDraft& draft, StopAnswer& stopped) {
  ClearRowsFrom(10, 7, 22);
  DrawPanel(RedPanel(16, 9, 63, 11));
  PutPartsAt(17, 10, Colour::Red,
           {{Colour::White, " Which One Is The Correct Answer "}, {Colour::Yellow, "(A,B,C,D): "}});
  constexpr int kCell = 61;
  ClearField(kCell, 10, 1);
  int cursor = kCell;
  uint8_t candidate = 0;
  for (;;) {
    SetTextColours(Colour::Black, Colour::LightGrey);
    ScreenGotoXY(cursor, 10);
    const uint8_t key = KeyboardReadKey();
    if (key == KeyCode::Esc) {
      stopped = StopPrompt();
      if (stopped.stop) return false;
    } else if (key == KeyCode::Backspace) {
      if (cursor > kCell) {
        --cursor;
        ScreenGotoXY(cursor, 10);
        PutCharAtCursor(' ');
      }
    } else if (key == KeyCode::Enter) {
      if (candidate >= 'A' && candidate <= 'D') {
        draft.letter = candidate;
        return true;
      }
    } else if (cursor == kCell) {
      PutCharAtCursor(key);
      ++cursor;
      candidate = key >= 'a' && key <= 'd' ? uint8_t(key - 'a' + 'A') : key;
    }
  }
}

bool ReadChoices(QuestionDraft& draft, StopAnswer& stopped) {
  for (int k = 0; k < 4; ++k) {
    const std::string label = std::string(1, char('A' + k)) + ". (20 Char's Max)";
    DrawPromptPanel(10, 70, kTextRows[k], " Enter Choice for ", label, ": ", 49, 20);
    EntryResult choice = EntryField(49, kTextRows[k], 20, true);
    if (choice.stopped.stop) {
      stopped = choice.stopped;
      return false;
    }
    draft.choices[k] = choice.text;
  }
  // The letter is asked for only after all four choices are in; a stop there drops the choices
  // too.
  return ReadCorrectLetter(draft, stopped);
}

// Offers no stop: T and F in either case are the only keys that end the wait, so Esc does nothing.
void ReadTrueFalse(QuestionDraft& draft) {
  DrawPanel(RedPanel(19, 10, 61, 12));
  PutPartsAt(21, 11, Colour::Red,
           {{Colour::White, "Enter Answer  "},
            {Colour::Yellow, "(T = TRUE - F = False)"},
            {Colour::White, ":   "}});
  ScreenGotoXY(58, 11);
  const uint8_t key = ReadOneOf("TtFf");
  draft.letter = key == 'T' || key == 't' ? 'T' : 'F';
}

void ReadFillIn(QuestionDraft& draft) {
  DrawPromptPanel(14, 68, 11, " Enter Answer ", "(20 Char's Max)", ": ", 46, 20);
  // This field doesn't offer a stop either, so Esc is taken as a character of the answer.
  draft.choices[0] = UpperCase(EntryField(46, 11, 20, false).text);
}

// Writes the fields of every kind, not just those in use: the letter goes to one place and 0 to
// the other, and unused choices are written as empty text. An answer of another kind left in this
// slot is thereby overwritten.
void StoreQuestion(int q, const QuestionDraft& draft) {
  Topic& topic = TopicMaker.topic;
  for (int k = 0; k < 4; ++k) SetQuestionLine(topic, q, k, draft.lines[k]);
  SetQuestionKind(topic, q, draft.kind);
  SetQuestionTrueFalse(topic, q, draft.kind == kKindTrueFalse ? draft.letter : 0);
  SetQuestionCorrectChoice(topic, q, draft.kind == kKindMultipleChoice ? draft.letter : 0);
  for (int k = 0; k < 4; ++k) SetQuestionChoice(topic, q, k, draft.choices[k]);
}

}  // namespace

StopAnswer QuestionEntry(int q, int shown, int total) {
  StopAnswer stopped;
  QuestionDraft draft;
  DrawHeader(shown, total);
  draft.kind = ReadKind(stopped);
  if (stopped.stop) return stopped;
  ClearRowsFrom(12, 11, 16);
  if (!ReadLines(draft, stopped)) return stopped;
  ClearRowsFrom(3, 7, 22);
  if (draft.kind == kKindMultipleChoice) {
    if (!ReadChoices(draft, stopped)) return stopped;
  } else if (draft.kind == kKindTrueFalse) {
    ReadTrueFalse(draft);
  } else {
    ReadFillIn(draft);
  }
  ClearRowsFrom(10, 7, 22);
  ScreenTextColor(Colour::White);
  // Comes after the last step that can stop, so a stopped entry leaves question q in the buffer as
  // it was.
  StoreQuestion(q, draft);
  return {};
}
