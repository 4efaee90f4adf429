// The ACE reader: a line-based, forgiving parser that looks for each record by
// its keyword, takes the few fields the model needs and skips everything else.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <iostream>

#include "AceFile.h"
#include "AceReadMemory.h"
#include "EndProgram.h"
#include "EscapedByte.h"
#include "InputFile.h"
#include "ParseUtils.h"

namespace {

// Where `keyword` stands as the first word of `line` (blanks may come before
// it), or npos. A record keyword counts only there: descriptions, read names
// and tag comments may hold the same letters ("x2_FORWARD", "DISCO ").
size_t KeywordAt(std::string_view line, std::string_view keyword) {
  const size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line.compare(at, keyword.size(), keyword) != 0)
    return std::string_view::npos;
  return at;
}

// Where the fields after the record keyword of `line` begin.
int FieldsStart(std::string_view line, std::string_view keyword) {
  const size_t at = KeywordAt(line, keyword);
  return (int)((at == std::string_view::npos ? 0 : at) + keyword.size());
}

// "CT{", "RT{", "WA{", "WR{", blanks allowed before the brace.
bool OpensTagBlock(std::string_view line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line.size() - at < 3) return false;
  const char a = line[at], b = line[at + 1];
  if (!((a == 'C' && b == 'T') || (a == 'R' && b == 'T') || (a == 'W' && (b == 'A' || b == 'R'))))
    return false;
  at = line.find_first_not_of(" \t", at + 2);
  return at != std::string_view::npos && line[at] == '{';
}

// "}" alone (blanks around it): the end of a tag block. A comment inside a
// tag block ends with "C}", which does not end the block.
bool ClosesTagBlock(std::string_view line) {
  const size_t at = line.find_first_not_of(" \t");
  return at != std::string_view::npos && line[at] == '}' &&
         line.find_first_not_of(" \t", at + 1) == std::string_view::npos;
}

}  // namespace

// The lines of one ACE input with what every line is checked for. A zero
// byte is damage (the line reader ends a line at it, which would drop the
// rest of a consensus line or rename a read). Tag blocks are counted, since
// the model keeps no tags, and read past: a block's opening line is handed
// out (no record parser takes it), the lines up to its closing "}" are not,
// so that a comment line holding a record keyword is never taken for a
// record. The first damage a record parser finds is kept here and ends the
// reading as the end of input would, so that no record after it is taken
// for part of the damaged one.
class AceLines {
 public:
  AceLines(std::istream &in, const std::string &name) : mReader(in), mName(name) {}

  bool Next() {
    if (mOpenBlock != 0 && !SkipTagBlock()) return false;
    if (!NextChecked()) return false;
    if (OpensTagBlock(mReader.Line())) {
      mTagBlocks++;
      mOpenBlock = LineNumber();
    }
    return true;
  }
  // Called once the record parsers are done: a tag block opened on the last
  // line read is still to be closed.
  void Finish() {
    if (mOpenBlock != 0) SkipTagBlock();
  }
  std::string_view Line() const { return Damaged() ? std::string_view() : mReader.Line(); }
  size_t LineNumber() const { return mReader.LineNumber(); }
  // False once the input has ended, failed or turned out damaged.
  bool Good() const { return !Damaged() && mReader.Good(); }
  // True once the input itself has ended (or failed).
  bool InputEnded() const { return !mReader.Good(); }
  const std::string &Name() const { return mName; }
  int TagBlocks() const { return mTagBlocks; }

  // Records `problem` (worded to follow the file name) unless damage was
  // found before.
  void Damage(std::string problem) {
    if (mDamage.empty()) mDamage = std::move(problem);
  }
  bool Damaged() const { return !mDamage.empty(); }
  const std::string &Problem() const { return mDamage; }

 private:
  bool NextChecked() {
    if (Damaged() || !mReader.Next()) return false;
    if (mReader.LineHeldZero()) {
      Damage(": line " + std::to_string(LineNumber()) + " holds a zero byte.");
      return false;
    }
    return true;
  }

  // Reads the lines of the open tag block through its closing line; the
  // input ending first means it was cut off inside the block.
  bool SkipTagBlock() {
    const size_t opener = mOpenBlock;
    mOpenBlock = 0;
    do {
      if (!NextChecked()) {
        Damage(" is truncated: the tag block opened on line " + std::to_string(opener) +
               " is not closed.");
        return false;
      }
    } while (!ClosesTagBlock(mReader.Line()));
    return true;
  }

