// The ACE assembly model: an assembly of contigs, each a padded consensus with
// its reads, their placement, qualities, base segments and mate-pair templates.
// Readers for ACE files and read-quality files, the contig writer, trims and
// statistics, coverage profiles, and the editing operations used to split contigs.
#ifndef ACEFILE_H
#define ACEFILE_H

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "CLibraryAdditions.h"
#include "InputWithOption.h"
#include "OptionNumber.h"
#include "Sequence.h"
#include "TemplateLinkIndex.h"

class OutputGroup;
class AceLines;      // AceRead.cpp: the lines of one ACE input
class AlignRecords;  // AceRead.cpp: the AF records of the contig being read

// Window length and threshold of the tail finders. Every program that links
// this library defines them (defaults 20 and 1.5).
extern int trimWindow;
extern float trimHeight;

// Their values as options (-w, -c), in one range for every program that sets
// them: a window of at least one value (one of none finds no rise, and every
// contig with a side to trim would be dropped as if its coverage never rose)
// and a threshold of at least 0 (no coverage falls below a negative one, so
// it would mean what 0 means). A value outside is refused and ends the run.
inline int TrimWindowValue(const std::string &text) {
  return WholeOptionValue("-w", text, 1, INT_MAX, RefuseOptionValue);
}
inline float TrimHeightValue(const std::string &text) {
  return DecimalOptionValue<float>("-c", text, DecimalRange{0, true, HUGE_VAL}, RefuseOptionValue);
}

// One "BS" record: 1-based inclusive padded consensus range and the read
// that supplies the consensus there.
struct BaseSegment {
  int start = 0;
  int end = 0;
  std::string readName;
};

// A contig index with its read count; sorting puts the largest count first.
struct ReadSize {
  int contigIndex = 0;
  int readCount = 0;
  bool operator<(const ReadSize &other) const { return readCount > other.readCount; }
};

// One mate-pair template of one contig (see Contig::GetTemplateInfo).
struct TemplateInfo {
  std::string templateName;
  int span = 0;
  int insertSize = 0;
  int oriented = 0;
  int paired = 0;
  int reserved = 0;
  std::string leftRead;
  std::string leftDirection;
  char leftComplement = 0;
  int leftLength = 0;
  int leftStart = 0;
  std::string rightRead;
  std::string rightDirection;
  char rightComplement = 0;
  int rightLength = 0;
  int rightStart = 0;
};

// A contig: the base Sequence holds the name and the padded consensus.
// The per-read lists mReads, mReadQualities, mAlignStart, mComplemented,
// mReadTrimStart, mReadTrimEnd (and mQALines when not empty) are
// index-parallel: entry k belongs to read k.
class Contig : public Sequence {
 public:
  int mNumPaddedBases = 0;  // as announced by the CO record
  int mNumReads = 0;        // as announced by the CO record
  int mNumBaseSeqs = 0;     // as announced by the CO record
  String2IntMultiMap mTemplateReads;  // template name -> read index
  String2StringMap mReadTemplates;    // read name -> template name
  Int2IntMap mReadDirections;         // read index -> 0 forward, 1 reverse
  String2IntMap mReadIdxMap;          // read name -> read index
  SequenceQuality mConsensusQuality;  // BQ values, padded (0 at pads)
  SequenceVector mReads;              // padded read bases; description = DS text
  SequenceQualityVector mReadQualities;  // padded read qualities
  std::vector<TemplateInfo> mTemplates;  // refilled on demand
  std::vector<int> mAlignStart;          // 1-based padded start (AF)
  std::vector<char> mComplemented;       // 'U' or 'C' (AF)
  std::vector<int> mReadTrimStart;       // 0-based in the read, -1 when none
  std::vector<int> mReadTrimEnd;
  std::vector<BaseSegment> mBaseSegments;
  std::vector<std::string> mQALines;     // kept verbatim, written back unchanged
  int mTrimStart = 0;  // contig quality trim, consensus indexes, -1 when none
  int mTrimEnd = 0;
  int mMinAlignStart = 0;  // set by FixupAlignStarts
  int mMaxAlignStart = 0;
  // For a piece of a cut (NamePiece, PieceNames.h): the name of the contig
  // it was cut from, and its number among the pieces the run named, from 1.
  // Empty and 0 for a contig as read.
  std::string mCutFrom;
  int mPieceNumber = 0;

