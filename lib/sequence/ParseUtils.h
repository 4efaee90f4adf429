// Text tokenizers and the program-wide line reader.
//
// Whitespace is blank, tab and newline only; a carriage return inside a line
// is an ordinary character. Scan positions are 0-based indexes held in an int;
// a scanner hands back the position for the next scan, -1 when nothing is
// left. A start that is negative or at or past the end of the text finds
// nothing.
#ifndef PARSEUTILS_H
#define PARSEUTILS_H

#include <istream>
#include <string>
#include <string_view>
#include <vector>

extern const char* const gWS;       // " \t\n"
extern const char* const gNumbers;  // "1234567890"

// The line buffer of the whole program. GetLine fills it with the line just
// read (any length; it grows as needed); its contents are the line up to the
// first zero byte. Readers that parse straight from the buffer use
// readbuf.c_str() / readbuf[0] (for example a pending header line kept there
// between calls); every GetLine overwrites it.
extern std::string readbuf;

// Removes every blank, tab and newline of `text`, in place.
void StripWhiteSpace(std::string& text);

// True when `word` occurs in `text` (an empty word is in every text).
bool Contains(const std::string& text, const char* word);
bool Contains(const std::string& text, const std::string& word);

// True when `text` holds only blanks, tabs and newlines (true when empty).
bool ContainsOnlyWS(std::string_view text);

// Next integer at or after `start`: skips every non-digit, takes the digit
// run, negates it when a '-' stands right before it. `next` becomes the index
// after the run, the text length plus one when the run reaches the end, or -1
// (value 0) when no digit is left. Values beyond the int range saturate.
int GetNextInteger(const std::string& text, int start, int& next);
// GetNextInteger(text, pos, pos).
int NextInt(const std::string& text, int& pos);

// Next blank/tab/newline-delimited word at or after `start`. `next` becomes
// the index after the whitespace character ending the word, or -1 when the
// word reaches the end of the text or no word is left (empty result).
std::string GetNextWSDelimitedString(const std::string& text, int start, int& next);
// GetNextWSDelimitedString(text, pos, pos).
std::string SplitNext(const std::string& text, int& pos);
std::string NextString(const std::string& text, int& pos);

// The next word of `line` from `pos` on (blanks, tabs and line ends delimit
// words, as GetNextWSDelimitedString takes them); `pos` moves past it. Empty
// when no word is left. Inline: readers call it for every field of large
// files.
inline std::string_view NextWord(std::string_view line, size_t& pos) {
  // One test per character: a byte up to ' ' that is one of the three.
  auto delimits = [](char c) {
    const unsigned byte = static_cast<unsigned char>(c);
    return byte <= ' ' && ((1ull << byte) & ((1ull << ' ') | (1ull << '\t') | (1ull << '\n'))) != 0;
  };
  const char* text = line.data() + (pos < line.size() ? pos : line.size());
  const char* end = line.data() + line.size();
  while (text < end && delimits(*text)) ++text;
  const char* first = text;
  while (text < end && !delimits(*text)) ++text;
  pos = static_cast<size_t>(text - line.data());
  return std::string_view(first, static_cast<size_t>(text - first));
}

// Takes up to `most` words of `line` from its start into `words`; returns
// how many it found (fewer when the line ends first).
inline int FirstWords(std::string_view line, std::string_view* words, int most) {
  size_t pos = 0;
  int count = 0;
  while (count < most && !(words[count] = NextWord(line, pos)).empty()) count++;
  return count;
}

// True when `word` is an integer: an optional sign, then digits and nothing
// else. `value` then takes it as NextInt reads it (saturating at the int
// range); it is left alone otherwise.
bool IntegerWord(std::string_view word, int& value);

// Appends the atoi value of every whitespace-delimited word of the line
// (optional sign then digits; 0 for a word without them), saturating at the
// int range. `values` is not cleared. The character form does not change
// the line.
void GetIntsFromLine(std::string_view line, std::vector<int>& values);
void GetIntsFromLine(const char* line, std::vector<int>& values);

// Appends the values of the line's whitespace-delimited words as long as
// each is an integer (an optional sign, then digits only; held at the int
// range), and returns the first word that is not one, or an empty view when
// every word is one. `values` is not cleared.
std::string_view GetIntTokensFromLine(std::string_view line, std::vector<int>& values);

// atoi with saturation at the int range instead of undefined overflow:
// leading whitespace, optional sign, digits up to the first non-digit.
int SaturatingAtoi(const char* text);

// Decimal text of `value`, as printf "%d" writes it.
std::string itoa(int value);

// Reads the next line of `in` (any length) into `readbuf`, without its
// newline, and copies it into `line`. A carriage return right before the
// newline (or before the end of the input) belongs to the line end, and a
// UTF-8 byte-order mark at the start of the input is skipped. Returns true
// when the stream is neither failed nor bad after the read: a last line
// without a newline is returned with true; at the end of input it returns
// false with an empty line. An idlxstream (InputFile.h) is read out of its own
// block buffer, as LineReader reads it; when it meets a read error or a
// damaged or truncated compressed file, the stream's bad state is set, so
// callers can tell that from a clean end of input.
bool GetLine(std::istream& in, std::string& line);
// The same, filling only `readbuf`.
bool GetLine(std::istream& in);

#endif
