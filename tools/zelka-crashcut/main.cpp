// zelka-crashcut: splits the contigs of an ACE assembly at the checkpoints of
// a problem file and writes the whole assembly as a new ACE file.
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "AceFile.h"
#include "CLibraryAdditions.h"
#include "ContigEvalUtils.h"
#include "FileUtils.h"
#include "InputFile.h"
#include "InputRefused.h"
#include "Options.h"
#include "OutOfMemory.h"
#include "OutputPaths.h"
#include "PieceFiles.h"
#include "PieceNames.h"
#include "ProblemFile.h"
#include "RunFailure.h"
#include "SplitPoints.h"
#include "StandardOutput.h"

namespace {

// Left and right checkpoints of one contig closer than this are merged.
const int kMergeDistance = 5000;

// Before anything is read: no output may be an input, and every output
// the run certainly writes must be creatable, so that a run that cannot end
// well cuts nothing and writes no piece file. `inputs` and `outputNames`
// keep the run's inputs and output names, for the piece files' names.
void CheckOutputs(InputSet &inputs, OutputNames &outputNames) {
  if (AceOut.empty()) Fail("ERROR: No ace output file given (-o).", false);
  for (const std::string *input : {&AceIn, &QualIn, &ProblemFile, &GraphFile})
    if (!input->empty()) inputs.Add(*input);
  if (!CheckOutputAgainstInputs(AceOut, inputs)) Fail("", false);
  if (!TrimmedReadsOut.empty() && !CheckOutputAgainstInputs(TrimmedReadsOut, inputs)) Fail("", false);
  // The read list written last would replace the new assembly.
  if (!outputNames.Add(AceOut) || (!TrimmedReadsOut.empty() && !outputNames.Add(TrimmedReadsOut)))
    Fail("", false);
  if (!CheckOutputReplaceable(AceOut)) Fail("", false);
  if (!TrimmedReadsOut.empty() && !CheckOutputReplaceable(TrimmedReadsOut)) Fail("", false);
  if (!CanCreateOutput(AceOut)) {
    const int error = errno;
    Fail("ERROR: Unable to create ace output file: " + AceOut + ErrorReason(error), false);
  }
  if (!TrimmedReadsOut.empty() && !CanCreateOutput(TrimmedReadsOut)) {
    const int error = errno;
    Fail("ERROR: Unable to write trimmed read list: " + TrimmedReadsOut + ErrorReason(error),
         false);
  }
}

void ReadProblemFile(const std::string &name, ProblemFileContent &problems, StringSet &contigNames) {
  std::cout << "Reading problem contig file..." << std::flush;
  // Exactly the name given: no ".gz" variants are tried.
  idlxstream in;
  if (!in.OpenExactly(name))
    Fail("ERROR: Unable to open problem file: " + InputWithOption(name, "-p") +
         ErrorReason(in.Error()));
  bool read;
  try {
    read = ReadCheckpoints(in, problems);
  } catch (const InputRefused &refused) {
    Fail(RefusalError(name, refused));
  }
  if (!read) {
    if (in.DataAfterCompressedPart()) Fail("ERROR: " + name + kDataAfterCompressedPart);
    Fail("ERROR: problem file " + name + " is damaged or truncated.");
  }
  for (const ContigCheck &check : problems.checks) contigNames.insert(check.contigName);
  std::cout << "done." << std::endl;
}

void ReadAssembly(AceFile &ace) {
  std::cout << "Reading " << AceIn << "..." << std::flush;
  bool ok;
  if (!QualIn.empty()) {
    ok = ace.ReadAll(AceIn, QualIn, "-a", "-q");
  } else {
    std::cout << "WARNING:  NO READ QUALITIES PROVIDED.  " << std::endl;
    ok = ace.Read(AceIn, "-a");
    if (ok) ace.AddFakeQualityValues();
  }
  // The readers have said which file failed and why.
  if (!ok) Fail("");
  if (!ace.CheckUniqueReadNames(AceIn)) Fail("");
  ace.ReportTagBlocks(AceIn);
  // Every read quality is 0 then, so the vote that makes the consensus of a
  // cut's new pieces finds no base and gives N; only a problem file cuts.
  if (QualIn.empty() && !ProblemFile.empty()) {
    std::cout.flush();
    std::cerr << "WARNING: no read-quality file given (-q): the consensus of every new piece is N."
              << std::endl;
  }
  std::cout << ". done." << std::endl;
}

// Cuts contig `index` when it is selected and the problem file names it;
// true when its left piece was deleted.
bool CutContig(AceFile &ace, size_t index, ContigChecks &checks, const StringSet &repContigs,
               const StringSet &problemContigs, bool selectAll) {
  Contig &contig = ace[index];
  bool problem = problemContigs.count(contig.mName) > 0;
  if (!selectAll && !problem && repContigs.count(contig.mName) == 0) return false;
  if (!problem) {
    std::cout << "*** Temporarialy disabled splitting without checkpoint." << std::endl;
    return false;
  }
  std::vector<int> splitStarts, splitEnds;
  IdentifySplits(contig, checks, splitStarts, splitEnds);
  SortSplits(splitStarts, splitEnds);
  if (splitStarts.empty()) return false;
  return ace.MultiSplitContig(OptMinMiddle, (int)index, splitStarts, splitEnds);
}

// The contigs read from the file are visited in file order by position,
// not by name: a contig of the file may be named like a piece made by an
// earlier cut. A cut appends its new pieces at the end, and the contigs
// after the cut one keep their places, or move up one when its left piece
// was deleted.
void SplitContigs(AceFile &ace, ContigChecks &checks, const StringSet &repContigs,
                  const StringSet &problemContigs, bool selectAll) {
  const size_t fileContigs = ace.size();
  size_t index = 0;
  for (size_t n = 0; n < fileContigs; n++)
    if (!CutContig(ace, index, checks, repContigs, problemContigs, selectAll)) index++;
  std::cout << "done." << std::endl;
}

void WriteAssembly(AceFile &ace, OutputGroup &outputs) {
  std::cout << "Writing " << AceOut << "..." << std::flush;
  if (!ace.Write(AceOut, {}, &outputs)) Fail("");  // the writer has said why
  std::cout << "done." << std::endl;
}

// The list of trimmed reads is always empty (no mode of this program trims
// reads); it is still created when asked for, as later steps may expect it.
void WriteTrimmedReads(OutputGroup &outputs) {
  std::cout << "Writing " << TrimmedReadsOut << "..." << std::flush;
  std::vector<std::string> none;
  if (!WriteFOF(TrimmedReadsOut, none, &outputs) && !TrimmedReadsOut.empty()) {
    const int error = errno;
    Fail("ERROR: Unable to write trimmed read list: " + TrimmedReadsOut + ErrorReason(error));
  }
  std::cout << "done." << std::endl;
}

}  // namespace

