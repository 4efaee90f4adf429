// Which contigs stay in their scaffolds, and which scaffolds become sequence.
#include <algorithm>
#include <climits>
#include <iostream>

#include "ScafJoin.h"

// A linear scan returning the first exact match, so with repeated names the earlier contig wins;
// -1 when none matches.
int GetContigNum(AceFile &ace, const std::string &name) {
  for (size_t i = 0; i < ace.size(); ++i)
    if (ace[i].mName == name) return static_cast<int>(i);
  return -1;
}

bool ScaffoldMeetsCriteria(Scaffold &scaffold) {
  // A single-contig scaffold never becomes sequence, whatever its span.
  if (scaffold.size() == 1) {
    if (OptDebug)
      std::cout << "Scaffold " << scaffold.mName << " NotCriteria: size == 1. \n";
    return false;
  }
  if (scaffold.empty()) return false;
  // The span is last end minus first start, without the +1 used for mSize: start 0 and end 14999
  // give 14999, which fails the default -s of 15000.
  const long long span =
      static_cast<long long>(scaffold.back().mEnd) - scaffold.front().mStart;
  if (span >= OptMinScaffoldSize) return true;
  if (OptDebug)
    std::cout << scaffold.mName << " ScaffoldSize=" << span << " < " << OptMinScaffoldSize
              << "\n";
  return false;
}

namespace {

// The contig a scaffold names: the one with exactly that name, or else the first whose
// name contains it. Exact names come first so that Contig1 is not judged on Contig10.
int FindScaffoldContig(AceFile &ace, const std::string &name) {
  int exact = GetContigNum(ace, name);
  if (exact >= 0) return exact;
  for (size_t i = 0; i < ace.size(); ++i)
    if (ace[i].mName.find(name) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// One debug line per template: its name, span and flags, then the left read and, for a paired
// template only, the right read.
void PrintTemplate(const TemplateInfo &t) {
  std::cout << t.templateName << " (" << t.span << ") " << t.oriented << " " << t.paired
            << "\t" << t.leftRead << " (" << t.leftDirection << "," << t.leftComplement
            << ")\t" << t.leftStart << "\t" << t.leftLength;
  if (t.paired)
    std::cout << "\t" << t.rightRead << " (" << t.rightDirection << "," << t.rightComplement
              << ")\t" << t.rightStart << "\t" << t.rightLength;
  std::cout << "\n";
}

}  // namespace

bool GraphNamesNoContigOf(ScaffoldGraph &graph, AceFile &ace) {
  // True only when the graph names at least one contig and none of them is found, even by part of
  // a name; an empty graph gives false.
  bool namesContigs = false;
  for (Scaffold &scaffold : graph)
    for (ScaffoldContig &contig : scaffold) {
      if (FindScaffoldContig(ace, contig.mName) >= 0) return false;
      namesContigs = true;
    }
  return namesContigs;
}

bool ContigMeetsCriteria(bool isEnd, AceFile &ace, const std::string &name, bool *found) {
  const int i = FindScaffoldContig(ace, name);
  // found is set before any return, so a caller can tell a missing contig from one that fails the
  // test.
  if (found != nullptr) *found = i >= 0;
  if (i < 0) {
    std::cout.flush();
    std::cerr << "ERROR: No contig: " << name << " found. \n";
    return false;
  }
  std::vector<int> connected;
  ace.GetContigsSharingTemplates(i, connected);
  if (OptDebug) {
    std::cout << "\n" << ace[i].mName << " shares templates with:\n";
    for (int c : connected) std::cout << "\t" << ace[c].mName << "\n";
  }
  long long numLinks = 0;
  bool onlyLong = true;
  for (int c : connected) {
    std::vector<TemplateInfo> templates;
    ace.FindTemplatesBetween(i, c, templates);
    if (OptDebug) {
      std::cout << "\nTempates between " << ace[i].mName << " and " << ace[c].mName
                << "\n\n";
      for (const TemplateInfo &t : templates) PrintTemplate(t);
    }
    numLinks += static_cast<long long>(templates.size());
    for (const TemplateInfo &t : templates) {
      // A template's length is its span when positive, else its insert size; a single one below
      // OptMinLongLink means the contig's links are not only long.
      const int length = t.span > 0 ? t.span : t.insertSize;
      if (length < OptMinLongLink) onlyLong = false;
    }
  }
  // Only an end contig can fail here, when all its links are long, which includes having no links
  // at all; an interior contig that is found always passes.
  if (isEnd && onlyLong) {
    if (OptDebug)
      std::cout << name << " FAIL  " << "OneNeighbor=" << 1 << " OnlyLong=" << 1 << "\n"
                << "\tMin Long=" << OptMinLongLink << "\tnumLinks=" << numLinks << "\n"
                << "\tConnectedContigs.size=" << connected.size() << "\n";
    return false;
  }
  if (OptDebug) std::cout << name << " PASS \n";
  return true;
}

ContigLines RemoveNonCriteriaContigs(ScaffoldGraph &graph, AceFile &ace) {
  ContigLines unknown;
  ScaffoldGraph result;
  for (Scaffold &scaffold : graph) {
    Scaffold kept;
    kept.mName = scaffold.mName;
    const size_t n = scaffold.size();
    for (size_t j = 0; j < n; ++j) {
      // Ends are judged by position in the original scaffold, so a lone contig is an end, and a
      // contig next to a dropped end does not become one.
      const bool isEnd = (j == 0 || j == n - 1);
      std::cout << "Check if " << scaffold[j].mName << " meets criteria..." << std::flush;
      bool found = true;
      if (ContigMeetsCriteria(isEnd, ace, scaffold[j].mName, &found)) {
        std::cout << "YES.  Done.\n";
        kept.push_back(scaffold[j]);
      } else {
        std::cout << "NO.  Done.\n";
      }
      // A missing contig always fails the test, so it is dropped and also collected for the
      // caller.
      if (!found) unknown.Add(scaffold[j].mName);
    }
    // Positions come from the graph file and may be anything an int holds, so the span
    // is taken in 64 bits and kept within int.
    const long long span =
        kept.empty() ? 0
                     : static_cast<long long>(kept.back().mEnd) - kept.front().mStart + 1;
    // Kept contigs keep their graph positions, so mSize is the inclusive span from the first kept
    // start to the last kept end: 100 to 4099 gives 4000; an empty scaffold gets 0.
    kept.mSize = static_cast<int>(std::clamp<long long>(span, INT_MIN, INT_MAX));
    result.push_back(kept);
  }
  // The graph is replaced in place with names and order unchanged, including scaffolds left with
  // no contigs.
  graph.assign(result.begin(), result.end());
  graph.mContigIndex = result.mContigIndex;
  return unknown;
}

void GetUnscaffoldedNames(std::vector<std::string> &names, ScaffoldGraph &graph,
                          AceFile &ace) {
  StringSet scaffolded;
  // Contigs of one-contig scaffolds count as unscaffolded here, since such scaffolds never become
  // sequence.
  for (Scaffold &scaffold : graph)
    if (scaffold.size() >= 2)
      for (ScaffoldContig &contig : scaffold) scaffolded.insert(contig.mName);
  // Names come out in ace-file order.
  for (Contig &contig : ace)
    if (scaffolded.find(contig.mName) == scaffolded.end()) names.push_back(contig.mName);
}
