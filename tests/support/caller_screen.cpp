/*
 * Runs the bytes sent to a caller through the libvterm terminal emulator, so tests can read back
 * text, colours, cursor, title and bells. The emulator expects UTF-8: Feed translates PC character
 * set bytes on the way in, FeedUtf8 passes text through, and FeedRaw skips the filtering
 * altogether. Feed and FeedUtf8 share an escape sequence parser whose unfinished sequence is kept
 * between calls, so output may be cut at any byte. The readers turn cells back into PC bytes and
 * attributes, with columns and rows counted from 1, and CompareWithLocal holds the result against
 * the local screen.
 */
#include "tests/support/caller_screen.h"

#include <vterm.h>

#include "pc/cp437.h"
#include "tests/support/door_fixture.h"

namespace {

constexpr char kEsc = '\x1b';
// PC colour of ANSI colour index 0-7.
constexpr int kPcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// These bytes act on the terminal. Other low bytes, such as 0x09, are translated as characters
// instead, apart from Esc, which the parser takes first.
bool IsTerminalControl(uint8_t byte) {
  return byte == 0x07 || byte == 0x08 || byte == 0x0A || byte == 0x0D;
}

// The byte whose glyph a cell shows; '?' for a code point no byte shows.
uint8_t GlyphByte(uint32_t codePoint) {
  // The emulator reports a cell that was never written as code point 0, which looks like a space.
  if (codePoint == 0 || codePoint == ' ') return ' ';
  for (int byte = 1; byte < 256; ++byte)
    if (Cp437ToUnicode(static_cast<uint8_t>(byte)) == codePoint) return static_cast<uint8_t>(byte);
  return '?';
}

VTermScreenCell CellAt(VTermScreen* screen, int column, int row) {
  VTermScreenCell cell{};
  VTermPos pos{row - 1, column - 1};
  vterm_screen_get_cell(screen, pos, &cell);
  return cell;
}

// ANSI and PC number the colours differently: ANSI red, 1, becomes PC 4, and bright red, 9,
// becomes 12. Colours that are not indexed, or have an index of 16 or more, give the default.
int PcColor(const VTermColor& color, int defaultColor) {
  if (!VTERM_COLOR_IS_INDEXED(&color)) return defaultColor;
  int idx = color.indexed.idx;
  if (idx < 8) return kPcColor[idx];
  if (idx < 16) return kPcColor[idx - 8] + 8;
  return defaultColor;
}

}  // namespace

int CallerScreen::OnTermProp(int prop, const char* text, void* user) {
  auto* self = static_cast<CallerScreen*>(user);
  if (prop == VTERM_PROP_TITLE && text) self->title_ = text;
  return 1;
}

int CallerScreen::OnBell(void* user) {
  ++static_cast<CallerScreen*>(user)->bells_;
  return 1;
}

CallerScreen::CallerScreen(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  state_ = vterm_obtain_state(vt_);
  // Static because libvterm keeps the pointer rather than a copy. It keeps the this pointer as
  // well, so the object must stay at its address.
  static const VTermScreenCallbacks callbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = [](VTermProp prop, VTermValue* value, void* user) {
        // The value is a union, and its string member may be read only for the title property.
        return OnTermProp(prop, prop == VTERM_PROP_TITLE ? value->string : nullptr, user);
      },
      .bell = OnBell,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
}

// The screen and state belong to the terminal and are freed with it.
CallerScreen::~CallerScreen() { vterm_free(vt_); }

