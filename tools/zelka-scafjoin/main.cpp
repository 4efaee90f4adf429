// zelka-scafjoin: turns the scaffolds of an assembly into linear sequences, written as
// FASTA with qualities and a layout file of each scaffold's contigs.
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <set>

#include "ContigEvalUtils.h"
#include "FASTAFile.h"
#include "FileUtils.h"
#include "InputFile.h"
#include "InputRefused.h"
#include "OutOfMemory.h"
#include "OutputPaths.h"
#include "ScafJoin.h"
#include "StandardOutput.h"

void ComputeSize(long long &nonGap, long long &total, SequenceVector &seqs) {
  nonGap = 0;
  total = 0;
  for (Sequence &seq : seqs) {
    total += static_cast<long long>(seq.mBases.size());
    for (char base : seq.mBases)
      if (base != 'N' && base != 'X') ++nonGap;
  }
}

void RemoveZeroLengthSequences(SequenceVector &seqs, SequenceQualityVector &quals) {
  size_t kept = 0;
  for (size_t i = 0; i < seqs.size(); ++i)
    if (!seqs[i].mBases.empty()) {
      if (kept != i) seqs[kept] = std::move(seqs[i]);
      ++kept;
    }
  seqs.resize(kept);
  kept = 0;
  for (size_t i = 0; i < quals.size(); ++i)
    if (!quals[i].mValues.empty()) {
      if (kept != i) quals[kept] = std::move(quals[i]);
      ++kept;
    }
  quals.resize(kept);
}

void FixUpNames(AceFile &, const std::string &aceFileName, const std::string &,
                SequenceVector &seqs, SequenceQualityVector &quals) {
  if (seqs.size() != quals.size()) {
    std::cout.flush();
    std::cerr << "ERROR: SeqsOut2.size=" << seqs.size()
              << "\tQualOut2.size()=" << quals.size() << "\n";
    std::exit(1);
  }
  const std::string stamp = GetDateStamp(aceFileName);
  for (size_t i = 0; i < seqs.size(); ++i) {
    const std::string description = stamp + "\t" + std::to_string(seqs[i].mBases.size()) +
                                    "bp\t" + "CLONENAME" + "\t" + seqs[i].mName;
    const std::string name = "zelka_" + OptProjectName + "_Scaffold" + std::to_string(i);
    seqs[i].mDescription = description;
    seqs[i].mName = name;
    quals[i].mDescription = description;
    quals[i].mName = name;
  }
}

bool PassSanityTest(SequenceVector &seqs, SequenceQualityVector &quals, int &status) {
  if (OptMaxSeqSize == 0 || OptMaxGapSize == 0) return true;
  if (seqs.size() != quals.size()) {
    status = 4;
    return false;
  }
  bool gapFailed = false;
  long long total = 0;
  for (size_t i = 0; i < seqs.size(); ++i) {
    const std::vector<char> &bases = seqs[i].mBases;
    if (bases.size() != quals[i].mValues.size()) {
      status = 4;
      return false;
    }
    total += static_cast<long long>(bases.size());
    long long run = 0;
    // A run that ends the entry counts like a run closed by another character.
    for (size_t p = 0; p <= bases.size(); ++p) {
      if (p < bases.size() && (bases[p] == 'N' || bases[p] == 'n')) {
        ++run;
        continue;
      }
      if (run > OptMaxGapSize) {
        std::cout.flush();
        std::cerr << "ERROR NCount = " << run << "\n";
        gapFailed = true;
      }
      run = 0;
    }
  }
  if (gapFailed) {
    status = total > OptMaxSeqSize ? 3 : 2;
    return false;
  }
  if (total > OptMaxSeqSize) {
    status = 1;
    return false;
  }
  return true;
}

