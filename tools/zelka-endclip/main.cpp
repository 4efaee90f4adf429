// zelka-endclip: trims the contig ends of an ACE assembly whose template
// coverage stays low, for the contig sides that a graph file names (every
// contig without one), and writes the surviving contigs as a new ACE file.
#include <cerrno>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "AceFile.h"
#include "CLibraryAdditions.h"
#include "ContigEvalUtils.h"
#include "EndTrimmer.h"
#include "FileUtils.h"
#include "Options.h"
#include "OutOfMemory.h"
#include "OutputPaths.h"
#include "PieceFiles.h"
#include "PieceNames.h"
#include "RunFailure.h"
#include "StandardOutput.h"

namespace {

// Before anything is read: the output is no input and can be created.
// `inputs` and `outputNames` keep the run's inputs and output names, for the
// piece files' names.
void CheckOutput(InputSet &inputs, OutputNames &outputNames) {
  if (AceOut.empty()) Fail("ERROR: No ace output file given (-o).", false);
  for (const std::string *input : {&AceIn, &ReadQualIn, &GraphFile})
    if (!input->empty()) inputs.Add(*input);
  if (!CheckOutputAgainstInputs(AceOut, inputs)) Fail("", false);
  outputNames.Add(AceOut);  // the first name: nothing to clash with yet
  if (!CheckOutputReplaceable(AceOut)) Fail("", false);
  if (!CanCreateOutput(AceOut)) {
    const int error = errno;
    Fail("ERROR: Unable to create ace output file: " + AceOut + ErrorReason(error), false);
  }
}

void ReadContigSides(String2StringMap &sides, std::vector<RepNode> &nodes,
                     IgnoredRepNodes &ignored) {
  std::cout << "Reading problem contig names..." << std::flush;
  // The reader has said why it failed.
  if (!ReadRepNodes(GraphFile, nodes, &ignored, "-g")) std::exit(1);
  // Each line adds its side words to those of its contig.
  for (const RepNode &node : nodes) {
    std::string &contigSides = sides[node.contig];
    if (node.left) contigSides += "left";
    if (node.right) contigSides += "right";
  }
  std::cout << sides.size() << "done." << std::endl;
}

// The read qualities are required: the consensus of every cut piece is voted
// again, weighed by them, and without them every voted base would be "N".
void ReadAssembly(AceFile &ace) {
  std::cout << "Reading " << AceIn << "..." << std::flush;
  if (ReadQualIn.empty())
    Fail("ERROR: No read-quality file given (-q).");
  // The reader has said which file failed and why.
  if (!ace.ReadAll(AceIn, ReadQualIn, "-a", "-q")) Fail("");
  if (!ace.CheckUniqueReadNames(AceIn)) Fail("");
  ace.ReportTagBlocks(AceIn);
  std::cout << ". done." << std::endl;
}

// The ACE file takes its name, with the piece files, only after the last
// progress line is out: a standard output that fails on it must not leave
// the earlier file replaced.
void WriteAssembly(AceFile &ace, const std::vector<bool> &written, OutputGroup &outputs) {
  std::cout << "Writing " << AceOut << "..." << std::flush;
  if (!ace.Write(AceOut, written, &outputs)) Fail("");  // the writer has said why
  std::cout << "done." << std::endl;
  RequireStandardOutput();
  if (outputs.Commit()) return;
  if (outputs.FailedName() == AceOut)
    Fail("ERROR: Unable to write ace output file: " + outputs.Failure(), false);
  Fail("ERROR: Unable to write " + outputs.Failure(), false);
}

}  // namespace

int Run(int argc, char **argv) {
  SetupOptions(argc, argv);
  InputSet inputs;
  OutputNames outputNames;
  CheckOutput(inputs, outputNames);
  // The new assembly and the piece files of the cuts take their names
  // together.
  OutputGroup outputs;
  PieceFiles pieces(inputs, outputNames, outputs);

  String2StringMap problemContigs;
  std::vector<RepNode> nodes;
  IgnoredRepNodes ignored;
  SetTask("reading the graph file " + GraphFile);
  if (!GraphFile.empty()) ReadContigSides(problemContigs, nodes, ignored);
  for (const auto &entry : problemContigs)
    std::cout << "ProblemContigs\t" << entry.first << "\t" << entry.second << "\n";

  AceFile ace;
  SetTask("reading the ACE file " + AceIn);
  ReadAssembly(ace);
  if (!GraphFile.empty()) {
    WarnNoRepNodeLine(GraphFile, nodes, ignored);
    WarnRepNodesNamingNoContig(GraphFile, nodes, ignored, ace);
    WarnRepNodesWithoutSide(GraphFile, nodes, ace);
  }

  SetTask("trimming contig ends");
  EndTrimmer trimmer(problemContigs, GraphFile.empty(), MinKeepSize);
  trimmer.Run(ace);
  std::vector<bool> written(ace.size());
  for (size_t i = 0; i < ace.size(); i++) written[i] = trimmer.Fates()[i] == ContigFate::kWritten;
  RefusePieceNamesTaken(ace, written);

  SetTask("writing " + AceOut);
  RequireStandardOutput();
  WriteAssembly(ace, written, outputs);
  ReportDroppedContigs(trimmer.Dropped(), MinKeepSize);
  pieces.ReportLeftOut();
  return 0;
}

int main(int argc, char **argv) {
  KeepStandardOutputErrors();
  return StandardOutputStatus(RunReportingOutOfMemory([&] { return Run(argc, argv); }));
}
