// How a message names an input file: with the option (or argument) that
// gave it, when there is one, so that the user sees which option to mend.
//
// Header only: the programs that link no library use it too.
#ifndef INPUTWITHOPTION_H
#define INPUTWITHOPTION_H

#include <string>

// "d (-a)" for `-a d`; only "d" when `option` is empty.
inline std::string InputWithOption(const std::string &name, const std::string &option) {
  return option.empty() ? name : name + " (" + option + ")";
}

#endif
