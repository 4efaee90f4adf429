// The one reader of number option values for every program: a value must be
// wholly a number of its option's kind, or the program refuses it before any
// work. A whole-number option takes an optional sign and digits within the int
// range; a decimal option a complete, finite decimal number as C writes one
// (optional sign, digits with an optional decimal point, an optional exponent).
// Blanks, a second number, a trailing letter, hexadecimal forms, "inf", "nan"
// and the empty value are all refused: atoi and atof would read a prefix of
// them, or 0, and the run would go on with a value the user never typed.
//
// Header only: the programs that link no library use it too.
#ifndef OPTIONNUMBER_H
#define OPTIONNUMBER_H

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "Excerpt.h"
#include "IntText.h"

// What a value text holds as a whole-number option value.
enum class WholeValue {
  kNumber,      // an optional sign and digits within the int range
  kOutOfRange,  // an optional sign and digits, beyond the int range
  kNotNumber,   // anything else, the empty text included
};

// Reads `text` as a whole-number option value; `value` takes it only when the
// result is kNumber.
inline WholeValue ReadWholeValue(std::string_view text, int& value) {
  if (text.empty()) return WholeValue::kNotNumber;
  const char* p = text.data();
  int read = 0;
  bool inRange = true;
  // No byte separates: the token is the whole text.
  if (!ReadIntToken(p, text.data() + text.size(), [](char) { return false; }, read, inRange))
    return WholeValue::kNotNumber;
  if (!inRange) return WholeValue::kOutOfRange;
  value = read;
  return WholeValue::kNumber;
}

// True when `text` is a complete decimal number as C writes one: an optional
// sign, digits with at most one decimal point and at least one digit, then
// optionally "e" or "E", an optional sign and digits.
inline bool IsDecimalText(std::string_view text) {
  size_t i = 0;
  auto digitsFrom = [&text, &i]() {
    const size_t first = i;
    while (i < text.size() && static_cast<unsigned>(text[i] - '0') < 10u) ++i;
    return i - first;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissaDigits = digitsFrom();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits += digitsFrom();
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digitsFrom() == 0) return false;
  }
  return i == text.size();
}

// Reads `text` as a decimal option value: true when it is a complete decimal
// number whose value is finite as a double (so "1e999" is refused); `value`
// takes it only then.
inline bool ReadDecimalValue(const std::string& text, double& value) {
  if (!IsDecimalText(text)) return false;
  const double read = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(read)) return false;
  value = read;
  return true;
}

// The same for a float setting: a finite value beyond the float range is held
// at the largest float of its sign (narrowing it would be undefined).
inline bool ReadDecimalValue(const std::string& text, float& value) {
  double read = 0;
  if (!ReadDecimalValue(text, read)) return false;
  if (read > FLT_MAX) read = FLT_MAX;
  if (read < -FLT_MAX) read = -FLT_MAX;
  value = static_cast<float>(read);
  return true;
}

// The refusal of a value that is not a whole number of the int range, for the
// option named as the user wrote it ("-l").
inline std::string WholeValueRefusal(const std::string& option, WholeValue kind,
                                     std::string_view text) {
  const char* range = kind == WholeValue::kOutOfRange ? " from -2147483648 to 2147483647" : "";
  return "ERROR: " + option + " takes a whole number" + range + ", not " + QuotedExcerpt(text) + ".";
}

// The refusal of a value that is not a complete, finite decimal number.
inline std::string DecimalValueRefusal(const std::string& option, std::string_view text) {
  return "ERROR: " + option + " takes a decimal number, not " + QuotedExcerpt(text) + ".";
}

// The refusal of the programs that print no usage text for a bad value (as for
// an empty output name): the message on standard error after what standard
// output holds so far, status 1.
[[noreturn]] inline void RefuseOptionValue(const std::string& message) {
  std::cout.flush();
  std::cerr << message << std::endl;
  std::exit(1);
}

