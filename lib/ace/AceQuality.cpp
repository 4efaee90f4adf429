// Read qualities: the read-quality file reader, the two-file entry point, and
// the set-up that gives every contig and read a quality of the right length.
#include <iostream>
#include <memory>
#include <string_view>

#include "AceFile.h"
#include "AceReadMemory.h"
#include "InputFile.h"
#include "FileUtils.h"
#include "ParseUtils.h"
#include "ZeroByte.h"


namespace {

// True when a word of the line is a number: its values are qualities, not
// the letters of a sequence that the value reader turns into zeros.
bool HasNumber(std::string_view line) {
  bool wordStart = true;
  for (size_t i = 0; i < line.size(); i++) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      wordStart = true;
      continue;
    }
    if (wordStart) {
      if ((c == '-' || c == '+') && i + 1 < line.size()) c = line[i + 1];
      if (c >= '0' && c <= '9') return true;
    }
    wordStart = false;
  }
  return false;
}

// The lines of GetNextQuality: GetLine over the stream, the pending line
// kept in readbuf between calls ("^" when none has been read yet).
class BufferLines {
 public:
  explicit BufferLines(std::istream &in) : mIn(in) {}
  void Next() { GetLine(mIn); }
  char First() const { return readbuf[0]; }
  std::string Text() const { return readbuf.c_str(); }
  void AppendInts(std::vector<int> &values) const { GetIntsFromLine(readbuf.c_str(), values); }
  bool HoldsNumber() const { return HasNumber(readbuf); }
  bool Good() const { return mIn.good(); }

 private:
  std::istream &mIn;
};

// The same lines taken from a block reader, for a whole file read at once:
// the pending line is the reader's current one ("^" before the first). A
// line holding a zero byte (damage: the line reader would hand out only the
// bytes before the zero) ends the lines there, as the end of input would.
class BlockLines {
 public:
  explicit BlockLines(std::istream &in) : mReader(in) {}
  void Next() {
    if (mZeroLine != 0) return;
    mReader.Next();
    mStarted = true;
    if (mReader.LineHeldZero()) mZeroLine = mReader.LineNumber();
  }
  char First() const {
    if (!mStarted) return '^';
    return Line().empty() ? '\0' : Line()[0];
  }
  std::string Text() const { return mStarted ? std::string(Line()) : "^"; }
  void AppendInts(std::vector<int> &values) {
    mScratch.assign(Line());  // the tokenizer works on strings
    GetIntsFromLine(mScratch, values);
  }
  bool HoldsNumber() const { return HasNumber(Line()); }
  bool Good() const { return mZeroLine == 0 && mReader.Good(); }
  // The number of the line that held a zero byte, 0 when none did.
  size_t ZeroLine() const { return mZeroLine; }

 private:
  std::string_view Line() const { return mZeroLine != 0 ? std::string_view() : mReader.Line(); }

  LineReader mReader;
  bool mStarted = false;
  size_t mZeroLine = 0;
  std::string mScratch;
};

// One record of a read-quality file, as AceFile::GetNextQuality describes;
// `numeric` (when given) tells whether a value line held a number.
template <class Lines>
bool NextQualityRecord(Lines &lines, SequenceQuality &record, bool *numeric = nullptr) {
  record.mName.clear();
  record.mDescription.clear();
  record.mValues.clear();
  if (lines.First() == '^') lines.Next();
  // The pending line is the header, whatever its first character.
  std::string header = lines.Text();
  int next = 0;
  record.mName = GetNextWSDelimitedString(header, 1, next);
  if (next >= 0 && next < (int)header.size()) record.mDescription = header.substr(next);
  if (numeric) *numeric = false;
  for (;;) {
    lines.Next();
    if (lines.First() == '>') break;  // stays pending for the next call
    lines.AppendInts(record.mValues);
    if (numeric && !*numeric) *numeric = lines.HoldsNumber();
    if (!lines.Good()) break;
  }
  return !record.mValues.empty();
}

bool HasReads(const AceFile &ace) {
  for (const Contig &contig : ace)
    if (!contig.mReads.empty()) return true;
  return false;
}

// The reads of `ace` for which `matches(contig, r)` holds, counted in file
// order: their number, the number of all reads, and the first one's name.
struct ReadCount {
  size_t matching = 0, reads = 0;
  const std::string *first = nullptr;
};
template <class Test>
ReadCount CountReads(const AceFile &ace, Test matches) {
  ReadCount count;
  for (const Contig &contig : ace)
    for (size_t r = 0; r < contig.mReads.size(); r++) {
      count.reads++;
      if (matches(contig, r) && count.matching++ == 0) count.first = &contig.mReads[r].mName;
    }
  return count;
}