void CallerScreen::Input(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

void CallerScreen::Feed(std::string_view bytes) { FeedBytes(bytes, false); }

void CallerScreen::FeedUtf8(std::string_view bytes) { FeedBytes(bytes, true); }

void CallerScreen::FeedBytes(std::string_view bytes, bool utf8) {
  std::string out;
  for (char c : bytes) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (!sequence_.empty()) {
      sequence_ += c;
      // Without a bracket after Esc the sequence is taken as complete at two bytes.
      if (sequence_.size() == 2 && c != '[') {
        out += sequence_;
        sequence_.clear();
      } else if (sequence_ == "\x1b[!") {
        sequence_.clear();  // the RIP query: not a RIP terminal
      } else if (sequence_.size() > 2 && byte >= 0x40 && byte <= 0x7E) {
        // A byte from 0x40 to 0x7E ends the sequence. The size test is needed because the opening
        // bracket, 0x5B, lies in that range itself.
        out += sequence_;
        // Clearing the screen leaves the emulator's cursor where it was, so the move to the top
        // left corner is added.
        if (sequence_ == "\x1b[2J") out += "\x1b[H";
        sequence_.clear();
      }
    } else if (c == kEsc) {
      sequence_ = c;
    } else if (IsTerminalControl(byte) || utf8) {
      out += c;
    } else {
      char glyph[4];
      out.append(glyph, static_cast<size_t>(Cp437ToUtf8(byte, glyph)));
    }
  }
  Input(out);
}

void CallerScreen::FeedRaw(std::string_view bytes) { Input(bytes); }

bool CallerScreen::Shows(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row)
    if (RowFull(row).find(text) != std::string::npos) return true;
  return false;
}

uint8_t CallerScreen::Char(int column, int row) const {
  return GlyphByte(CellAt(screen_, column, row).chars[0]);
}

std::string CallerScreen::RowFull(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) text += static_cast<char>(Char(column, row));
  return text;
}

std::string CallerScreen::Row(int row) const {
  std::string text = RowFull(row);
  // On a blank row the search gives npos, and adding 1 wraps to 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int CallerScreen::Foreground(int column, int row) const {
  VTermScreenCell cell = CellAt(screen_, column, row);
  int color = PcColor(cell.fg, 7);
  // Bold stands for the PC's bright colours, so 7 becomes 15. A colour that is already bright is
  // left alone and stays within 15.
  if (cell.attrs.bold && color < 8) color += 8;
  return color;
}

int CallerScreen::Background(int column, int row) const {
  return PcColor(CellAt(screen_, column, row).bg, 0) & 7;
}

bool CallerScreen::Blink(int column, int row) const { return CellAt(screen_, column, row).attrs.blink; }

uint8_t CallerScreen::Attr(int column, int row) const {
  // Bright yellow on blue, blinking, gives 14 | 0x10 | 0x80 = 0x9E.
  return static_cast<uint8_t>(Foreground(column, row) | (Background(column, row) << 4) |
                              (Blink(column, row) ? 0x80 : 0));
}

int CallerScreen::CursorColumn() const {
  VTermPos pos;
  vterm_state_get_cursorpos(state_, &pos);
  return pos.col + 1;
}

int CallerScreen::CursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(state_, &pos);
  return pos.row + 1;
}

// Returns an empty report when the rows match. A row whose text differs is not compared for
// colours, and otherwise only its first differing column is reported.
std::string CompareWithLocal(const CallerScreen& caller, int firstRow, int lastRow, bool colours) {
  std::string report;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string local = LocalRowFull(row);
    std::string remote = caller.RowFull(row);
    if (local != remote) {
      report += "row " + std::to_string(row) + ":\n  local  [" + local + "]\n  caller [" + remote + "]\n";
      continue;
    }
    if (!colours) continue;
    for (int column = 1; column <= caller.Columns(); ++column) {
      uint8_t localAttr = LocalAttr(column, row), callerAttr = caller.Attr(column, row);
      bool blank = local[column - 1] == ' ';
      // A blank shows only its background, so 0x07 and 0x0F count as equal there, and blinking is
      // ignored too.
      uint8_t mask = blank ? 0x70 : 0xFF;
      if ((localAttr & mask) != (callerAttr & mask)) {
        report += "row " + std::to_string(row) + " column " + std::to_string(column) +
                  ": local attribute " + std::to_string(localAttr) + ", caller " +
                  std::to_string(callerAttr) + "\n";
        break;
      }
    }
  }
  return report;
}
