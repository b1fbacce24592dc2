#include "game/menu.h"

#include <string>

#include "door/console.h"