  LineReader mReader;
  const std::string &mName;
  std::string mDamage;
  int mTagBlocks = 0;
  size_t mOpenBlock = 0;  // the line of a tag block handed out but not yet read past
};

namespace {

std::string AtLine(size_t lineNumber) { return ": line " + std::to_string(lineNumber) + ": "; }

// The characters of an ACE base line: letters, the pad '*' and '-'.
bool IsBaseCharacter(unsigned char c) {
  return ((unsigned char)((c | 0x20) - 'a') < 26) | (c == '*') | (c == '-');
}

// True when the line holds base characters only. Every base of an assembly
// passes here, so the loop has no early exit and no branch: the compiler
// checks many bytes at once.
bool AllBaseCharacters(std::string_view line) {
  unsigned char bad = 0;
  for (char c : line) bad |= !IsBaseCharacter((unsigned char)c);
  return bad == 0;
}

// How a character that is not a base is named in a message.
std::string Describe(unsigned char c) {
  if (c == ' ') return "a blank";
  if (c == '\t') return "a tab";
  if (c == '\r') return "a carriage return";
  if (c > ' ' && c < 127) return std::string("'") + (char)c + "'";
  std::string shown = "the byte ";
  AppendEscapedByte(shown, c);
  return shown;
}

bool OnlyWhiteSpace(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\n') return false;
  return true;
}

// Looks for the record `keyword` as FindTokenPlusWS does, but never leaves
// the current contig: the search stops (false) at a line that is a record
// line of one of `stops`, which then stays the current line. This keeps a
// missing record from pulling the records of the next contig into this one.
bool FindRecord(AceLines &in, std::string_view keyword, std::string_view &line,
                std::initializer_list<const char *> stops) {
  bool current = true;
  for (;;) {
    size_t at = KeywordAt(line, keyword);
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
      if (IsRecordLine(line, stop)) return false;
    bool more = in.Next();
    line = in.Line();
    if (!more) return false;
    current = false;
  }
}

// Appends a base line of `owner` ("read r1", "contig c1"); a character no
// base line holds is damage (a record line run into the bases, say, when a
// blank line is missing), and the line is not taken. Blanks and tabs at the
// end of the line, left there by some editors, are no part of it.
bool AppendBases(AceLines &in, std::vector<char> &bases, std::string_view line,
                 const char *kind, const std::string &owner) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (!AllBaseCharacters(line)) {
    size_t at = 0;
    while (IsBaseCharacter((unsigned char)line[at])) at++;
    in.Damage(AtLine(in.LineNumber()) + "the bases of " + kind + " " + owner + " hold " +
              Describe((unsigned char)line[at]) + ".");
    return false;
  }
  bases.insert(bases.end(), line.begin(), line.end());
  return true;
}

// True when the QA line holds four numbers after its keyword (the clear
// range and the alignment range of the read).
bool HoldsFourNumbers(std::string_view line) {
  size_t at = (size_t)FieldsStart(line, "QA");
  for (int n = 0; n < 4; n++) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) at++;
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) at++;
    const size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') at++;
    if (at == digits) return false;
    if (at < line.size() && line[at] != ' ' && line[at] != '\t') return false;
  }
  return true;
}

// The per-read lists taken from AF lines are matched to the reads by order;
// make them exactly as long as the read list, a missing align start being 0
// with orientation 'U', so that no later step reads past a list's end.
void MatchAlignLists(Contig &contig) {
  contig.mAlignStart.resize(contig.mReads.size(), 0);
  contig.mComplemented.resize(contig.mReads.size(), 'U');
}

