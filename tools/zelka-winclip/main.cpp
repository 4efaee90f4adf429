// zelka-winclip: clips reads by quality windows and vector words. For each base name it reads
// a vector-screened and an unscreened FASTA file and a quality file in step, and writes the
// reads with their rejected ends masked (or cut away) and their qualities.
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "DigitInBases.h"
#include "EntryReader.h"
#include "InputWithOption.h"
#include "Options.h"
#include "OutOfMemory.h"
#include "OutputFile.h"
#include "OutputPaths.h"
#include "QualityValues.h"
#include "ReadInfo.h"
#include "StandardOutput.h"
#include "VectorWords.h"
#include "ZeroByte.h"

namespace {

// The outputs of one base name, in the order they are opened.
std::vector<std::string> outputNames(const std::string& base) {
  std::vector<std::string> names;
  if (!OptPassedFile) return names;
  names.push_back(base + ".pass");
  if (OptPassedQual) names.push_back(base + ".pass.qual");
  return names;
}

// Before any input is read: no output of any base name is an input of any base name or the
// vector file (a later base name's inputs would be destroyed before they are read), no two
// outputs are one file, and every output can be created. Returns false after the message.
bool checkOutputs(int first, int argc, char** argv) {
  InputSet inputs;
  if (!OptVectorFile.empty()) inputs.Add(OptVectorFile);
  for (int i = first; i < argc; ++i) {
    const std::string base = argv[i];
    inputs.Add(base + OptScreenSuffix);
    inputs.Add(base + OptQualSuffix);
    inputs.Add(base + OptOrigSuffix);
  }
  std::vector<std::string> outputs;
  for (int i = first; i < argc; ++i)
    for (const std::string& out : outputNames(argv[i])) outputs.push_back(out);
  for (const std::string& out : outputs)
    if (!CheckOutputAgainstInputs(out, inputs)) return false;
  // A later base name's outputs would replace an earlier one's ("a" and "./a").
  if (!CheckOutputsDistinct(outputs)) return false;
  for (const std::string& out : outputs) {
    if (!CheckOutputReplaceable(out)) return false;
    if (!CanCreateOutput(out)) {
      const int error = errno;
      std::cerr << "Unable to create output file " << out << ErrorReason(error) << "\n";
      return false;
    }
  }
  return true;
}

void debugFile(const char* role, const std::string& name) {
  if (debugOn('f')) std::cout << role << name << "\n";
}

// The inputs and outputs of one base name, open while it is processed.
struct BaseNameFiles {
  std::string screenedName, qualName, origName, seqOutName, qualOutName;
  EntryReader screened, quality, original;
  OutputFile seqOut, qualOut;
};

// Finishes both outputs, which then take their names together; reports a failed write or
// close. Returns false on failure. A base name that fails otherwise returns without
// finishing: its outputs are dropped, and earlier files of their names stay as they were.
bool closeOutputs(BaseNameFiles& files) {
  // The two files are one result: when either cannot be written, neither is kept.
  OutputGroup outputs;
  bool ok = true;
  for (OutputFile* out : {&files.seqOut, &files.qualOut}) {
    if (!out->finish(outputs)) {
      std::cerr << "Error writing output file " << out->name() << ErrorReason(out->error()) << "\n";
      ok = false;
    }
  }
  if (!ok) return false;
  if (!outputs.Commit()) {
    std::cerr << "Error writing output file " << outputs.Failure() << "\n";
    return false;
  }
  return true;
}

bool writeFailed(const BaseNameFiles& files) {
  return files.seqOut.failed() || files.qualOut.failed();
}

void reportCompressed(const std::string& name) {
  std::cerr << "ERROR: " << name << " is gzip-compressed; decompress it first.\n";
}

// The name of one of the base name's inputs.
const std::string& inputName(const BaseNameFiles& files, const EntryReader* in) {
  return in == &files.screened  ? files.screenedName
         : in == &files.quality ? files.qualName
                                : files.origName;
}

// The name of one of the base name's inputs followed by how it was formed, as an open
// failure names it: "r.qual (base name + -Q)".
std::string inputNameAndOption(const BaseNameFiles& files, const EntryReader* in) {
  const char* suffix = in == &files.screened ? "-S" : in == &files.quality ? "-Q" : "-O";
  return InputWithOption(inputName(files, in), std::string("base name + ") + suffix);
}

// The inputs are plain text: gzip data would read as a format error or as garbage.
// Returns true after the message when one of the base name's inputs is compressed.
bool refuseCompressed(const BaseNameFiles& files) {
  for (const EntryReader* in : {&files.screened, &files.quality, &files.original}) {
    if (!in->compressed()) continue;
    reportCompressed(inputName(files, in));
    return true;
  }
  return false;
}

// A zero byte is damage: an input that met one ended before it, and its entries would
// read as cut short. Returns true after the message when one of the inputs met one.
bool refuseZeroByte(const BaseNameFiles& files) {
  for (const EntryReader* in : {&files.screened, &files.quality, &files.original}) {
    if (in->zeroLine() == 0) continue;
    std::cerr << ZeroByteError(inputName(files, in), in->zeroLine()) << "\n";
    return true;
  }
  return false;
}

// A digit among the bases of `entry`, the entry last read from `in`, at `at`: refused with
// the file, the line and the word that holds it. Returns the exit status.
int refuseDigit(const BaseNameFiles& files, const EntryReader& in, const std::string& entry,
                size_t at) {
  const char* text = entry.data();
  std::cerr << DigitInBasesError(inputName(files, &in), in.lineOf(entry, at),
                                 WordHolding(text, text + entry.size(), text + at))
            << "\n";
  return 1;
}

// Processes one base name; returns the exit status (0 to go on with the next base name).
int clipBaseName(const std::string& base) {
  BaseNameFiles files;
  files.screenedName = base + OptScreenSuffix;
  files.qualName = base + OptQualSuffix;
  files.origName = base + OptOrigSuffix;
  files.seqOutName = base + ".pass";
  files.qualOutName = base + ".pass.qual";

  debugFile("Screened file is ", files.screenedName);
  const bool screenedOpen = files.screened.open(files.screenedName);
  debugFile("Quality file is ", files.qualName);
  const bool qualityOpen = files.quality.open(files.qualName);
  debugFile("Unscreened file is ", files.origName);
  files.original.open(files.origName);
  // The run cannot go on without the screened and the quality file.
  if (!screenedOpen || !qualityOpen) {
    const EntryReader& unopened = screenedOpen ? files.quality : files.screened;
    std::cerr << "Unable to open " << (screenedOpen ? "quality file " : "screened file ")
              << inputNameAndOption(files, &unopened) << ErrorReason(unopened.openError())
              << "\n";
    return 1;
  }

  // Every input must start with its first entry; blank lines before it are skipped.
  FastaStart fa, q, orig;
  files.screened.skipLeader(fa);
  files.quality.skipLeader(q);
  files.original.skipLeader(orig);
  if (refuseCompressed(files) || refuseZeroByte(files)) return 1;
  for (const EntryReader* in : {&files.screened, &files.quality}) {
    if (in->failed()) {
      std::cerr << "Error reading input file " << inputName(files, in) << "\n";
      return 1;
    }
  }
  // A file of another kind (FASTQ) would read as entries of garbage, or as none.
  for (const FastaStart* start : {&fa, &q, &orig}) {
    if (start->BeginsRecord()) continue;
    const std::string& name = start == &fa ? files.screenedName
                              : start == &q ? files.qualName
                                            : files.origName;
    std::cerr << NotFastaError(name, start->Line(), start->First()) << "\n";
    return 1;
  }
  // An unscreened file that cannot be opened or read is replaced by the screened one (with
  // a message below); one that is read and holds no entry is refused like the other two.
  const bool useOriginal = orig.Found();
  const bool originalRead = files.original.isOpen() && !files.original.failed();
  for (const EntryReader* in : {&files.screened, &files.quality, &files.original}) {
    const FastaStart& start = in == &files.screened ? fa : in == &files.quality ? q : orig;
    if (start.Found() || (in == &files.original && !originalRead)) continue;
    std::cerr << "ERROR: " << inputName(files, in) << " holds no entry.\n";
    return 1;
  }
  if (!useOriginal) {
    // With the reason when the file could not be opened (a read error has a message of its
    // own).
    std::cerr << "Unable to read original file for " << base;
    if (!files.original.isOpen())
      std::cerr << ": " << inputNameAndOption(files, &files.original)
                << ErrorReason(files.original.openError());
    std::cerr << "\n";
    files.original.close();
  }

  if (debugOn('V')) std::cout << "Reading sequence and quality for " << base << "\n";
  if (OptPassedFile) {
    if (!files.seqOut.open(files.seqOutName)) {
      std::cerr << "Unable to create output file " << files.seqOutName
                << ErrorReason(files.seqOut.error()) << "\n";
      return 1;
    }
    if (OptPassedQual && !files.qualOut.open(files.qualOutName)) {
      std::cerr << "Unable to create output file " << files.qualOutName
                << ErrorReason(files.qualOut.error()) << "\n";
      return 1;
    }
  }

  ReadInfo read;
  std::string faEntry, origEntry, qEntry;
  std::string screenedName, origName, qualName;
  std::string lastOrigName, lastQualName;  // names of the last entries read
  bool keepQuality = false;  // the quality entry did not match and waits for the next read
  bool qualityAtEnd = false;
  while (files.screened.next(faEntry)) {
    bool origAtEnd = false;
    const std::string* orig = &faEntry;
    if (useOriginal) {
      origAtEnd = !files.original.next(origEntry);
      orig = &origEntry;
    }
    if (!keepQuality && !qualityAtEnd) qualityAtEnd = !files.quality.next(qEntry);
    keepQuality = false;
    if (refuseZeroByte(files)) return 1;

    getDescrip(faEntry, read.descrip);
    size_t digit;
    screenedName = getBases(faEntry, read.screened, true, digit);
    if (digit != std::string::npos) return refuseDigit(files, files.screened, faEntry, digit);
    if (origAtEnd) {
      origName = lastOrigName;
    } else {
      origName = getBases(*orig, read.unscreened, false, digit);
      if (digit != std::string::npos)
        return refuseDigit(files, useOriginal ? files.original : files.screened, *orig, digit);
      lastOrigName = origName;
    }
    if (qualityAtEnd) {
      qualName = lastQualName;
    } else {
      std::string_view bad;
      qualName = getQuals(qEntry, read.quals, bad);
      lastQualName = qualName;
      if (!bad.empty()) {
        const size_t at = static_cast<size_t>(bad.data() - qEntry.data());
        const size_t line = files.quality.lineOf(qEntry, at);
        std::cerr << "ERROR: " << files.qualName << NotQualityValueProblem(line, bad) << "\n";
        return 1;
      }
    }

    // An input that has ended never supplies a stale entry: the read counts as mismatched.
    if (origAtEnd || origName != screenedName) {
      std::cerr << "Mismatch between screened and unscreened sequence names: "
                << Excerpt(screenedName) << "/" << Excerpt(origName) << "\n";
      return 1;
    }
    if (qualityAtEnd || qualName != screenedName) {
      std::cerr << "Mismatch between sequence and quality names: " << Excerpt(screenedName)
                << "/" << Excerpt(qualName) << "; skipping to next sequence.\n";
      keepQuality = !qualityAtEnd;
      continue;
    }
    if (read.screened.size() != read.unscreened.size() ||
        read.screened.size() != read.quals.size()) {
      std::cerr << "Length mismatch for " << Excerpt(screenedName) << ": screened "
                << read.screened.size() << ", unscreened " << read.unscreened.size()
                << ", quality " << read.quals.size() << "; skipping to next sequence.\n";
      continue;
    }
    read.name = screenedName;
    clipAndWrite(read, files.seqOut, files.qualOut);
    if (writeFailed(files)) break;
  }

  if (refuseZeroByte(files)) return 1;
  for (const EntryReader* in : {&files.screened, &files.quality, &files.original}) {
    if (in->failed()) {
      std::cerr << "Error reading input file " << inputName(files, in) << "\n";
      return 1;
    }
  }
  // Standard output (the -d V table) belongs to the result: when it failed, the base name's
  // outputs are dropped.
  if (StandardOutputFailed()) return 1;
  return closeOutputs(files) ? 0 : 1;
}

}  // namespace

