#include <climits>
#include <sstream>

#include <gtest/gtest.h>

#include "ParseUtils.h"

namespace {

TEST(ParseUtilsTest, GetNextIntegerEdgeResults) {
  const struct {
    const char* text;
    int start;
    int value;
    int next;
  } cases[] = {
      {"-42", 0, -42, 4},      // run at the end: length plus one
      {"-42", 1, -42, 4},      // the '-' before the start still counts
      {"12-5", 0, 12, 2},
      {"12-5", 2, -5, 5},
      {"a+7", 0, 7, 4},        // a plus sign is skipped like a letter
      {"abc", 0, 0, -1},
      {"123", 1, 23, 4},
      {"x 5 y", 0, 5, 3},
      {"5", -1, 0, -1},        // scans from -1, the length or beyond find nothing
      {"5", 1, 0, -1},
      {"5", 7, 0, -1},
      {"", 0, 0, -1},
      {"7\r", 0, 7, 1},
      // Digit runs beyond the int range saturate.
      {"2147483647", 0, INT_MAX, 11},
      {"2147483648", 0, INT_MAX, 11},
      {"99999999999999999999 1", 0, INT_MAX, 20},
      {"-2147483648", 0, INT_MIN, 12},
      {"-99999999999999999999", 0, INT_MIN, 22},
  };
  for (const auto& c : cases) {
    int next = 99;
    EXPECT_EQ(GetNextInteger(c.text, c.start, next), c.value) << c.text << " from " << c.start;
    EXPECT_EQ(next, c.next) << c.text << " from " << c.start;
  }
}

TEST(ParseUtilsTest, NextIntWalksALine) {
  const std::string line = "CO Contig1 1524 12 3 U";
  int pos = 0;
  EXPECT_EQ(NextInt(line, pos), 1);
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(NextInt(line, pos), 1524);
  EXPECT_EQ(NextInt(line, pos), 12);
  EXPECT_EQ(NextInt(line, pos), 3);
  EXPECT_EQ(NextInt(line, pos), 0);
  EXPECT_EQ(pos, -1);
}

TEST(ParseUtilsTest, WordScannerEdgeResults) {
  const struct {
    const char* text;
    int start;
    const char* word;
    int next;
  } cases[] = {
      {"  abc def", 0, "abc", 6},
      {"  abc def", 6, "def", -1},
      {"abc ", 0, "abc", 4},
      {"abc ", 4, "", -1},
      {"abc\r", 0, "abc\r", -1},  // a carriage return belongs to the word
      {"a\tb\nc", 2, "b", 4},
      {" \t\n", 0, "", -1},
      {"abc", -1, "", -1},
      {"abc", 3, "", -1},
      {"abc", 10, "", -1},
  };
  for (const auto& c : cases) {
    int next = 99;
    EXPECT_EQ(GetNextWSDelimitedString(c.text, c.start, next), c.word) << c.text << " from " << c.start;
    EXPECT_EQ(next, c.next) << c.text << " from " << c.start;
  }
  const std::string line = "RD read1 10";
  int pos = 0;
  EXPECT_EQ(SplitNext(line, pos), "RD");
  EXPECT_EQ(NextString(line, pos), "read1");
  EXPECT_EQ(NextString(line, pos), "10");
  EXPECT_EQ(pos, -1);
}

// A field that must be a number is a whole word of digits: "2x" or "3.5"
// would otherwise be read as 2 or 3, "abc" as a number from a later field.
TEST(ParseUtilsTest, IntegerWordTakesWholeWordsOnly) {
  const struct {
    const char* word;
    bool integer;
    int value;
  } cases[] = {
      {"0", true, 0},
      {"1404", true, 1404},
      {"-20", true, -20},
      {"+7", true, 7},
      {"007", true, 7},
      {"-2147483648", true, INT_MIN},
      {"99999999999", true, INT_MAX},  // held at the range, as NextInt holds it
      {"-99999999999", true, INT_MIN},
      {"", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"abc", false, 0},
      {"2x", false, 0},
      {"x2", false, 0},
      {"3.5", false, 0},
      {"1,000", false, 0},
      {"--5", false, 0},
      {"5-", false, 0},
      {"7\r", false, 0},
  };
  for (const auto& c : cases) {
    int value = -99;
    EXPECT_EQ(IntegerWord(c.word, value), c.integer) << c.word;
    EXPECT_EQ(value, c.integer ? c.value : -99) << c.word;  // untouched when refused
  }
  // The fields of a line, as NextWord hands them out.
  const std::string line = "  Contig1:\t-5 \t+7\n";
  size_t pos = 0;
  EXPECT_EQ(NextWord(line, pos), "Contig1:");
  int start = 0, end = 0;
  EXPECT_TRUE(IntegerWord(NextWord(line, pos), start));
  EXPECT_TRUE(IntegerWord(NextWord(line, pos), end));
  EXPECT_EQ(start, -5);
  EXPECT_EQ(end, 7);
  EXPECT_EQ(NextWord(line, pos), "");
  EXPECT_EQ(pos, line.size());
}

TEST(ParseUtilsTest, GetIntsFromLineBothForms) {
  const struct {
    const char* line;
    std::vector<int> values;
  } cases[] = {
      {"10 20\t30  ", {10, 20, 30}},
      {"", {}},
      {"   \t", {}},
      {"7 x 8", {7, 0, 8}},
      {"12abc +7 -3 abc", {12, 7, -3, 0}},
      {"\r5 6\r", {5, 6}},  // as atoi reads a word: it skips a leading CR
      {"99999999999 -99999999999 2147483647", {INT_MAX, INT_MIN, INT_MAX}},
  };
  for (const auto& c : cases) {
    std::vector<int> fromString = {-1};
    GetIntsFromLine(std::string(c.line), fromString);
    std::vector<int> expected = {-1};  // appended, not cleared
    expected.insert(expected.end(), c.values.begin(), c.values.end());
    EXPECT_EQ(fromString, expected) << c.line;
    std::string buffer = c.line;
    std::vector<int> fromChars = {-1};
    GetIntsFromLine(&buffer[0], fromChars);
    EXPECT_EQ(fromChars, expected) << c.line;
  }
  EXPECT_EQ(SaturatingAtoi(" -12x"), -12);
  EXPECT_EQ(SaturatingAtoi("4294967296"), INT_MAX);
  EXPECT_EQ(SaturatingAtoi("x"), 0);
}

TEST(ParseUtilsTest, WhitespaceHelpersTreatCarriageReturnAsText) {
  std::string text = " a b\tc\n";
  StripWhiteSpace(text);
  EXPECT_EQ(text, "abc");
  text = "a\r b";
  StripWhiteSpace(text);
  EXPECT_EQ(text, "a\rb");

  EXPECT_TRUE(ContainsOnlyWS(""));
  EXPECT_TRUE(ContainsOnlyWS(" \t\n"));
  EXPECT_FALSE(ContainsOnlyWS("\r"));
  EXPECT_FALSE(ContainsOnlyWS(" x "));

  const std::string line = "DS CHROMAT_FILE: x";
  EXPECT_TRUE(Contains(line, "CHROMAT"));
  EXPECT_TRUE(Contains(line, ""));
  EXPECT_FALSE(Contains(line, std::string("chromat")));
}

TEST(ParseUtilsTest, Itoa) {
  EXPECT_EQ(itoa(-5), "-5");
  EXPECT_EQ(itoa(0), "0");
  EXPECT_EQ(itoa(1524), "1524");
  EXPECT_EQ(itoa(INT_MIN), "-2147483648");
}

// Reads every line; records each result and line.
std::vector<std::pair<bool, std::string>> ReadLines(std::istream& in, int calls) {
  std::vector<std::pair<bool, std::string>> results;
  for (int i = 0; i < calls; ++i) {
    std::string line = "stale";
    const bool ok = GetLine(in, line);
    results.push_back({ok, line});
  }
  return results;
}

TEST(ParseUtilsTest, GetLineResultsAtTheEnds) {
  using Results = std::vector<std::pair<bool, std::string>>;
  const struct {
    std::string input;
    Results expected;
  } cases[] = {
      {"a\nb", {{true, "a"}, {true, "b"}, {false, ""}, {false, ""}}},
      {"", {{false, ""}, {false, ""}}},
      {"\n\nx\n", {{true, ""}, {true, ""}, {true, "x"}, {false, ""}}},
      {"a\rb\r\n", {{true, "a\rb"}, {false, ""}}},  // a CR ends a line only before its newline
      {std::string("ab\0cd\nef", 8), {{true, "ab"}, {true, "ef"}}},  // a line ends at a zero byte
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    EXPECT_EQ(ReadLines(in, static_cast<int>(c.expected.size())), c.expected);
  }
}

TEST(ParseUtilsTest, GetLineReadsLongLinesWhole) {
  const std::string longLine(600000, 'x');
  const std::string longer = std::string(299999, 'a') + "b";
  std::istringstream in(longLine + "\nnext\n" + longer + "\n" + longLine);
  std::string line;
  ASSERT_TRUE(GetLine(in, line));
  EXPECT_EQ(line, longLine);
  ASSERT_TRUE(GetLine(in, line));
  EXPECT_EQ(line, "next");
  ASSERT_TRUE(GetLine(in, line));
  EXPECT_EQ(line, longer);
  ASSERT_TRUE(GetLine(in, line));
  EXPECT_EQ(line, longLine);
  EXPECT_FALSE(GetLine(in, line));
}

TEST(ParseUtilsTest, GetLineFillsTheSharedBuffer) {
  std::istringstream in(">read1 desc\n10 20\n");
  ASSERT_TRUE(GetLine(in));
  EXPECT_EQ(readbuf, ">read1 desc");
  EXPECT_EQ(readbuf[0], '>');
  std::string line;
  ASSERT_TRUE(GetLine(in, line));
  EXPECT_STREQ(readbuf.c_str(), "10 20");
  std::vector<int> values;
  GetIntsFromLine(readbuf.c_str(), values);
  EXPECT_EQ(values, (std::vector<int>{10, 20}));
  EXPECT_FALSE(GetLine(in));
  EXPECT_TRUE(readbuf.empty());
}

}  // namespace

