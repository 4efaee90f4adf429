// zelka-endclip: trims the contig ends of an ACE assembly whose template
// coverage stays low, for the contig sides that a graph file names (every
// contig without one), and writes the surviving contigs as a new ACE file.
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
#include "RunFailure.h"
#include "StandardOutput.h"

namespace {

// Before anything is read: the output is no input and can be created.
void CheckOutput() {
  if (AceOut.empty()) Fail("ERROR: No ace output file given (-o).", false);
  std::vector<std::string> inputs;
  for (const std::string *input : {&AceIn, &ReadQualIn, &GraphFile})
    if (!input->empty()) inputs.push_back(*input);
  if (!CheckOutputsAgainstInputs({AceOut}, inputs)) Fail("", false);
  if (!CheckOutputReplaceable(AceOut)) Fail("", false);
  if (!CanCreateOutput(AceOut)) Fail("ERROR: Unable to create ace output file: " + AceOut, false);
}

void ReadContigSides(String2StringMap &sides, std::vector<RepNode> &nodes,
                     IgnoredRepNodes &ignored) {
  std::cout << "Reading problem contig names..." << std::flush;
  // The reader has said why it failed.
  if (!ReadRepNodes(GraphFile, nodes, &ignored)) std::exit(1);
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
  if (!ace.ReadAll(AceIn, ReadQualIn)) Fail("");
  if (!ace.CheckUniqueReadNames(AceIn)) Fail("");
  ace.ReportTagBlocks(AceIn);
  std::cout << ". done." << std::endl;
}

// The ACE file takes its name only after the last progress line is out: a
// standard output that fails on it must not leave the earlier file replaced.
void WriteAssembly(AceFile &ace, const std::vector<ContigFate> &fates) {
  std::cout << "Writing " << AceOut << "..." << std::flush;
  std::vector<bool> written(ace.size());
  for (size_t i = 0; i < ace.size(); i++) written[i] = fates[i] == ContigFate::kWritten;
  OutputGroup outputs;
  if (!ace.Write(AceOut, written, &outputs)) Fail("");  // the writer has said why
  std::cout << "done." << std::endl;
  RequireStandardOutput();
  if (!outputs.Commit()) Fail("ERROR: Unable to write ace output file: " + AceOut, false);
}

}  // namespace

int Run(int argc, char **argv) {
  SetupOptions(argc, argv);
  CheckOutput();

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
  if (!GraphFile.empty()) WarnRepNodesNamingNoContig(GraphFile, nodes, ignored, ace);

  SetTask("trimming contig ends");
  EndTrimmer trimmer(problemContigs, GraphFile.empty(), MinKeepSize);
  trimmer.Run(ace);

  SetTask("writing " + AceOut);
  RequireStandardOutput();
  WriteAssembly(ace, trimmer.Fates());
  ReportDroppedContigs(trimmer.Dropped(), MinKeepSize);
  return 0;
}

int main(int argc, char **argv) {
  KeepStandardOutputErrors();
  return StandardOutputStatus(RunReportingOutOfMemory([&] { return Run(argc, argv); }));
}
