/*
 * Clips one read and writes it: clipQual turns qualities into error probabilities and finds the
 * quality range, clipVec marks vector words as X in screened and finds the X-free range, mask
 * rewrites screened from unscreened around the kept range, and print writes it. clipAndWrite runs
 * them in that order, and the X marks live in screened only until mask overwrites them.
 */
#include "ReadInfo.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Options.h"
#include "IntText.h"
#include "OutputFile.h"
#include "VectorWords.h"

namespace {

// 10^(-q/10), the error probability of quality q. Common values come from a table built
// with the very same expression, so every value is bit-identical to a direct call.
double powerOf(int q) { return std::pow(10.0, -static_cast<double>(q) / 10.0); }

constexpr int tableLow = -128;
constexpr int tableHigh = 255;

struct PowerTable {
  double value[tableHigh - tableLow + 1];
  PowerTable() {
    for (int q = tableLow; q <= tableHigh; ++q) value[q - tableLow] = powerOf(q);
  }
};

// Qualities from -128 to 255 come from the table, others are computed directly; for example, q 20
// gives 0.01 and q 30 gives 0.001.
double errorOfQuality(int q) {
  static const PowerTable table;
  return q >= tableLow && q <= tableHigh ? table.value[q - tableLow] : powerOf(q);
}

// Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form, 'N' into 'n'.
char lower(char c) { return static_cast<char>(c | 0x20); }

constexpr int basesPerLine = 50;
constexpr int qualsPerLine = 25;

}  // namespace

double sumError(const std::vector<double>& errors, int start, int length) {
  double sum = 0.0;
  const double* e = errors.data() + start;
  for (int i = 0; i < length; ++i) sum += e[i];
  if (debugOn('e')) std::cout << "Window error count: " << sum << "\n";
  return sum;
}

Clips ReadInfo::clipQual(int okQual, int window, double errRate) {
  const bool debugQ = debugOn('q');
  const bool debugR = debugOn('r');
  if (debugQ) {
    std::cout << "clipQual\n" << "Descrip: " << descrip << "\n" << "Quality: ";
    for (int q : quals) std::cout << static_cast<char>(static_cast<unsigned>(q) + 48u);
    std::cout << "\nErrors:   ";
  }
  const int length = static_cast<int>(quals.size());
  mErrors.resize(quals.size());
  for (int i = 0; i < length; ++i) {
    const char base = unscreened[i];
    // An N or X base counts as a certain error, 1.0, whatever its quality; unscreened must hold at
    // least as many bases as quals.
    const double p = base == 'N' || base == 'X' ? 1.0 : errorOfQuality(quals[i]);
    mErrors[i] = p;
    if (debugR) std::cout << i << "\t" << quals[i] << "\t" << p << "\n";
    if (debugQ) std::cout << static_cast<char>(static_cast<int>(std::min(126.0, p * 50 + 48)));
  }
  if (debugQ) std::cout << "\n";

  const int edge = OptEdgeQual ? okQual : 1;
  Clips result;
  if (length < window) return result;
  int left = -1;
  // With window 50 and every quality 20 the sum is 0.5, within the default 1.25; one N in the
  // window adds 1.0 and brings it to 1.49, so that window fails.
  for (int i = 0; i <= length - window; ++i) {
    if (quals[i] >= edge && sumError(mErrors, i, window) <= errRate) {
      left = i;
      break;
    }
  }
  if (left < 0) return result;
  int right = -1;
  // This scan tests the window that ends at i, so the edge base checked is the window's last base.
  for (int i = length - 1; i >= window - 1; --i) {
    if (quals[i] >= edge && sumError(mErrors, i - window + 1, window) <= errRate) {
      right = i;
      break;
    }
  }
  // The edge tests differ at the two ends, so right can end up less than a window past left; such
  // a range is returned empty.
  if (right - left + 1 >= window) {
    result.left = left;
    result.right = right;
  }
  return result;
}

