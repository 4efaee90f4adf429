// Coverage profiles of a contig (one value per padded consensus index) and
// the tail finders that look for the first well-covered window from either
// end. Every profile is built from a difference array: +count where an
// interval starts, -count after it ends, then one running sum; the cost is
// linear in the intervals plus the consensus length.
#include <string>
#include <vector>

#include "AceFile.h"
#include "ContigTemplates.h"
#include "ParseUtils.h"

namespace {

// Marks the closed interval first..last, clipped to the profile, in a
// difference array of the profile's length.
void MarkInterval(std::vector<int> &diff, long long first, long long last, int count) {
  const long long length = (long long)diff.size();
  if (first < 0) first = 0;
  if (last >= length) last = length - 1;
  if (first > last) return;
  diff[first] += count;
  if (last + 1 < length) diff[last + 1] -= count;
}

// Turns a difference array into the profile it describes.
void RunningSum(std::vector<int> &values) {
  int sum = 0;
  for (int &value : values) {
    sum += value;
    value = sum;
  }
}

// Read r covers the 0-based consensus indexes s - 1 .. s + len - 2.
void MarkRead(const Contig &contig, int read, std::vector<int> &diff) {
  long long first = (long long)ReadStartOf(contig, read) - 1;
  MarkInterval(diff, first, first + ReadLengthOf(contig, read) - 1, 1);
}

// The template profiles: a template entered at start key a and end key b
// counts at every index a..b. A start key beyond the consensus never counts;
// an end key beyond it counts to the last index; an end key below a - 1 lowers
// the indexes strictly between the two keys. Only the keys matter, so the
// counts go straight into the difference array.
void SweepTemplateKeys(const Int2IntMap &starts, const Int2IntMap &ends,
                       std::vector<int> &out) {
  const long long length = (long long)out.size();
  for (const auto &entry : starts) {
    if (entry.first < length) out[entry.first] += entry.second;
  }
  for (const auto &entry : ends) {
    if ((long long)entry.first + 1 < length) out[entry.first + 1] -= entry.second;
  }
  RunningSum(out);
}

}  // namespace

void Contig::GetTemplateSpan(std::vector<int> &out) {
  out.assign(mBases.size(), 0);
  GetTemplateInfo(mTemplates);
  Int2IntMap starts, ends;
  BuildTemplateSpanStartEnd(mTemplates, starts, ends);
  SweepTemplateKeys(starts, ends, out);
}

void Contig::GetTemplateCoverage(std::vector<int> &out) {
  // An empty consensus leaves `out` as it was.
  if (mBases.empty()) return;
  out.assign(mBases.size(), 0);
  std::vector<TemplateInfo> records;
  GetTemplateInfo(records);
  Int2IntMap starts, ends;
  BuildTemplateStartEnd(records, starts, ends);
  SweepTemplateKeys(starts, ends, out);
}

void Contig::GetCoverage(std::vector<int> &out) {
  out.assign(mBases.size(), 0);
  for (size_t read = 0; read < mReads.size(); read++) MarkRead(*this, (int)read, out);
  RunningSum(out);
}

// Read depth split by read name: names containing "gnl" (trace-archive reads)
// in the first profile, all others in the second.
void Contig::GetWGSBACCoverage(std::vector<int> &wgsCoverage, std::vector<int> &bacCoverage) {
  wgsCoverage.assign(mBases.size(), 0);
  bacCoverage.assign(mBases.size(), 0);
  for (size_t read = 0; read < mReads.size(); read++) {
    bool wgs = Contains(mReads[read].mName, "gnl");
    MarkRead(*this, (int)read, wgs ? wgsCoverage : bacCoverage);
  }
  RunningSum(wgsCoverage);
  RunningSum(bacCoverage);
}

namespace {

// The tail finders' test of one window: its sum divided by the full window
// length (also where the window reaches past an end), in single precision.
bool WindowPasses(long long sum) {
  float average = (float)sum / (float)trimWindow;
  return average >= trimHeight;
}

}  // namespace

// Windows are summed with a sliding sum: the window at i + 1 is the window at
// i without values[i] and with values[i + trimWindow] when that exists.
void FindLeftTail(std::vector<int> &values, int &position) {
  // A window of length 0 averages to 0/0, which reaches no threshold.
  if (trimWindow == 0) return;
  const long long n = (long long)values.size();
  const long long window = trimWindow > 0 ? trimWindow : 0;
  long long sum = 0;
  for (long long j = 0; j < window && j < n; j++) sum += values[j];
  for (long long i = 0; i < n; i++) {
    if (WindowPasses(sum)) {
      position = (int)i;
      return;
    }
    if (window > 0) {
      sum -= values[i];
      if (i + window < n) sum += values[i + window];
    }
  }
}

void FindRightTail(std::vector<int> &values, int &position) {
  if (trimWindow == 0) return;
  const long long n = (long long)values.size();
  const long long window = trimWindow > 0 ? trimWindow : 0;
  long long sum = 0;
  for (long long j = 0; j < window && j < n; j++) sum += values[n - 1 - j];
  for (long long k = 0; k < n; k++) {
    if (WindowPasses(sum)) {
      position = (int)(n - 1 - k);
      return;
    }
    if (window > 0) {
      sum -= values[n - 1 - k];
      if (n - 1 - k - window >= 0) sum += values[n - 1 - k - window];
    }
  }
}
