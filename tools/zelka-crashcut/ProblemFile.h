// The problem file: two header lines, then one checkpoint per line (contig
// name, kind word, start, end; further fields ignored). Lines holding only
// blanks and tabs are skipped.
#ifndef CRASHCUT_PROBLEMFILE_H
#define CRASHCUT_PROBLEMFILE_H

#include <istream>
#include <string>

#include "ContigEvalUtils.h"

// The checkpoint of one data line. Missing fields get what the scanners
// return for an exhausted line (empty words, 0).
ContigCheck ParseCheckpoint(const std::string &line);

// Appends the checkpoints of every data line of `in`, in file order. False
// when the stream failed before its end (a damaged compressed file); a line
// holding a zero byte throws ZeroByteLine (ZeroByte.h).
bool ReadCheckpoints(std::istream &in, ContigChecks &checks);

#endif
