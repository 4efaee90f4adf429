// Contig checks and the rep-node graph file reader.
#include "ContigEvalUtils.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>

#include "Excerpt.h"
#include "InputFile.h"
#include "OutputPaths.h"
#include "ParseUtils.h"

namespace {

// The contig a "Rep_node:" line names, as RepNode describes; false when the
// line names none.
bool RepNodeContig(const std::string &line, std::string &name) {
  // The caller passes only lines holding "Rep_node:", so a colon exists; the name text is
  // everything after the first one, e.g. " Contig12_left" for "Rep_node: Contig12_left".
  std::string text = line.substr(line.find(':') + 1);
  size_t underscore = text.find('_');
  // Two or more underscores mean no contig is named, e.g. " lambdaT_c3_left" gives false and
  // leaves `name` untouched.
  if (underscore != std::string::npos && text.find('_', underscore + 1) != std::string::npos)
    return false;
  // With no underscore the substring runs to the end, so " Contig12" yields "Contig12" after
  // stripping.
  name = text.substr(0, underscore);
  StripWhiteSpace(name);
  return true;
}

// A line's text after its first colon, blanks around it dropped.
std::string NameText(const std::string &line) {
  // If the line had no colon, npos + 1 wraps to 0 and the whole line is searched.
  const size_t start = line.find_first_not_of(" \t", line.find(':') + 1);
  if (start == std::string::npos) return "";
  // A non-blank at `start` guarantees find_last_not_of succeeds, so the length is at least 1; e.g.
  // "Rep_node:  C1_left " gives "C1_left".
  return line.substr(start, line.find_last_not_of(" \t") + 1 - start);
}

}  // namespace

bool ReadRepNodes(const std::string &fileName, std::vector<RepNode> &nodes,
                  IgnoredRepNodes *ignored, const std::string &option) {
  idlxstream in;
  if (!in.OpenExactly(fileName)) {
    std::cerr << "ERROR: Unable to open " << InputWithOption(fileName, option)
              << ErrorReason(in.Error()) << std::endl;
    return false;
  }
  LineReader lines(in);
  std::string line;
  // One node is reused: contig, text, left and right are all set again before each push_back, so
  // no field carries over from an earlier line.
  RepNode node;
  while (lines.Next()) {
    // A zero byte stops the read at once; nodes already appended stay in `nodes`.
    if (lines.LineHeldZero()) {
      ReportZeroByte(fileName, lines.LineNumber());
      return false;
    }
    line.assign(lines.Line());
    // The marker may sit anywhere on the line, not only at its start.
    if (!Contains(line, "Rep_node:")) continue;
    if (!RepNodeContig(line, node.contig)) {
      // The post-increment counts every ignored line but records text and position only for the
      // first, when count was still 0.
      if (ignored != nullptr && ignored->count++ == 0) {
        ignored->first = NameText(line);
        // nodesBefore lets WarnRepNodesNamingNoContig tell whether an unmatched node came before
        // this line in the file.
        ignored->nodesBefore = nodes.size();
      }
      continue;
    }
    std::cout << "Adding " << node.contig << " to problem contigs list.\n";
    node.text = NameText(line);
    // The side words are matched anywhere on the line, case-sensitively, so "Left" sets neither
    // flag.
    node.left = Contains(line, "left");
    node.right = Contains(line, "right");
    nodes.push_back(node);
  }
  // bad() after the loop separates a read failure from a normal end of file.
  if (in.bad()) {
    // Flushing standard output first keeps the "Adding ..." lines ahead of the error on a shared
    // terminal.
    std::cout.flush();
    if (in.DataAfterCompressedPart())
      std::cerr << "ERROR: " << fileName << kDataAfterCompressedPart << std::endl;
    else
      std::cerr << "ERROR: graph file " << fileName << " could not be read." << std::endl;
    return false;
  }
  return true;
}

void WarnRepNodesNamingNoContig(const std::string &fileName, const std::vector<RepNode> &nodes,
                                const IgnoredRepNodes &ignored, const AceFile &ace) {
  StringSet contigs;
  for (const Contig &contig : ace) contigs.insert(contig.mName);
  // The ignored lines count from the start; each node whose contig the assembly lacks adds one.
  long long count = ignored.count;
  const std::string *first = ignored.count > 0 ? &ignored.first : nullptr;
  for (size_t i = 0; i < nodes.size(); i++) {
    if (contigs.count(nodes[i].contig) > 0) continue;
    // The first node naming no contig is the first example when it comes
    // before the first ignored line.
    if (count == ignored.count && (ignored.count == 0 || i < ignored.nodesBefore))
      first = &nodes[i].contig;
    count++;
  }
  // count > 0 means either ignored.count > 0 or a node set `first`, so the pointer is never null
  // here.
  if (count > 0) WarnNamingNoContig(count, "Rep_node lines", fileName, *first);
}

