// Decimal text of an integer, written straight into a caller's buffer: the
// one formatter of every writer that prints numbers in bulk (ACE, FASTA
// quality and clipped-read files); and read back from a token of the text,
// for the readers that must tell an integer from anything else. Header-only,
// so that programs that link no library can use it too.
#ifndef INTTEXT_H
#define INTTEXT_H

#include <climits>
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

// Reads the token that starts at `p` (a byte that is no separator) and runs
// to the first separator or `end`, and leaves `p` after it. True when the
// token is an integer: an optional sign, then digits only; `value` is then
// its value held at the int range, and `inRange` false when it had to be
// held.
template <class IsSeparator>
inline bool ReadIntToken(const char*& p, const char* end, IsSeparator isSeparator, int& value,
                         bool& inRange) {
  // The magnitude is capped just above the int range, so that it cannot
  // overflow and still tells a held value.
  constexpr unsigned long long kCap = static_cast<unsigned long long>(INT_MAX) + 2;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  const char* digits = p;
  unsigned long long magnitude = 0;
  for (; p < end && static_cast<unsigned>(*p - '0') < 10u; ++p) {
    magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
    if (magnitude > kCap) magnitude = kCap;
  }
  if (p == digits || (p < end && !isSeparator(*p))) {
    while (p < end && !isSeparator(*p)) ++p;
    return false;
  }
  const unsigned long long limit = negative ? 1ULL + INT_MAX : static_cast<unsigned long long>(INT_MAX);
  inRange = magnitude <= limit;
  if (!inRange) magnitude = limit;
  value = negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

#endif