// The value of a whole-number option named `option` as the user wrote it
// ("-l"): a text that is not one is handed, as its refusal message, to
// `refuse`, which ends the run (the programs differ in where they print it).
template <class Refuse>
inline int WholeOptionValue(const std::string& option, std::string_view text, Refuse refuse) {
  int value = 0;
  const WholeValue kind = ReadWholeValue(text, value);
  if (kind != WholeValue::kNumber) refuse(WholeValueRefusal(option, kind, text));
  return value;
}

// The same for a decimal option, of a double or a float setting.
template <class Decimal, class Refuse>
inline Decimal DecimalOptionValue(const std::string& option, const std::string& text,
                                  Refuse refuse) {
  Decimal value = 0;
  if (!ReadDecimalValue(text, value)) refuse(DecimalValueRefusal(option, text));
  return value;
}

// Most number options mean something only within a range (a window of no
// bases, a negative count); a value outside it is refused before any work,
// with the range in the message, as a value that is no number at all.

// The refusal of a whole number outside [least, most]:
// "ERROR: -w takes a whole number from 1 to 2147483647, not '0'.".
// The bounds are wide enough for a range beyond int (a 32-bit table size).
inline std::string WholeRangeRefusal(const std::string& option, long long least, long long most,
                                     std::string_view text) {
  return "ERROR: " + option + " takes a whole number from " + std::to_string(least) + " to " +
         std::to_string(most) + ", not " + QuotedExcerpt(text) + ".";
}

// The value of a whole-number option that must lie in [least, most]. A text
// that is no whole number gets the refusal of its form; one beyond the int
// range, or outside [least, most], the refusal that names the range.
template <class Refuse>
inline int WholeOptionValue(const std::string& option, std::string_view text, int least, int most,
                            Refuse refuse) {
  int value = 0;
  const WholeValue kind = ReadWholeValue(text, value);
  if (kind == WholeValue::kNotNumber)
    refuse(WholeValueRefusal(option, kind, text));
  else if (kind == WholeValue::kOutOfRange || value < least || value > most)
    refuse(WholeRangeRefusal(option, least, most, text));
  return value;
}

// The values a decimal option means something for: from `least` up (or
// above it, when `leastIncluded` is false), to `most` when it is finite.
struct DecimalRange {
  double least;
  bool leastIncluded;
  double most;  // HUGE_VAL: no upper end
  bool Holds(double value) const {
    return (leastIncluded ? value >= least : value > least) && value <= most;
  }
};

// A range as a message says it: "of at least 1", "above 0", "from 0 to 100".
inline std::string DecimalRangeText(const DecimalRange& range) {
  auto shown = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return std::string(text);
  };
  if (range.most == HUGE_VAL)
    return (range.leastIncluded ? "of at least " : "above ") + shown(range.least);
  return (range.leastIncluded ? "from " : "above ") + shown(range.least) +
         (range.leastIncluded ? " to " : " and at most ") + shown(range.most);
}

// The refusal of a decimal number outside its range:
// "ERROR: -e takes a decimal number above 0, not '0'.".
inline std::string DecimalRangeRefusal(const std::string& option, const DecimalRange& range,
                                       std::string_view text) {
  return "ERROR: " + option + " takes a decimal number " + DecimalRangeText(range) + ", not " +
         QuotedExcerpt(text) + ".";
}

// The value of a decimal option that must lie in `range`; the range is
// checked on the value as read (a float setting: before it is narrowed).
template <class Decimal, class Refuse>
inline Decimal DecimalOptionValue(const std::string& option, const std::string& text,
                                  const DecimalRange& range, Refuse refuse) {
  double read = 0;
  Decimal value = 0;
  if (!ReadDecimalValue(text, read))
    refuse(DecimalValueRefusal(option, text));
  else if (!range.Holds(read))
    refuse(DecimalRangeRefusal(option, range, text));
  else
    ReadDecimalValue(text, value);
  return value;
}

#endif