void WarnNoRepNodeLine(const std::string &fileName, const std::vector<RepNode> &nodes,
                       const IgnoredRepNodes &ignored) {
  // Every line holding "Rep_node:" is a node or an ignored line.
  if (!nodes.empty() || ignored.count > 0) return;
  std::cout.flush();
  std::cerr << "WARNING: " << fileName << " holds no Rep_node: line; no contig is trimmed."
            << std::endl;
}

void WarnRepNodesWithoutSide(const std::string &fileName, const std::vector<RepNode> &nodes,
                             const AceFile &ace) {
  StringSet sided;
  // A contig is treated as sided when any of its lines has a side, so a plain line for such a
  // contig is not counted.
  for (const RepNode &node : nodes)
    if (node.left || node.right) sided.insert(node.contig);
  StringSet contigs;
  for (const Contig &contig : ace) contigs.insert(contig.mName);
  long long count = 0;
  const std::string *first = nullptr;
  for (const RepNode &node : nodes) {
    // Contigs the assembly lacks are skipped here; WarnRepNodesNamingNoContig reports those.
    if (sided.count(node.contig) > 0 || contigs.count(node.contig) == 0) continue;
    if (count++ == 0) first = &node.text;
  }
  if (count > 0)
    WarnEntries(count, "Rep_node lines", fileName, "name a contig but neither side", *first,
                "; those contigs are not trimmed but rebuilt from their reads, renamed with M "
                "appended");
}

void WarnEntries(long long count, const std::string &what, const std::string &fileName,
                 const std::string &says, const std::string &first, const std::string &after) {
  if (count == 0) return;
  // Flushing keeps earlier standard-output lines ahead of the warning.
  std::cout.flush();
  std::cerr << "WARNING: " << count << " " << what << " of " << fileName << " " << says
            << " (first: " << Excerpt(first) << ")" << after << "." << std::endl;
}

void WarnNamingNoContig(long long count, const std::string &what, const std::string &fileName,
                        const std::string &first, const std::string &after) {
  WarnEntries(count, what, fileName, "name no contig of the assembly", first, after);
}

void ExpandFeature(const std::vector<int> &values, int threshold, int &left, int &right) {
  const long long count = (long long)values.size();
  while (left >= 0 && left < count && values[left] <= threshold) left--;
  while (right >= 0 && right < count && values[right] <= threshold) right++;
}

int ContigChecks::FindClosestMate(int index, int maxDistance) {
  if (index < 0 || (size_t)index >= size()) return -1;
  const ContigCheck &check = (*this)[index];
  if (check.consumed) return -1;
  // Distances of 999999 or more are never picked.
  long long bestDistance = 999999;
  int best = -1;
  for (size_t i = 0; i < size(); i++) {
    const ContigCheck &other = (*this)[i];
    if ((int)i == index || other.consumed || other.contigName != check.contigName) continue;
    // Always from the left checkpoint's start to the right checkpoint's end.
    long long distance;
    if (check.kind == "left" && other.kind == "right")
      distance = std::llabs((long long)check.start - other.end);
    else if (check.kind == "right" && other.kind == "left")
      distance = std::llabs((long long)other.start - check.end);
    else
      continue;
    // The strict comparison keeps the lowest index among equally close mates.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = (int)i;
    }
  }
  // The distance must be strictly below maxDistance.
  return best >= 0 && bestDistance < maxDistance ? best : -1;
}

void ContigChecks::MergePairs(int maxDistance) {
  // Consumed flags are cleared first, so a previous merge cannot block this one.
  for (ContigCheck &check : *this) check.consumed = 0;
  ContigChecks merged;
  for (size_t j = 0; j < size(); j++) {
    int mate = FindClosestMate((int)j, maxDistance);
    // A checkpoint already consumed as an earlier checkpoint's mate gets -1 here and is skipped.
    if (mate < 0) continue;
    // These references stay valid because new checkpoints go into `merged`, not into *this, until
    // the swap.
    ContigCheck &a = (*this)[j];
    ContigCheck &b = (*this)[mate];
    std::cout << "Merging Checkpoints: " << a.contigName << " " << a.kind << " " << a.start << "-"
              << a.end << "\t" << b.contigName << " " << b.kind << " " << b.start << "-" << b.end
              << "\n";
    ContigCheck pair;
    pair.contigName = a.contigName;
    pair.kind = "merged";
    pair.mergedPair = 1;
    const ContigCheck &leftSide = a.kind == "left" ? a : b;
    const ContigCheck &rightSide = a.kind == "left" ? b : a;
    // min/max keep the range ordered even when the right end lies before the left start; e.g. left
    // start 500 and right end 300 give 300..500, length 201.
    pair.start = std::min(leftSide.start, rightSide.end);
    pair.end = std::max(leftSide.start, rightSide.end);
    // Widening to long long keeps end - start + 1 from overflowing, and the result is then capped
    // at INT_MAX.
    pair.length = (int)std::min<long long>((long long)pair.end - pair.start + 1, INT_MAX);
    merged.push_back(pair);
    a.consumed = 1;
    b.consumed = 1;
  }
  // Unmerged checkpoints follow the merged ones, each group in its original list order.
  for (const ContigCheck &check : *this) {
    if (!check.consumed) merged.push_back(check);
  }
  merged.swap(*this);
}

