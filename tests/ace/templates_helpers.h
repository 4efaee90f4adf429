// Hand-made contigs for the template, coverage and contig-check tests.
#ifndef TEMPLATES_HELPERS_H
#define TEMPLATES_HELPERS_H

#include <string>
#include <vector>

#include "AceFile.h"

// A contig whose padded consensus is `length` bases.
inline Contig MakeContig(const std::string &name, int length) {
  Contig contig;
  contig.mName = name;
  contig.mBases.assign(length, 'A');
  return contig;
}

// Appends a read as the ACE reader leaves it (align start, orientation, DS
// text) and registers its template. Returns its index.
inline int AddRead(Contig &contig, const std::string &name, int start, char orientation,
                   int length, const std::string &description) {
  Sequence read;
  read.mName = name;
  read.mBases.assign(length, 'A');
  read.mDescription = description;
  contig.mReads.push_back(read);
  contig.mAlignStart.push_back(start);
  contig.mComplemented.push_back(orientation);
  int index = (int)contig.mReads.size() - 1;
  contig.RecordTemplateInfo(index);
  return index;
}

// The DS text of a read of template `name`.
inline std::string Ds(const std::string &name, const std::string &direction = "fwd") {
  return "CHROMAT_FILE: x TEMPLATE: " + name + " DIRECTION: " + direction;
}

// A facing pair of template `name`: U read at `leftStart`, C read at
// `rightStart`, both `length` bases.
inline void AddPair(Contig &contig, const std::string &name, int leftStart, int rightStart,
                    int length = 100) {
  AddRead(contig, name + ".f", leftStart, 'U', length, Ds(name, "fwd"));
  AddRead(contig, name + ".r", rightStart, 'C', length, Ds(name, "rev"));
}

inline std::vector<std::string> RecordNames(const std::vector<TemplateInfo> &records) {
  std::vector<std::string> names;
  for (const TemplateInfo &record : records) names.push_back(record.templateName);
  return names;
}

#endif
