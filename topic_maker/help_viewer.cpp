#include "topic_maker/help_viewer.h"

#include <string>
#include <vector>

#include "files/io_error.h"
#include "files/text_file.h"
#include "pc/dos_files.h"
#include "pc/text_screen.h"
#include "topic_maker/input_fields.h"
#include "topic_maker/screen_output.h"
#include "topic_maker/screen_parts.h"
#include "topic_maker/stored_screens.h"

namespace {
constexpr int kPages = 8, kPageLines = 16, kFirstRow = 7;
constexpr int kHeadingStarts[] = {1, 12, 34, 58, 77, 99};
}  // namespace

int HelpLineColour(int line) {
  for (int start : kHeadingStarts) {
    if (line == start || line == start + 2) return Colour::LightRed;
    if (line == start + 1) return Colour::Yellow;
  }
  return Colour::White;
}

void ShowTopicMakerHelp() {
  if (!DosFileExists(kTopicMakerHelpFileName)) return;
  ShowScreenImage(HelpFrameScreen);
  // Missing means no such name; a file that is there and cannot be read is an error.
  int handle = -1;
  CheckIo(DosOpen(kTopicMakerHelpFileName, DosAccess::Read, &handle), kTopicMakerHelpFileName);
  DosClose(handle);
  std::vector<std::string> lines;
  if (!ReadTextLines(kTopicMakerHelpFileName, lines))
    FatalIoError(DosError::AccessDenied, kTopicMakerHelpFileName);
  for (int page = 0; page < kPages; ++page) {
    for (int i = 0; i < kPageLines; ++i) {
      const int line = page * kPageLines + i + 1;
      PutTextAt(1, kFirstRow + i, HelpLineColour(line), Colour::Black, TextLine(lines, size_t(line)));
    }
    ScreenGotoXY(1, 25);
    WaitAnyKey();
    ClearRowsFrom(1, kFirstRow, kFirstRow + kPageLines - 1);
  }
}
