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

// The start of a problem found on a line, worded to follow the input's
// name: ": line N: ".
inline std::string AtLine(size_t lineNumber) { return ": line " + std::to_string(lineNumber) + ": "; }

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
