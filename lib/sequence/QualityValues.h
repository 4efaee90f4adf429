// The value lines of quality files (the read-quality file of the ACE
// programs, zelka-winclip's quality files): integers separated by white
// space. A token that is not an integer (abc, 2x, 3.5) is damage: read as
// far as it goes it would lose a value and shift every later value of the
// read onto the wrong base. The readers refuse it, naming its line, in the
// words below.
//
// Header only: the programs that link no library use it too.
#ifndef QUALITYVALUES_H
#define QUALITYVALUES_H

#include <cstddef>
#include <string>
#include <string_view>

#include "Excerpt.h"
#include "InputRefused.h"

// The problem, worded to follow the input's name:
// ": line N: '2x' is not an integer quality value."
inline std::string NotQualityValueProblem(size_t lineNumber, std::string_view token) {
  return AtLine(lineNumber) + QuotedExcerpt(token) + " is not an integer quality value.";
}

#endif
