// zelka-seedalign: finds the overlaps between the reads of query FASTA files
// and one chunk of reads of a source FASTA file, and writes them as an
// adjacency-list overlap graph.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Excerpt.h"
#include "FileUtils.h"
#include "InputFile.h"
#include "InputRefused.h"
#include "GetOption.h"
#include "MerOverlapper.h"
#include "MiscUtils.h"
#include "OptionNumber.h"
#include "OutOfMemory.h"
#include "OutputPaths.h"
#include "ParseUtils.h"
#include "StandardOutput.h"

std::string OptSourceFileName;
std::string OptQueryFileName;
std::string OptQueryFOFName;
std::string OptOutFileName;
int OptBeginningSource = -1;
int OptEndSource = -1;
int OptZipOutput = 0;
int OptOriginRelative = 0;
int OptFlipDirection = 0;
int OptKillHashSelection = 5;
std::string OptKillHashSizeStr;
long OptKillHashSize = 0;
int OptHashThinningPrime = 1;
int OptOligoSize = 32;
int OptBandSize = 2;
int OptRepeatHardLimit = -1;
float OptRepeatThreshold = 1.0f;
std::string OptRepeatListName;
int OptRepeatListMinCount = 0;
int OptMaxSeed = 200;
int OptHashMerLimit = 1000;
int OptMaxMismatchPercent = 2;
int OptMinReadSize = 100;
int OptSamplesPerRead = 10;
int OptInteriorSampling = 0;
int OptSampleGap = 0;
int OptBucketSize = 100000;

// A query file to search, and where the command line gave it.
struct QueryFile {
  std::string name;
  InputOrigin origin;
};
std::vector<QueryFile> OptQueryList;

const long HashSizes[] = {357913931, 101000777, 79999987, 59999999, 49999991, 39999943, 29999947};
const std::string gVersion = "1.70";

const int kMaxSamplesPerRead = 10000;
const int kMaxSampleGap = 100000;

