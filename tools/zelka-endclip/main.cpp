// zelka-endclip: trims the contig ends of an ACE assembly whose template
// coverage stays low, for the contig sides that a graph file names (every
// contig without one), and writes the surviving contigs as a new ACE file.
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "AceFile.h"
#include "CLibraryAdditions.h"
#include "ContigEvalUtils.h"
#include "EndTrimmer.h"
#include "FileUtils.h"
#include "Options.h"
#include "OutOfMemory.h"

namespace {

// Ends the progress line left open on standard output, reports `message`
// (unless the library has reported the failure itself) and exits with 1.
[[noreturn]] void Fail(const std::string &message) {
  std::cout << std::endl;
  if (!message.empty()) std::cerr << message << std::endl;
  std::exit(1);
}

void ReadContigSides(String2StringMap &sides) {
  std::cout << "Reading problem contig names..." << std::flush;
  std::vector<RepNode> nodes;
  // The reader has said why it failed.
  if (!ReadRepNodes(GraphFile, nodes)) std::exit(1);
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
  std::cout << ". done." << std::endl;
}

void WriteAssembly(AceFile &ace, const std::vector<ContigFate> &fates) {
  std::cout << "Writing " << AceOut << "..." << std::flush;
  if (AceOut.empty()) Fail("ERROR: No ace output file given (-o).");
  OutputFile out;
  if (!out.open(AceOut)) Fail("ERROR: Unable to create ace output file: " + AceOut);
  long long contigs = 0, reads = 0;
  for (size_t i = 0; i < ace.size(); i++) {
    if (fates[i] != ContigFate::kWritten) continue;
    contigs++;
    reads += (long long)ace[i].mReads.size();
  }
  out << "AS " << contigs << " " << reads << "\n";
  for (size_t i = 0; i < ace.size(); i++)
    if (fates[i] == ContigFate::kWritten) ace[i].WriteAce(out);
  if (!out.close()) Fail("ERROR: Unable to write ace output file: " + AceOut);
  std::cout << "done." << std::endl;
}

}  // namespace

int Run(int argc, char **argv) {
  SetupOptions(argc, argv);

  String2StringMap problemContigs;
  SetTask("reading the graph file " + GraphFile);
  if (!GraphFile.empty()) ReadContigSides(problemContigs);
  for (const auto &entry : problemContigs)
    std::cout << "ProblemContigs\t" << entry.first << "\t" << entry.second << "\n";

  AceFile ace;
  SetTask("reading the ACE file " + AceIn);
  ReadAssembly(ace);

  SetTask("trimming contig ends");
  EndTrimmer trimmer(problemContigs, GraphFile.empty(), MinKeepSize);
  trimmer.Run(ace);

  SetTask("writing " + AceOut);
  WriteAssembly(ace, trimmer.Fates());
  return 0;
}

int main(int argc, char **argv) {
  return RunReportingOutOfMemory([&] { return Run(argc, argv); });
}
