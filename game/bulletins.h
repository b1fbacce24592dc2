#pragma once
// The ANSI and plain-text score bulletins.
#include <string_view>

bool BulletinPathInUse(std::string_view path);
void WriteBulletins();
