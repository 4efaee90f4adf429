// Grouping the reads of the overlap graph into bins, and writing the bins.
#ifndef ZELKA_GRAPHGROUP_BINNING_H
#define ZELKA_GRAPHGROUP_BINNING_H

#include <string>

#include "FileUtils.h"
#include "Graph.h"

// Output files of the pass that is running.
extern OutputFile binRpt;  // bin report
extern OutputFile binAll;  // bin membership
extern int outBinSave;        // next bin number
extern std::string prefix;    // what each membership line starts with

// One default pass: grows a bin from every read not yet binned, nearest first.
void bin_bfs();
// One all-sinks pass: a single bin of the reads reached by a moderate number of core edges.
void binAllSinks();

// Trims an edge list to its core edges (at most the repeat limit of the heaviest);
// true when any remain.
bool q_able(EdgeVector &edges);
// True while the node is in no bin.
bool q_able(int nid);
// Counts each edge of the list at its target.
void enqueue(const EdgeVector &edges);

// Writes one bin (number -1: the next free number) and empties it.
void print_bin(NidVector &bin, int number);
// Membership lines of a bin: prefix and read name per member.
std::ostream &operator<<(std::ostream &os, const NidVector &bin);

// Makes every node unbinned with no sink count, ready for the next pass.
void resetBins();

#endif
