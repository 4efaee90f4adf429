#include "Sequence3Bit.h"

#include <climits>
#include <iostream>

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

void Sequence3Bit::ConcatenateCStringTrimLowQual(const char* line) {
  const char* end = line;
  while (*end != 0 && (*end & 0x20) == 0) ++end;
  if (static_cast<size_t>(end - line) > static_cast<size_t>(sMaxBases - mBaseSize))
    throw ReadTooLong(mName);
  for (const char* c = line; c != end; ++c) AppendBase(*c);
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

// Where the masked start of a read ends in `line`: at its first character
// without bit 0x20 or at a '>', npos when the whole line is masked.
size_t MaskedStartEnd(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if ((line[i] & 0x20) == 0 || line[i] == '>') return i;
  return std::string::npos;
}

// Removes trailing blanks and tabs one at a time, printing for each the
// three debug lines that show the line and the character removed.
void TrimTrailingBlanks(std::string& line) {
  const size_t readSize = line.size();
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
    size_t end = line.size() - 1;
    std::cout << "bsize=" << readSize << '\n'
              << "Buffer=" << line << '\n'
              << "Consuming white space: " << std::hex
              << static_cast<int>(static_cast<unsigned char>(line[end])) << " sEnd=" << end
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
  while (start == std::string::npos && NextLine(lines, buffer)) start = MaskedStartEnd(buffer);
  if (start == std::string::npos) {
    buffer.clear();
    return true;
  }
  buffer.erase(0, start);
  if (buffer[0] == '>') return true;

  for (;;) {
    if (!buffer.empty() && buffer[0] == '>') return true;
    TrimTrailingBlanks(buffer);
    ConcatenateCStringTrimLowQual(buffer.c_str());
    if (lines.Stream().eof() || !NextLine(lines, buffer)) break;
  }
  buffer.clear();
  return true;
}