  // Writer and synthetic base segments.
  void WriteAce(std::ostream &out);
  void ComputeSyntheticBS();

  // Quality trims of this contig and of its reads (see AceFile).
  void CalculateTrim(int quality);
  void CalculateReadTrims(int quality);

  // Templates.
  void RecordTemplateInfo(int readIndex);
  void GetTemplateInfo(std::vector<TemplateInfo> &out);
  void ChooseBestTemplatePair(std::vector<int> &reads, int &score);
  void BuildTemplateStartEnd(std::vector<TemplateInfo> &templates, Int2IntMap &starts,
                             Int2IntMap &ends);
  void BuildTemplateSpanStartEnd(std::vector<TemplateInfo> &templates, Int2IntMap &starts,
                                 Int2IntMap &ends);
  bool HasGoodMateInContig(std::string readName);

  // Coverage profiles.
  void GetTemplateSpan(std::vector<int> &out);
  void GetTemplateCoverage(std::vector<int> &out);
  void GetCoverage(std::vector<int> &out);
  void GetWGSBACCoverage(std::vector<int> &wgsCoverage, std::vector<int> &bacCoverage);
  int CalcCoverageTrimmed(int index);

  // Read-name tests.
  int CountReadsMatching(std::string pattern);
  bool AllReadsMatch(std::string pattern);
  bool NoReadsMatch(std::string pattern);

  // Read removal and copying.
  void RemoveRead(std::string name);
  // Removes the named reads one after another, with the result of calling
  // RemoveRead for each name in order, but rebuilding the indexes once.
  void RemoveReads(const std::vector<std::string> &names);
  void CopyRead(Contig &destination, std::string name);
  void FixupAlignStarts(int offset, int &minStart, int &maxStart);
  void TrimPadTail();

  // Consensus voting.
  void ComputeConsensus(int pos, char &base, int &quality);
  void ComputeConsensus(int from, int to);
  void FindConsensusChangePoints(std::vector<std::string> &readNames,
                                 int &leftmostAlteredConsensus,
                                 int &rightmostAlteredConsensus);

  // Splitting.
  void SplitContig(int splitStart, int splitEnd, Contig &NewC1, Contig &NewC2);
  void FindReadSets(int splitStart, int splitEnd, std::vector<std::string> &leftReads,
                    std::vector<std::string> &middleReads,
                    std::vector<std::string> &rightReads);
  void SplitContigRight(std::vector<std::string> &readNames, Contig &other);
  bool TemplateCoverIsZero();
};

// Contigs with reads that a cut or trim made and then dropped for being
// shorter than the run's minimum size (-M), and the reads they held: what
// -M 0 would have kept. Pieces without reads are dropped whatever the
// minimum and are not counted.
struct DroppedContigs {
  long long contigs = 0;
  long long reads = 0;
  void Add(const Contig &contig) {
    contigs++;
    reads += (long long)contig.mReads.size();
  }
};

// Ends a run that dropped contigs with one line on standard error: "WARNING:
// N contigs (R reads) shorter than -M MINSIZE were dropped; -M 0 keeps
// them."; nothing when it dropped none.
void ReportDroppedContigs(const DroppedContigs &dropped, int minSize);

// The assembly: the contigs in file order plus the read-name index, the counts
// announced by the AS record, statistics and trim thresholds.
class AceFile : public std::vector<Contig> {
 public:
  SequenceQualityVector mContigQualities;  // index-parallel to the contigs
  String2IntMultiMap mReadHash;            // read name -> contig index
  int mValid = 0;
  int mNumReads = 0;    // announced by AS
  int mNumContigs = 0;  // announced by AS