namespace {

void PrintUsage() {
  std::cout <<
      "\n\n\n"
      " zelka-seedalign  -s {SourceFile} -q {QueryFile}  -o {OutFile} [{heurisitc options}]  "
      "{query2  query3  query4  ....}\n"
      "\n\n"
      "    LIMITS:\n"
      "\n"
      "    One source chunk (-b to -e) holds at most 4,294,967,294 bases, and its\n"
      "    index at most 4,294,967,294 entries (one per indexed mer place and one\n"
      "    per distinct mer); a larger chunk ends the run with an error before any\n"
      "    query is searched. A read, source or query, holds at most 2,147,483,647\n"
      "    bases.\n"
      "\n"
      "    Samples of each query read are compared by exact match against a hash of\n"
      "    all mers of the source reads. Repeats are filtered out by mer statistics\n"
      "    and by the kill list. Each pair of reads that shares a low-copy mer is\n"
      "    checked by a banded alignment along the diagonal of that mer. The output\n"
      "    has one line per query read:\n"
      "\n"
      "    SourceName    QueryName1{QuerySpan,QueryScore,LeftExtension,RightExtension,"
      "SeedCopyCount} QueryName2...\n"
      "\n"
      "    One query file may be given with -q, and any number of them as further\n"
      "    arguments after the options.\n"
      "\n"
      "    -s {SourceFile}      FASTA file of the source reads.\n"
      "    -q {QueryFile}       FASTA file of query reads.\n"
      "    -Q {QueryFOF}        File listing query files, one name per line.\n"
      "    -o {OutFile}         Overlap graph file to write.\n"
      "    -v                   Print version and version history.\n"
      "\n"
      "------ Misc       -----------------------------\n"
      "    -b {Begin with}      First source read of the chunk, counted from 0.\n"
      "    -e {End with}        Last source read of the chunk, inclusive.\n"
      "    -Z                   Write the output gzip-compressed (no .gz is added to the name).\n"
      "    -F                   Extensions relative to the origin of each edge.\n"
      "    -f                   One line per pair, from the source read to the query read.\n"
      "\n"
      "------ Heuristics ------------------------------ \n"
      "    -P {0-6}             Kill hash size selection:\n"
      "                           0  357913931  Roughly 3 GB of space.\n"
      "                           1  101000777  Roughly 900MB of space.\n"
      "                           2   79999987  Roughly 800 MB of space.\n"
      "                           3   59999999  687 MB\n"
      "                           4   49999991  429 MB\n"
      "                           5   39999943  340 MB\n"
      "                           6   29999947  258MB\n"
      "                         5 is default\n"
      "    -p {HashSize}        Explicit kill hash size (a prime); overrides -P.\n"
      "    -t {HashThinningPrime}  Keep one in that many kill hash entries and read mers,\n"
      "                         chosen by sequence. Do not combine with -G above 1.\n"
      "    -O {oligo size}      Mer size, 4 to 32. Default 32.\n"
      "    -B {band size}       Band half-width of the alignment, 1 to 25. Default 2.\n"
      "    -R {cutoff mers)     Fixed repeat cutoff in places per mer.\n"
      "    -r {RepeatThresh}    Repeat cutoff = mean + r x sigma of the places per mer. Default 1.\n"
      "    -K {RepeatFileName}  Kill list: a mer, a tab and its count per line.\n"
      "    -k {MinRepeatCont}   Smallest kill list count kept.\n"
      "    -Y {MaxOverlapSeed}  Source mers with a larger kill list count are not indexed.\n"
      "                         Default 200.\n"
      "    -H {HashMerLimit}    Most places stored per mer. Default 1000.\n"
      "    -m {MaxMismatch%}    cutoff = (1-(2x/100))*span. Default 2.\n"
      "    -M (Min Read Size)   Shortest query read examined. Default 100.\n"
      "    -S (SamplesPerRead)  Samples per query read. Default 10.\n"
      "    -I (SampleInterior)  Sample from the read start. Default is end sampling,\n"
      "                         SamplesPerRead/2 from each end.\n"
      "    -G (SampleGap)       Step between samples. Default is now 1.\n"
      "\n"
      "--- Experimental options -----\n"
      "    -x  BucketSize       Read and not used.\n";
  std::cout << "\nVersion " << gVersion << std::endl;
}

[[noreturn]] void UsageExit() {
  PrintUsage();
  exit(1);
}

void RefuseLongRead(const std::string& fileName, const ReadTooLong& tooLong) {
  std::cout.flush();
  std::cerr << "ERROR: read " << Excerpt(tooLong.what()) << " in " << fileName
            << " holds more than " << Sequence3Bit::sMaxBases << " bases." << std::endl;
}

void RefuseNotFasta(const std::string& fileName, const NotFastaLine& notFasta) {
  std::cout.flush();
  std::cerr << NotFastaError(fileName, notFasta.line, notFasta.first) << std::endl;
}

// A line of an input that breaks its form (a zero byte, a digit among bases, a kill-list
// line that is no mer and count): the message on standard error, after the log so far.
void RefuseInput(const std::string& fileName, const InputRefused& refused) {
  std::cout.flush();
  std::cerr << RefusalError(fileName, refused) << std::endl;
}

[[noreturn]] void RefuseValue(char letter, const std::string& value, const char* allowed) {
  std::cout << "Invalid value for -" << letter << ": " << value << " (" << allowed << ")"
            << std::endl;
  UsageExit();
}

// The query list could not be read: the run ends before any work.
bool gQueryListFailed = false;

// The value text of each option, kept for the range messages.
std::string gValueText[128];

// A value that is not a number of its option's kind: the message and the usage
// on standard output, as for a value out of its range.
[[noreturn]] void RefuseNumber(const std::string& message) {
  std::cout << message << std::endl;
  UsageExit();
}

int IntValue(char letter, const std::string& value) {
  gValueText[static_cast<unsigned char>(letter)] = value;
  return WholeOptionValue(std::string("-") + letter, value, RefuseNumber);
}

// A whole-number option whose value means something only from `least` to
// `most`: any other value is refused with the range, before any work.
int IntValueIn(char letter, const std::string& value, int least, int most) {
  return WholeOptionValue(std::string("-") + letter, value, least, most, RefuseNumber);
}

const int kMaxInt = 2147483647;
// Above 50 the score cut-off (1 - 2m/100) x span is negative, and every
// candidate passes whatever its score.
const int kMaxMismatchPercent = 50;

void SetupOptions(int count, char** arguments) {
  EchoCommandLine(count, arguments);

  GetOption options(count, arguments, "p:P:t:Y:Zx:b:e:s:q:r:o:m:H:R:B:Q:hM:S:IG:K:k:v:O:Ff");
  bool explicitSizeValid = true;
  char letter;
  while ((letter = options.NextOption()) != '0') {
    switch (letter) {
      case 'p': {
        OptKillHashSizeStr = options.NextArg();
        // The size may lie beyond the int range: only its form is checked here.
        int ignored = 0;
        if (ReadWholeValue(OptKillHashSizeStr, ignored) == WholeValue::kNotNumber)
          RefuseNumber(WholeValueRefusal("-p", WholeValue::kNotNumber, OptKillHashSizeStr));
        errno = 0;
        char* end = nullptr;
        long long size = strtoll(OptKillHashSizeStr.c_str(), &end, 10);
        explicitSizeValid = errno == 0 && size >= 0 && size <= 4294967295LL;
        OptKillHashSize = explicitSizeValid ? static_cast<long>(size) : 0;
        break;
      }
      case 'P': OptKillHashSelection = IntValue(letter, options.NextArg()); break;
      case 't': OptHashThinningPrime = IntValue(letter, options.NextArg()); break;
      case 'Y': OptMaxSeed = IntValueIn(letter, options.NextArg(), 0, kMaxInt); break;
      case 'x': OptBucketSize = IntValueIn(letter, options.NextArg(), 0, kMaxInt); break;
      case 'b': OptBeginningSource = IntValue(letter, options.NextArg()); break;
      case 'e': OptEndSource = IntValue(letter, options.NextArg()); break;
      case 's': OptSourceFileName = options.NextArg(); break;
      case 'q': OptQueryFileName = options.NextArg(); break;
      case 'r':
        // A negative -r would put the cut-off below the mean.
        OptRepeatThreshold = DecimalOptionValue<float>(
            "-r", options.NextArg(), DecimalRange{0, true, HUGE_VAL}, RefuseNumber);
        break;
      case 'o':
        OptOutFileName = options.NextArg();
        if (!CheckOutputNameNotEmpty(OptOutFileName, "-o")) exit(1);
        break;
      case 'm':
        OptMaxMismatchPercent = IntValueIn(letter, options.NextArg(), 0, kMaxMismatchPercent);
        break;
      // -H 0 keeps one place per mer, as 1 does; -R 0 leaves the cut-off to -r.
      case 'H': OptHashMerLimit = IntValueIn(letter, options.NextArg(), 0, kMaxInt); break;
      case 'R': OptRepeatHardLimit = IntValueIn(letter, options.NextArg(), 0, kMaxInt); break;
      case 'B': OptBandSize = IntValue(letter, options.NextArg()); break;
      case 'Q': OptQueryFOFName = options.NextArg(); break;
      case 'M': OptMinReadSize = IntValueIn(letter, options.NextArg(), 0, kMaxInt); break;
      case 'S': OptSamplesPerRead = IntValue(letter, options.NextArg()); break;
      case 'G': OptSampleGap = IntValue(letter, options.NextArg()); break;
      case 'K': OptRepeatListName = options.NextArg(); break;
      case 'k': OptRepeatListMinCount = IntValueIn(letter, options.NextArg(), 0, kMaxInt); break;
      case 'O': OptOligoSize = IntValue(letter, options.NextArg()); break;
      case 'Z': OptZipOutput = 1; break;
      case 'I': OptInteriorSampling = 1; break;
      case 'F': OptOriginRelative = 1; break;
      case 'f': OptFlipDirection = 1; break;
      case 'v': exit(1);
      default:
        std::cout << "Invalid option: " << letter << std::endl;
        // A value letter whose value is missing or begins with '-': say which.
        if (!options.Problem().empty()) std::cout << options.Problem() << std::endl;
        UsageExit();
    }
  }

  if (OptKillHashSelection < 0 || OptKillHashSelection > 6)
    RefuseValue('P', gValueText['P'], "0 to 6 allowed");
  if (!explicitSizeValid) RefuseValue('p', OptKillHashSizeStr, "0 to 4294967295 allowed");
  if (OptHashThinningPrime < 1) RefuseValue('t', gValueText['t'], "1 or more allowed");
  if (OptOligoSize < 1 || OptOligoSize > 32) RefuseValue('O', gValueText['O'], "1 to 32 allowed");
  // Sample positions step by -G up to -S times past a read's end: the bounds keep
  // them far inside the int range.
  if (OptSamplesPerRead < 0 || OptSamplesPerRead > kMaxSamplesPerRead)
    RefuseValue('S', gValueText['S'], "0 to 10000 allowed");
  if (OptSampleGap < 0 || OptSampleGap > kMaxSampleGap)
    RefuseValue('G', gValueText['G'], "0 to 100000 allowed");
  if (OptBandSize < 1 || OptBandSize > kMaxBandSize)
    RefuseValue('B', gValueText['B'], "1 to 25 allowed");

  if (OptSampleGap == 0) OptSampleGap = 1;
  if (OptSampleGap > 1 && OptHashThinningPrime > 1) {
    std::cout << "You cannot specify both -G and -t." << std::endl;
    UsageExit();
  }
  if (OptSourceFileName.empty()) UsageExit();

  if (!OptQueryFOFName.empty()) {
    std::vector<std::string> names;
    std::vector<size_t> lines;
    if (!ReadFOF(OptQueryFOFName, names, "-Q", &lines)) gQueryListFailed = true;
    for (size_t i = 0; i < names.size(); ++i)
      OptQueryList.push_back({names[i], InputOrigin::Listed(OptQueryFOFName, lines[i])});
    std::cout << OptQueryList.size() << " queries found in query list. " << std::endl;
  }
  if (!OptQueryFileName.empty())
    OptQueryList.push_back({OptQueryFileName, InputOrigin::Option("-q")});
  // The free arguments follow the option values on the same index; an empty
  // one is skipped, the ones after it still count.
  for (size_t i = options.mNextArg; i < options.mArgs.size(); ++i)
    if (!options.mArgs[i].empty())
      OptQueryList.push_back({options.mArgs[i], InputOrigin::Option("query argument")});

  if (OptBeginningSource == -1 || OptEndSource == -1) {
    std::cout << "Automatic specification of begin and end sequence is temporarialy disabled."
              << std::endl
              << "Please specify beginning and ending sequence with -b and -e." << std::endl;
    exit(1);
  }
  if (OptBeginningSource < 0) RefuseValue('b', gValueText['b'], "0 or more allowed");
  if (OptEndSource < OptBeginningSource)
    RefuseValue('e', gValueText['e'], "not below the value of -b");
  // Without a query file the run would write an empty graph, as if no read
  // overlapped.
  if (OptQueryFOFName.empty() && OptQueryList.empty()) {
    std::cout << "ERROR: no query file to search: give one with -q, a list of them with -Q, or "
                 "their names after the options."
              << std::endl;
    exit(1);
  }
}

// Opens an input file that passed the file check; false (with a message)
// when it cannot be opened.
bool OpenInput(const std::string& name, const InputOrigin& origin, idlxstream& in) {
  if (in.open(name)) return true;
  std::cout << UnreadableInput(name, origin, true, in.Error()) << std::endl;
  return false;
}

// True (with a message) when a compressed input turned out damaged or a read
// failed.
bool ReadFailed(const std::string& name, idlxstream& in) {
  if (!in.ReadError() && !in.bad()) return false;
  if (in.DataAfterCompressedPart()) {
    std::cout.flush();
    std::cerr << "ERROR: " << name << kDataAfterCompressedPart << std::endl;
  } else {
    std::cout << name << " could not be read to its end: damaged or unreadable. *****" << std::endl;
  }
  return true;
}

// Checks and opens a required input (source or kill list): a file whose
// status cannot be read, or that cannot be opened, ends the run; a file too
// small to be valid is reported and read as empty.
void OpenRequiredInput(const std::string& name, const InputOrigin& origin, idlxstream& in) {
  FileCheck check = CheckInputFile(name, origin);
  if (check == kFileNoStatus) exit(1);
  if (check == kFileUsable && !OpenInput(name, origin, in)) exit(1);
}

// Before the work starts: the output is none of the inputs (source, kill
// list, query list and query files) and can be created.
void CheckOutput() {
  InputSet inputs;
  inputs.Add(OptSourceFileName);
  if (!OptRepeatListName.empty()) inputs.Add(OptRepeatListName);
  if (!OptQueryFOFName.empty()) inputs.Add(OptQueryFOFName);
  for (const QueryFile& query : OptQueryList) inputs.Add(query.name);
  if (!CheckOutputAgainstInputs(OptOutFileName, inputs) || !CheckOutputReplaceable(OptOutFileName))
    exit(1);
  if (!CanCreateOutput(OptOutFileName)) OpenFailed(OptOutFileName, errno);
}

// A query file, opened before the index is built, so that a name that cannot
// be read ends the run in a second rather than after the index build.
struct QueryInput {
  std::string name;
  InputOrigin origin;
  bool usable = false;  // false: too small to be valid, read as empty
  // Open only when the file cannot be opened a second time (a pipe, a FIFO,
  // standard input); a regular file is opened again at its turn, so that a
  // long query list holds no descriptors.
  std::unique_ptr<idlxstream> stream;
};

std::vector<QueryInput> OpenQueries() {
  if (gQueryListFailed) exit(1);  // the query list could not be read
  std::vector<QueryInput> queries(OptQueryList.size());
  for (size_t i = 0; i < queries.size(); ++i) {
    QueryInput& query = queries[i];
    query.name = OptQueryList[i].name;
    query.origin = OptQueryList[i].origin;
    const FileCheck check = CheckInputFile(query.name, query.origin);
    if (check == kFileNoStatus) exit(1);
    query.usable = check == kFileUsable;
    if (!query.usable) continue;
    auto stream = std::make_unique<idlxstream>();
    if (!OpenInput(query.name, query.origin, *stream)) exit(1);
    struct stat status;
    if (stat(query.name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
      query.stream = std::move(stream);
  }
  return queries;
}

}  // namespace

int Run(int count, char** arguments) {
  SetupOptions(count, arguments);
  CheckOutput();
  std::vector<QueryInput> queries = OpenQueries();
  Mer::mMerSize = OptOligoSize;

  MerOverlapper overlapper;
  MerHashMap<MerHashF, MerLocation>& sourceHash = overlapper.mSourceHash;

  // The kill hash.
  SimpleMerHash::ResetCounters();
  SimpleMerHash::SetMerSize(32);
  SimpleMerHash::SetMerSize(Mer::mMerSize);
  overlapper.mKillHash.mThinningPrime = OptHashThinningPrime;
  uint32_t killHashSize;
  if (OptKillHashSize != 0) {
    killHashSize = static_cast<uint32_t>(OptKillHashSize);
    std::cout << "Explicit hash size: " << killHashSize << std::endl;
  } else {
    killHashSize = static_cast<uint32_t>(HashSizes[OptKillHashSelection]);
    std::cout << "Selected hash size: " << killHashSize << std::endl;
  }
  // Without a kill list the table would stay empty: it is only allocated
  // when there is a list to hold, and every lookup answers 0 otherwise.
  if (!OptRepeatListName.empty()) {
    SetTask("reading the kill list " + OptRepeatListName);
    SimpleMerHash::Allocate(killHashSize);
    idlxstream killList;
    OpenRequiredInput(OptRepeatListName, InputOrigin::Option("-K"), killList);
    std::cout << "Reading repeat mer kill list from " << OptRepeatListName << "..." << std::endl;
    try {
      overlapper.ReadRepeatMers(killList, OptRepeatListMinCount);
    } catch (const InputRefused& refused) {
      RefuseInput(OptRepeatListName, refused);
      return 1;
    }
    if (ReadFailed(OptRepeatListName, killList)) exit(1);
    std::cout << SimpleMerHash::mTotalInsertions << " mers in kill set." << std::endl;
  }

  // The source chunk.
  SetTask("reading the source reads " + OptSourceFileName);
  sourceHash.mMerLimit = OptHashMerLimit;
  sourceHash.mMaxSeedCount = OptMaxSeed;
  {
    idlxstream source;
    OpenRequiredInput(OptSourceFileName, InputOrigin::Option("-s"), source);
    std::cout << "\nAdding " << OptSourceFileName << " to hash map..." << std::endl;
    long start;
    StartTiming(start);
    std::string gseqbuf2;
    try {
      sourceHash.AddToHashMap(source, OptBeginningSource, OptEndSource, overlapper.mKillHash,
                              gseqbuf2);
    } catch (const ReadTooLong& tooLong) {
      RefuseLongRead(OptSourceFileName, tooLong);
      return 1;
    } catch (const NotFastaLine& notFasta) {
      RefuseNotFasta(OptSourceFileName, notFasta);
      return 1;
    } catch (const InputRefused& refused) {
      RefuseInput(OptSourceFileName, refused);
      return 1;
    }
    double loadTime = EndTiming(start);
    if (ReadFailed(OptSourceFileName, source)) exit(1);
    std::cout << "done." << std::endl
              << "NumReads       = " << sourceHash.mReadNames.size() << std::endl
              << "Distinct mers  = " << sourceHash.DistinctMers() << std::endl
              << "Killed mers = " << sourceHash.mKilledCount << std::endl
              << "Hash create time   = " << loadTime << std::endl
              << std::endl;
  }

  SetTask("filtering the repeat mers");
  std::cout << "Compute Source mer stats..." << std::flush;
  long start;
  StartTiming(start);
  sourceHash.ComputeMerStats();
  std::cout << "done." << "  Mer Stat Time = " << EndTiming(start) << std::endl;
  std::cout << "Mean mer occurrence = " << sourceHash.mMean << std::endl
            << "St.Dev mer occurrence = " << sourceHash.mStdDev << std::endl;

  double cutoff = OptRepeatHardLimit > 0
                      ? OptRepeatHardLimit
                      : static_cast<double>(OptRepeatThreshold) * sourceHash.mStdDev + sourceHash.mMean;
  int repeatCutoff = cutoff >= 2147483647.0 ? 2147483647
                     : cutoff <= -2147483648.0 ? -2147483647 - 1
                                               : static_cast<int>(cutoff);
  std::cout << std::endl << "Repeat Cutoff = " << repeatCutoff << std::endl;

  std::cout << "Remove source repeat mers from hash..." << std::flush;
  StartTiming(start);
  sourceHash.RemoveRepeats(repeatCutoff);
  std::cout << "done." << "  Repeat Remove Time = " << EndTiming(start) << std::endl;
  std::cout << "RepeatFilteredCount=" << sourceHash.mFilteredCount << std::endl
            << "Mean # copies of filtered repeats = " << sourceHash.mFilteredMean << std::endl
            << "Max # copies of filtered repeat = " << sourceHash.mFilteredMax << std::endl;

  overlapper.mSamplesPerRead = OptSamplesPerRead;
  overlapper.mSampleGap = OptSampleGap;
  overlapper.mMinReadSize = OptMinReadSize;
  overlapper.mInteriorSampling = OptInteriorSampling;
  overlapper.mOriginRelative = OptOriginRelative;
  overlapper.mFlipDirection = OptFlipDirection;
  overlapper.mMaxMismatchPercent = OptMaxMismatchPercent;
  overlapper.mBandSize = OptBandSize;
  InitGapPenalties(OptBandSize);
  std::cout << std::endl << "Computing overlaps..." << std::endl;

  PendingOutput zippedFile;
  ogzstream zipped;
  OutputFile plain;
  std::ostream* out;
  if (OptZipOutput) {
    OpenOrQuit(OptOutFileName, zippedFile, zipped);
    out = &zipped;
  } else {
    OpenOrQuit(OptOutFileName, plain);
    out = &plain;
  }

  std::cout << OptQueryList.size() << " Query files to search. " << std::endl;
  double queryTime = 0;
  for (QueryInput& query : queries) {
    SetTask("computing the overlaps of the queries in " + query.name);
    idlxstream reopened;
    idlxstream& in = query.stream ? *query.stream : reopened;
    if (query.usable) {
      if (!query.stream && !OpenInput(query.name, query.origin, reopened)) return 1;
      std::cout << query.name << std::endl;
    }
    StartTiming(start);
    try {
      overlapper.ComputeAllOverlaps(in, *out);
    } catch (const ReadTooLong& tooLong) {
      RefuseLongRead(query.name, tooLong);
      return 1;
    } catch (const NotFastaLine& notFasta) {
      RefuseNotFasta(query.name, notFasta);
      return 1;
    } catch (const InputRefused& refused) {
      RefuseInput(query.name, refused);
      return 1;
    }
    queryTime = EndTiming(start);
    // A query file cut short fails the run: the graph is dropped.
    if (query.usable && ReadFailed(query.name, in)) return 1;
    query.stream.reset();
  }
  std::cout << "done." << std::endl << "Query Time = " << queryTime << std::endl;

  RequireStandardOutput();
  bool written;
  int error = 0;
  if (OptZipOutput) {
    written = CloseAndCommit(zippedFile, zipped, error);
  } else {
    written = plain.close();
    error = plain.error();
  }
  if (!written) {
    std::cout << OptOutFileName << " could not be written completely" << ErrorReason(error) << " *****"
              << std::endl;
    return 1;
  }
  return 0;
}

int main(int count, char** arguments) {
  KeepStandardOutputErrors();
  return StandardOutputStatus(RunReportingOutOfMemory([&] { return Run(count, arguments); }));
}