int Run(int argc, char **argv) {
  SetupOptions(argc, argv);
  InputSet inputs;
  OutputNames outputNames;
  CheckOutputs(inputs, outputNames);
  // The new assembly, the read list and the piece files take their names
  // together.
  OutputGroup outputs;
  PieceFiles pieces(inputs, outputNames, outputs);

  StringSet repContigs;
  std::vector<RepNode> nodes;
  IgnoredRepNodes ignored;
  if (!GraphFile.empty()) {
    SetTask("reading the graph file " + GraphFile);
    std::cout << "Reading rep contig names..." << std::flush;
    std::cout << "Reading problem contigs from " << GraphFile << "...\n";
    // The reader has said why it failed.
    if (!ReadRepNodes(GraphFile, nodes, &ignored, "-g")) std::exit(1);
    for (const RepNode &node : nodes) repContigs.insert(node.contig);
    std::cout << repContigs.size() << "done." << std::endl;
  }

  ProblemFileContent problems;
  ContigChecks &checks = problems.checks;
  StringSet problemContigs;
  SetTask("reading the problem file " + ProblemFile);
  if (!ProblemFile.empty()) ReadProblemFile(ProblemFile, problems, problemContigs);

  const bool selectAll = ProblemFile.empty() && GraphFile.empty();

  AceFile ace;
  SetTask("reading the ACE file " + AceIn);
  ReadAssembly(ace);
  if (!GraphFile.empty()) {
    WarnNoRepNodeLine(GraphFile, nodes, ignored);
    WarnRepNodesNamingNoContig(GraphFile, nodes, ignored, ace);
  }
  if (!ProblemFile.empty()) WarnUnusedCheckpoints(ProblemFile, problems, ace);

  SetTask("splitting contigs");
  checks.MergePairs(kMergeDistance);
  SplitContigs(ace, checks, repContigs, problemContigs, selectAll);
  RefusePieceNamesTaken(ace);

  SetTask("writing " + AceOut);
  WriteAssembly(ace, outputs);
  WriteTrimmedReads(outputs);
  RequireStandardOutput();
  if (!outputs.Commit()) Fail("ERROR: Unable to write " + outputs.Failure(), false);
  ReportDroppedContigs(ace.mDroppedShort, OptMinMiddle);
  pieces.ReportLeftOut();
  return 0;
}

int main(int argc, char **argv) {
  KeepStandardOutputErrors();
  return StandardOutputStatus(RunReportingOutOfMemory([&] { return Run(argc, argv); }));
}
