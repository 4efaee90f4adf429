#include "GetOption.h"

#include <cstdlib>
#include <iostream>

#include <cstring>

#include "Excerpt.h"

namespace {

// A negative number cannot be given as a value: the scanner takes any word
// that begins with '-' for an option. The message names the letter, so that
// the user is not left with the bare usage text.
std::string ValueProblem(char letter, const std::string& what) {
  return std::string("ERROR: -") + letter + " takes " + what;
}

}  // namespace

GetOption::GetOption(int count, char** entries, const char* optionString)
    : mValid(1),
      mOptionString(std::string(optionString ? optionString : "") + "h?"),
      mNextLetter(0),
      mNextArg(0) {
  std::vector<std::string> freeArgs;
  int i = 1;
  while (i < count) {
    const char* entry = entries[i];
    if (entry[0] != '-') {
      freeArgs.push_back(entry);
      ++i;
      continue;
    }
    // Only the one character after the dash is examined; "-" alone looks
    // for the terminating zero, which the option string never holds.
    const char letter = entry[1];
    const size_t at = letter ? mOptionString.find(letter) : std::string::npos;
    if (at == std::string::npos) {
      mValid = 0;
      ++i;
      continue;
    }
    mLetters.push_back(mOptionString[at]);
    const bool takesValue = at + 1 < mOptionString.size() && mOptionString[at + 1] == ':';
    if (!takesValue) {
      ++i;
      continue;
    }
    if (entry[2] != '\0') {  // value attached, as in -s5
      if (mProblem.empty())
        mProblem = ValueProblem(letter, "its value as the next word, not attached to it (" +
                                             QuotedExcerpt(entry) + ").");
      mValid = 0;
      ++i;
      continue;
    }
    if (i + 1 >= count) {  // value letter as the last entry
      if (mProblem.empty()) mProblem = ValueProblem(letter, "a value, but none follows it.");
      mValid = 0;
      break;
    }
    if (entries[i + 1][0] == '-') {  // the next entry is scanned as an option
      if (mProblem.empty())
        mProblem = ValueProblem(letter, "a value, but the next word " + QuotedExcerpt(entries[i + 1]) +
                                             " begins with '-': a value cannot begin with '-'.");
      mValid = 0;
      ++i;
      continue;
    }
    mArgs.push_back(entries[i + 1]);
    i += 2;
  }
  mArgs.insert(mArgs.end(), freeArgs.begin(), freeArgs.end());
}

char GetOption::NextOption() {
  if (!mValid) {
    mValid = 1;
    mNextLetter = static_cast<unsigned int>(mLetters.size());
    return '?';
  }
  if (mNextLetter >= mLetters.size()) return '0';
  const char letter = mLetters[mNextLetter++];
  mLog += letter;
  return letter;
}

std::string GetOption::NextArg() {
  if (!mValid) {
    mValid = 1;
    mNextArg = static_cast<unsigned int>(mArgs.size());
    return "?";
  }
  if (mNextArg >= mArgs.size()) return "";
  const std::string& arg = mArgs[mNextArg++];
  mLog += arg;
  return arg;
}

std::string GetOption::GetFreeArg() { return NextArg(); }

void EchoCommandLine(int count, char** entries) {
  for (int i = 0; i < count; ++i) std::cout << entries[i] << ' ';
  std::cout << std::endl;
}

std::string GetOption::FreeArgumentProblem() const {
  if (mNextArg >= mArgs.size()) return "";
  return "ERROR: unexpected argument " + QuotedExcerpt(mArgs[mNextArg]) +
         ": every input is given with its option letter.";
}

void RefuseCommandLine(const std::string& message, void (*usage)()) {
  if (!message.empty()) {
    std::cout.flush();
    std::cerr << message << std::endl;
  }
  usage();
  std::exit(1);
}
