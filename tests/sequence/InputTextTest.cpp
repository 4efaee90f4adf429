// How messages quote input text, and how the FASTA readers find the first
// line of a file that is not blank, whatever blocks the text comes in.
#include <string>

#include <gtest/gtest.h>

#include "DigitInBases.h"
#include "Excerpt.h"
#include "FastaStart.h"

TEST(InputText, Excerpt) {
  EXPECT_EQ(Excerpt("junk"), "junk");
  EXPECT_EQ(Excerpt(std::string(60, 'a')), std::string(60, 'a'));
  EXPECT_EQ(Excerpt(std::string(61, 'a')), std::string(60, 'a') + "...");
  EXPECT_EQ(Excerpt(std::string(75000, 'I')), std::string(60, 'I') + "...");
  // Bytes that are not printable text are shown escaped, the line ends too.
  EXPECT_EQ(Excerpt(std::string("a\x01\xff\r\n\tb ") + '\0'), "a\\x01\\xff\\x0d\\x0a\\x09b \\x00");
}

namespace {

// What FastaStart finds in `text` handed over in blocks of `block` bytes:
// "none", "record", or the line and the first byte of the line refused.
std::string StartInBlocks(const std::string& text, size_t block) {
  FastaStart start;
  for (size_t at = 0; at < text.size() && !start.Found(); at += block) {
    const size_t size = std::min(block, text.size() - at);
    start.Scan(text.data() + at, text.data() + at + size);
  }
  if (!start.Found()) return "none";
  if (start.BeginsRecord()) return "record";
  return start.Problem();
}

// The same handed over as lines without their newlines, as a line reader
// hands them out.
std::string StartInLines(const std::string& text) {
  FastaStart start;
  size_t at = 0;
  while (at < text.size() && !start.Found()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    start.ScanLine(std::string_view(text).substr(at, end - at));
    at = end + 1;
  }
  if (!start.Found()) return "none";
  if (start.BeginsRecord()) return "record";
  return start.Problem();
}

}  // namespace

TEST(InputText, FastaStartWhateverTheBlocks) {
  const struct {
    std::string text;
    std::string found;
  } cases[] = {
      {"", "none"},
      {"\n \n\t\r\n", "none"},
      {">r1\nACGT\n", "record"},
      {"\n\n \r\n>r1\nACGT\n", "record"},
      {"@r1\nACGT\n+\nIIII\n", ": line 1 does not begin a FASTA record ('>'): it begins with '@'."},
      {"\n\t\n12 13\n>r1\n", ": line 3 does not begin a FASTA record ('>'): it begins with '1'."},
      {"\n  >r1\n", ": line 2 does not begin a FASTA record ('>'): it begins with ' '."},
      {"\t>r1\n", ": line 1 does not begin a FASTA record ('>'): it begins with '\\x09'."},
      {"\xff>r1\n", ": line 1 does not begin a FASTA record ('>'): it begins with '\\xff'."},
  };
  for (const auto& c : cases) {
    for (size_t block = 1; block <= c.text.size() + 1; ++block)
      EXPECT_EQ(StartInBlocks(c.text, block), c.found) << c.text << " in blocks of " << block;
    EXPECT_EQ(StartInLines(c.text), c.found) << c.text << " in lines";
  }
  EXPECT_EQ(NotFastaError("standard input", 1, '@'),
            "ERROR: standard input: line 1 does not begin a FASTA record ('>'): it begins with '@'.");
}

TEST(InputText, DigitInBasesQuotesTheWordAroundTheDigit) {
  const std::string bases60(60, 'A');
  const std::string left(40, 'C');
  const std::string right(40, 'G');
  const struct {
    std::string line;
    size_t digit;  // offset of the digit in the line
    std::string quote;
  } cases[] = {
      // A word that fits an excerpt is quoted whole, whatever surrounds it.
      {"30 30 31", 3, "'30'"},
      {"ACGTAC GT4C\tAC", 9, "'GT4C'"},
      {bases60.substr(1) + "7", 59, "'" + bases60.substr(1) + "7'"},
      // A longer word: the 60 bytes around the digit, "..." where the word goes on.
      {left + "7" + right, 40, "'..." + left.substr(10) + "7" + right.substr(0, 29) + "...'"},
      {"5" + right + right, 0, "'5" + right + right.substr(0, 19) + "...'"},
      {right + right + "5", 80, "'..." + right.substr(21) + right + "5'"},
      {"x " + right + right + "5 y", 82, "'..." + right.substr(21) + right + "5'"},
      // Bytes that are not printable text are shown escaped.
      {"A\x01" "9", 2, "'A\\x019'"},
  };
  for (const auto& c : cases) {
    const char* text = c.line.data();
    EXPECT_EQ(DigitInBasesError("f.fa", 2, WordHolding(text, text + c.line.size(), text + c.digit)),
              "ERROR: f.fa: line 2 holds " + c.quote + " where bases belong (a quality file?)")
        << c.line;
  }
  // A block reader's digit: the line counted back from the block's end.
  const std::string block = "ACGT\n" + left + "7" + right + "\nACGT\n";
  const BaseLineDigit digit =
      DigitInBlock(block.data(), block.data() + block.size(), block.data() + 5 + 40, 12);
  EXPECT_EQ(digit.line, 11u);
  EXPECT_EQ(digit.word.Quoted(), "'..." + left.substr(10) + "7" + right.substr(0, 29) + "...'");
}
