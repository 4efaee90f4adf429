// The ACE reader: a line-based, forgiving parser that looks for each record by
// its keyword, takes the few fields the model needs and skips everything else.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <unordered_map>

#include "AceFile.h"
#include "AceReadMemory.h"
#include "EndProgram.h"
#include "Excerpt.h"
#include "InputFile.h"
#include "InputRefused.h"
#include "IntText.h"
#include "OutputPaths.h"
#include "ParseUtils.h"
#include "ZeroByte.h"

namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the first word of `line` begins, after the blanks that may come
// before it (line.size() for a blank line). Lines seldom start with a blank,
// so this is a comparison or two per line.
inline size_t WordStart(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) at++;
  return at;
}

// Where `keyword` stands as the first word of `line` (blanks may come before
// it), or npos. A record keyword counts only there: descriptions, read names
// and tag comments may hold the same letters ("x2_FORWARD", "DISCO ").
inline size_t KeywordAt(std::string_view line, std::string_view keyword) {
  const size_t at = WordStart(line);
  if (line.size() - at < keyword.size()) return std::string_view::npos;
  for (size_t i = 0; i < keyword.size(); i++)
    if (line[at + i] != keyword[i]) return std::string_view::npos;
  return at;
}

// A record line of `keyword`: the keyword as the line's first word, followed
// by a blank, a tab or the line end.
inline bool RecordLine(std::string_view line, std::string_view keyword) {
  const size_t at = KeywordAt(line, keyword);
  if (at == std::string_view::npos) return false;
  const size_t after = at + keyword.size();
  return after >= line.size() || IsBlank(line[after]) || line[after] == '\n';
}

// The first word of `line` begins with a record keyword of the file (AS,
// CO, BQ, AF, BS, RD, QA, DS) but runs on past it ("BQX", "COx"): a record
// line of no kind the file has, damaged or mistyped. Taken for the record, or
// skipped, it would lose the record without a word.
bool UnknownRecord(std::string_view line) {
  const size_t at = WordStart(line);
  if (line.size() - at < 3 || IsBlank(line[at + 2]) || line[at + 2] == '\n') return false;
  switch (line[at]) {
    case 'A': return line[at + 1] == 'S' || line[at + 1] == 'F';
    case 'B': return line[at + 1] == 'Q' || line[at + 1] == 'S';
    case 'C': return line[at + 1] == 'O';
    case 'D': return line[at + 1] == 'S';
    case 'Q': return line[at + 1] == 'A';
    case 'R': return line[at + 1] == 'D';
    default: return false;
  }
}

// Where the fields after the record keyword of `line` begin.
int FieldsStart(std::string_view line, std::string_view keyword) {
  const size_t at = KeywordAt(line, keyword);
  return (int)((at == std::string_view::npos ? 0 : at) + keyword.size());
}

// The first look at a line that may open a tag block: its first byte a
// blank, or its third a blank or '{'. One table load per byte instead of
// the comparisons, since every line of an assembly is looked at.
struct TagBlockFilter {
  unsigned char first[256] = {};
  unsigned char third[256] = {};
  constexpr TagBlockFilter() {
    const unsigned char blank = ' ', tab = '\t', brace = '{';
    first[blank] = first[tab] = 1;
    third[blank] = third[tab] = third[brace] = 1;
  }
};
constexpr TagBlockFilter kTagBlockFilter;

// "CT{", "RT{", "WA{", "WR{", blanks allowed before the brace. Every line
// is tested, base lines by far the most: they are turned away by a test
// whose outcome does not depend on their bases (a branch on whether a line
// starts with "CT" would go either way at random on them).
inline bool OpensTagBlock(std::string_view line) {
  if (line.size() < 3) return false;
  if (!(kTagBlockFilter.first[(unsigned char)line[0]] | kTagBlockFilter.third[(unsigned char)line[2]]))
    return false;
  size_t at = WordStart(line);
  if (line.size() - at < 3) return false;
  const char a = line[at], b = line[at + 1];
  if (!((a == 'C' && b == 'T') || (a == 'R' && b == 'T') || (a == 'W' && (b == 'A' || b == 'R'))))
    return false;
  at += 2;
  while (at < line.size() && IsBlank(line[at])) at++;
  return at < line.size() && line[at] == '{';
}

