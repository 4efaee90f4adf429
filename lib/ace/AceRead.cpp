// The ACE reader: a line-based, forgiving parser that looks for each record by
// its keyword, takes the few fields the model needs and skips everything else.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <iostream>

#include "AceFile.h"
#include "AceReadMemory.h"
#include "InputFile.h"
#include "ParseUtils.h"

namespace {

bool OnlyWhiteSpace(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\n') return false;
  return true;
}

// Looks for the record `keyword` as FindTokenPlusWS does, but never leaves
// the current contig: the search stops (false) at a line that is a record
// line of one of `stops`, which then stays the current line. This keeps a
// missing record from pulling the records of the next contig into this one.
bool FindRecord(LineReader &in, std::string_view keyword, std::string_view &line,
                std::initializer_list<const char *> stops) {
  bool current = true;
  for (;;) {
    size_t at = line.find(keyword);
    if (at != std::string_view::npos) {
      if (current) return true;
      size_t after = at + keyword.size();
      if (after >= line.size() || line[after] == ' ' || line[after] == '\t' ||
          line[after] == '\n')
        return true;
      std::cerr << "Find Token How did we get here? " << std::endl;
      std::cerr << "feature=" << keyword << "idx=" << at << " linesize=" << line.size()
                << " templine=" << line << std::endl;
      return false;
    }
    for (const char *stop : stops)
      if (ContainsWSPadded(line, stop)) return false;
    bool more = in.Next();
    line = in.Line();
    if (!more) return false;
    current = false;
  }
}

void AppendLine(std::vector<char> &bases, std::string_view line) {
  bases.insert(bases.end(), line.begin(), line.end());
}

// The per-read lists taken from AF lines are matched to the reads by order;
// make them exactly as long as the read list, a missing align start being 0
// with orientation 'U', so that no later step reads past a list's end.
void ReconcileAlignLists(Contig &contig) {
  size_t reads = contig.mReads.size();
  if (contig.mAlignStart.size() != reads || contig.mComplemented.size() != reads) {
    std::cerr << "WARNING: " << contig.mName << " AF lines=" << contig.mAlignStart.size()
              << " reads=" << reads << std::endl;
    contig.mAlignStart.resize(reads, 0);
    contig.mComplemented.resize(reads, 'U');
  }
}

// True for the AS record: a line whose first word is "AS".
bool IsASLine(std::string_view line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line.compare(at, 2, "AS") != 0) return false;
  at += 2;
  return at >= line.size() || line[at] == ' ' || line[at] == '\t';
}

