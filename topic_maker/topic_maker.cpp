#include "topic_maker/topic_maker.h"

#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/terminal_view.h"
#include "pc/text_screen.h"
#include "topic_maker/create_topic.h"
#include "topic_maker/delete_topic.h"
#include "topic_maker/edit_topic.h"
#include "topic_maker/help_viewer.h"
#include "topic_maker/main_menu.h"
#include "topic_maker/topic_file.h"
#include "topic_maker/topic_maker_state.h"

namespace {

// Exit code when there is no local keyboard to run on.
constexpr int kNoKeyboardExit = 1;

void BreakCheckingOff() {
  Registers regs;
  regs.ax = 0x3301;  // set Ctrl-Break checking, DL = 0: off
  regs.dx = 0;
  MsDos(regs);
}

}  // namespace

int QuizEditMain() {
  // Everything the program does is typed on the local keyboard; without one
  // (no terminal) it would wait for ever.
  if (!KeyboardPresent()) {
    HostLogLine("quizedit: the topic maker runs on a terminal; none is connected.");
    return kNoKeyboardExit;
  }
  BreakCheckingOff();
  TopicMakerReset();
  if (TopicFileExists())
    TopicMaker.topicCount = TopicFileCount();
  else
    TopicFileCreateEmpty();
  for (;;) {
    const uint8_t key = MainMenu();
    if (key == '1') CreateTopic();
    if (key == '2') ShowTopicMakerHelp();
    if (key == '3') EditTopic();
    if (key == '4') DeleteTopic();
    if (key == '5') break;
  }
  ScreenTextColor(Colour::LightGrey);
  ScreenTextBackground(Colour::Black);
  ScreenClrScr();
  return 0;
}