namespace {

// An entry or scaffold name inside a file name: "/" would lead out of the output
// directory, so it becomes "_" (the name inside the file is not changed).
std::string FileNamePart(const std::string &name) {
  if (name.find('/') == std::string::npos) return name;
  std::string safe = name;
  for (char &c : safe)
    if (c == '/') c = '_';
  std::cout.flush();
  std::cerr << "WARNING: name " << name << " written to a file as " << safe << "\n";
  return safe;
}

// The run's inputs: no output may overwrite one of them.
InputSet RunInputs() {
  InputSet inputs;
  inputs.Add(OptAceFileName);
  if (!OptScaffoldFileName.empty()) inputs.Add(OptScaffoldFileName);
  return inputs;
}

// True when `name` can be written; else says it cannot be opened, and why.
bool CanCreate(const std::string &name) {
  if (!CheckOutputReplaceable(name)) return false;
  if (CanCreateOutput(name)) return true;
  const int error = errno;
  std::cout << "ERROR: " << name << " file open failed" << ErrorReason(error) << "\n";
  return false;
}

// The outputs of single-file mode under `out`: the FASTA file, its quality
// file (with -q) and the scaffold file.
std::vector<std::string> SingleFileOutputs(const std::string &out) {
  std::vector<std::string> names = {out};
  if (OptQualOut) names.push_back(out + ".qual");
  names.push_back(out + ".scaffold");
  return names;
}

// Before anything is read. In single-file mode the names are known: the
// outputs under OUT or, when the sanity test fails, OUT.FAIL; none may be an
// input, no two of a set may be one file, and each that the run may write
// must be creatable. In multiple-file mode only the directory is known; the
// names are checked once the entries are.
bool CheckOutputsBeforeWork() {
  if (OptMultiFileMode) {
    if (CanCreateFilesIn(DirectoryOf(OptOutFileName + "x"))) return true;
    const int error = errno;
    std::cout << "ERROR: " << OptOutFileName << " file open failed" << ErrorReason(error) << "\n";
    return false;
  }
  const InputSet inputs = RunInputs();
  for (const char *failed : {"", ".FAIL"}) {
    const std::string out = OptOutFileName + failed;
    for (const char *suffix : {"", ".qual", ".scaffold"})
      if (!CheckOutputAgainstInputs(out + suffix, inputs)) return false;
  }
  const bool sanityTested = OptMaxSeqSize != 0 && OptMaxGapSize != 0;
  for (const char *failed : {"", ".FAIL"}) {
    if (*failed && !sanityTested) continue;
    const std::vector<std::string> names = SingleFileOutputs(OptOutFileName + failed);
    if (!CheckOutputsDistinct(names)) return false;
    for (const std::string &name : names)
      if (!CanCreate(name)) return false;
  }
  return true;
}

// Says that lines before the graph's first header read as contig lines: a
// graph whose first header was lost drops its first scaffold with them.
void WarnSkippedContigLines(const SkippedContigLines &skipped) {
  if (skipped.count == 0) return;
  std::cout.flush();
  std::cerr << "WARNING: " << OptScaffoldFileName << ": ";
  if (skipped.count == 1)
    std::cerr << "line " << skipped.firstLine
              << " reads as a contig line, but it comes before the first SCAFFOLD: line and is"
                 " skipped.\n";
  else
    std::cerr << skipped.count
              << " lines before the first SCAFFOLD: line read as contig lines and are skipped"
                 " (first: line "
              << skipped.firstLine << ").\n";
}

// Gives every written output its name; false (with a message) when one
// could not take it.
bool CommitOutputs(OutputGroup &outputs) {
  RequireStandardOutput();
  if (outputs.Commit()) return true;
  std::cout.flush();
  std::cerr << "ERROR: Failed writing " << outputs.Failure() << "\n";
  return false;
}

}  // namespace

