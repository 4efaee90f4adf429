#include "Sequence3Bit.h"

#include <climits>
#include <iostream>

#include "DigitInBases.h"
#include "InputFile.h"
#include "ParseUtils.h"

int Sequence3Bit::sMaxBases = INT_MAX;

void Sequence3Bit::DecodeCodes(int start, int count, uint8_t* out) const {
  if (count <= 0) return;
  int word = start / 10;
  int slot = start % 10;
  uint32_t bits = mWords[word] >> (3 * slot);
  for (int i = 0; i < count; ++i) {
    if (slot == 10) {
      slot = 0;
      bits = mWords[++word];
    }
    out[i] = static_cast<uint8_t>(bits & 7);
    bits >>= 3;
    ++slot;
  }
}

void Sequence3Bit::Set(int word, int slot, char ch) {
  if (word == static_cast<int>(mWords.size())) mWords.push_back(0);
  uint32_t shift = 3 * slot;
  mWords[word] = (mWords[word] & ~(7u << shift)) | (CodeOf(ch) << shift);
}

void Sequence3Bit::AppendBase(char ch) {
  if (mSlot > 9) {
    mSlot = 0;
    ++mWordIndex;
  }
  Set(mWordIndex, mSlot, ch);
  ++mSlot;
  ++mBaseSize;
}

void Sequence3Bit::ConcatenateSequence(const Sequence& sequence) {
  mWords.reserve((mBaseSize + sequence.mBases.size()) / 10 + 1);
  for (char ch : sequence.mBases) AppendBase(ch);
}

size_t Sequence3Bit::ConcatenateCStringTrimLowQual(const char* line) {
  const char* end = line;
  while (*end != 0 && (*end & 0x20) == 0) ++end;
  if (static_cast<size_t>(end - line) > static_cast<size_t>(sMaxBases - mBaseSize))
    throw ReadTooLong(mName);
  for (const char* c = line; c != end; ++c) AppendBase(*c);
  return static_cast<size_t>(end - line);
}

void Sequence3Bit::ReverseComplement(Sequence3Bit& out) const {
  // In codes: A 0 <-> T 2, C 1 <-> G 3, X 4 stays X; the letters "?" (5, 6)
  // and N (7) all read back as characters that complement to themselves and
  // code as 7.
  static const char kComplement[8] = {'T', 'G', 'A', 'C', 'X', 'N', 'N', 'N'};
  out.mWords.reserve(out.mWords.size() + mBaseSize / 10 + 1);
  for (int i = mBaseSize - 1; i >= 0; --i) out.AppendBase(kComplement[Code(i)]);
}

bool Sequence3Bit::ContainsNX(int start, int length) const {
  if (start < 0) start = 0;
  const int64_t reach = static_cast<int64_t>(start) + length;
  const int end = reach < mBaseSize ? static_cast<int>(reach) : mBaseSize;
  for (int i = start; i < end; ++i)
    if (IsNX(Code(i))) return true;
  return false;
}

std::string Sequence3Bit::Letters() const {
  std::string letters(mBaseSize, ' ');
  for (int i = 0; i < mBaseSize; ++i) letters[i] = LetterOf(Code(i));
  return letters;
}

bool FindFirstRecord(LineReader& lines) {
  FastaStart start;
  while (lines.NextRefusingZero()) {
    if (!start.ScanLine(lines.Line())) continue;
    if (!start.BeginsRecord()) throw NotFastaLine(start);
    return true;
  }
  return false;
}

namespace {

// Reads the next line into `line`; false (with an empty line) when none was
// left. A line holding a zero byte throws ZeroByteLine.
bool NextLine(LineReader& lines, std::string& line) {
  const bool got = lines.NextRefusingZero();
  line.assign(lines.Line());
  return got;
}

// Refuses a digit among the bases: throws DigitInBasesLine for the line last
// read, quoting the word of `line` that holds the byte at `at`.
[[noreturn]] void RefuseDigit(const LineReader& lines, const std::string& line, size_t at) {
  const char* text = line.data();
  throw DigitInBasesLine(lines.LineNumber(),
                         WordHolding(text, text + line.size(), text + at));
}

// Where the masked start of a read ends in `line`: at its first character
// without bit 0x20 or at a '>', npos when the whole line is masked. A digit
// before that is refused (digits are among the characters with bit 0x20).
size_t MaskedStartEnd(const LineReader& lines, const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if ((line[i] & 0x20) == 0 || line[i] == '>') return i;
    if (IsBaseLineDigit(line[i])) RefuseDigit(lines, line, i);
  }
  return std::string::npos;
}

// Refuses a digit in the part of a base line after the bases it gave, from
// `from` on (the bases themselves have no bit 0x20, so hold none).
void RefuseDigitAfter(const LineReader& lines, const std::string& line, size_t from) {
  const char* text = line.data();
  const char* digit = FindBaseLineDigit(text + from, text + line.size());
  if (digit != text + line.size()) RefuseDigit(lines, line, static_cast<size_t>(digit - text));
}

// Removes trailing blanks and tabs one at a time, printing for each the
// three debug lines that show the line from `from` on and the character
// removed (its position counted from `from`).
void TrimTrailingBlanks(std::string& line, size_t from) {
  const size_t readSize = line.size() - from;
  while (line.size() > from && (line.back() == ' ' || line.back() == '\t')) {
    size_t end = line.size() - 1 - from;
    std::cout << "bsize=" << readSize << '\n'
              << "Buffer=" << std::string_view(line).substr(from) << '\n'
              << "Consuming white space: " << std::hex
              << static_cast<int>(static_cast<unsigned char>(line.back())) << " sEnd=" << end
              << std::dec << '\n';
    line.pop_back();
  }
}

}  // namespace

bool Sequence3Bit::GetNextReadTrimLowQual(LineReader& lines, std::string& buffer) {
  mWords.clear();
  if (buffer.empty()) return false;
  if (buffer[0] == '1')
    NextLine(lines, buffer);
  else if (buffer[0] != '>')
    return false;

  int next = 0;
  mName = GetNextWSDelimitedString(buffer, 1, next);
  mDescription = (next >= 0 && next < static_cast<int>(buffer.size())) ? buffer.substr(next)
                                                                         : std::string();

  // Skip the masked start of the read, across line ends, up to the first
  // character without bit 0x20 or the next header. A carriage return ending a
  // line is no part of it; one inside a line ends the masked start.
  size_t start = std::string::npos;
  while (start == std::string::npos && NextLine(lines, buffer))
    start = MaskedStartEnd(lines, buffer);
  if (start == std::string::npos) {
    buffer.clear();
    return true;
  }
  if (buffer[start] == '>') {
    buffer.erase(0, start);
    return true;
  }

  // The first base line counts from the end of the masked start; the line
  // stays whole, so that a refusal quotes it as it stands.
  size_t from = start;
  for (;;) {
    if (!buffer.empty() && buffer[0] == '>') return true;
    TrimTrailingBlanks(buffer, from);
    RefuseDigitAfter(lines, buffer, from + ConcatenateCStringTrimLowQual(buffer.c_str() + from));
    if (lines.Stream().eof() || !NextLine(lines, buffer)) break;
    from = 0;
  }
  buffer.clear();
  return true;
}