void ReconcileAlignLists(Contig &contig) {
  size_t reads = contig.mReads.size();
  if (contig.mAlignStart.size() != reads || contig.mComplemented.size() != reads) {
    std::cerr << "WARNING: " << contig.mName << " AF lines=" << contig.mAlignStart.size()
              << " reads=" << reads << std::endl;
    MatchAlignLists(contig);
  }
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

bool IsRecordLine(std::string_view line, std::string_view keyword) {
  size_t at = KeywordAt(line, keyword);
  if (at == std::string_view::npos) return false;
  size_t after = at + keyword.size();
  return after >= line.size() || line[after] == ' ' || line[after] == '\t' ||
         line[after] == '\n';
}

bool FindTokenPlusWS(AceLines &in, std::string_view keyword, std::string_view &line) {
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
    ok = Read(in, fileName);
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

void AceFile::ReportTagBlocks(const std::string &fileName) const {
  if (mTagBlocks > 0)
    std::cerr << "WARNING: " << fileName << " holds " << mTagBlocks
              << " tag blocks; they are not carried to the output." << std::endl;
}

bool AceFile::Read(std::istream &stream, const std::string &name) {
  AceLines in(stream, name);
  mValid = 1;
  mReadProblem.clear();
  mTagBlocks = 0;
  clear();
  // The AS line opens an ACE file; anything else (an empty file, another
  // kind of file) has no AS line before its first contig.
  bool haveAS = false;
  while (in.Next()) {
    if (IsRecordLine(in.Line(), "AS")) {
      haveAS = true;
      break;
    }
    if (IsRecordLine(in.Line(), "CO")) break;
  }
  if (!haveAS) {
    if (in.Damaged())
      mReadProblem = in.Problem();
    else if (!stream.bad())
      mReadProblem = " is not an ACE file (no AS line).";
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
    // Damage before the end of the input is reported as it is. Damage that
    // the end of the input cut short is reported after the checks below: a
    // copy cut inside a read that also lacks contigs or reads is truncated.
    if (in.Damaged() && !in.InputEnded()) {
      MatchAlignLists((*this)[contigIndex]);  // what is read stays consistent
      mReadProblem = in.Problem();
      return false;
    }
    ReconcileAlignLists((*this)[contigIndex]);
    contigIndex++;
  } while (in.Good());
  in.Finish();
  if (in.Damaged() && !in.InputEnded()) {
    mReadProblem = in.Problem();
    return false;
  }
  mTagBlocks = in.TagBlocks();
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
  if (in.Damaged()) {
    mReadProblem = in.Problem();
    return false;
  }
  for (const Contig &contig : *this)
    if (!CheckPlacements(contig, mReadProblem)) return false;
  return true;
}

std::string_view AceFile::ParseCO(AceLines &in, std::string_view line, int contigIndex) {
  if (contigIndex >= mNumContigs) {
    std::cerr << "ERROR: " << in.Name() << " holds more contigs than its AS line announces ("
              << mNumContigs << ")." << std::endl;
    std::cerr << "ContigNum=" << contigIndex << " (*this).size=" << mNumContigs << std::endl;
    EndProgram(1);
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
  int pos = FieldsStart(line, "CO");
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

  while (in.Next() && !IsRecordLine(in.Line(), "BQ") && !OnlyWhiteSpace(in.Line())) {
    if (!AppendBases(in, contig.mBases, in.Line(), "contig", contig.mName)) return in.Line();
    if (!in.Good()) break;
  }
  line = in.Line();
  if (!in.Damaged() && contig.mNumPaddedBases != (int)contig.mBases.size()) {
    // A consensus the end of the input cut short is reported as before; the
    // truncation checks then tell more.
    if (in.InputEnded())
      std::cerr << "WARNING: PaddedBases = " << contig.mNumPaddedBases
                << " C.mConsensus.size=" << contig.mBases.size() << std::endl;
    in.Damage(AtLine(lineNumber) + "contig " + contig.mName + " announces " +
              std::to_string(contig.mNumPaddedBases) + " bases, " +
              std::to_string(contig.mBases.size()) + " found.");
  }
  return line;
}

std::string_view AceFile::ParseBQ(AceLines &in, std::string_view /* the BQ line itself */,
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
    if (IsRecordLine(line, "AF") || OnlyWhiteSpace(line)) break;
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

std::string_view AceFile::ParseAF(AceLines &in, std::string_view line, int contigIndex) {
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
    int pos = FieldsStart(line, "AF");
    GetNextWSDelimitedString(fields, pos, pos);  // the read name: AF lines go by order
    std::string orientation = GetNextWSDelimitedString(fields, pos, pos);
    contig.mComplemented[n] = orientation.empty() ? 'U' : orientation[0];
    contig.mAlignStart[n] = GetNextInteger(fields, pos, pos);
    in.Next();
    line = in.Line();
    if (!(IsRecordLine(line, "AF") && in.Good())) return line;
  }
}

std::string_view AceFile::ParseBS(AceLines &in, std::string_view line, int contigIndex) {
  Contig &contig = (*this)[contigIndex];
  std::string fields;
  for (size_t n = 0;; n++) {
    contig.mBaseSegments.resize(n + 1);
    BaseSegment &segment = contig.mBaseSegments[n];
    fields.assign(line);
    int pos = FieldsStart(line, "BS");
    segment.start = NextInt(fields, pos);
    segment.end = NextInt(fields, pos);
    segment.readName = GetNextWSDelimitedString(fields, pos, pos);
    in.Next();
    line = in.Line();
    if (!(IsRecordLine(line, "BS") && in.Good())) return line;
  }
}

std::string_view AceFile::ParseRD(AceLines &in, std::string_view line, int contigIndex) {
  Contig &contig = (*this)[contigIndex];
  // AF records come before the reads and go with them by order.
  const size_t aligned = contig.mAlignStart.size();
  std::string fields;
  size_t r = 0;
  // A read whose RD line has been seen but not yet its DS line. Some writers
  // leave out DS lines: such a read is completed (with an empty description)
  // by the next RD line, the next contig or the end of input.
  bool pending = false;
  size_t readLine = 0;       // the RD line of the pending read
  bool hasQuality = false;   // the pending read's QA line has been seen
  // A read ends without its QA line: damage (the read was cut off, or its
  // record lines were moved).
  auto completes = [&]() {
    if (!pending || hasQuality) return true;
    in.Damage(AtLine(readLine) + "read " + contig.mReads[r].mName + " has no QA line.");
    return false;
  };
  for (;;) {
    if (IsRecordLine(line, "RD")) {
      if (!completes()) return std::string_view();
      if (pending) r++;
      pending = true;
      hasQuality = false;
      readLine = in.LineNumber();
      contig.mReads.resize(r + 1);
      Sequence &read = contig.mReads[r];
      fields.assign(line);
      int pos = FieldsStart(line, "RD");
      read.mName = GetNextWSDelimitedString(fields, pos, pos);
      if (read.mName.empty()) {
        mReadProblem = ": line " + std::to_string(in.LineNumber()) + ": RD record without a read name.";
        return line;
      }
      if (r >= aligned) {
        in.Damage(AtLine(readLine) + "read " + read.mName + " has no AF record.");
        return std::string_view();
      }
      int announced = NextInt(fields, pos);
      if (announced > 0) read.mBases.reserve(read.mBases.size() + std::min(announced, 1 << 24));
      while (in.Next() && !OnlyWhiteSpace(in.Line())) {
        if (!AppendBases(in, read.mBases, in.Line(), "read", read.mName)) return std::string_view();
        if (!in.Good()) break;
      }
      if (!in.Damaged() && (size_t)announced != read.mBases.size()) {
        in.Damage(AtLine(readLine) + "read " + read.mName + " announces " +
                  std::to_string(announced) + " bases, " + std::to_string(read.mBases.size()) +
                  " found.");
        return std::string_view();
      }
      line = in.Line();
    } else if (IsRecordLine(line, "DS")) {
      if (pending) {
        if (!completes()) return std::string_view();
        Sequence &read = contig.mReads[r];
        size_t blank = line.find(' ', KeywordAt(line, "DS"));
        if (blank == std::string_view::npos)
          read.mDescription.assign(line);
        else
          read.mDescription.assign(line.substr(blank + 1));
        contig.RecordTemplateInfo((int)r);
        r++;
        pending = false;
      }
    } else if (IsRecordLine(line, "QA")) {
      if (pending && !hasQuality) {
        if (!HoldsFourNumbers(line)) {
          in.Damage(AtLine(in.LineNumber()) + "the QA line of read " + contig.mReads[r].mName +
                    " holds fewer than four numbers.");
          return std::string_view();
        }
        hasQuality = true;
      }
      contig.mQALines.emplace_back(line);
    } else if (IsRecordLine(line, "CO")) {
      if (!completes()) return std::string_view();
      return line;
    }
    if (!in.Good()) break;
    in.Next();
    line = in.Line();
  }
  completes();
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
