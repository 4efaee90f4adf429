// Helpers shared by the template, coverage and template-link code of a
// contig: per-read accessors that never read outside a list, and the record
// builder behind Contig::GetTemplateInfo.
#ifndef CONTIGTEMPLATES_H
#define CONTIGTEMPLATES_H

#include <climits>
#include <vector>

#include "AceFile.h"

// A malformed file can leave the align-start or orientation lists shorter
// than the read list. A read without an align start starts at 0, one without
// an orientation has the zero character, an index outside the read list has
// length 0.
inline int ReadStartOf(const Contig &contig, int read) {
  return read >= 0 && (size_t)read < contig.mAlignStart.size() ? contig.mAlignStart[read] : 0;
}
inline char ReadOrientationOf(const Contig &contig, int read) {
  return read >= 0 && (size_t)read < contig.mComplemented.size() ? contig.mComplemented[read] : 0;
}
inline int ReadLengthOf(const Contig &contig, int read) {
  return read >= 0 && (size_t)read < contig.mReads.size() ? (int)contig.mReads[read].mBases.size()
                                                          : 0;
}

// Sums of starts and lengths are formed in 64 bits; extreme align starts
// saturate instead of overflowing.
inline int ClampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return (int)value;
}

// Contig::GetTemplateInfo; returns how many templates could not be reduced to
// a pair (each reported by one line on standard output).
int FillTemplateRecords(Contig &contig, std::vector<TemplateInfo> &out);

// The standard-output line for a template that cannot be reduced to a pair.
void ReportIrreducibleTemplate();

#endif
