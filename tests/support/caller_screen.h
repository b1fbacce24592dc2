#pragma once
// The caller's screen rebuilt by a real terminal emulator (libvterm) from the
// bytes the door sent, as an ANSI-BBS terminal shows them: every byte is a
// code page 437 glyph except BEL, BS, LF, CR and the escape sequences,
// "ESC[2J" also homes the cursor, and the RIP query "ESC[!" is ignored.
//
//   CallerScreen caller;            // 80 x 24
//   caller.Feed(RemoteSent());      // bytes from the in-memory line
//   EXPECT_EQ(caller.Row(3), "Hello");
//   EXPECT_EQ(CompareWithLocal(caller), "");  // rows 1-24 equal the local screen
#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;
struct VTermState;

class CallerScreen {
 public:
  explicit CallerScreen(int rows = 24, int columns = 80);
  ~CallerScreen();
  CallerScreen(const CallerScreen&) = delete;
  CallerScreen& operator=(const CallerScreen&) = delete;

  void Feed(std::string_view bytes);
  // The same for a UTF-8 terminal: the bytes are the door's output as the
  // line translated it, glyphs already in UTF-8.
  void FeedUtf8(std::string_view bytes);
  // Bytes for a UTF-8 terminal as they are (the sysop's terminal view).
  void FeedRaw(std::string_view bytes);
  // Whether any row shows the text.
  bool Shows(std::string_view text) const;

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // Positions count from 1. Characters are CP437 bytes; an empty cell is a blank.
  uint8_t Char(int column, int row) const;
  std::string Row(int row) const;      // blanks at the end removed
  std::string RowFull(int row) const;  // every column
  // PC colours: foreground 0-15 (bold makes it bright), background 0-7; the
  // terminal's default colours read as 7 on 0.
  int Foreground(int column, int row) const;
  int Background(int column, int row) const;
  bool Blink(int column, int row) const;
  // The same as a PC attribute byte (foreground, background << 4, blink << 7).
  uint8_t Attr(int column, int row) const;
  int CursorColumn() const;
  int CursorRow() const;
  // The window title the bytes set (an operating system command), empty
  // while none was set, and how often the terminal's bell rang.
  const std::string& Title() const { return title_; }
  int Bells() const { return bells_; }

 private:
  static int OnTermProp(int prop, const char* text, void* user);
  static int OnBell(void* user);
  void Input(std::string_view bytes);
  void FeedBytes(std::string_view bytes, bool utf8);

  VTerm* vt_;
  VTermScreen* screen_;
  VTermState* state_;
  int rows_, columns_;
  std::string sequence_;  // an escape sequence not yet complete
  std::string title_;
  int bells_ = 0;
};

// Differences between the caller's screen and the local screen on rows
// firstRow-lastRow (characters; with colours also the attributes of every
// non-blank cell and the background of blank cells); empty when they match.
std::string CompareWithLocal(const CallerScreen& caller, int firstRow = 1, int lastRow = 24,
                             bool colours = true);
