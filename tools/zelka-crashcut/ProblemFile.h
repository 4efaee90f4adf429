// The problem file: two heading lines, then one checkpoint per line (contig
// name, kind word, start, end; further fields ignored). Lines holding only
// blanks and tabs are skipped; any other line must be a checkpoint.
#ifndef CRASHCUT_PROBLEMFILE_H
#define CRASHCUT_PROBLEMFILE_H

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "AceFile.h"
#include "ContigEvalUtils.h"

// What a problem file holds.
struct ProblemFileContent {
  ContigChecks checks;                // in file order
  std::vector<size_t> checkLines;     // the line of each checkpoint as read
  std::vector<std::string> headings;  // the heading lines, skipped (fewer in a shorter file)
};

// Takes the checkpoint of one data line: the contig name, the kind word and
// the start and end. False, with `problem` saying what was expected and what
// the line holds instead, when the line holds fewer than four fields or its
// start or end is not an integer.
bool ParseCheckpoint(std::string_view line, ContigCheck &check, std::string &problem);

// Reads the heading lines and the checkpoints of `in`, in file order. A line
// that is no checkpoint throws InputRefused (InputRefused.h) naming it, a
// line holding a zero byte ZeroByteLine (ZeroByte.h). False when the stream
// failed before its end (a damaged compressed file).
bool ReadCheckpoints(std::istream &in, ProblemFileContent &content);

// Once the assembly is read (and before the checkpoints are merged), warns
// on standard error about what of the file `fileName` the run will not use
// as it may be meant: each heading line that reads as a checkpoint of a
// contig of `ace` ("WARNING: FILE: line 1 reads as a checkpoint, but the
// first two lines are headings and are skipped."); a file without a
// checkpoint ("WARNING: FILE holds no checkpoint after its headings; no
// contig is cut."); and, once each, the checkpoints that name no contig of
// `ace` ("WARNING: N checkpoints of FILE name no contig of the assembly
// (first: X).") and those that lie outside their contig ("WARNING: N
// checkpoints of FILE lie outside their contig (first: line L); such a
// checkpoint may cut where it was not meant to, or rename its contig
// without a cut.").
void WarnUnusedCheckpoints(const std::string &fileName, const ProblemFileContent &content,
                           const AceFile &ace);

#endif