int Run(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const int first = SetupOptions(argc, argv);
  SetTask("reading the vector file " + OptVectorFile);
  size_t zeroLine = 0;
  BaseLineDigit digit;
  const VectorRead vector = readVectorFile(OptVectorFile, zeroLine, digit);
  const int vectorError = errno;  // why an unreadable vector file failed
  if (vector == VectorRead::kCompressed) {
    reportCompressed(OptVectorFile);
    return 1;
  }
  if (vector == VectorRead::kZeroByte) {
    std::cerr << ZeroByteError(OptVectorFile, zeroLine) << "\n";
    return 1;
  }
  if (vector == VectorRead::kDigit) {
    std::cerr << DigitInBasesError(OptVectorFile, digit.line, digit.word) << "\n";
    return 1;
  }
  if (vector == VectorRead::kUnreadable) {
    std::cerr << "Unable to open vector file " << InputWithOption(OptVectorFile, "-V")
              << ErrorReason(vectorError) << "\n";
    return 1;
  }
  // The run goes on, clipping by quality and the screened file's X alone, but a vector
  // file that adds nothing is more likely a wrong file than meant.
  if (vector == VectorRead::kNoWord)
    std::cerr << "WARNING: vector file " << InputWithOption(OptVectorFile, "-V")
              << " holds no word of 10 bases: it marks no vector.\n";
  if (OptDebug == "v")
    std::cout << "TraceRun_Name      passQual passPure Rbases Rq20 Ibases Iq20\n";
  if (!checkOutputs(first, argc, argv)) return 1;
  for (int i = first; i < argc; ++i) {
    SetTask("clipping the reads of " + std::string(argv[i]));
    const int status = clipBaseName(argv[i]);
    if (status != 0) return status;
  }
  return 0;
}

int main(int argc, char** argv) {
  return StandardOutputStatus(RunReportingOutOfMemory([&] { return Run(argc, argv); }));
}