  // Statistics, see ComputeAllContigStats.
  int mCountedReads = 0;
  int mCountedTiReads = 0;
  int mCountedContigs = 0;
  int mCountedTrimmedContigs = 0;
  int mCountedLength = 0;
  int mCountedTrimmedLength = 0;
  int mN50 = 0;
  int mN50Trimmed = 0;
  float mAverageCoverage = 0;
  float mAverageCoverageTrimmed = 0;
  int mTotalLength = 0;
  int mTotalTrimmedLength = 0;
  int mMaxLength = 0;
  int mMaxTrimmedLength = 0;

  // Thresholds, set by the program before reading.
  int mMinContigSize = 0;
  int mReadTrimQuality = 0;
  int mContigTrimQuality = 0;

  // Template names of every contig, kept by GetContigsSharingTemplates
  // between calls.
  TemplateLinkIndex mTemplateLinks;

  void BuildReadHash();
  void CleanInitFromContigs();

  // Reading. The bool results are false when a file could not be opened,
  // a stream failed before its end (a damaged gzip file, an overlong line),
  // or the content is not a whole, sound ACE file (mReadProblem says why).
  // `name` names the input in the message that ends the program when the
  // file holds more contigs than its AS line announces. `option`, when
  // given, is the option that named the file, for the open-failure message
  // ("ERROR: Unable to open d (-a) as an ace file: Is a directory.").
  bool Read(std::string fileName, const std::string &option = "");
  bool Read(std::istream &in, const std::string &name = "the ACE input");
  // What made the last Read(istream &) or GetReadsQuality refuse its input,
  // worded to follow the file name (" is truncated: ...", ": line 7: ...");
  // empty when the stream itself failed.
  std::string mReadProblem;
  // Tag blocks (CT, RT, WA, WR) the last Read(istream &) went past: the
  // model keeps none of them, so no output carries them.
  int mTagBlocks = 0;
  // Warns on standard error that the tag blocks of `fileName` are not
  // carried to the output; nothing when it held none.
  void ReportTagBlocks(const std::string &fileName) const;
  // Contigs the AS line of the last Read(istream &) counted that the file
  // does not hold, taken for singlets its writer left out (one read each);
  // 0 when the file held all it announced.
  int mUnwrittenSinglets = 0;
  // Warns on standard error that the AS line of `fileName` counts such
  // singlets; nothing when it counts none.
  void ReportUnwrittenSinglets(const std::string &fileName) const;
  // Reports a failed read of `fileName` on standard error: mReadProblem when
  // set, else that the file is damaged or truncated.
  void ReportReadFailure(const std::string &fileName) const;
  // False, with a message naming `fileName` and both contigs, when one read
  // name occurs twice in the assembly: reads are moved by name, so a second
  // read of a name cannot be cut or trimmed correctly.
  bool CheckUniqueReadNames(const std::string &fileName) const;
  // The record parsers take the record's first line and return the line
  // that ended the record (valid until the reader's next line).
  // Damage inside a record (bases that are not bases, fewer or more bases
  // than announced, a BQ value that is not a number or BQ values that are
  // not one per unpadded base, a read without its AF or QA record, an AF
  // record naming no read or a read named before, a record line of no known
  // record) is left with `in`, which then reads no further. ParseAF keeps the AF records' names in `aligns`, by which
  // ParseRD places each read.
  std::string_view ParseCO(AceLines &in, std::string_view line, int contigIndex);
  int UnwrittenSinglets(const AceLines &in, const std::vector<int> &readRecords) const;
  std::string_view ParseBQ(AceLines &in, std::string_view line, int contigIndex);
  std::string_view ParseAF(AceLines &in, std::string_view line, int contigIndex,
                           AlignRecords &aligns);
  std::string_view ParseBS(AceLines &in, std::string_view line, int contigIndex);
  std::string_view ParseRD(AceLines &in, std::string_view line, int contigIndex,
                           AlignRecords &aligns);

