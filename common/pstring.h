#pragma once
// Length-prefixed strings: one length byte and room for N characters, N + 1
// bytes on file. Bytes behind the last character carry no meaning.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text of a length-prefixed field of capacity N; a length byte above N
// is read as N.
std::string GetPString(const uint8_t* field, size_t capacity);
// Stores text cut to N characters; the bytes behind it are zeroed.
void PutPString(uint8_t* field, size_t capacity, std::string_view text);

// An in-memory string of capacity N: assignment cuts to N.
template <size_t N>
class PString {
 public:
  PString() = default;
  PString(std::string_view s) { assign(s); }
  PString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  void assign(std::string_view s) { text_.assign(s.substr(0, N)); }
  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }
  size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  static constexpr size_t capacity() { return N; }
  friend bool operator==(const PString& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};
