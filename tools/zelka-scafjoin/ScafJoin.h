// zelka-scafjoin: settings and the steps of the program, shared by its units.
#ifndef ZELKA_SCAFJOIN_H
#define ZELKA_SCAFJOIN_H

#include <string>
#include <vector>

#include "AceFile.h"
#include "Scaffold.h"
#include "Sequence.h"

// Settings, set from the command line by SetupOptions.
extern int OptIncludeCriteriaUnscaffolded;
extern int OptQualOut;
extern int OptMinScaffoldSize;
extern int OptMultiFileMode;
extern int OptSingleSequence;
extern std::string OptAceFileName;
extern std::string OptScaffoldFileName;
extern std::string OptOutFileName;
extern int OptMinContigSize;
extern int OptQualityTrim;
extern int OptMinN;
extern int OptNumX;
extern std::string OptProjectName;
extern int OptFixedN;
extern int OptDebug;
extern int OptMaxGapSize;
extern int OptMaxSeqSize;
extern int OptMinLongLink;
extern std::string gVersion;

void SetupOptions(int argc, char **argv);

// Contig and scaffold criteria.
int GetContigNum(AceFile &ace, const std::string &name);
bool ScaffoldMeetsCriteria(Scaffold &scaffold);
// True when the graph names contigs but not one of them is in the assembly
// (found as ContigMeetsCriteria finds it): a graph of another assembly.
bool GraphNamesNoContigOf(ScaffoldGraph &graph, AceFile &ace);
// `found`, when given, tells whether the name was found in the assembly.
bool ContigMeetsCriteria(bool isEnd, AceFile &ace, const std::string &name,
                         bool *found = nullptr);
// Contig lines of a graph that a closing warning counts: how many, and the
// contig name of the first.
struct ContigLines {
  long long count = 0;
  std::string first;
  void Add(const std::string &name) {
    if (count++ == 0) first = name;
  }
};
// Takes out of each scaffold the contigs that fail the criteria, those that
// name no contig of the assembly among them (their places stay as gaps), and
// returns the contig lines that name none.
ContigLines RemoveNonCriteriaContigs(ScaffoldGraph &graph, AceFile &ace);
void GetUnscaffoldedNames(std::vector<std::string> &names, ScaffoldGraph &graph, AceFile &ace);

// Sequence building.
// False (after its message) when no contig has exactly that name: the
// sequence stays empty.
bool GetContigSequence(AceFile &ace, const std::string &name, Sequence &seq,
                       SequenceQuality &qual);
// The contig lines of the built scaffolds that the run ends by warning about.
struct BuiltContigLines {
  // Lines that passed the criteria, which find a contig by part of its name,
  // but name no contig whole: no sequence has their name, so each leaves a gap.
  ContigLines foundOnlyByPart;
  // Lines naming a contig that an earlier line of the scaffold placed: its
  // bases are written again.
  ContigLines repeated;
};
// Both false (with a message) for a scaffold whose length or one of whose gaps
// exceeds the int range of the layout positions.
bool GetScaffoldSeq(Scaffold &scaffold, AceFile &ace, Sequence &seq, SequenceQuality &qual,
                    Scaffold &out, BuiltContigLines &lines);
bool AddAllScaffoldSequences(ScaffoldGraph &graph, AceFile &ace, SequenceVector &seqs,
                             SequenceQualityVector &quals, ScaffoldGraph &goodGraph,
                             BuiltContigLines &lines);
void AddAllUnscaffoldedContigs(ScaffoldGraph &graph, AceFile &ace, SequenceVector &seqs,
                               SequenceQualityVector &quals);
void AddContig(const std::string &name, AceFile &ace, SequenceVector &seqs,
               SequenceQualityVector &quals);

// Naming, sanity test and output.
void ComputeSize(long long &nonGap, long long &total, SequenceVector &seqs);
void RemoveZeroLengthSequences(SequenceVector &seqs, SequenceQualityVector &quals);
void FixUpNames(AceFile &ace, const std::string &aceFileName, const std::string &project,
                SequenceVector &seqs, SequenceQualityVector &quals);
bool PassSanityTest(SequenceVector &seqs, SequenceQualityVector &quals, int &status);
// Returns false when an output file could not be created or written.
bool SaveFiles(SequenceVector &seqs, SequenceQualityVector &quals, ScaffoldGraph &goodGraph);

#endif