namespace {

// First index p of the checkpoint's window with profile[p] <= 0. The window
// is clamped to the profile: a start below 0 or beyond the end becomes 0, an
// end below 0 or beyond the end becomes the last index.
bool FindZero(const std::vector<int> &profile, const ContigCheck &check, int &position) {
  const long long length = (long long)profile.size();
  long long first = check.start;
  // A start beyond the profile does not skip the window but restarts it at 0.
  if (first < 0 || first >= length) first = 0;
  long long last = check.end;
  if (last < 0 || last >= length) last = length - 1;
  // An empty profile gives last = -1, and start > end gives an empty window; both return false.
  for (long long p = first; p <= last; p++) {
    if (profile[p] <= 0) {
      position = (int)p;
      return true;
    }
  }
  return false;
}

// The run of values at or below 0 around `position` in `profile`, as its
// bracketing indexes.
void ZeroRegion(const std::vector<int> &profile, int position, int &left, int &right) {
  // The bounds end just outside the run; e.g. a zero at 10 inside a run 8..12 gives 7 and 13, or
  // -1 and the profile size at the edges.
  left = right = position;
  ExpandFeature(profile, 0, left, right);
}

}  // namespace

void IdentifySplits(Contig &contig, ContigChecks &checks, std::vector<int> &splitStarts,
                    std::vector<int> &splitEnds) {
  ContigChecks mine;
  for (const ContigCheck &check : checks) {
    if (check.contigName == contig.mName) mine.push_back(check);
  }
  std::vector<int> templateCoverage, templateSpan, wgsCoverage, bacCoverage;
  // Each profile is computed once per contig and shared by every checkpoint of it.
  contig.GetTemplateCoverage(templateCoverage);
  contig.GetTemplateSpan(templateSpan);
  contig.GetWGSBACCoverage(wgsCoverage, bacCoverage);

  for (const ContigCheck &check : mine) {
    std::cout << contig.mName << "\t" << (check.mergedPair ? "Merged" : "") << "Checkpoint "
              << check.start << ":" << check.end << "  -->\t\t";
    int left = 0, right = 0, zero = 0;
    const char *rule = nullptr;
    // A forced checkpoint skips every coverage rule and splits exactly at its own bounds.
    if (check.forced) {
      left = check.start;
      right = check.end;
      rule = "RULE 0 FORCED MANUAL SPLIT  ";
    } else if (FindZero(templateCoverage, check, zero)) {
      ZeroRegion(templateCoverage, zero, left, right);
      rule = "RULE 1 TEMPLATE0    ";
    } else {
      // A long read-depth gap of the non-"gnl" reads splits at once; a short
      // one only for a merged checkpoint and only when the template span has
      // no gap there.
      if (FindZero(bacCoverage, check, zero)) {
        ZeroRegion(bacCoverage, zero, left, right);
        // The bounds lie outside the run, so a run of length 2000 over 100..2099 gives 99 and
        // 2100, a difference of 2001. A shorter run leaves `rule` unset, and any later rule that
        // fires overwrites left and right.
        if (std::abs(right - left) > 1999) rule = "RULE 2 BIG BAC CRASH ";
      }
      if (!rule && FindZero(templateSpan, check, zero)) {
        ZeroRegion(templateSpan, zero, left, right);
        rule = "RULE 3 TSPAN0       ";
      }
      if (!rule && check.mergedPair && FindZero(bacCoverage, check, zero)) {
        ZeroRegion(templateSpan, zero, left, right);
        rule = "RULE 4 BAC CRASH+MG ";
      }
      // `length` is set only by MergePairs, so this rule applies only to merged checkpoints
      // spanning at most 2000 positions.
      if (!rule && check.mergedPair && check.length <= 2000) {
        left = check.start;
        right = check.end;
        rule = "RULE 5 MERGEDPAIR  ";
      }
    }
    // An unsplit checkpoint appends nothing, so splitStarts and splitEnds always grow together,
    // one pair per split.
    if (!rule) {
      std::cout << "RULE NONE\n";
      continue;
    }
    splitStarts.push_back(left);
    splitEnds.push_back(right);
    std::cout << rule << left << ":" << right << "\n";
  }
}
