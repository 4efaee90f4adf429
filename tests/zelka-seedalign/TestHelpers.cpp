/*
 * Builds packed test reads from letter strings and spells their 3-bit codes as a digit string for
 * comparing in assertions.
 */
#include "TestHelpers.h"

Sequence3Bit MakeRead(const std::string& letters, const std::string& name) {
  Sequence3Bit read;
  read.mName = name;
  for (char ch : letters) read.AppendBase(ch);
  return read;
}

std::string CodeDigits(const Sequence3Bit& read) {
  std::string digits;
  for (int i = 0; i < read.mBaseSize; ++i) digits += static_cast<char>('0' + read.Code(i));
  return digits;
}
