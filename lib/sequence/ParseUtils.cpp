#include "ParseUtils.h"
#include <cstdlib>

#include <climits>
#include <cstring>

#include "InputFile.h"
#include "IntText.h"
#include "TextStart.h"

const char* const gWS = " \t\n";
const char* const gNumbers = "1234567890";

std::string readbuf;

namespace {

inline bool IsWS(char c) { return c == ' ' || c == '\t' || c == '\n'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Magnitude of a digit run, capped just above the int range so that the
// caller can saturate in either direction without overflow.
const long long kCap = static_cast<long long>(INT_MAX) + 1;

inline long long AddDigit(long long magnitude, char digit) {
  magnitude = magnitude * 10 + (digit - '0');
  return magnitude > kCap ? kCap : magnitude;
}

inline int Saturate(long long magnitude, bool negative) {
  if (negative) return magnitude >= kCap ? INT_MIN : static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

// atoi over [text, end): leading C whitespace (atoi skips carriage returns,
// vertical tabs and form feeds too), an optional sign, then digits.
int AtoiRange(const char* text, const char* end) {
  while (text < end && (*text == ' ' || (*text >= '\t' && *text <= '\r'))) ++text;
  bool negative = false;
  if (text < end && (*text == '-' || *text == '+')) negative = (*text++ == '-');
  long long magnitude = 0;
  for (; text < end && IsDigit(*text); ++text) magnitude = AddDigit(magnitude, *text);
  return Saturate(magnitude, negative);
}

// Appends the atoi value of every whitespace-delimited word of [text, end).
// A word of digits alone, by far the most common (quality values), is read
// in the same pass that finds its end.
void AppendWordInts(const char* text, const char* end, std::vector<int>& values) {
  while (true) {
    while (text < end && IsWS(*text)) ++text;
    if (text == end) return;
    const char* word = text;
    long long magnitude = 0;
    for (; text < end && IsDigit(*text); ++text) magnitude = AddDigit(magnitude, *text);
    if (text != word && (text == end || IsWS(*text))) {
      values.push_back(Saturate(magnitude, false));
      continue;
    }
    while (text < end && !IsWS(*text)) ++text;
    values.push_back(AtoiRange(word, text));
  }
}

}  // namespace

void StripWhiteSpace(std::string& text) {
  size_t kept = 0;
  for (char c : text)
    if (!IsWS(c)) text[kept++] = c;
  text.resize(kept);
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

bool Contains(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

bool ContainsOnlyWS(std::string_view text) {
  for (char c : text)
    if (!IsWS(c)) return false;
  return true;
}

int GetNextInteger(const std::string& text, int start, int& next) {
  const int length = static_cast<int>(text.size());
  int pos = start < 0 ? length : start;
  while (pos < length && !IsDigit(text[pos])) ++pos;
  if (pos >= length) {
    next = -1;
    return 0;
  }
  // A '-' right before the run negates it, even when it lies before start.
  const bool negative = pos > 0 && text[pos - 1] == '-';
  long long magnitude = 0;
  for (; pos < length && IsDigit(text[pos]); ++pos) magnitude = AddDigit(magnitude, text[pos]);
  next = pos < length ? pos : length + 1;
  return Saturate(magnitude, negative);
}

int NextInt(const std::string& text, int& pos) { return GetNextInteger(text, pos, pos); }

std::string GetNextWSDelimitedString(const std::string& text, int start, int& next) {
  const int length = static_cast<int>(text.size());
  int first = start < 0 ? length : start;
  while (first < length && IsWS(text[first])) ++first;
  if (first >= length) {
    next = -1;
    return std::string();
  }
  int last = first;
  while (last < length && !IsWS(text[last])) ++last;
  next = last < length ? last + 1 : -1;
  return text.substr(first, last - first);
}

std::string SplitNext(const std::string& text, int& pos) { return GetNextWSDelimitedString(text, pos, pos); }

std::string NextString(const std::string& text, int& pos) { return GetNextWSDelimitedString(text, pos, pos); }

void GetIntsFromLine(std::string_view line, std::vector<int>& values) {
  AppendWordInts(line.data(), line.data() + line.size(), values);
}

void GetIntsFromLine(const char* line, std::vector<int>& values) {
  AppendWordInts(line, line + std::strlen(line), values);
}

bool IntegerWord(std::string_view word, int& value) {
  if (word.empty()) return false;
  const char* text = word.data();
  bool inRange;
  return ReadIntToken(text, text + word.size(), [](char) { return false; }, value, inRange);
}

std::string_view GetIntTokensFromLine(std::string_view line, std::vector<int>& values) {
  const char* text = line.data();
  const char* end = text + line.size();
  for (;;) {
    while (text < end && IsWS(*text)) ++text;
    if (text == end) return std::string_view();
    const char* word = text;
    int value;
    bool inRange;
    if (!ReadIntToken(text, end, IsWS, value, inRange))
      return std::string_view(word, static_cast<size_t>(text - word));
    values.push_back(value);
  }
}

int SaturatingAtoi(const char* text) { return AtoiRange(text, text + std::strlen(text)); }

std::string itoa(int value) {
  char text[kMaxIntText];
  return std::string(text, FormatInt(text, value));
}

bool GetLine(std::istream& in) {
  // The programs' inputs are read out of their own block buffer.
  if (InputBuffer* buffer = dynamic_cast<InputBuffer*>(in.rdbuf())) {
    std::string_view line;
    const bool ok = NextLine(in, *buffer, line);
    readbuf.assign(line.data(), line.size());
    return ok;
  }
  // std::getline leaves the string alone when the stream has already
  // failed; the buffer must then read as an empty line.
  readbuf.clear();
  // Read as the block buffer reads: a byte-order mark at the start of the
  // text is skipped, a carriage return before the line end belongs to it.
  const bool atStart = in.good() && in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in) == 0;
  std::getline(in, readbuf);
  if (atStart && StartsWithByteOrderMark(readbuf.data(), readbuf.size()))
    readbuf.erase(0, kByteOrderMarkSize);
  // A line ends at its first zero byte.
  const size_t zero = readbuf.find('\0');
  if (zero != std::string::npos) readbuf.resize(zero);
  else if (!readbuf.empty() && readbuf.back() == '\r') readbuf.pop_back();
  return !in.fail() && !in.bad();
}

bool GetLine(std::istream& in, std::string& line) {
  const bool ok = GetLine(in);
  line = readbuf;
  return ok;
}
