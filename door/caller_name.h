#pragma once
// The caller's name as the door keeps it, whatever the board wrote: in code
// page 437, with no control byte in it, so that it can reach no terminal as
// a control and the player file never holds one.
#include <cstddef>
#include <string>
#include <string_view>

// One name field of fieldCapacity characters. On a line that speaks UTF-8 a
// name that is UTF-8 becomes code page 437 ("?" for a character it lacks; a
// character the field cut off at its end is dropped); then each control byte
// (00h-1Fh, 7Fh) becomes a blank.
std::string CallerNameText(std::string_view name, size_t fieldCapacity, bool lineSpeaksUtf8);
// The first and last name in DoorSession as above, once the caller's line is
// open (its character set is known only then); without an open line the
// names are only cleaned.
void DoorTakeCallerName(bool portOpen);
