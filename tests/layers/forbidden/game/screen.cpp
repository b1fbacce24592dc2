#include "game/screen.h"

#include "pc/text_screen.h"
