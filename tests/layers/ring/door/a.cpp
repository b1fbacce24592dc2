#include "door/a.h"

#include "door/b.h"
