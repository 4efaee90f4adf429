// Read qualities: the read-quality file reader, the two-file entry point, and
// the set-up that gives every contig and read a quality of the right length.
#include <iostream>
#include <memory>
#include <string_view>

#include "AceFile.h"
#include "AceReadMemory.h"
#include "FastaStart.h"
#include "InputFile.h"
#include "FileUtils.h"
#include "ParseUtils.h"
#include "QualityValues.h"
#include "ZeroByte.h"


namespace {

// The lines of GetNextQuality: GetLine over the stream, the pending line
// kept in readbuf between calls ("^" when none has been read yet).
class BufferLines {
 public:
  explicit BufferLines(std::istream &in) : mIn(in) {}
  void Next() { GetLine(mIn); }
  char First() const { return readbuf[0]; }
  std::string Text() const { return readbuf.c_str(); }
  void AppendInts(std::vector<int> &values) const { GetIntsFromLine(readbuf.c_str(), values); }
  bool Good() const { return mIn.good(); }

 private:
  std::istream &mIn;
};

// The same lines taken from a block reader, for a whole file read at once,
// which refuses what is not a read-quality file: the pending line is the
// reader's current one ("^" before the first). Damage ends the lines there,
// as the end of input would, and Problem() says what it was: a line holding
// a zero byte (the line reader would hand out only the bytes before the
// zero), a first line that is not blank and not a header, a value that is
// not an integer.
class BlockLines {
 public:
  explicit BlockLines(std::istream &in) : mReader(in) {}
  void Next() {
    if (!mProblem.empty()) return;
    mReader.Next();
    mStarted = true;
    if (mReader.LineHeldZero()) mProblem = ZeroByteProblem(mReader.LineNumber());
  }
  // Reads up to the first line that is not blank, which must be a header;
  // false when it is not (or a line held a zero byte).
  bool FindFirstRecord() {
    FastaStart start;
    do Next();
    while (mProblem.empty() && !start.ScanLine(Line()) && mReader.Good());
    if (mProblem.empty() && !start.BeginsRecord()) mProblem = start.Problem();
    return mProblem.empty();
  }
  char First() const {
    if (!mStarted) return '^';
    return Line().empty() ? '\0' : Line()[0];
  }
  std::string Text() const { return mStarted ? std::string(Line()) : "^"; }
  // Appends the line's values; a word that is not an integer ends the lines.
  void AppendInts(std::vector<int> &values) {
    const std::string_view bad = GetIntTokensFromLine(Line(), values);
    if (!bad.empty()) {
      mProblem = NotQualityValueProblem(mReader.LineNumber(), bad);
      mBadValue = true;
    }
  }
  bool Good() const { return mProblem.empty() && mReader.Good(); }
  // What ended the lines early, worded to follow the file's name; empty
  // when nothing did.
  const std::string &Problem() const { return mProblem; }
  // True when that was a value that is not an integer: the record it cut
  // short is not taken.
  bool BadValue() const { return mBadValue; }

 private:
  std::string_view Line() const { return mProblem.empty() ? mReader.Line() : std::string_view(); }

