// Command-line option scanner. The option string lists single letters; a
// letter followed by ':' takes a value. "h" and "?" are always accepted.
// The command line is scanned once, at construction; NextOption hands out the
// letters in command-line order and '0' at the end; NextArg hands out the
// values in the order their letters stood, and GetFreeArg continues on the
// same index with the positional arguments. A malformed command line makes
// the first NextOption (or NextArg) return '?' once; Problem() then says
// what was wrong when a value letter caused it.
#ifndef GETOPTION_H
#define GETOPTION_H

#include <string>
#include <vector>

class GetOption {
public:
  GetOption(int count, char** entries, const char* optionString);

  char NextOption();
  std::string NextArg();
  std::string GetFreeArg();
  // The message for the first value letter whose value is missing, begins
  // with '-' or is attached to it ("ERROR: -M takes a value, ..."), for the
  // programs to print before their usage text; empty when there was none.
  const std::string& Problem() const { return mProblem; }
  // For the programs that take every input with its option letter: the
  // message for the first argument left without one ("ERROR: unexpected
  // argument 'X': ..."), once every value has been taken; empty when none is
  // left. Such a word is most likely a file whose letter was forgotten, and
  // the run would go on without it.
  std::string FreeArgumentProblem() const;

  int mValid;                      // 0 after a scanning error until reported
  std::vector<char> mLetters;      // recognised letters, in order
  std::vector<std::string> mArgs;  // option values, then free arguments
  std::string mOptionString;       // option string + "h?"
  unsigned int mNextLetter;
  unsigned int mNextArg;           // shared by NextArg and GetFreeArg
  std::string mLog;                // every letter and argument handed out
  std::string mProblem;            // see Problem()
};

// Every program built on this scanner first echoes its whole command line to
// standard output: each word followed by one blank, then a newline (flushed).
void EchoCommandLine(int count, char** entries);

// Ends a run whose command line is refused: `message`, when not empty, on
// standard error after what standard output holds so far, then `usage`,
// which prints the usage text and exits with status 1.
[[noreturn]] void RefuseCommandLine(const std::string& message, void (*usage)());

#endif
