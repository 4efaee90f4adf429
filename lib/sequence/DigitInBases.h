// No FASTA sequence holds a digit. A sequence line that holds one is a
// quality file given where reads are read (or text of another kind): taken
// as bases it would pass as reads of no bases, or of the letters around the
// numbers, without a word. Every reader of bases refuses it, naming the line
// and quoting the word that holds the digit, in the words below. Header
// lines are not sequence lines: a read name may hold digits.
//
// Header only: the programs that link no library use it too.
#ifndef DIGITINBASES_H
#define DIGITINBASES_H

#include <cstddef>
#include <string>
#include <string_view>

#include "Excerpt.h"
#include "InputRefused.h"
#include "ZeroByte.h"

inline bool IsBaseLineDigit(char c) { return static_cast<unsigned char>(c - '0') < 10u; }

// The first digit in [text, end), or `end` when there is none.
inline const char *FindBaseLineDigit(const char *text, const char *end) {
  while (text < end && !IsBaseLineDigit(*text)) ++text;
  return text;
}

// The word of [begin, end) that holds the byte at `at`: the bytes around it
// up to a blank, a tab or a line end on either side (or the ends of the
// text handed in).
inline std::string_view WordHolding(const char *begin, const char *end, const char *at) {
  auto delimits = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const char *first = at;
  while (first > begin && !delimits(first[-1])) --first;
  const char *last = at;
  while (last < end && !delimits(*last)) ++last;
  return std::string_view(first, static_cast<size_t>(last - first));
}

// Where a digit stood among the bases of an input read in blocks: its line
// and the word that holds it, quoted as far as it lies in the block (a word
// that runs over into another block is cut there).
struct BaseLineDigit {
  size_t line = 0;
  std::string word;
};

// The digit at `at` of the block [block, end), after which the input holds
// `newlinesThroughBlock` newlines in all (BlockLineCount::Lines() once the
// block is counted).
inline BaseLineDigit DigitInBlock(const char *block, const char *end, const char *at,
                                  size_t newlinesThroughBlock) {
  return {newlinesThroughBlock + 1 - CountNewlines(at, end), std::string(WordHolding(block, end, at))};
}

// The problem, worded to follow the input's name:
// ": line 2 holds '40' where bases belong (a quality file?)".
inline std::string DigitInBasesProblem(size_t lineNumber, std::string_view word) {
  return ": line " + std::to_string(lineNumber) + " holds " + QuotedExcerpt(word) +
         " where bases belong (a quality file?)";
}

// The whole message: "ERROR: NAME: line N holds '40' where bases belong ...".
inline std::string DigitInBasesError(const std::string &input, size_t lineNumber,
                                     std::string_view word) {
  return "ERROR: " + input + DigitInBasesProblem(lineNumber, word);
}

// Thrown by a reader that is handed a stream rather than a file name; the
// program's report names the file (RefusalError).
struct DigitInBasesLine : InputRefused {
  DigitInBasesLine(size_t lineNumber, std::string_view word)
      : InputRefused(DigitInBasesProblem(lineNumber, word)) {}
};

#endif