  LineReader mReader;
  bool mStarted = false;
  std::string mProblem;
  bool mBadValue = false;
};

// One record of a read-quality file, as AceFile::GetNextQuality describes.
template <class Lines>
bool NextQualityRecord(Lines &lines, SequenceQuality &record) {
  record.mName.clear();
  record.mDescription.clear();
  record.mValues.clear();
  if (lines.First() == '^') lines.Next();
  // The pending line is the header, whatever its first character.
  std::string header = lines.Text();
  int next = 0;
  record.mName = GetNextWSDelimitedString(header, 1, next);
  if (next >= 0 && next < (int)header.size()) record.mDescription = header.substr(next);
  for (;;) {
    lines.Next();
    if (lines.First() == '>') break;  // stays pending for the next call
    lines.AppendInts(record.mValues);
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
// assembler extended the read, and the file holds the original one) is
// forced to quality 0 for every base when the qualities are set up; one that
// holds more (an assembler trimmed the read) takes the first values and
// drops the rest, so its values sit on the wrong bases where the trimmed
// part was at the start. Either way the consensus vote weighs the read by
// qualities that are not its own. Say once how many reads that is, beyond
// the set-up's line per read.
void ReportReadsWithUnfitQuality(const AceFile &ace, const AceFile::QualitiesGiven &given,
                                 const std::string &aceName, const std::string &qualityName) {
  const size_t unfit = given.tooFew + given.tooMany;
  if (unfit == 0) return;
  size_t reads = 0;
  for (const Contig &contig : ace) reads += contig.mReads.size();
  std::cerr << "WARNING: " << unfit << " of " << reads << " reads of " << aceName
            << " have a quality count that differs from their bases in " << qualityName << " ("
            << given.tooFew << " too few, " << given.tooMany << " too many; first: "
            << ace[given.firstUnfitContig].mReads[given.firstUnfitRead].mName
            << "); their consensus votes may be wrong." << std::endl;
}

}  // namespace

bool AceFile::GetNextQuality(std::istream &in, SequenceQuality &record) {
  BufferLines lines(in);
  return NextQualityRecord(lines, record);
}

AceFile::QualitiesGiven AceFile::GetReadsQuality(std::istream &in) {
  mReadProblem.clear();
  for (Contig &contig : *this) contig.mReadQualities.resize(contig.mReads.size());
  // The whole file is read here, so it can be read in blocks.
  BlockLines lines(in);
  SequenceQuality record;
  long long records = 0;
  QualitiesGiven given;
  if (lines.FindFirstRecord()) do {
    if (++records % 1024 == 0) AdviseHugePagesForHeap();
    if (!NextQualityRecord(lines, record) || lines.BadValue()) continue;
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
      given.reads++;

      const Sequence &read = contig.mReads[readIndex];
      bool complemented = readIndex < (int)contig.mComplemented.size() &&
                          contig.mComplemented[readIndex] == 'C';
      const std::vector<int> &values = record.mValues;
      size_t count = values.size();
      size_t used = 0;
      bool tooFew = false;
      quality.mValues.reserve(read.mBases.size());
      for (char base : read.mBases) {
        if (base == '*') {
          quality.mValues.push_back(0);
        } else if (used < count) {
          quality.mValues.push_back(complemented ? values[count - 1 - used] : values[used]);
          used++;
        } else {
          tooFew = true;
          std::cerr << read.mName << " Hey tempsize=" << count << " idx=" << used << "\t"
                    << " readsize=" << read.mBases.size() << std::endl;
        }
      }
      if (!tooFew && used == count) continue;
      (tooFew ? given.tooFew : given.tooMany)++;
      if (given.tooFew + given.tooMany == 1 || contigIndex < given.firstUnfitContig ||
          (contigIndex == given.firstUnfitContig && readIndex < given.firstUnfitRead)) {
        given.firstUnfitContig = contigIndex;
        given.firstUnfitRead = readIndex;
      }
    }
  } while (lines.Good());
  readbuf.assign(lines.Text());  // the program-wide line buffer ends as GetLine leaves it
  mReadProblem = lines.Problem();
  return given;
}

bool AceFile::ReadAll(std::string &aceName, std::string &qualityName, const std::string &aceOption,
                      const std::string &qualityOption) {
  std::cerr << std::endl << "Reading " << aceName << "...";
  bool ok;
  QualitiesGiven given;
  {
    idlxstream ace;
    if (!ace.OpenExactly(aceName)) {
      std::cerr << std::endl
                << "ERROR: Unable to open " << InputWithOption(aceName, aceOption)
                << ErrorReason(ace.Error()) << std::endl;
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
      std::cerr << std::endl
                << "ERROR: Unable to open " << InputWithOption(qualityName, qualityOption)
                << ErrorReason(qualities.Error()) << std::endl;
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
  // A file that names none of the reads (an empty file, one made for another
  // read set) would leave every read quality 0 and every base the consensus
  // is voted for again an N.
  if (given.reads == 0 && HasReads(*this)) {
    std::cerr << std::endl
              << "ERROR: read-quality file " << qualityName << " holds no quality for any read of "
              << aceName << "." << std::endl;
    return false;
  }
  std::cerr << "done." << std::endl;
  ReportReadsWithoutQuality(*this, aceName, qualityName);
  ReportReadsWithUnfitQuality(*this, given, aceName, qualityName);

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