// The strict reading of value lines: the values up to the first word that
// is not an integer, and that word.
TEST(ParseUtilsTest, GetIntTokensFromLine) {
  const struct {
    const char* line;
    std::vector<int> values;
    const char* bad;
  } cases[] = {
      {"10 20\t30  ", {10, 20, 30}, ""},
      {"", {}, ""},
      {"00 07 +7 -3", {0, 7, 7, -3}, ""},
      {"99999999999 -99999999999 -2147483648", {INT_MAX, INT_MIN, INT_MIN}, ""},
      {"7 x 8", {7}, "x"},
      {"12abc 5", {}, "12abc"},
      {"1 2 3.5", {1, 2}, "3.5"},
      {"1 - 2", {1}, "-"},
      {"1 +", {1}, "+"},
      {"1 -x", {1}, "-x"},
      {"5\r6", {}, "5\r6"},  // a carriage return is no separator
  };
  for (const auto& c : cases) {
    std::vector<int> values = {-1};
    const std::string line = c.line;
    const std::string_view bad = GetIntTokensFromLine(line, values);
    std::vector<int> expected = {-1};  // appended, not cleared
    expected.insert(expected.end(), c.values.begin(), c.values.end());
    EXPECT_EQ(values, expected) << c.line;
    EXPECT_EQ(std::string(bad), c.bad) << c.line;
  }
}
