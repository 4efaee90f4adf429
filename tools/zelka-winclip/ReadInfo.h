// One read under clipping: its bases, qualities, quality and vector ranges, and its output.
#pragma once

#include <string>
#include <vector>

class OutputFile;

// An inclusive range of base positions counted from 0; (0, -1) is the empty range.
struct Clips {
  int left = 0;
  int right = -1;
  int length() const { return right - left + 1; }
};

// Sum of the error probabilities at positions start to start + length - 1, added in
// increasing position order.
double sumError(const std::vector<double>& errors, int start, int length);

struct ReadInfo {
  std::string name;
  int left = 0;
  int right = -1;
  std::string screened;    // screened bases; rewritten by mask into the bases written
  std::string unscreened;  // bases as sequenced
  std::vector<int> quals;  // one quality value per base
  std::string descrip;     // header line of the screened entry

  // Range from the first to the last window of `window` bases whose summed error
  // probability is at most errRate and whose outer base reaches the edge quality.
  Clips clipQual(int okQual, int window, double errRate);
  // Marks vector words near the read start as X, then returns the range from the first to
  // the last run of `window` X-free positions within from..to.
  Clips clipVec(int from, int to, int window);
  // Keeps the range: upper-case bases inside, masked bases outside.
  void mask(Clips clips);
  // Writes the read (and its qualities when they are wanted) to the passed-read files.
  void print(OutputFile& seqOut, OutputFile& qualOut) const;

 private:
  std::vector<double> mErrors;  // reused per read
};

// Quality, vector and kept ranges of one read, then masking and writing; the per-read
// sequence of the clipping driver.
void clipAndWrite(ReadInfo& read, OutputFile& seqOut, OutputFile& qualOut);
