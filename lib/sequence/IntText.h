// Decimal text of an integer, written straight into a caller's buffer: the
// one formatter of every writer that prints numbers in bulk (ACE, FASTA
// quality and clipped-read files). Header-only, so that programs that link
// no library can use it too.
#ifndef INTTEXT_H
#define INTTEXT_H

#include <cstddef>

// Room FormatInt may need: a sign and 19 digits.
constexpr size_t kMaxIntText = 20;

// Writes the digits of `value` (with a leading '-' when negative, as printf's
// "%lld" does) to `out`, which must have kMaxIntText bytes of room, and
// returns how many it wrote. Most values written are small qualities and
// positions, so those take the short way.
inline size_t FormatInt(char* out, long long value) {
  if (value >= 0 && value < 10) {
    out[0] = static_cast<char>('0' + value);
    return 1;
  }
  if (value >= 10 && value < 100) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return 2;
  }
  // The unsigned magnitude, so that the smallest value prints correctly.
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  size_t length = 0;
  if (value < 0) out[length++] = '-';
  size_t digits = 1;
  for (unsigned long long rest = magnitude; rest >= 10; rest /= 10) digits++;
  length += digits;
  for (char* p = out + length; digits > 0; --digits, magnitude /= 10)
    *--p = static_cast<char>('0' + magnitude % 10);
  return length;
}

#endif
