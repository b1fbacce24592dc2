#pragma once
// The encodings an open trivia service sends its sets in: plain text with
// HTML character references, or every string field in base64 or in RFC 3986
// percent-encoding (its "encode=base64" and "encode=url3986").
#include <string>
#include <string_view>

enum class TriviaEncoding { Plain, Base64, Url3986 };

// What one field's text shows of its encoding. Neutral text (letters, digits
// and "-._~" only, such as "multiple") reads the same in more than one, so the
// set's other fields decide.
enum class FieldEncoding { Neutral, Plain, Base64, Url3986 };

// Url3986 when the text holds a %XX escape and nothing but escapes and the
// characters RFC 3986 leaves unescaped; Base64 when it is whole groups of
// four base64 characters, holds one of "+/=" and decodes to printable UTF-8;
// Neutral or Plain otherwise.
FieldEncoding DetectFieldEncoding(std::string_view text);

// The field's text in UTF-8; false when the text is not valid in that
// encoding (or does not decode to UTF-8).
bool DecodeTriviaField(std::string_view text, TriviaEncoding encoding, std::string& out);

// "plain text", "base64", "url3986".
const char* TriviaEncodingName(TriviaEncoding encoding);
