// How a reader refuses a text input that breaks its format: one wording for
// every reader of the suite, "ERROR: NAME: line N: what was expected ...",
// so that a user always learns the file, the line and what is wrong there.
//
// Header only: the programs that link no library use it too.
#ifndef INPUTREFUSED_H
#define INPUTREFUSED_H

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Excerpt.h"

// The start of a problem found on a line, worded to follow the input's
// name: ": line N: ".
inline std::string AtLine(size_t lineNumber) { return ": line " + std::to_string(lineNumber) + ": "; }

// What a line lacks, worded to follow what was expected: "the line holds
// only 3 fields."
inline std::string TooFewFields(int count) {
  return "the line holds only " + std::to_string(count) + (count == 1 ? " field." : " fields.");
}

// A field that must be a number and is not: "the start 'abc' is not an
// integer." (the field quoted as QuotedExcerpt shows it).
inline std::string NotAnInteger(const char *field, std::string_view word) {
  return std::string("the ") + field + " " + QuotedExcerpt(word) + " is not an integer.";
}

// Thrown by a reader that is handed a stream rather than a file name, for
// input it refuses. what() is the problem worded to follow the file's name
// (": line N: ..." or " holds ..."); the program's report is "ERROR: ", the
// name, then the problem (RefusalError).
struct InputRefused : std::runtime_error {
  explicit InputRefused(const std::string &problem) : std::runtime_error(problem) {}
};

// The whole message of a refused input.
inline std::string RefusalError(const std::string &input, const InputRefused &refused) {
  return "ERROR: " + input + refused.what();
}

#endif
