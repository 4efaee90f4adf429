// Contig checks: the checkpoints of a problem file (suspicious regions of a
// contig), the merging of close "left" and "right" checkpoints, the split
// rules that turn checkpoints into split regions from a contig's template and
// read coverage, and the reader of the rep-node graph file.
#ifndef CONTIGEVALUTILS_H
#define CONTIGEVALUTILS_H

#include <string>
#include <vector>

#include "AceFile.h"
#include "CLibraryAdditions.h"

// One checkpoint: a region of a contig, used directly as 0-based indexes of
// its padded consensus.
struct ContigCheck {
  std::string contigName;
  // "left", "right", a word containing "force" (a manual split), "merged"
  // (made by ContigChecks::MergePairs), or any other word, kept as it is.
  std::string kind;
  int start = 0;
  int end = 0;
  int spare1 = 0;
  int spare2 = 0;
  std::string spareText1;
  int spare3 = 0;
  int spare4 = 0;
  std::string spareText2;
  int length = 0;      // end - start + 1 of a merged checkpoint
  int mergedPair = 0;  // 1 for a checkpoint made by merging
  int spare5 = 0;
  int consumed = 0;    // used by MergePairs in a merged checkpoint
  int forced = 0;      // 1 when the kind contains "force"
};

class ContigChecks : public std::vector<ContigCheck> {
 public:
  // Index of the nearest unconsumed checkpoint of the opposite side ("left"
  // against "right", exact words) of the same contig, closer than
  // maxDistance (left start to right end); -1 when there is none.
  int FindClosestMate(int index, int maxDistance);
  // Replaces the list by merged checkpoints (greedy in list order, each
  // checkpoint taking its nearest mate) followed by the unmerged ones.
  void MergePairs(int maxDistance);
};

// One "Rep_node:" line of a rep-node graph file that names a contig.
struct RepNode {
  std::string contig;  // after the line's first colon up to its first "_", no whitespace
  std::string text;    // the whole text after the line's first colon, blanks around it dropped
  bool left = false;   // the line holds the word "left" (anywhere, not only in the name)
  bool right = false;  // the line holds the word "right"
};

// The "Rep_node:" lines of a rep-node graph file that name no contig: their
// name text (after the line's first colon) holds two or more "_".
struct IgnoredRepNodes {
  long long count = 0;
  std::string first;       // the name text of the first, blanks around it dropped
  size_t nodesBefore = 0;  // the number of entries of the node list before the first
};

// Appends the contig-naming "Rep_node:" lines of a rep-node graph file to
// `nodes`, in file order, printing "Adding NAME to problem contigs list."
// for each; adds the lines that name no contig to `ignored`, when given.
// False when the file cannot be opened ("ERROR: Unable to open FILE (-g):
// REASON." on standard error, with `option`, the option that named the
// file, when given) or read to its end ("ERROR: graph file FILE could not be
// read."), or when a line holds a zero byte (the ZeroByteError message); the
// caller decides how to end.
bool ReadRepNodes(const std::string &fileName, std::vector<RepNode> &nodes,
                  IgnoredRepNodes *ignored = nullptr, const std::string &option = "");

// The rep-node name rule fits only contig names without "_" (assemblers
// often name contigs like lambdaT_c3), and a graph of another assembly names
// other contigs: either way the graph would select nothing without a word.
// So once the assembly is read, this warns once, on standard error, when
// Rep_node lines of `fileName` name no contig of `ace` (the ignored lines and
// the lines naming a contig the assembly lacks): "WARNING: N Rep_node lines
// of FILE name no contig of the assembly (first: X)." X is the first of them
// in the file: its contig name, or the name text of an ignored line.
void WarnRepNodesNamingNoContig(const std::string &fileName, const std::vector<RepNode> &nodes,
                                const IgnoredRepNodes &ignored, const AceFile &ace);

// A graph file without a single "Rep_node:" line (an empty file, another
// kind of file, lines written "Rep_node Contig1_left" or "rep_node:")
// selects no contig. Warns on standard error when `nodes` and `ignored` are
// both empty: "WARNING: FILE holds no Rep_node: line; no contig is trimmed."
void WarnNoRepNodeLine(const std::string &fileName, const std::vector<RepNode> &nodes,
                       const IgnoredRepNodes &ignored);

// A contig that no Rep_node line gives a side ("left", "right"; "Left" is
// none) is not trimmed by zelka-endclip: it is rebuilt from its reads as a
// new contig whose name has "M" appended. Warns once, on standard error,
// counting the lines that name such a contig of `ace`: "WARNING: N Rep_node:
// lines of FILE name a contig but neither side (first: X); those contigs are
// not trimmed but rebuilt from their reads, renamed with M appended." X is
// the first such line's text after its colon.
void WarnRepNodesWithoutSide(const std::string &fileName, const std::vector<RepNode> &nodes,
                             const AceFile &ace);

// The warning about entries of an input that the run does not use as they
// may be meant, printed once on standard error (nothing when `count` is 0):
// "WARNING: N WHAT of FILE SAYS (first: X)AFTER." with `what` the kind of
// entry ("Rep_node lines", "checkpoints"), X the first of them and `after`
// what becomes of them ("; ..."), when there is more to say. X is text of a
// file written by hand, so it is shown as an excerpt (Excerpt.h): control
// bytes and escape sequences as \xHH, at most 60 bytes.
void WarnEntries(long long count, const std::string &what, const std::string &fileName,
                 const std::string &says, const std::string &first, const std::string &after = "");

// The warning of an input whose entries name contigs the assembly does not
// hold, printed once on standard error (nothing when `count` is 0): "WARNING:
// N WHAT of FILE name no contig of the assembly (first: X)." with `what` the
// kind of entry ("Rep_node lines", "checkpoints"), X the first of them and
// `after`, as WarnEntries takes it, what becomes of them ("; ...").
void WarnNamingNoContig(long long count, const std::string &what, const std::string &fileName,
                        const std::string &first, const std::string &after = "");

// Widens left and right over the run of values at or below `threshold`
// around them: each ends on the nearest index outside the run (-1 or the
// number of values at the ends).
void ExpandFeature(const std::vector<int> &values, int threshold, int &left, int &right);

// Appends to splitStarts/splitEnds one region for every checkpoint of
// `contig` that a split rule splits, printing one line per checkpoint.
void IdentifySplits(Contig &contig, ContigChecks &checks, std::vector<int> &splitStarts,
                    std::vector<int> &splitEnds);

#endif