// Writes every output of the run; they take their names together, once all
// are written, or not at all.
bool SaveFiles(SequenceVector &seqs, SequenceQualityVector &quals, ScaffoldGraph &goodGraph) {
  OutputGroup outputs;
  FASTAFile fasta;
  fasta.mReserveSize = 5000;
  fasta.mBasesPerLine = 50;
  fasta.mQualsPerLine = 25;
  fasta.mGroup = &outputs;
  bool ok = true;
  if (!OptMultiFileMode) {
    std::cout << "Writing " << OptOutFileName << "..." << std::flush;
    ok = fasta.Write(OptOutFileName, seqs) && ok;
    if (OptQualOut) ok = fasta.WriteQual(OptOutFileName + ".qual", quals) && ok;
    std::cout << "GoodGraph.size=" << goodGraph.size() << "\n";
    ok = goodGraph.Write(OptOutFileName + ".scaffold", outputs) && ok;
    ok = ok && CommitOutputs(outputs);
    std::cout << "done.\n";
    return ok;
  }
  std::vector<std::string> fastaNames, scaffoldNames;
  for (const Sequence &seq : seqs)
    fastaNames.push_back(OptOutFileName + FileNamePart(seq.mName) + ".linear.fa");
  // A scaffold that does not meet the criteria stays empty and unnamed, so
  // every such one writes the same empty OUT.linear.scaffold: empty
  // scaffolds of one file name are one result, written once.
  std::vector<Scaffold *> scaffoldsWritten;
  std::set<std::string> emptyNames;
  for (Scaffold &scaffold : goodGraph) {
    const std::string name = OptOutFileName + FileNamePart(scaffold.mName) + ".linear.scaffold";
    if (scaffold.empty() && !emptyNames.insert(name).second) continue;
    scaffoldNames.push_back(name);
    scaffoldsWritten.push_back(&scaffold);
  }
  const InputSet inputs = RunInputs();
  for (size_t i = 0; i < fastaNames.size(); ++i)
    if (!CheckOutputAgainstInputs(fastaNames[i], inputs) ||
        (OptQualOut && i < quals.size() && !CheckOutputAgainstInputs(fastaNames[i] + ".qual", inputs)))
      return false;
  for (const std::string &name : scaffoldNames)
    if (!CheckOutputAgainstInputs(name, inputs)) return false;
  // Two scaffolds of one name, or names that differ only where a file name
  // takes "_" for "/", would write one file: the later would replace the
  // earlier's result.
  std::vector<std::string> names;
  for (size_t i = 0; i < fastaNames.size(); ++i) {
    names.push_back(fastaNames[i]);
    if (OptQualOut && i < quals.size()) names.push_back(fastaNames[i] + ".qual");
  }
  names.insert(names.end(), scaffoldNames.begin(), scaffoldNames.end());
  if (!CheckOutputsDistinct(names)) return false;
  for (size_t i = 0; i < fastaNames.size(); ++i)
    if (!CanCreate(fastaNames[i]) || (OptQualOut && i < quals.size() && !CanCreate(fastaNames[i] + ".qual")))
      return false;
  for (const std::string &name : scaffoldNames)
    if (!CanCreate(name)) return false;

  // The first file that cannot be written ends the writing (a full disk
  // would fail every later one too): its message is the run's only one, and
  // the files written before it are dropped with the group.
  for (size_t i = 0; i < seqs.size(); ++i) {
    if (!fasta.Write(fastaNames[i], seqs[i])) return false;
    if (OptQualOut && i < quals.size() && !fasta.WriteQual(fastaNames[i] + ".qual", quals[i]))
      return false;
  }
  for (size_t i = 0; i < scaffoldsWritten.size(); ++i)
    if (!scaffoldsWritten[i]->Write(scaffoldNames[i], outputs)) return false;
  return CommitOutputs(outputs);
}

