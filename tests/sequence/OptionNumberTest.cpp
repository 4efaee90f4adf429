/*
 * Checks the option-value parsers. ReadWholeValue and ReadDecimalValue classify raw text.
 * WholeOptionValue and DecimalOptionValue return the value, or 0 on refusal, and hand any refusal
 * message to a callback. A message names the option, names the allowed range when the number
 * parses but falls outside it, and quotes the text as an excerpt.
 */
#include <cfloat>
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "OptionNumber.h"

namespace {

TEST(OptionNumberTest, WholeValueTakesSignAndDigitsOnly) {
  const struct {
    const char* text;
    WholeValue kind;
    int value;
  } cases[] = {
      {"0", WholeValue::kNumber, 0},
      {"+5", WholeValue::kNumber, 5},
      {"-3", WholeValue::kNumber, -3},
      {"007", WholeValue::kNumber, 7},
      {"2147483647", WholeValue::kNumber, INT_MAX},
      {"-2147483648", WholeValue::kNumber, INT_MIN},
      {"2147483648", WholeValue::kOutOfRange, 0},
      {"-2147483649", WholeValue::kOutOfRange, 0},
      {"99999999999999999999999", WholeValue::kOutOfRange, 0},
      {"", WholeValue::kNotNumber, 0},
      {"+", WholeValue::kNotNumber, 0},
      {"-", WholeValue::kNotNumber, 0},
      {"1e3", WholeValue::kNotNumber, 0},
      {"1.0", WholeValue::kNotNumber, 0},
      {"5O", WholeValue::kNotNumber, 0},
      {"abc", WholeValue::kNotNumber, 0},
      {" 5", WholeValue::kNotNumber, 0},
      {"5 ", WholeValue::kNotNumber, 0},
      {"1 2", WholeValue::kNotNumber, 0},
      {"0x10", WholeValue::kNotNumber, 0},
      {"--5", WholeValue::kNotNumber, 0},
      {"99999999999x", WholeValue::kNotNumber, 0},
  };
  // "99999999999x" counts as not a number rather than out of range, so a stray character is
  // reported ahead of size.
  for (const auto& c : cases) {
    int value = 0;
    EXPECT_EQ(ReadWholeValue(c.text, value), c.kind) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(OptionNumberTest, DecimalValueTakesCompleteFiniteNumbersOnly) {
  const struct {
    const char* text;
    double value;
  } accepted[] = {
      {"1.25", 1.25}, {"+.5", 0.5}, {"5.", 5},     {"-0", 0},     {"007.50", 7.5},
      {"1e-3", 1e-3}, {"1E+2", 100}, {"-2e1", -20}, {"1e-400", 0},
  };
  // Underflow is accepted: 1e-400 is below the smallest double and reads as 0.
  for (const auto& c : accepted) {
    double value = -1;
    EXPECT_TRUE(ReadDecimalValue(c.text, value)) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
  const char* refused[] = {"",    ".",   "+",    "e3",    "1e",   "1e+",  "nan",   "inf",
                           "-inf", "infinity", "0x1p3", "1,25", " 1",  "1 ",   "1.2.3", "1e999",
                           "1.5f", "1e3.5"};
  // Refused text leaves value at its starting -1. Overflow such as 1e999 is refused like nan, inf
  // and hex forms.
  for (const char* text : refused) {
    double value = -1;
    EXPECT_FALSE(ReadDecimalValue(text, value)) << text;
    EXPECT_EQ(value, -1) << text;
  }
  // A float setting holds a finite value beyond its range at the range's end.
  float narrow = 0;
  EXPECT_TRUE(ReadDecimalValue("1e39", narrow));
  // A float target clamps 1e39, beyond FLT_MAX, to FLT_MAX instead of refusing it.
  EXPECT_EQ(narrow, FLT_MAX);
  EXPECT_TRUE(ReadDecimalValue("-1e39", narrow));
  EXPECT_EQ(narrow, -FLT_MAX);
}

TEST(OptionNumberTest, RefusalNamesOptionAndQuotesValue) {
  std::string message;
  auto keep = [&message](const std::string& text) { message = text; };
  EXPECT_EQ(WholeOptionValue("-l", "1e3", keep), 0);
  EXPECT_EQ(message, "ERROR: -l takes a whole number, not '1e3'.");
  EXPECT_EQ(WholeOptionValue("-M", "4294967296", keep), 0);
  // A whole value past int's range gets int's full range in its message.
  EXPECT_EQ(message, "ERROR: -M takes a whole number from -2147483648 to 2147483647, not '4294967296'.");
  EXPECT_EQ(DecimalOptionValue<double>("-e", "1,25", keep), 0);
  EXPECT_EQ(message, "ERROR: -e takes a decimal number, not '1,25'.");
  // The value is quoted as an excerpt: control bytes escaped, at most 60 bytes shown.
  EXPECT_EQ(DecimalOptionValue<float>("-c", "\x01" + std::string(70, '9'), keep), 0);
  // The excerpt shows 60 bytes: the escaped \x01 counts as one, then 59 nines, then "...".
  EXPECT_EQ(message, "ERROR: -c takes a decimal number, not '\\x01" + std::string(59, '9') + "...'.");
  message.clear();
  EXPECT_EQ(WholeOptionValue("-w", "+30", keep), 30);
  EXPECT_EQ(DecimalOptionValue<double>("-e", "0.5", keep), 0.5);
  // Accepted values never call keep, so the message stays empty.
  EXPECT_EQ(message, "");
}

TEST(OptionNumberTest, RangeRefusalNamesTheRange) {
  std::string message;
  auto keep = [&message](const std::string& text) { message = text; };
  const struct {
    const char* text;
    const char* refusal;  // "" when accepted
  } whole[] = {
      {"1", ""},
      {"2147483647", ""},
      {"0", "ERROR: -w takes a whole number from 1 to 2147483647, not '0'."},
      {"-5", "ERROR: -w takes a whole number from 1 to 2147483647, not '-5'."},
      {"99999999999", "ERROR: -w takes a whole number from 1 to 2147483647, not '99999999999'."},
      {"1e3", "ERROR: -w takes a whole number, not '1e3'."},
  };
  for (const auto& c : whole) {
    message.clear();
    WholeOptionValue("-w", c.text, 1, INT_MAX, keep);
    // With bounds 1 to INT_MAX, values below and above both name the bounds, while text that does
    // not parse keeps the plain message.
    EXPECT_EQ(message, c.refusal) << c.text;
  }
  // As the messages show, a true second field lets the low end in ("at least 1", "from 0 to 50")
  // and false leaves it out ("above 0"). A HUGE_VAL top is not named in the message.
  const DecimalRange atLeastOne{1, true, HUGE_VAL};
  const DecimalRange aboveZero{0, false, HUGE_VAL};
  const DecimalRange percent{0, true, 50};
  const struct {
    DecimalRange range;
    const char* text;
    const char* refusal;
  } decimal[] = {
      {atLeastOne, "1", ""},
      {atLeastOne, "0.5", "ERROR: -c takes a decimal number of at least 1, not '0.5'."},
      {aboveZero, "1e-9", ""},
      {aboveZero, "0", "ERROR: -c takes a decimal number above 0, not '0'."},
      {percent, "50", ""},
      {percent, "50.5", "ERROR: -c takes a decimal number from 0 to 50, not '50.5'."},
      {percent, "x", "ERROR: -c takes a decimal number, not 'x'."},
  };
  for (const auto& c : decimal) {
    message.clear();
    DecimalOptionValue<float>("-c", c.text, c.range, keep);
    EXPECT_EQ(message, c.refusal) << c.text;
  }
  message.clear();
  // The same range with a double target returns 2.5, which lies inside 0 to 50.
  EXPECT_EQ(DecimalOptionValue<double>("-e", "2.5", percent, keep), 2.5);
  EXPECT_EQ(message, "");
}

}  // namespace
