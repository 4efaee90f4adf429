// Small hand-made contigs for the editing, voting and splitting tests.
#ifndef SPLIT_TEST_CONTIGS_H
#define SPLIT_TEST_CONTIGS_H

#include <map>
#include <string>
#include <vector>

#include "AceFile.h"

namespace splittest {

// One read: 1-based align start, padded bases, one quality for every base
// (pads get 0), orientation, and the template named in its DS text (none
// when empty).
struct PlacedRead {
  PlacedRead(std::string name, int start, std::string bases, int quality = 30, char complemented = 'U',
           std::string templ = "")
      : name(name), start(start), bases(bases), quality(quality), complemented(complemented), templ(templ) {}
  std::string name;
  int start;
  std::string bases;
  int quality;
  char complemented;
  std::string templ;
};

inline Sequence MakeSequence(const std::string &name, const std::string &bases) {
  Sequence s;
  s.mName = name;
  s.mBases.assign(bases.begin(), bases.end());
  return s;
}

// Appends a read with every per-read list, its QA line and its template
// registration.
inline void AddRead(Contig &c, const PlacedRead &r) {
  Sequence read = MakeSequence(r.name, r.bases);
  read.mDescription = "CHROMAT_FILE: " + r.name + " PHD_FILE: " + r.name + ".phd.1";
  if (!r.templ.empty()) read.mDescription = "TEMPLATE: " + r.templ + " " + read.mDescription;
  SequenceQuality q;
  q.mName = r.name;
  for (char b : r.bases) q.mValues.push_back(b == '*' ? 0 : r.quality);
  const int idx = (int)c.mReads.size();
  c.mReads.push_back(read);
  c.mReadQualities.push_back(q);
  c.mAlignStart.push_back(r.start);
  c.mComplemented.push_back(r.complemented);
  c.mReadTrimStart.push_back(0);
  c.mReadTrimEnd.push_back((int)r.bases.size() - 1);
  c.mQALines.push_back("QA 1 " + std::to_string(r.bases.size()) + " 1 " + std::to_string(r.bases.size()));
  c.mReadIdxMap[r.name] = idx;
  c.RecordTemplateInfo(idx);
  c.mNumReads = (int)c.mReads.size();
}

// A contig with the given consensus (quality 20 at every base, 0 at pads),
// its reads, and its template list filled, as the contig checks leave it.
inline Contig MakeContig(const std::string &name, const std::string &consensus,
                         const std::vector<PlacedRead> &reads) {
  Contig c;
  c.mName = name;
  c.mBases.assign(consensus.begin(), consensus.end());
  for (char b : consensus) c.mConsensusQuality.mValues.push_back(b == '*' ? 0 : 20);
  c.mNumPaddedBases = (int)consensus.size();
  for (const PlacedRead &r : reads) AddRead(c, r);
  c.GetTemplateInfo(c.mTemplates);
  return c;
}

inline std::string Bases(const Contig &c) { return std::string(c.mBases.begin(), c.mBases.end()); }

inline std::vector<std::string> ReadNames(const Contig &c) {
  std::vector<std::string> names;
  for (const Sequence &r : c.mReads) names.push_back(r.mName);
  return names;
}

// Read name -> number of times it occurs over all contigs.
inline std::map<std::string, int> ReadCounts(const std::vector<Contig> &contigs) {
  std::map<std::string, int> counts;
  for (const Contig &c : contigs)
    for (const Sequence &r : c.mReads) counts[r.mName]++;
  return counts;
}

}  // namespace splittest

#endif
