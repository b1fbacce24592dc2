#pragma once
// HTML character references in the text of shared trivia sets.
#include <string>
#include <string_view>

// Decodes "&quot;", "&eacute;", "&#039;", "&#x27;" ... (the HTML 4 entities
// and "&apos;") to UTF-8. A reference that names no character is kept as
// written, so "AT&T" and "&bogus;" pass through unchanged.
std::string DecodeHtmlEntities(std::string_view text);
