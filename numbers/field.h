// The layout of a number in a field of a given width, shared by the streams (iostream.h) and the
// formatters (format.h): a head (the sign and the base prefix), the digits, and the fill that
// pads them to the width where the alignment puts it.
#pragma once

#include <cstddef>
#include <string_view>

namespace numbers::detail {

// The characters before the digits: a sign, then a base prefix of up to two characters.
struct FieldHead {
  char chars[3] = {};
  std::size_t length = 0;

  constexpr void Add(char c) { chars[length++] = c; }
  // '-' for a negative value, otherwise `positive` unless it is 0 (a '+' or a space).
  constexpr void Sign(bool negative, char positive) {
    if (negative) {
      Add('-');
    } else if (positive != 0) {
      Add(positive);
    }
  }
  constexpr std::string_view View() const { return {chars, length}; }
};

// Where the fill goes: after the characters, before them, half before and half after (the odd
// one after), or between the head and the digits.
enum class FieldAlign { kLeft, kRight, kCenter, kInternal };

// The head and the digits, followed by `zeros` more '0' digits, padded to `width` characters as
// `align` says, handed in order to put(std::string_view) and put_fill(std::size_t count).
template <class Put, class PutFill>
constexpr void PutField(std::string_view head, std::string_view digits, std::size_t width,
                        FieldAlign align, Put put, PutFill put_fill, std::size_t zeros = 0) {
  const std::size_t length = head.size() + digits.size() + zeros;
  const std::size_t pad = width > length ? width - length : 0;
  const std::size_t before = align == FieldAlign::kRight    ? pad
                             : align == FieldAlign::kCenter ? pad / 2
                                                            : 0;
  const std::size_t inside = align == FieldAlign::kInternal ? pad : 0;
  put_fill(before);
  put(head);
  put_fill(inside);
  put(digits);
  constexpr std::string_view kZeros = "0000000000000000";
  for (std::size_t n = zeros; n > 0;) {
    const std::size_t k = n < kZeros.size() ? n : kZeros.size();
    put(kZeros.substr(0, k));
    n -= k;
  }
  put_fill(pad - before - inside);
}

}  // namespace numbers::detail