int Run(int argc, char **argv) {
  int exitStatus = 0;
  SetupOptions(argc, argv);
  if (!CheckOutputsBeforeWork()) return 1;
  if (OptDebug) std::cout << "Debugging on.\n";

  ScaffoldGraph graph;
  SetTask("reading the scaffold graph file " + OptScaffoldFileName);
  std::cout << "Reading " << OptScaffoldFileName << "..." << std::flush;
  // Opened once, under its name or with ".gz" added or removed. Without a
  // name (and no file ".gz") the graph is an empty one: one scaffold without
  // contigs, which the unscaffolded contigs then follow.
  idlxstream graphIn;
  if (!graphIn.open(OptScaffoldFileName) && !OptScaffoldFileName.empty()) {
    std::cout << std::endl;
    std::cerr << "ERROR: Unable to open scaffold graph file "
              << InputWithOption(OptScaffoldFileName, "-g") << ErrorReason(graphIn.Error()) << "\n";
    return 1;
  }
  bool graphRead = true;
  SkippedContigLines skipped;
  try {
    if (graphIn.is_open())
      graphRead = graph.Read(graphIn, &skipped);
    else
      graph.push_back(Scaffold());
  } catch (const InputRefused &refused) {
    std::cout << std::endl;
    std::cerr << RefusalError(OptScaffoldFileName, refused) << "\n";
    return 1;
  }
  if (!graphRead) {
    std::cout << std::endl;
    if (graphIn.DataAfterCompressedPart())
      std::cerr << "ERROR: " << OptScaffoldFileName << kDataAfterCompressedPart << "\n";
    else
      std::cerr << "ERROR: Failed reading scaffold graph file " << OptScaffoldFileName << "\n";
    return 1;
  }
  std::cout << graph.size() << " scaffolds read.\n";
  WarnSkippedContigLines(skipped);
  if (OptDebug)
    for (Scaffold &scaffold : graph)
      std::cout << "Scaffold " << scaffold.mName << " size=" << scaffold.size() << "\n";

  AceFile assembly;
  assembly.mReadTrimQuality = 20;
  assembly.mContigTrimQuality = OptQualityTrim;
  SetTask("reading the ACE file " + OptAceFileName);
  std::cout << "Reading " << OptAceFileName << "..." << std::flush;
  if (!assembly.Read(OptAceFileName, "-a")) {  // the reader has said why
    std::cout << std::endl;
    return 1;
  }
  std::cout << assembly.size() << " Ace contigs read.\n";
  // Every scaffold would lose every contig, and the outputs would replace the
  // earlier ones with nothing of the graph: a run with nothing to do.
  if (GraphNamesNoContigOf(graph, assembly)) {
    std::cout.flush();
    std::cerr << "ERROR: No contig of the scaffold graph file " << OptScaffoldFileName
              << " is in the ACE file " << OptAceFileName << ".\n";
    return 1;
  }

  SetTask("checking the contig criteria");
  std::cout << "Removing non-criteria contigs...\n";
  const ContigLines unknown = RemoveNonCriteriaContigs(graph, assembly);
  std::cout << "done.\n";

  SequenceVector SeqsOut2;
  SequenceQualityVector QualOut2;
  ScaffoldGraph GoodGraph;
  BuiltContigLines built;
  std::cout << "Add all scaffold sequences..." << std::flush;
  if (!AddAllScaffoldSequences(graph, assembly, SeqsOut2, QualOut2, GoodGraph, built)) {
    std::cout << std::endl;
    return 1;
  }
  std::cout << "done.\n";
  SetTask("adding the unscaffolded contigs");
  std::cout << "Add all unscaffolded contigs..." << std::flush;
  AddAllUnscaffoldedContigs(graph, assembly, SeqsOut2, QualOut2);
  std::cout << "done.\n";

  long long nonGap = 0, total = 0;
  ComputeSize(nonGap, total, SeqsOut2);
  std::cout << "Num sequences = " << SeqsOut2.size() << "\n"
            << "Total size = " << total << "\n"
            << "Size without N or X = " << nonGap << "\n";

  RemoveZeroLengthSequences(SeqsOut2, QualOut2);
  if (!OptProjectName.empty())
    FixUpNames(assembly, OptAceFileName, OptProjectName, SeqsOut2, QualOut2);
  if (!PassSanityTest(SeqsOut2, QualOut2, exitStatus)) {
    std::cout.flush();
    std::cerr << "Sanity test failed.  Output written to err file.\n";
    OptOutFileName += ".FAIL";
  }
  SetTask("writing " + OptOutFileName);
  const bool written = SaveFiles(SeqsOut2, QualOut2, GoodGraph);
  if (!written && exitStatus == 0) exitStatus = 1;
  // The run ends with the sum of the "No contig" lines above: such a line may
  // name a contig an earlier step removed, whose gap is meant to stay.
  WarnNamingNoContig(unknown.count, "contig lines", OptScaffoldFileName, unknown.first,
                     "; their places are left as gaps");
  // The criteria take part of a name for the contig, the sequence only the
  // whole name: the sum of the "Didn't find" lines above.
  WarnEntries(built.foundOnlyByPart.count, "contig lines", OptScaffoldFileName,
              "name a contig of the assembly only by part of its name",
              built.foundOnlyByPart.first,
              "; a contig is written only under its whole name, so their places are left as gaps");
  WarnEntries(built.repeated.count, "contig lines", OptScaffoldFileName,
              "name a contig that their scaffold already holds", built.repeated.first,
              "; its bases are written again");
  std::cout << "exitStatus = " << exitStatus << "\n";
  std::cout.flush();
  return exitStatus;
}

int main(int argc, char **argv) {
  KeepStandardOutputErrors();
  return StandardOutputStatus(RunReportingOutOfMemory([&] { return Run(argc, argv); }));
}