// Reads that no record of the read-quality file named keep quality 0 for
// every base; say how many (a file cut at a record boundary, or one made for
// another read set, would otherwise pass unnoticed).
void ReportReadsWithoutQuality(const AceFile &ace, const std::string &aceName,
                               const std::string &qualityName) {
  const ReadCount missing = CountReads(ace, [](const Contig &contig, size_t r) {
    return r >= contig.mReadQualities.size() || contig.mReadQualities[r].mValues.empty();
  });
  if (missing.matching == 0) return;
  std::cerr << "WARNING: " << missing.matching << " of " << missing.reads << " reads of "
            << aceName << " have no quality in " << qualityName << " (first: " << *missing.first
            << "); their bases count as quality 0." << std::endl;
}

// A read whose record holds fewer qualities than the read has bases (an
// assembler edited the read, and the file holds the original one) is forced
// to quality 0 for every base when the qualities are set up, so the consensus
// vote weighs it by qualities that are not its own. Say once how many reads
// that is, beyond the set-up's line per read.
void ReportReadsWithUnfitQuality(const AceFile &ace, const std::string &aceName,
                                 const std::string &qualityName) {
  const ReadCount unfit = CountReads(ace, [](const Contig &contig, size_t r) {
    if (r >= contig.mReadQualities.size()) return false;
    const size_t given = contig.mReadQualities[r].mValues.size();
    return given != 0 && given != contig.mReads[r].mBases.size();
  });
  if (unfit.matching == 0) return;
  std::cerr << "WARNING: " << unfit.matching << " of " << unfit.reads << " reads of " << aceName
            << " have a quality count that differs from their bases in " << qualityName
            << " (first: " << *unfit.first << "); their consensus votes may be wrong." << std::endl;
}

}  // namespace

bool AceFile::GetNextQuality(std::istream &in, SequenceQuality &record) {
  BufferLines lines(in);
  return NextQualityRecord(lines, record);
}

size_t AceFile::GetReadsQuality(std::istream &in) {
  mReadProblem.clear();
  for (Contig &contig : *this) contig.mReadQualities.resize(contig.mReads.size());
  // The whole file is read here, so it can be read in blocks.
  BlockLines lines(in);
  SequenceQuality record;
  long long records = 0;
  size_t given = 0;
  bool numeric = false;
  do {
    if (++records % 1024 == 0) AdviseHugePagesForHeap();
    if (!NextQualityRecord(lines, record, &numeric)) continue;
    auto range = mReadHash.equal_range(record.mName);
    for (auto it = range.first; it != range.second; ++it) {
      int contigIndex = it->second;
      if (contigIndex < 0 || contigIndex >= (int)size()) continue;
      Contig &contig = (*this)[contigIndex];
      int readIndex = contig.mReadIdxMap[record.mName];
      if (readIndex < 0 || readIndex >= (int)contig.mReads.size() ||
          readIndex >= (int)contig.mReadQualities.size())
        continue;
      SequenceQuality &quality = contig.mReadQualities[readIndex];
      if (!quality.mValues.empty()) continue;  // the first record for a read wins
      quality.mName = record.mName;
      quality.mDescription = record.mDescription;
      if (numeric) given++;

      const Sequence &read = contig.mReads[readIndex];
      bool complemented = readIndex < (int)contig.mComplemented.size() &&
                          contig.mComplemented[readIndex] == 'C';
      const std::vector<int> &values = record.mValues;
      size_t count = values.size();
      size_t used = 0;
      quality.mValues.reserve(read.mBases.size());
      for (char base : read.mBases) {
        if (base == '*') {
          quality.mValues.push_back(0);
        } else if (used < count) {
          quality.mValues.push_back(complemented ? values[count - 1 - used] : values[used]);
          used++;
        } else {
          std::cerr << read.mName << " Hey tempsize=" << count << " idx=" << used << "\t"
                    << " readsize=" << read.mBases.size() << std::endl;
        }
      }
    }
  } while (lines.Good());
  readbuf.assign(lines.Text());  // the program-wide line buffer ends as GetLine leaves it
  if (lines.ZeroLine() != 0)
    mReadProblem = ZeroByteProblem(lines.ZeroLine());
  return given;
}