  // Writes the assembly as an ACE file: the AS line with the counts of what
  // is written, then every contig, or, when `keep` is not empty, the
  // contigs whose entry is true. The file takes its name only once it is
  // complete, or, with a `group`, once the group of the run's outputs is
  // committed (OutputPaths.h). On failure prints "ERROR: Unable to create ace output file: "
  // or "ERROR: Unable to write ace output file: " and the name (with the
  // system's reason: ": No space left on device.") on standard error and
  // returns false.
  bool Write(const std::string &fileName, const std::vector<bool> &keep = {},
             OutputGroup *group = nullptr);

  // Read qualities. GetNextQuality reads the next record as the format has
  // it, its header whatever the pending line holds, values as atoi reads
  // words; the programs read through GetReadsQuality, which refuses damage.
  bool GetNextQuality(std::istream &in, SequenceQuality &record);
  // The reads GetReadsQuality gave values, and those of them whose record
  // held fewer or more values than the read has bases (the first of these
  // in assembly order: contig and read index).
  struct QualitiesGiven {
    size_t reads = 0;
    size_t tooFew = 0, tooMany = 0;
    int firstUnfitContig = 0, firstUnfitRead = 0;
  };
  // Reads every record and gives its values to the reads of its name. The
  // file must begin with a record (its first line that is not blank is a
  // header) and hold integers alone on its value lines; damage (that, or a
  // line holding a zero byte) ends the reading and sets mReadProblem.
  QualitiesGiven GetReadsQuality(std::istream &in);
  // The ACE file, then its read-quality file. The options that named them,
  // when given, follow the file's name in an open-failure message ("ERROR:
  // Unable to open d (-q): Is a directory.").
  bool ReadAll(std::string &aceName, std::string &qualityName, const std::string &aceOption = "",
               const std::string &qualityOption = "");
  void CopyBQToQuality();
  void AddFakeQualityValues();
  // CopyBQToQuality, AddFakeQualityValues and both trims, one contig at a
  // time while its data is in the cache; the same result as calling them
  // one after another.
  void SetUpQualitiesAndTrims();

  // Trims and statistics.
  void CalculateContigTrims(int quality);
  void CalculateReadTrims(int quality);
  void ComputeAllContigStats();
  int N50();
  int N50Trimmed();
  void GetSortedSizes(std::vector<int> &list);
  void GetSortedSizesTrimmed(std::vector<int> &list);
  void CalcAverageCoverage();
  void CalcAverageCoverageTrimmed();

  // Templates between contigs.
  void GetContigsSharingTemplates(int contigIndex, std::vector<int> &sharing);
  void FindTemplatesBetween(Contig &first, Contig &second, std::vector<TemplateInfo> &found);
  void FindTemplatesBetween(int first, int second, std::vector<TemplateInfo> &found);

  // Splitting.
  // Cuts contig `contigIdx` at the regions; true when its left piece was then
  // deleted, so that the contigs after it moved up one place. New pieces are
  // appended at the end. The pieces dropped for being shorter than `minSize`
  // are added to mDroppedShort.
  bool MultiSplitContig(int minSize, int contigIdx, std::vector<int> &splitStarts,
                        std::vector<int> &splitEnds);
  void AdjustSplitPoints(int k, int leftIdx, int middleIdx, int rightIdx,
                         std::vector<int> &splitStarts, std::vector<int> &splitEnds,
                         std::vector<int> &SplitContigIdx);
  // What the cuts of MultiSplitContig dropped for their size, over the run.
  DroppedContigs mDroppedShort;
};

// The record-line test of the ACE reader. A record line starts with its keyword
// (blanks may come before it), followed by a blank, a tab or the line end.
bool IsRecordLine(std::string_view line, std::string_view keyword);

// Descending order of the size lists.
bool Ace_lt_int(int a, int b);

// Tail finders over a profile, using trimWindow and trimHeight.
void FindLeftTail(std::vector<int> &values, int &position);
void FindRightTail(std::vector<int> &values, int &position);

#endif
