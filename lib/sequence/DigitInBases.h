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

#include <algorithm>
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

// The word that holds a digit, as a message quotes it. A word that fits an
// excerpt is quoted whole; a longer one (a sequence line of thousands of
// bases without a blank) by the kExcerptBytes bytes around the digit, with
// "..." on each side where the word goes on, so that the quote shows the
// digit and not only the word's first bases.
class DigitWord {
 public:
  DigitWord() = default;
  // `word` holds the digit at offset `digit`.
  DigitWord(std::string_view word, size_t digit) {
    size_t from = 0;
    if (word.size() > kExcerptBytes) {
      // Half of the excerpt before the digit where the word allows it.
      const size_t before = kExcerptBytes / 2;
      from = std::min(digit > before ? digit - before : 0, word.size() - kExcerptBytes);
    }
    const std::string_view shown = word.substr(from, kExcerptBytes);
    mQuoted = "'";
    if (from > 0) mQuoted += "...";
    for (char c : shown) AppendShownByte(mQuoted, static_cast<unsigned char>(c));
    if (from + shown.size() < word.size()) mQuoted += "...";
    mQuoted += "'";
  }
  // The quote, in single quotes: "'GT4C'", "'...ACGT4ACGT...'".
  const std::string &Quoted() const { return mQuoted; }

 private:
  std::string mQuoted;
};

// The word of [begin, end) that holds the digit at `at`: the bytes around it
// up to a blank, a tab or a line end on either side (or the ends of the
// text handed in).
inline DigitWord WordHolding(const char *begin, const char *end, const char *at) {
  auto delimits = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const char *first = at;
  while (first > begin && !delimits(first[-1])) --first;
  const char *last = at;
  while (last < end && !delimits(*last)) ++last;
  return DigitWord(std::string_view(first, static_cast<size_t>(last - first)),
                   static_cast<size_t>(at - first));
}

// Where a digit stood among the bases of an input read in blocks: its line
// and the word that holds it, quoted as far as it lies in the block (a word
// that runs over into another block is cut there).
struct BaseLineDigit {
  size_t line = 0;
  DigitWord word;
};

// The digit at `at` of the block [block, end), after which the input holds
// `newlinesThroughBlock` newlines in all (BlockLineCount::Lines() once the
// block is counted).
inline BaseLineDigit DigitInBlock(const char *block, const char *end, const char *at,
                                  size_t newlinesThroughBlock) {
  return {newlinesThroughBlock + 1 - CountNewlines(at, end), WordHolding(block, end, at)};
}

// The problem, worded to follow the input's name:
// ": line 2 holds '40' where bases belong (a quality file?)".
inline std::string DigitInBasesProblem(size_t lineNumber, const DigitWord &word) {
  return ": line " + std::to_string(lineNumber) + " holds " + word.Quoted() +
         " where bases belong (a quality file?)";
}

// The whole message: "ERROR: NAME: line N holds '40' where bases belong ...".
inline std::string DigitInBasesError(const std::string &input, size_t lineNumber,
                                     const DigitWord &word) {
  return "ERROR: " + input + DigitInBasesProblem(lineNumber, word);
}

// Thrown by a reader that is handed a stream rather than a file name; the
// program's report names the file (RefusalError).
struct DigitInBasesLine : InputRefused {
  DigitInBasesLine(size_t lineNumber, const DigitWord &word)
      : InputRefused(DigitInBasesProblem(lineNumber, word)) {}
};

#endif
