// Mate-pair templates of a contig: one record per template name registered
// from the reads' DS texts, with its left and right read, span, insert size
// and pairing flags; and the template start/end counts behind the template
// coverage profiles.
#include <iostream>
#include <string>
#include <vector>

#include "AceFile.h"
#include "ContigTemplates.h"
#include "ParseUtils.h"

namespace {

// Best gaps start here; a gap must be strictly greater to count.
const long long kNoGap = -9999;

// Fills the fields of one read of a record. The direction lookup inserts 0
// for a read without an entry, so such a read reads "fwd".
void DescribeRead(Contig &contig, int read, std::string &name, std::string &direction,
                  char &complement, int &length, int &start) {
  direction = contig.mReadDirections[read] != 0 ? "rev" : "fwd";
  name = contig.mReads[read].mName;
  complement = ReadOrientationOf(contig, read);
  length = ReadLengthOf(contig, read);
  start = ReadStartOf(contig, read);
}

}  // namespace

void ReportIrreducibleTemplate() {
  std::cout << "ERROR: After ChooseBestTemplatePair, there are not 2 reads.\n";
}

int FillTemplateRecords(Contig &contig, std::vector<TemplateInfo> &out) {
  out.clear();
  if (contig.mTemplateReads.empty()) return 0;

  // Records come in the iteration order of the set of template names.
  StringSet names;
  for (const auto &entry : contig.mTemplateReads) names.insert(entry.first);

  int irreducible = 0;
  std::vector<int> reads;
  for (const std::string &name : names) {
    reads.clear();
    auto range = contig.mTemplateReads.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
      // A registration of a read that is no longer there is left out.
      if (it->second >= 0 && (size_t)it->second < contig.mReads.size())
        reads.push_back(it->second);
    }
    if (reads.empty()) continue;
    if (reads.size() >= 3) {
      int score = 0;
      contig.ChooseBestTemplatePair(reads, score);
      if (reads.size() != 2) {
        ReportIrreducibleTemplate();
        irreducible++;
        continue;
      }
    }

    TemplateInfo record;
    record.templateName = name;
    const std::string &firstText = contig.mReads[reads[0]].mDescription;
    size_t found = firstText.find("INSERT_SIZE:");
    if (found != std::string::npos) {
      int pos = ClampToInt((long long)found + 13);
      record.insertSize = NextInt(firstText, pos);
    }

    int left = reads[0];
    int right = -1;
    if (reads.size() == 2) {
      record.paired = 1;
      if (ReadStartOf(contig, reads[0]) <= ReadStartOf(contig, reads[1])) {
        right = reads[1];
      } else {
        left = reads[1];
        right = reads[0];
      }
    }
    DescribeRead(contig, left, record.leftRead, record.leftDirection, record.leftComplement,
                 record.leftLength, record.leftStart);
    if (right >= 0) {
      DescribeRead(contig, right, record.rightRead, record.rightDirection,
                   record.rightComplement, record.rightLength, record.rightStart);
      record.span = ClampToInt((long long)record.rightStart - record.leftStart + record.rightLength);
      record.oriented = record.leftComplement == 'U' && record.rightComplement == 'C' ? 1 : 0;
    } else {
      record.span = record.leftLength;
    }
    out.push_back(record);
  }
  return irreducible;
}

void Contig::GetTemplateInfo(std::vector<TemplateInfo> &out) { FillTemplateRecords(*this, out); }

// The gap from a U read u to a C read c is (start(c) - 1) - (start(u) +
// length(u)). For a fixed u it grows with start(c), so the best partner of
// every U read is the first C read of the greatest start; the chosen U read is
// then the first one of the smallest start + length. This gives the same pair
// as trying every U read against every C read, in linear time.
void Contig::ChooseBestTemplatePair(std::vector<int> &reads, int &score) {
  int partner = -1;
  long long partnerStart = 0;
  std::vector<int> uReads;
  for (int read : reads) {
    if (ReadOrientationOf(*this, read) == 'U') {
      uReads.push_back(read);
    } else if (partner < 0 || ReadStartOf(*this, read) > partnerStart) {
      partner = read;
      partnerStart = ReadStartOf(*this, read);
    }
  }
  reads.clear();
  score = 0;
  if (uReads.empty() || partner < 0) return;

  long long bestGap = kNoGap;
  int chosen = -1;
  for (int read : uReads) {
    long long gap = (partnerStart - 1) - ((long long)ReadStartOf(*this, read) + ReadLengthOf(*this, read));
    if (gap > bestGap) {
      bestGap = gap;
      chosen = read;
    }
  }
  if (chosen < 0) return;
  reads.push_back(chosen);
  reads.push_back(partner);
  score = ClampToInt(bestGap);
}

namespace {

// Adds one count at `key`, raised to 0 when negative.
void Count(Int2IntMap &counts, long long key) { counts[ClampToInt(key < 0 ? 0 : key)] += 1; }

}  // namespace

// Template coverage: from the left read's start to the right read's end, the
// 1-based starts taken as 0-based keys.
void Contig::BuildTemplateStartEnd(std::vector<TemplateInfo> &templates, Int2IntMap &starts,
                                   Int2IntMap &ends) {
  for (const TemplateInfo &record : templates) {
    if (!record.paired || !record.oriented) continue;
    Count(starts, record.leftStart);
    Count(ends, (long long)record.rightStart + record.rightLength);
  }
}

// Template span: the unsequenced gap between the two reads.
void Contig::BuildTemplateSpanStartEnd(std::vector<TemplateInfo> &templates, Int2IntMap &starts,
                                       Int2IntMap &ends) {
  for (const TemplateInfo &record : templates) {
    if (!record.paired || !record.oriented) continue;
    Count(starts, (long long)record.leftStart + record.leftLength);
    Count(ends, (long long)record.rightStart - 1);
  }
}

// Judged on mTemplates as last filled: the first record of the read's
// template decides.
bool Contig::HasGoodMateInContig(std::string readName) {
  auto entry = mReadTemplates.find(readName);
  if (entry == mReadTemplates.end()) return false;
  const std::string &templateName = entry->second;
  for (const TemplateInfo &record : mTemplates) {
    if (record.templateName == templateName) return record.paired && record.oriented;
  }
  return false;
}