// Every read must lie at least partly on its contig's consensus (reads that
// overhang an end are normal), and the contig's reads together must span
// fewer positions than an int can count: cutting and trimming re-base align
// starts and size pieces by them. A read placed far off, typically by one
// corrupt AF start, would otherwise make a piece of that length. False, with
// `problem` naming the read, when a read breaks either rule.
bool CheckPlacements(const Contig &contig, std::string &problem) {
  const long long length = (long long)contig.mBases.size();
  const size_t count = std::min(contig.mReads.size(), contig.mAlignStart.size());
  long long lowest = 0, highest = 0;
  size_t lowestRead = 0;
  for (size_t i = 0; i < count; i++) {
    const long long start = contig.mAlignStart[i];
    const long long first = start - 1;
    // A read without bases is taken to occupy its start position.
    const long long last = std::max(first, start + (long long)contig.mReads[i].mBases.size() - 2);
    bool placed = last >= 0 && first < length && last <= INT_MAX;
    if (placed && (i == 0 || first < lowest)) {
      lowest = first;
      lowestRead = i;
    }
    if (placed && (i == 0 || last > highest)) highest = last;
    if (placed && highest - lowest >= INT_MAX) {
      placed = false;
      i = lowestRead;
    }
    if (!placed) {
      problem = ": read " + contig.mReads[i].mName + " of contig " + contig.mName +
                " placed at " + std::to_string(contig.mAlignStart[i]) +
                ", outside the contig (length " + std::to_string(length) + ").";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ContainsWSPadded(std::string_view line, std::string_view keyword) {
  size_t at = line.find(keyword);
  if (at == std::string_view::npos) return false;
  size_t after = at + keyword.size();
  return after >= line.size() || line[after] == ' ' || line[after] == '\t' ||
         line[after] == '\n';
}

bool FindTokenPlusWS(LineReader &in, std::string_view keyword, std::string_view &line) {
  return FindRecord(in, keyword, line, {});
}

bool AceFile::Read(std::string fileName) {
  bool ok;
  {
    idlxstream in;
    if (!in.OpenExactly(fileName)) {
      std::cerr << "Unable to open " << fileName << " as an ace file." << std::endl;
      return false;
    }
    ok = Read(in);
  }
  if (!ok) ReportReadFailure(fileName);
  BuildReadHash();
  SetUpQualitiesAndTrims();
  ComputeAllContigStats();
  return ok;
}

void AceFile::ReportReadFailure(const std::string &fileName) const {
  if (mReadProblem.empty())
    std::cerr << "ERROR: " << fileName << " is damaged or truncated." << std::endl;
  else
    std::cerr << "ERROR: " << fileName << mReadProblem << std::endl;
}

bool AceFile::Read(std::istream &stream) {
  LineReader in(stream);
  mValid = 1;
  mReadProblem.clear();
  clear();
  // The AS line opens an ACE file; anything else (an empty file, another
  // kind of file) has no AS line before its first contig.
  bool haveAS = false;
  while (in.Next()) {
    if (IsASLine(in.Line())) {
      haveAS = true;
      break;
    }
    if (ContainsWSPadded(in.Line(), "CO")) break;
  }
  if (!haveAS) {
    if (!stream.bad()) mReadProblem = " is not an ACE file (no AS line).";
    return false;
  }
  // The tokenizers work on strings.
  std::string counts(in.Line());
  int pos = 0;
  mNumContigs = NextInt(counts, pos);
  mNumReads = NextInt(counts, pos);
  if (mNumContigs < 0) mNumContigs = 0;
  // Contigs are added as their CO records arrive (the announced count only
  // bounds them), so a damaged AS count cannot allocate without limit.
  reserve(std::min(mNumContigs, 4096));

  int contigIndex = 0;
  std::string_view line;
  // RD records of each contig; a contig whose reads were cut off keeps the
  // entries its AF lines made, so the read list does not tell.
  std::vector<int> readRecords;
  do {
    if (!FindTokenPlusWS(in, "CO", line)) continue;
    line = ParseCO(in, line, contigIndex);
    if (!mReadProblem.empty()) return false;
    readRecords.push_back(0);
    if (FindRecord(in, "BQ", line, {"AF", "BS", "RD", "CO"})) line = ParseBQ(in, line, contigIndex);
    if (FindRecord(in, "AF", line, {"RD", "CO"})) line = ParseAF(in, line, contigIndex);
    if (FindRecord(in, "BS", line, {"RD", "CO"})) line = ParseBS(in, line, contigIndex);
    if (FindRecord(in, "RD", line, {"CO"})) {
      line = ParseRD(in, line, contigIndex);
      if (!mReadProblem.empty()) return false;
      readRecords.back() = (int)(*this)[contigIndex].mReads.size();
    }
    ReconcileAlignLists((*this)[contigIndex]);
    contigIndex++;
  } while (in.Good());
  readbuf.assign(in.Line());  // the program-wide line buffer ends as GetLine leaves it

  for (Contig &contig : *this) {
    if ((int)contig.mReads.size() != contig.mNumReads) {
      std::cerr << "INCONSISTENT CONTIG READS: " << contig.mName
                << " Reads seen=" << contig.mReads.size()
                << "  reads reported=" << contig.mNumReads << std::endl;
      mValid = 0;
    }
  }
  int seen = 0;
  for (Contig &contig : *this)
    if (!contig.mBases.empty()) seen++;
  if (seen != mNumContigs) {
    std::cerr << "INCONSISTENT ACE FILE: Contigs seen = " << seen
              << " contigs reported=" << mNumContigs << std::endl;
    mValid = 0;
  }
  // A failed read (as opposed to a clean end) leaves the stream bad.
  if (stream.bad()) return false;
  // An interrupted copy ends early: it holds fewer contigs, or fewer reads
  // in its last contig, than were announced.
  if ((int)size() < mNumContigs) {
    mReadProblem = " is truncated: its AS line announces " + std::to_string(mNumContigs) +
                   " contigs, " + std::to_string(size()) + " found.";
    return false;
  }
  for (size_t i = 0; i < size(); i++) {
    const Contig &contig = (*this)[i];
    if (readRecords[i] < contig.mNumReads) {
      mReadProblem = " is truncated: contig " + contig.mName + " announces " +
                     std::to_string(contig.mNumReads) + " reads, " +
                     std::to_string(readRecords[i]) + " found.";
      return false;
    }
  }
  for (const Contig &contig : *this)
    if (!CheckPlacements(contig, mReadProblem)) return false;
  return true;
}

std::string_view AceFile::ParseCO(LineReader &in, std::string_view line, int contigIndex) {
  if (contigIndex >= mNumContigs) {
    std::cerr << "ContigNum=" << contigIndex << " (*this).size=" << mNumContigs << std::endl;
    exit(1);
  }
  AdviseHugePagesForHeap();
  if ((int)size() <= contigIndex) resize(contigIndex + 1);
  Contig &contig = (*this)[contigIndex];
  contig.mBases.clear();
  contig.mReads.clear();
  contig.mAlignStart.clear();
  contig.mComplemented.clear();

  const size_t lineNumber = in.LineNumber();
  std::string fields(line);
  int pos = 2;
  contig.mName = GetNextWSDelimitedString(fields, pos, pos);
  contig.mNumPaddedBases = NextInt(fields, pos);
  contig.mNumReads = NextInt(fields, pos);
  contig.mNumBaseSeqs = NextInt(fields, pos);
  // The counts are read saturated: INT_MAX stands for anything beyond.
  const char *damage = nullptr;
  if (contig.mName.empty())
    damage = "CO record without a contig name.";
  else if (contig.mNumPaddedBases < 0 || contig.mNumPaddedBases == INT_MAX)
    damage = "CO record with a base count out of range.";
  else if (contig.mNumReads < 0 || contig.mNumReads == INT_MAX)
    damage = "CO record with a read count out of range.";
  if (damage) {
    mReadProblem = ": line " + std::to_string(lineNumber) + ": " + damage;
    return line;
  }
  if (contig.mNumPaddedBases > 0)
    contig.mBases.reserve(std::min(contig.mNumPaddedBases, 1 << 26));

  while (in.Next() && !ContainsWSPadded(in.Line(), "BQ") && !OnlyWhiteSpace(in.Line())) {
    AppendLine(contig.mBases, in.Line());
    if (!in.Good()) break;
  }
  line = in.Line();
  if (contig.mNumPaddedBases != (int)contig.mBases.size())
    std::cerr << "WARNING: PaddedBases = " << contig.mNumPaddedBases
              << " C.mConsensus.size=" << contig.mBases.size() << std::endl;
  return line;
}

std::string_view AceFile::ParseBQ(LineReader &in, std::string_view /* the BQ line itself */,
                                  int contigIndex) {
  Contig &contig = (*this)[contigIndex];
  std::vector<int> &quality = contig.mConsensusQuality.mValues;
  const std::vector<char> &consensus = contig.mBases;
  quality.clear();
  quality.reserve(consensus.size());
  size_t p = 0;
  std::vector<int> values;
  std::string fields;
  while (in.Next()) {
    std::string_view line = in.Line();
    if (ContainsWSPadded(line, "AF") || OnlyWhiteSpace(line)) break;
    values.clear();
    fields.assign(line);
    GetIntsFromLine(fields, values);
    for (int value : values) {
      while (p < consensus.size() && consensus[p] == '*') {
        quality.push_back(0);
        p++;
      }
      // Values beyond the consensus have no position to go to; drop them.
      if (p >= consensus.size()) break;
      quality.push_back(value);
      p++;
    }
    if (!in.Good()) break;
  }
  return in.Line();
}

std::string_view AceFile::ParseAF(LineReader &in, std::string_view line, int contigIndex) {
  Contig &contig = (*this)[contigIndex];
  std::string fields;
  // Room for the announced reads (within reason), so that the lists grow
  // without moving their reads.
  size_t expected = (size_t)std::max(0, std::min(contig.mNumReads, 1 << 16));
  contig.mReads.reserve(expected);
  contig.mAlignStart.reserve(expected);
  contig.mComplemented.reserve(expected);
  for (size_t n = 0;; n++) {
    contig.mReads.resize(n + 1);
    contig.mAlignStart.resize(n + 1, 0);
    contig.mComplemented.resize(n + 1, 0);
    fields.assign(line);
    int pos = 2;
    GetNextWSDelimitedString(fields, pos, pos);  // the read name: AF lines go by order
    std::string orientation = GetNextWSDelimitedString(fields, pos, pos);
    contig.mComplemented[n] = orientation.empty() ? 'U' : orientation[0];
    contig.mAlignStart[n] = GetNextInteger(fields, pos, pos);
    in.Next();
    line = in.Line();
    if (!(ContainsWSPadded(line, "AF") && in.Good())) return line;
  }
}

std::string_view AceFile::ParseBS(LineReader &in, std::string_view line, int contigIndex) {
  Contig &contig = (*this)[contigIndex];
  std::string fields;
  for (size_t n = 0;; n++) {
    contig.mBaseSegments.resize(n + 1);
    BaseSegment &segment = contig.mBaseSegments[n];
    fields.assign(line);
    int pos = 2;
    segment.start = NextInt(fields, pos);
    segment.end = NextInt(fields, pos);
    segment.readName = GetNextWSDelimitedString(fields, pos, pos);
    in.Next();
    line = in.Line();
    if (!(ContainsWSPadded(line, "BS") && in.Good())) return line;
  }
}

std::string_view AceFile::ParseRD(LineReader &in, std::string_view line, int contigIndex) {
  Contig &contig = (*this)[contigIndex];
  std::string fields;
  size_t r = 0;
  // A read whose RD line has been seen but not yet its DS line. Some writers
  // leave out DS lines: such a read is completed (with an empty description)
  // by the next RD line, the next contig or the end of input.
  bool pending = false;
  for (;;) {
    if (ContainsWSPadded(line, "RD")) {
      if (pending) r++;
      pending = true;
      contig.mReads.resize(r + 1);
      Sequence &read = contig.mReads[r];
      fields.assign(line);
      int pos = 2;
      read.mName = GetNextWSDelimitedString(fields, pos, pos);
      if (read.mName.empty()) {
        mReadProblem = ": line " + std::to_string(in.LineNumber()) + ": RD record without a read name.";
        return line;
      }
      int announced = NextInt(fields, pos);
      if (announced > 0) read.mBases.reserve(read.mBases.size() + std::min(announced, 1 << 24));
      while (in.Next() && !OnlyWhiteSpace(in.Line())) {
        AppendLine(read.mBases, in.Line());
        if (!in.Good()) break;
      }
      line = in.Line();
    } else if (ContainsWSPadded(line, "DS")) {
      if (pending) {
        Sequence &read = contig.mReads[r];
        size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
          read.mDescription.assign(line);
        else
          read.mDescription.assign(line.substr(blank + 1));
        contig.RecordTemplateInfo((int)r);
        r++;
        pending = false;
      }
    } else if (ContainsWSPadded(line, "QA")) {
      contig.mQALines.emplace_back(line);
    } else if (ContainsWSPadded(line, "CO")) {
      return line;
    }
    if (!in.Good()) break;
    in.Next();
    line = in.Line();
  }
  return std::string_view();
}

void Contig::RecordTemplateInfo(int readIndex) {
  if (readIndex < 0 || readIndex >= (int)mReads.size()) return;
  Sequence &read = mReads[readIndex];
  const std::string &description = read.mDescription;
  size_t at = description.find("TEMPLATE:");
  if (at == std::string::npos) return;
  int next = 0;
  std::string templateName = GetNextWSDelimitedString(description, (int)at + 10, next);
  if (templateName.empty() || ContainsOnlyWS(templateName)) return;

  int direction = 0;
  size_t dirAt = description.find("DIRECTION:");
  if (dirAt != std::string::npos) {
    std::string token = GetNextWSDelimitedString(description, (int)dirAt + 11, next);
    direction = Contains(token, "fwd") ? 0 : 1;
  }
  mTemplateReads.insert(std::make_pair(templateName, readIndex));
  mReadTemplates[read.mName] = templateName;
  mReadDirections[readIndex] = direction;
}