Clips ReadInfo::clipVec(int from, int to, int window) {
  if (debugOn('c')) {
    std::cout << "clipVec\n" << "Descrip:  " << descrip << "\n"
              << "Screened: " << screened << "\n" << "Unscreen: " << unscreened << "\n";
  }
  const int length = static_cast<int>(screened.size());
  // Vector scan: the last base of every vector word near the read start becomes X.
  resetWord();
  // Only the first OptPreVector positions are scanned, starting window-1 positions before from,
  // but never before 0.
  const int scanEnd = std::min(OptPreVector, length);
  for (int p = std::max(0, from - window + 1); p < scanEnd; ++p)
    if (isVectorWord(shiftin(unscreened[p]))) screened[p] = 'X';

  Clips result;
  const int first = std::max(from, 0);
  const int last = std::min(to, length - 1);
  int run = 0;
  int left = -1;
  for (int p = first; p <= last; ++p) {
    // run counts X-free positions in a row; with window 50 and an X at 10, the run restarts at 11
    // and left becomes 11 when p reaches 60.
    run = screened[p] == 'X' ? 0 : run + 1;
    if (run == window) {
      left = p - window + 1;
      break;
    }
  }
  if (left < 0) return result;
  run = 0;
  for (int p = last; p >= first; --p) {
    // Going backwards, the run reaches from p upwards, so the last X-free window ends at p +
    // window - 1.
    run = screened[p] == 'X' ? 0 : run + 1;
    if (run == window) {
      result.left = left;
      result.right = p + window - 1;
      break;
    }
  }
  return result;
}

void ReadInfo::mask(Clips clips) {
  left = clips.left;
  right = clips.right;
  const int length = static_cast<int>(unscreened.size());
  screened.resize(unscreened.size());
  // Rebuilding from unscreened drops the X marks that clipVec left in screened.
  for (int p = 0; p < length; ++p) {
    const char base = unscreened[p];  // always upper case
    if (p >= left && p <= right)
      screened[p] = base;
    else
      screened[p] = OptHardMask ? 'N' : lower(base);
  }
}

void ReadInfo::print(OutputFile& seqOut, OutputFile& qualOut) const {
  int from = 0;
  int to = static_cast<int>(screened.size()) - 1;
  if (OptTrim) {
    from = left;
    to = right;
  }
  // Under +t an empty kept range writes nothing for this read.
  if (to < from) return;
  if (seqOut.isOpen()) {
    seqOut.put('>');
    seqOut.write(descrip.data(), descrip.size());
    seqOut.put('\n');
    for (int p = from; p <= to; p += basesPerLine) {
      const int n = std::min(basesPerLine, to - p + 1);
      seqOut.write(screened.data() + p, static_cast<size_t>(n));
      seqOut.put('\n');
    }
  }
  if (OptPassedQual && qualOut.isOpen()) {
    qualOut.put('>');
    qualOut.write(descrip.data(), descrip.size());
    qualOut.put('\n');
    // Room for qualsPerLine values of at most kMaxIntText characters, each followed by a space,
    // plus the newline.
    char line[qualsPerLine * (kMaxIntText + 1) + 1];
    for (int p = from; p <= to; p += qualsPerLine) {
      const int end = std::min(to + 1, p + qualsPerLine);
      size_t used = 0;
      for (int i = p; i < end; ++i) {
        used += FormatInt(line + used, quals[i]);
        line[used++] = ' ';
      }
      line[used++] = '\n';
      qualOut.write(line, used);
    }
  }
}

void clipAndWrite(ReadInfo& read, OutputFile& seqOut, OutputFile& qualOut) {
  const Clips q = read.clipQual(OptOkQual, OptWindow, OptErrRate);
  const Clips inner = read.clipVec(q.left, q.right, OptWindow);
  Clips v = read.clipVec(0, static_cast<int>(read.unscreened.size()) - 1, OptWindow);
  // The vector range found inside the quality range narrows the whole-read one; with q (10, 200),
  // inner (30, 200) and v (0, 300), v becomes (30, 300).
  if (inner.left > q.left) v.left = inner.left;
  if (inner.right < q.right) v.right = inner.right;
  if (debugOn('C')) {
    std::cout << read.name << "\t" << q.left << "\t" << q.right << "\t" << v.left << "\t"
              << v.right << "\n";
  }
  Clips kept;
  // q keeps the quality range, v the vector range, s the vector range only when the quality range
  // reaches OptOkLen, and any other letter the overlap of both when it reaches OptOkLen.
  switch (OptScreenType) {
    case 'q':
      kept = q;
      break;
    case 'v':
      kept = v;
      break;
    case 's':
      if (q.length() >= OptOkLen) kept = v;
      break;
    default: {
      Clips both;
      both.left = std::max(q.left, v.left);
      both.right = std::min(q.right, v.right);
      if (both.length() >= OptOkLen) kept = both;
      break;
    }
  }
  read.mask(kept);
  // A read whose kept range is shorter than OptOkLen is still masked, but it is written only under
  // OptOmitNone.
  if (kept.length() >= OptOkLen || OptOmitNone) read.print(seqOut, qualOut);
}