bool AceFile::ReadAll(std::string &aceName, std::string &qualityName) {
  std::cerr << std::endl << "Reading " << aceName << "...";
  bool ok;
  size_t given = 0;
  {
    idlxstream ace;
    if (!ace.OpenExactly(aceName)) {
      std::cerr << std::endl << "Unable to open " << aceName << std::endl;
      return false;
    }
    ok = Read(ace, aceName);
    // Damage the reader found lies before the end, where the data after the
    // compressed part begins.
    if (!ok && mReadProblem.empty() && ace.DataAfterCompressedPart())
      mReadProblem = kDataAfterCompressedPart;
  }
  if (!ok) {
    std::cerr << std::endl;
    ReportReadFailure(aceName);
    return false;
  }
  std::cerr << "done." << std::endl;
  ReportUnwrittenSinglets(aceName);
  BuildReadHash();

  std::cerr << "Reading " << qualityName << "...";
  {
    idlxstream qualities;
    if (!qualities.OpenExactly(qualityName)) {
      std::cerr << std::endl << "Unable to open " << qualityName << std::endl;
      return false;
    }
    given = GetReadsQuality(qualities);
    ok = !qualities.bad();
    if (mReadProblem.empty() && qualities.DataAfterCompressedPart())
      mReadProblem = kDataAfterCompressedPart;
  }
  if (!mReadProblem.empty()) {
    std::cerr << std::endl << "ERROR: " << qualityName << mReadProblem << std::endl;
    return false;
  }
  if (!ok) {
    std::cerr << std::endl << "ERROR: " << qualityName << " is damaged or truncated." << std::endl;
    return false;
  }
  // A file that names none of the reads (an empty file, the reads' FASTA
  // given by mistake) would leave every read quality 0 and every base the
  // consensus is voted for again an N.
  if (given == 0 && HasReads(*this)) {
    std::cerr << std::endl
              << "ERROR: read-quality file " << qualityName << " holds no quality for any read of "
              << aceName << "." << std::endl;
    return false;
  }
  std::cerr << "done." << std::endl;
  ReportReadsWithoutQuality(*this, aceName, qualityName);
  ReportReadsWithUnfitQuality(*this, aceName, qualityName);

  SetUpQualitiesAndTrims();
  return true;
}

namespace {

// Gives the contig's quality and each read's quality the length of its
// bases, as AddFakeQualityValues describes.
void FillMissingQualities(Contig &contig, std::vector<int> &contigValues) {
  if (contigValues.size() != contig.mBases.size()) {
    if (!contigValues.empty())
      std::cerr << "Forcing quality size match:" << contig.mName
                << " size=" << contig.mBases.size() << " qual size=" << contigValues.size()
                << " BQ.size=" << contig.mConsensusQuality.mValues.size() << std::endl;
    contigValues.assign(contig.mBases.size(), 20);
  }
  if (contig.mReadQualities.size() != contig.mReads.size()) {
    if (!contig.mReadQualities.empty())
      std::cerr << "Forcing size match: " << contig.mName
                << " read size=" << contig.mReads.size() << contig.mName
                << " quality size=" << contig.mReadQualities.size() << std::endl;
    contig.mReadQualities.resize(contig.mReads.size());
  }
  for (size_t j = 0; j < contig.mReads.size(); j++) {
    const Sequence &read = contig.mReads[j];
    std::vector<int> &values = contig.mReadQualities[j].mValues;
    if (values.size() == read.mBases.size()) continue;
    if (!values.empty())
      std::cerr << "\t Forcing size to match: " << read.mName
                << " readsize=" << read.mBases.size() << " qual size=" << values.size()
                << std::endl;
    values.assign(read.mBases.size(), 0);
  }
}

}  // namespace

void AceFile::CopyBQToQuality() {
  if (mContigQualities.size() < size()) mContigQualities.resize(size());
  for (size_t i = 0; i < size(); i++)
    mContigQualities[i].mValues = (*this)[i].mConsensusQuality.mValues;
}

void AceFile::AddFakeQualityValues() {
  if (mContigQualities.size() < size()) mContigQualities.resize(size());
  for (size_t i = 0; i < size(); i++) {
    AdviseHugePagesForHeap();
    FillMissingQualities((*this)[i], mContigQualities[i].mValues);
  }
}

void AceFile::SetUpQualitiesAndTrims() {
  // Each step of a contig depends only on that contig, and after the fake
  // values every quality has its read's length, so the trims write no
  // messages: the messages come out in the same order as step by step.
  if (mContigQualities.size() < size()) mContigQualities.resize(size());
  for (size_t i = 0; i < size(); i++) {
    AdviseHugePagesForHeap();
    Contig &contig = (*this)[i];
    mContigQualities[i].mValues = contig.mConsensusQuality.mValues;
    FillMissingQualities(contig, mContigQualities[i].mValues);
    contig.CalculateTrim(mContigTrimQuality);
    contig.CalculateReadTrims(mReadTrimQuality);
  }
}
