#include "door/b.h"

#include "door/a.h"