// "}" alone (blanks around it): the end of a tag block. A comment inside a
// tag block ends with "C}", which does not end the block.
bool ClosesTagBlock(std::string_view line) {
  const size_t at = WordStart(line);
  if (at == line.size() || line[at] != '}') return false;
  for (size_t i = at + 1; i < line.size(); i++)
    if (!IsBlank(line[i])) return false;
  return true;
}

bool OnlyWhiteSpace(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\n') return false;
  return true;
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
// for part of the damaged one. A last line without a line end is noted:
// every writer ends its lines, so such a line was most likely cut short.
class AceLines {
 public:
  AceLines(std::istream &in, const std::string &name)
      : mReader(in), mName(name), mEnded(!in.good()) {}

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
  bool Good() const { return !Damaged() && !mEnded; }
  // Damage to report at once, before the counts of the file are compared
  // with what it holds: damage the end of the input did not cut short, and
  // a zero byte wherever it lies (the first damage of a file that ends in
  // zeros, and what made it end).
  bool DamageComesFirst() const { return Damaged() && (!mEnded || mZeroByte); }
  // True once the input itself has ended (or failed).
  bool InputEnded() const { return mEnded; }
  const std::string &Name() const { return mName; }
  int TagBlocks() const { return mTagBlocks; }
  // The number of the last line when it has no line end and holds more
  // than blanks, outside a tag block (whose closing "}" may end the input
  // without one); else 0.
  size_t UnendedLine() const { return mUnended; }

  // Records `problem` (worded to follow the file name) unless damage was
  // found before.
  void Damage(std::string problem) {
    if (mDamage.empty()) mDamage = std::move(problem);
  }
  bool Damaged() const { return !mDamage.empty(); }
  const std::string &Problem() const { return mDamage; }

 private:
  bool NextChecked() {
    if (Damaged()) return false;
    const bool read = mReader.Next();
    // The stream's state changes only here: kept, for the tests of every line.
    mEnded = !mReader.Good();
    if (!read) return false;
    if (mReader.LineHeldZero()) {
      mZeroByte = !Damaged();
      Damage(ZeroByteProblem(LineNumber()));
      return false;
    }
    // A line read while the input stays good ended with a line end.
    if (mEnded && !OnlyWhiteSpace(mReader.Line())) mUnended = LineNumber();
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
    mUnended = 0;  // the closing line needs no line end
    return true;
  }

  LineReader mReader;
  const std::string &mName;
  std::string mDamage;
  int mTagBlocks = 0;
  size_t mOpenBlock = 0;  // the line of a tag block handed out but not yet read past
  size_t mUnended = 0;
  bool mEnded = false;  // the input has ended or failed
  bool mZeroByte = false;  // the damage is a zero byte
};

namespace {

// The characters of an ACE base line: letters, the pad '*' and '-'.
constexpr bool IsBaseCharacter(unsigned char c) {
  return ((unsigned char)((c | 0x20) - 'a') < 26) | (c == '*') | (c == '-');
}

// 1 for every byte that is not a base character: one load per character.
struct NotBaseTable {
  unsigned char value[256] = {};
  constexpr NotBaseTable() {
    for (int c = 0; c < 256; c++) value[c] = !IsBaseCharacter((unsigned char)c);
  }
};
constexpr NotBaseTable kNotBase;

// Keeps in `farthest` the largest distance from 'a' of the 16 bytes at `p`,
// each taken in lower case, a pad ('*', '-') counting as 'a': a byte holds
// a base character exactly when its distance is at most 25 ('z'). A loop of
// fixed length without branches, which the compiler turns into a few vector
// instructions (a maximum and no comparison per block).
inline void FarthestFromA16(const unsigned char *p, unsigned char farthest[16]) {
  for (int i = 0; i < 16; i++) {
    const unsigned char c = p[i];
    const unsigned char pad = (unsigned char)-(unsigned char)((c == '*') | (c == '-'));
    const unsigned char distance = (unsigned char)(((c | 0x20) - 'a') & ~pad);
    farthest[i] = farthest[i] > distance ? farthest[i] : distance;
  }
}

// True when the line holds base characters only. Every base of an assembly
// passes here: a line of 16 bytes or more is tested 16 bytes at a time, its
// last block overlapping the one before, so that no byte goes through a
// loop of its own; a shorter line goes through the table. Kept out of line:
// inlined into the loop that reads the base lines, the blocks are no longer
// made vector instructions.
[[gnu::noinline]] bool AllBaseCharacters(std::string_view line) {
  const unsigned char *p = (const unsigned char *)line.data();
  const size_t n = line.size();
  if (n < 16) {
    unsigned char bad = 0;
    for (size_t i = 0; i < n; i++) bad |= kNotBase.value[p[i]];
    return bad == 0;
  }
  unsigned char farthest[16] = {};
  const unsigned char *last = p + n - 16;
  for (; p < last; p += 16) FarthestFromA16(p, farthest);
  FarthestFromA16(last, farthest);
  unsigned char beyond[16];
  for (int i = 0; i < 16; i++) beyond[i] = farthest[i] > 'z' - 'a';
  uint64_t low, high;
  std::memcpy(&low, beyond, 8);
  std::memcpy(&high, beyond + 8, 8);
  return (low | high) == 0;
}

// The records the read parser tells apart, by a line's first word.
enum class Record { kOther, kRD, kQA, kDS, kCO };

// The record `line` belongs to: one look at its first word serves every
// keyword test of the line.
Record RecordOf(std::string_view line) {
  const size_t at = WordStart(line);
  if (line.size() - at < 2) return Record::kOther;
  if (line.size() - at > 2 && !IsBlank(line[at + 2]) && line[at + 2] != '\n')
    return Record::kOther;
  const char a = line[at], b = line[at + 1];
  if (a == 'R' && b == 'D') return Record::kRD;
  if (a == 'Q' && b == 'A') return Record::kQA;
  if (a == 'D' && b == 'S') return Record::kDS;
  if (a == 'C' && b == 'O') return Record::kCO;
  return Record::kOther;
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

// True, with the damage left with `in`, when `line` (the line last read) is
// a line of an unknown record.
bool RefusedAsUnknown(AceLines &in, std::string_view line) {
  if (!UnknownRecord(line)) return false;
  size_t at = 0;
  in.Damage(AtLine(in.LineNumber()) + "unknown record " + Excerpt(NextWord(line, at)) + ".");
  return true;
}

// Looks for the record `keyword`, from the current line `line` on, and
// leaves `line` at it. The search stops (false) at a line that is a record
// line of one of `stops`, which then stays the current line. This keeps a
// missing record from pulling the records of the next contig into this one.
// A line of an unknown record ends the search as damage.
bool FindRecord(AceLines &in, std::string_view keyword, std::string_view &line,
                std::initializer_list<const char *> stops) {
  if (in.Damaged()) return false;
  for (;;) {
    if (RecordLine(line, keyword)) return true;
    if (RefusedAsUnknown(in, line)) return false;
    for (const char *stop : stops)
      if (RecordLine(line, stop)) return false;
    bool more = in.Next();
    line = in.Line();
    if (!more) return false;
  }
}

inline bool IsWordDelimiter(char c) { return c == ' ' || c == '\t' || c == '\n'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text of a count or quality value: a number from 0 to INT_MAX in
// digits alone (no sign, no exponent), taken from the word at `text` (its
// first byte no delimiter), which ends at a delimiter or `end`. Leaves
// `text` after the number when true. Every BQ value passes through it:
// inlined always, as the reader loses several percent otherwise.
[[gnu::always_inline]] inline bool ReadCountWord(const char *&text, const char *end, int &value) {
  bool inRange = false;
  if (!IsDigit(*text) || !ReadIntToken(text, end, IsWordDelimiter, value, inRange)) return false;
  return inRange;
}

// Takes the next word of the AS line `line` from `pos` on as the count
// `what` ("contig", "read"); false, with `problem` saying why, when the
// word is missing or no count: a sign or an exponent read as digits would
// change the announced counts without a word.
bool TakeASCount(std::string_view line, size_t &pos, const char *what, size_t lineNumber,
                 int &count, std::string &problem) {
  const std::string_view word = NextWord(line, pos);
  const char *text = word.data();
  if (!word.empty() && ReadCountWord(text, word.data() + word.size(), count)) return true;
  if (word.empty())
    problem = AtLine(lineNumber) + "the AS line lacks its " + what +
              " count, a number from 0 to 2147483647.";
  else
    problem = AtLine(lineNumber) + "the AS line's " + what + " count " + QuotedExcerpt(word) +
              " is not a number from 0 to 2147483647.";
  return false;
}

// Records a BQ value that is no quality, the word at `word` (its line ends
// at `end`), as damage: a letter or sign taken for 0 or for the digits
// around it, or a number beyond the int range, would shift or change the
// contig's qualities without a word.
[[gnu::noinline, gnu::cold]] void ReportBadBQValue(AceLines &in, const char *word,
                                                  const char *end, const std::string &contig) {
  const char *after = word;
  while (after < end && !IsWordDelimiter(*after)) after++;
  in.Damage(AtLine(in.LineNumber()) + "the BQ values of contig " + contig + " hold " +
            QuotedExcerpt(std::string_view(word, (size_t)(after - word))) +
            ", which is not a number from 0 to 2147483647.");
}

// Records the first character of base line `line` of `owner` that no base
// line holds as damage; a function of its own, so that the loop that reads
// every sound base line stays small.
[[gnu::noinline, gnu::cold]] void ReportNotBase(AceLines &in, std::string_view line,
                                               const char *kind, const std::string &owner) {
  size_t at = 0;
  while (!kNotBase.value[(unsigned char)line[at]]) at++;
  in.Damage(AtLine(in.LineNumber()) + "the bases of " + kind + " " + owner + " hold " +
            Describe((unsigned char)line[at]) + ".");
}

// Appends the base lines that follow the CO or RD line of `owner` ("contig
// c1", "read r1") to `bases`, up to a blank line or the end of the input (a
// consensus also ends at a BQ line right after it). A character no base
// line holds is damage (a record line run into the bases, say, when a blank
// line is missing): the line is not taken, and the result is false. Blanks
// and tabs at the end of a line, left there by some editors, are no part of
// it. Every base of an assembly passes through this loop.
bool ReadBaseLines(AceLines &in, std::vector<char> &bases, const char *kind,
                   const std::string &owner, bool endsAtBQ) {
  while (in.Next()) {
    std::string_view line = in.Line();
    if (OnlyWhiteSpace(line) || (endsAtBQ && RecordLine(line, "BQ"))) break;
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    if (!AllBaseCharacters(line)) {
      ReportNotBase(in, line, kind, owner);
      return false;
    }
    bases.insert(bases.end(), line.begin(), line.end());
    if (!in.Good()) break;
  }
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

// The per-read lists taken from AF lines hold one entry per read, in read
// order; make them exactly as long as the read list, a missing align start being 0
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

// The AF records of the contig being read, kept until its reads have been
// matched to them: a read takes the AF record that names it. Writers list
// the records in the order of the reads, so read k is compared with record k
// first, and the record's placement is already where the read's belongs
// (ParseAF fills the contig's lists in record order). Only a contig whose
// reads leave that order gets an index of its records by name. A name some
// reads of a contig share (real files hold such) goes with its records in
// order: the k-th read of the name takes the k-th record of the name.
class AlignRecords {
 public:
  void Clear() {
    mNames.clear();
    mEnds.clear();
    mFirstLine = 0;
    mInOrder = 0;
    mByName = false;
  }
  // The AF record on line `lineNumber` names `name`; the AF records of a
  // contig are consecutive lines.
  void Add(size_t lineNumber, std::string_view name) {
    if (mEnds.empty()) mFirstLine = lineNumber;
    mNames.append(name.data(), name.size());
    mEnds.push_back(mNames.size());
  }

  // Places read `r` of `contig` (reads come in file order) by the AF record
  // of its name. False, with the damage left with `in`, when no AF record
  // is left for it.
  bool Place(AceLines &in, Contig &contig, size_t r, size_t readLine) {
    const std::string &name = contig.mReads[r].mName;
    if (!mByName) {
      if (r == mInOrder && r < Count() && Name(r) == name) {
        mInOrder++;
        return true;
      }
      IndexByName(contig);
    }
    const auto found = mIndex.find(name);
    size_t k = found == mIndex.end() ? kNone : found->second;
    while (k != kNone && mTaken[k]) k = mNextOfName[k];
    if (k == kNone) {
      in.Damage(AtLine(readLine) + "read " + name + " has no AF record.");
      return false;
    }
    mTaken[k] = true;
    if (contig.mAlignStart.size() <= r) {
      contig.mAlignStart.resize(r + 1, 0);
      contig.mComplemented.resize(r + 1, 'U');
    }
    contig.mAlignStart[r] = mStarts[k];
    contig.mComplemented[r] = mOrientations[k];
    return true;
  }

  // Called once the reads of `contig` are read: an AF record that no read
  // took names a read the contig does not hold, or one that has its record.
  // False when such a record is refused (the damage is left with `in`).
  bool CheckAllTaken(AceLines &in, const Contig &contig) {
    if (in.Damaged()) return true;  // the reads were not all read
    if (!mByName) {
      if (mInOrder == Count()) return true;
      IndexByName(contig);
    }
    for (size_t k = 0; k < Count(); k++) {
      if (mTaken[k]) continue;
      // Records of a name are taken first to last: when the first is not,
      // no read holds the name.
      const std::string name(Name(k));
      const size_t first = mIndex.find(Name(k))->second;
      if (name.empty())  // no read is named so
        in.Damage(AtLine(LineOf(k)) + "AF record without a read name.");
      else if (!mTaken[first])
        in.Damage(AtLine(LineOf(k)) + "the AF record names read " + name + ", which contig " +
                  contig.mName + " does not hold.");
      else
        in.Damage(AtLine(LineOf(k)) + "read " + name + " has two AF records (lines " +
                  std::to_string(LineOf(first)) + " and " + std::to_string(LineOf(k)) + ").");
      return false;
    }
    return true;
  }

 private:
  static constexpr size_t kNone = (size_t)-1;

  size_t Count() const { return mEnds.size(); }
  std::string_view Name(size_t k) const {
    const size_t begin = k == 0 ? 0 : mEnds[k - 1];
    return std::string_view(mNames).substr(begin, mEnds[k] - begin);
  }
  size_t LineOf(size_t k) const { return mFirstLine + k; }

  // Turns to matching by name: indexes the records by name (each name to
  // its first record, each record to the next of its name), keeps their
  // placements for the reads still to come, and counts the records that
  // the reads before took by order as taken.
  void IndexByName(const Contig &contig) {
    mByName = true;
    mTaken.assign(Count(), false);
    std::fill(mTaken.begin(), mTaken.begin() + mInOrder, true);
    mNextOfName.assign(Count(), kNone);
    mIndex.clear();
    mIndex.reserve(Count());
    for (size_t k = Count(); k-- > 0;) {
      const auto [at, added] = mIndex.emplace(Name(k), k);
      if (!added) {
        mNextOfName[k] = at->second;
        at->second = k;
      }
    }
    mStarts = contig.mAlignStart;
    mStarts.resize(Count(), 0);
    mOrientations = contig.mComplemented;
    mOrientations.resize(Count(), 'U');
  }

  std::string mNames;         // the names of the records, one after another
  std::vector<size_t> mEnds;  // where each record's name ends in mNames
  size_t mFirstLine = 0;
  size_t mInOrder = 0;        // reads that took the record of their place
  bool mByName = false;
  std::unordered_map<std::string_view, size_t> mIndex;  // name -> its first record
  std::vector<size_t> mNextOfName;                      // record -> next of its name
  std::vector<bool> mTaken;
  std::vector<int> mStarts;
  std::vector<char> mOrientations;
};

bool IsRecordLine(std::string_view line, std::string_view keyword) {
  return RecordLine(line, keyword);
}

bool AceFile::Read(std::string fileName, const std::string &option) {
  bool ok;
  {
    idlxstream in;
    if (!in.OpenExactly(fileName)) {
      std::cerr << "ERROR: Unable to open " << InputWithOption(fileName, option)
                << " as an ace file" << ErrorReason(in.Error()) << std::endl;
      return false;
    }
    ok = Read(in, fileName);
    if (!ok && mReadProblem.empty() && in.DataAfterCompressedPart())
      mReadProblem = kDataAfterCompressedPart;
  }
  if (!ok)
    ReportReadFailure(fileName);
  else
    ReportUnwrittenSinglets(fileName);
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

void AceFile::ReportUnwrittenSinglets(const std::string &fileName) const {
  if (mUnwrittenSinglets > 0)
    std::cerr << "WARNING: " << fileName << ": its AS line counts " << mUnwrittenSinglets
              << " contigs and " << mUnwrittenSinglets
              << " reads more than the file holds, as singlets that were not written; none is "
                 "taken for lost."
              << std::endl;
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
  mUnwrittenSinglets = 0;
  clear();
  // The AS line opens an ACE file; anything else (an empty file, another
  // kind of file) has no AS line before its first contig.
  bool haveAS = false;
  while (in.Next()) {
    if (RecordLine(in.Line(), "AS")) {
      haveAS = true;
      break;
    }
    if (RecordLine(in.Line(), "CO")) break;
  }
  if (!haveAS) {
    if (in.Damaged())
      mReadProblem = in.Problem();
    else if (!stream.bad())
      mReadProblem = " is not an ACE file (no AS line).";
    return false;
  }
  size_t countsAt = (size_t)FieldsStart(in.Line(), "AS");
  if (!TakeASCount(in.Line(), countsAt, "contig", in.LineNumber(), mNumContigs, mReadProblem) ||
      !TakeASCount(in.Line(), countsAt, "read", in.LineNumber(), mNumReads, mReadProblem))
    return false;
  // Contigs are added as their CO records arrive (the announced count only
  // bounds them), so a damaged AS count cannot allocate without limit.
  reserve(std::min(mNumContigs, 4096));

  int contigIndex = 0;
  std::string_view line;
  // RD records of each contig; a contig whose reads were cut off keeps the
  // entries its AF lines made, so the read list does not tell.
  std::vector<int> readRecords;
  AlignRecords aligns;
  do {
    if (!FindRecord(in, "CO", line, {})) continue;
    const size_t coLine = in.LineNumber();
    line = ParseCO(in, line, contigIndex);
    if (!mReadProblem.empty()) return false;
    readRecords.push_back(0);
    aligns.Clear();
    if (FindRecord(in, "BQ", line, {"AF", "BS", "RD", "CO"}))
      line = ParseBQ(in, line, contigIndex);
    else if (in.UnendedLine() == 0)  // a contig cut off inside is reported as truncated
      in.Damage(AtLine(coLine) + "contig " + (*this)[contigIndex].mName + " has no BQ record.");
    if (FindRecord(in, "AF", line, {"RD", "CO"})) line = ParseAF(in, line, contigIndex, aligns);
    if (FindRecord(in, "BS", line, {"RD", "CO"})) line = ParseBS(in, line, contigIndex);
    if (FindRecord(in, "RD", line, {"CO"})) {
      line = ParseRD(in, line, contigIndex, aligns);
      if (!mReadProblem.empty()) return false;
      readRecords.back() = (int)(*this)[contigIndex].mReads.size();
    }
    const bool alignsRefused = !aligns.CheckAllTaken(in, (*this)[contigIndex]);
    // Damage before the end of the input is reported as it is. Damage that
    // the end of the input cut short is reported after the checks below: a
    // copy cut inside a read that also lacks contigs or reads is truncated.
    if (in.DamageComesFirst()) {
      MatchAlignLists((*this)[contigIndex]);  // what is read stays consistent
      mReadProblem = in.Problem();
      return false;
    }
    // An AF record refused says already that the records and reads differ.
    if (alignsRefused)
      MatchAlignLists((*this)[contigIndex]);
    else
      ReconcileAlignLists((*this)[contigIndex]);
    contigIndex++;
  } while (in.Good());
  in.Finish();
  if (in.DamageComesFirst()) {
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
  mUnwrittenSinglets = stream.bad() ? 0 : UnwrittenSinglets(in, readRecords);
  int seen = 0;
  for (Contig &contig : *this)
    if (!contig.mBases.empty()) seen++;
  if (seen != mNumContigs - mUnwrittenSinglets) {
    std::cerr << "INCONSISTENT ACE FILE: Contigs seen = " << seen
              << " contigs reported=" << mNumContigs << std::endl;
    mValid = 0;
  }
  // A failed read (as opposed to a clean end) leaves the stream bad.
  if (stream.bad()) return false;
  // An interrupted copy ends early: it holds fewer contigs, or fewer reads
  // in its last contig, than were announced.
  if ((int)size() + mUnwrittenSinglets < mNumContigs) {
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
  // A last line without a line end, inside a contig, was most likely cut
  // short, though it may still read as a whole record: a QA line cut to
  // "QA 1 594 1 5", a DS line that names a shorter template.
  if (in.UnendedLine() != 0 && !empty()) {
    mReadProblem = " is truncated: its last line, line " + std::to_string(in.UnendedLine()) +
                   ", has no line end.";
    return false;
  }
  for (const Contig &contig : *this)
    if (!CheckPlacements(contig, mReadProblem)) return false;
  return true;
}

// Some writers count singlets (contigs of one read) in the AS line but do
// not write them: such a file holds fewer contigs than announced, and
// exactly one read fewer than announced per contig it lacks. A copy cut
// short loses contigs with all their reads, or ends inside a contig. So a
// file that is whole to its last line (no damage, no last line cut short,
// every contig with all the reads its CO line announces) and falls short of
// the AS line by one read per missing contig lacks only singlets; their
// number, else 0.
int AceFile::UnwrittenSinglets(const AceLines &in, const std::vector<int> &readRecords) const {
  const long long missing = (long long)mNumContigs - (long long)size();
  if (missing <= 0 || in.Damaged() || in.UnendedLine() != 0) return 0;
  long long reads = 0;
  for (size_t i = 0; i < size(); i++) {
    if (readRecords[i] < (*this)[i].mNumReads) return 0;
    reads += readRecords[i];
  }
  return (long long)mNumReads - reads == missing ? (int)missing : 0;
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
    mReadProblem = AtLine(lineNumber) + damage;
    return line;
  }
  if (contig.mNumPaddedBases > 0)
    contig.mBases.reserve(std::min(contig.mNumPaddedBases, 1 << 26));

  if (!ReadBaseLines(in, contig.mBases, "contig", contig.mName, true)) return in.Line();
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
  const size_t bqLine = in.LineNumber();
  std::vector<int> &quality = contig.mConsensusQuality.mValues;
  const std::vector<char> &consensus = contig.mBases;
  quality.clear();
  quality.reserve(consensus.size());
  size_t p = 0;
  size_t placed = 0;  // values on a base of the consensus
  size_t beyond = 0;  // values past its last base
  while (in.Next()) {
    std::string_view line = in.Line();
    if (RecordLine(line, "AF") || OnlyWhiteSpace(line)) break;
    // Each word a value: digits alone (no sign), at most INT_MAX, parsed
    // where it stands.
    const char *text = line.data();
    const char *const end = text + line.size();
    for (;;) {
      while (text < end && IsWordDelimiter(*text)) text++;
      if (text == end) break;
      const char *const word = text;
      int value;
      if (!ReadCountWord(text, end, value)) {
        ReportBadBQValue(in, word, end, contig.mName);
        quality.clear();  // a refused record leaves no qualities
        return std::string_view();
      }
      // A value goes to the next base that is not a pad; each pad gets 0.
      while (p < consensus.size() && consensus[p] == '*') {
        quality.push_back(0);
        p++;
      }
      if (p < consensus.size()) {
        quality.push_back(value);
        p++;
        placed++;
      } else {
        beyond++;
      }
    }
    if (!in.Good()) break;
  }
  // One value per base that is not a pad: the pads after the last value get
  // none.
  size_t missing = 0;
  for (; p < consensus.size(); p++) missing += consensus[p] != '*';
  if (beyond > 0 || missing > 0) {
    in.Damage(AtLine(bqLine) + "the BQ record of contig " + contig.mName + " holds " +
              std::to_string(placed + beyond) + " values for " + std::to_string(placed + missing) +
              " unpadded bases.");
    quality.clear();
  }
  return in.Line();
}

std::string_view AceFile::ParseAF(AceLines &in, std::string_view line, int contigIndex,
                                  AlignRecords &aligns) {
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
    size_t pos = (size_t)FieldsStart(line, "AF");
    aligns.Add(in.LineNumber(), NextWord(line, pos));
    const std::string_view orientation = NextWord(line, pos);
    contig.mComplemented[n] = orientation.empty() ? 'U' : orientation[0];
    fields.assign(line);
    int next = (int)pos;
    contig.mAlignStart[n] = GetNextInteger(fields, next, next);
    in.Next();
    line = in.Line();
    if (!(RecordLine(line, "AF") && in.Good())) return line;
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
    if (!(RecordLine(line, "BS") && in.Good())) return line;
  }
}

std::string_view AceFile::ParseRD(AceLines &in, std::string_view line, int contigIndex,
                                  AlignRecords &aligns) {
  Contig &contig = (*this)[contigIndex];
  std::string fields;
  size_t r = 0;
  // The entries ParseAF made for the reads are taken one by one; those left
  // over go when the reads end, however they end, so that the list holds
  // the reads of the RD lines seen.
  size_t rdLines = 0;
  struct DropUnread {
    SequenceVector &reads;
    const size_t &count;
    ~DropUnread() { reads.resize(count); }
  } dropUnread{contig.mReads, rdLines};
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
    const Record record = RecordOf(line);
    if (record == Record::kRD) {
      if (!completes()) return std::string_view();
      if (pending) r++;
      pending = true;
      hasQuality = false;
      readLine = in.LineNumber();
      rdLines = r + 1;
      if (contig.mReads.size() < rdLines) contig.mReads.resize(rdLines);
      Sequence &read = contig.mReads[r];
      fields.assign(line);
      int pos = FieldsStart(line, "RD");
      read.mName = GetNextWSDelimitedString(fields, pos, pos);
      if (read.mName.empty()) {
        mReadProblem = AtLine(in.LineNumber()) + "RD record without a read name.";
        return line;
      }
      // AF records come before the reads; each read takes the one naming it.
      if (!aligns.Place(in, contig, r, readLine)) return std::string_view();
      int announced = NextInt(fields, pos);
      if (announced > 0) read.mBases.reserve(read.mBases.size() + std::min(announced, 1 << 24));
      if (!ReadBaseLines(in, read.mBases, "read", read.mName, false)) return std::string_view();
      if (!in.Damaged() && (size_t)announced != read.mBases.size()) {
        in.Damage(AtLine(readLine) + "read " + read.mName + " announces " +
                  std::to_string(announced) + " bases, " + std::to_string(read.mBases.size()) +
                  " found.");
        return std::string_view();
      }
      line = in.Line();
    } else if (record == Record::kDS) {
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
    } else if (record == Record::kQA) {
      if (pending && !hasQuality) {
        if (!HoldsFourNumbers(line)) {
          in.Damage(AtLine(in.LineNumber()) + "the QA line of read " + contig.mReads[r].mName +
                    " holds fewer than four numbers.");
          return std::string_view();
        }
        hasQuality = true;
      }
      contig.mQALines.emplace_back(line);
    } else if (record == Record::kCO) {
      if (!completes()) return std::string_view();
      return line;
    } else if (RefusedAsUnknown(in, line)) {
      return std::string_view();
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
