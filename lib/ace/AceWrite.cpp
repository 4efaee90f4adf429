// The ACE contig writer and the synthetic base segments it relies on.
#include <cctype>
#include <cstring>
#include <iostream>

#include "AceFile.h"
#include "FileUtils.h"
#include "IntText.h"

namespace {

// Output is built in a block buffer and handed to the stream in large
// blocks: a stream call, or a string's capacity check, per character or
// number would cost more than the formatting itself.
class BlockWriter {
 public:
  // Starts with a 262144-byte buffer.
  explicit BlockWriter(std::ostream &out) : mOut(out), mBuffer(kBlock) {}
  // The destructor flushes, so all buffered text reaches the stream when WriteAce returns, before
  // AceFile::Write closes the file.
  ~BlockWriter() { Flush(); }

  void Put(char c) {
    *Room(1) = c;
    mUsed++;
  }
  void Put(std::string_view text) {
    // Room may flush first, and it grows the buffer for text longer than the whole buffer.
    std::memcpy(Room(text.size()), text.data(), text.size());
    mUsed += text.size();
  }
  // Decimal digits, as printf "%lld" writes them.
  void PutInt(long long value) { mUsed += FormatInt(Room(kMaxIntText), value); }
  // The characters in lines of 50, then an empty line.
  void PutLines50(const std::vector<char> &bases) {
    // Example: 120 bases give lines of 50, 50 and 20, each ending in a newline, then the empty
    // line. No bases gives only the empty line.
    for (size_t i = 0; i < bases.size(); i += 50) {
      size_t n = std::min<size_t>(50, bases.size() - i);
      char *out = Room(n + 1);
      std::memcpy(out, bases.data() + i, n);
      out[n] = '\n';
      mUsed += n + 1;
    }
    Put('\n');
  }
  void Flush() {
    // The buffer is emptied whether or not the stream write succeeds.
    if (mUsed) mOut.write(mBuffer.data(), (std::streamsize)mUsed);
    mUsed = 0;
  }

 private:
  // Space for `n` more characters at the end of the buffer.
  char *Room(size_t n) {
    // When the request does not fit, pending text is flushed first. A single request larger than
    // the buffer enlarges it, and the buffer never shrinks, so the returned pointer has room for n
    // characters.
    if (mUsed + n > mBuffer.size()) {
      Flush();
      if (n > mBuffer.size()) mBuffer.resize(n);
    }
    return mBuffer.data() + mUsed;
  }

  static const size_t kBlock = 1 << 18;
  std::ostream &mOut;
  std::vector<char> mBuffer;
  size_t mUsed = 0;
};

}  // namespace

void Contig::WriteAce(std::ostream &out) {
  // Missing segments, or a segment count that disagrees with mNumBaseSeqs, are rebuilt from the
  // reads before writing.
  if (mBaseSegments.empty() || (int)mBaseSegments.size() != mNumBaseSeqs) {
    std::cerr << "WARNING: " << mName << " mBaseSegments.size()=" << mBaseSegments.size()
              << " mNumBaseSeqs = " << mNumBaseSeqs << std::endl;
    ComputeSyntheticBS();
    std::cerr << "\tFIXED: " << mName << " mBaseSegments.size()=" << mBaseSegments.size()
              << " mNumBaseSeqs = " << mNumBaseSeqs << std::endl;
  }
  // A mismatch is only reported; reads without a start are written with 0 below.
  if (mAlignStart.size() != mReads.size())
    std::cerr << "ERROR mAlignStart.size()=" << mAlignStart.size()
              << " mReads.size()=" << mReads.size() << std::endl;
  // The header counts are refreshed from the lists so the CO line matches what follows.
  mNumPaddedBases = (int)mBases.size();
  mNumReads = (int)mReads.size();

  BlockWriter w(out);
  w.Put("\nCO ");
  w.Put(mName);
  w.Put(' ');
  w.PutInt(mNumPaddedBases);
  w.Put(' ');
  w.PutInt(mNumReads);
  w.Put(' ');
  w.PutInt(mNumBaseSeqs);
  w.Put(" U\n");
  w.PutLines50(mBases);

  // BQ: one value per non-pad position, lines of 50 values, then 49 each.
  w.Put("BQ\n");
  const std::vector<int> &quality = mConsensusQuality.mValues;
  // Example: 120 non-pad positions give lines of 50, 49 and 21 values. Pads get no value, and a
  // position past the quality list writes 0.
  int valuesLeftInLine = 50;
  for (size_t p = 0; p < mBases.size(); p++) {
    if (mBases[p] == '*') continue;
    w.PutInt(p < quality.size() ? quality[p] : 0);
    w.Put(' ');
    if (--valuesLeftInLine == 0) {
      w.Put('\n');
      valuesLeftInLine = 49;
    }
  }
  w.Put("\n\n");

  for (size_t k = 0; k < mReads.size(); k++) {
    w.Put("AF ");
    w.Put(mReads[k].mName);
    w.Put(' ');
    // Missing per-read entries are written as 'U' and start 0.
    w.Put(k < mComplemented.size() ? mComplemented[k] : 'U');
    w.Put(' ');
    w.PutInt(k < mAlignStart.size() ? mAlignStart[k] : 0);
    w.Put('\n');
  }
  for (const BaseSegment &segment : mBaseSegments) {
    w.Put("BS ");
    w.PutInt(segment.start);
    w.Put(' ');
    w.PutInt(segment.end);
    w.Put(' ');
    w.Put(segment.readName);
    w.Put('\n');
  }
  w.Put('\n');

  for (size_t k = 0; k < mReads.size(); k++) {
    const Sequence &read = mReads[k];
    long long length = (long long)read.mBases.size();
    w.Put("RD ");
    w.Put(read.mName);
    w.Put(' ');
    w.PutInt(length);
    w.Put(" 0 0\n");
    w.PutLines50(read.mBases);
    // A stored QA line is written as is, otherwise one spanning the read: 100 bases give "QA 1 99
    // 1 99". Neither form ends in a newline; the "\nDS " that follows supplies it.
    if (!mQALines.empty() && k < mQALines.size()) {
      w.Put(mQALines[k]);
    } else {
      w.Put("QA 1 ");
      w.PutInt(length - 1);
      w.Put(" 1 ");
      w.PutInt(length - 1);
    }
    w.Put("\nDS ");
    w.Put(read.mDescription);
    w.Put("\n\n");
  }
  w.Put('\n');
}

namespace {

// p is a 0-based consensus index, mapped to read base p - alignStart + 1.
inline bool ReadAgrees(const Sequence &read, int alignStart, int p, char consensusBase) {
  long long k = (long long)p - alignStart + 1;
  if (k < 0 || k >= (long long)read.mBases.size()) return false;
  char c = (char)toupper((unsigned char)consensusBase);
  // A pad, N or X in the consensus agrees with any base of a covering read; otherwise bases are
  // compared ignoring case.
  if (c == '*' || c == 'N' || c == 'X') return true;
  return toupper((unsigned char)read.mBases[k]) == c;
}

inline bool ReadCovers(const Sequence &read, int alignStart, int p) {
  long long k = (long long)p - alignStart + 1;
  return k >= 0 && k < (long long)read.mBases.size();
}

}  // namespace

// Greedy cover: at p, reads are tried in order. The first one that covers and agrees is extended
// as far as it keeps agreeing, as a 1-based closed segment, so agreement at indexes 0..9 gives
// segment 1..10 and moves p to 10. Later reads in the same pass continue from the new p.
void Contig::ComputeSyntheticBS() {
  mBaseSegments.clear();
  mNumBaseSeqs = 0;
  long long uncovered = 0;
  std::vector<int> examples;
  const int length = (int)mBases.size();
  // Reads without an align start (malformed input) count with start 0.
  const size_t reads = mReads.size();
  auto startOf = [&](size_t r) { return r < mAlignStart.size() ? mAlignStart[r] : 0; };

  int p = 0;
  while (p < length) {
    const int passStart = p;
    bool covered = false;
    bool opened = false;
    for (size_t r = 0; r < reads && p < length; r++) {
      const Sequence &read = mReads[r];
      const int start = startOf(r);
      if (!ReadCovers(read, start, p)) continue;
      // Coverage is recorded only for the position the pass started at.
      if (p == passStart) covered = true;
      if (!ReadAgrees(read, start, p, mBases[p])) continue;
      BaseSegment segment;
      segment.start = p + 1;
      segment.end = p + 1;
      segment.readName = read.mName;
      while (p < length && ReadAgrees(read, start, p, mBases[p])) {
        p++;
        segment.end = p;
      }
      mBaseSegments.push_back(segment);
      opened = true;
    }
    // A pass that opened a segment restarts the read list at the new p.
    if (opened) continue;  // the next pass starts where the last segment ended
    // Positions covered by some read that no read agrees with fall through to p++; they get no
    // segment and are not counted.
    if (!covered) {
      // No read covers this position: count it and every following one up to
      // the next position that some read covers, all at once.
      long long next = length;
      // next becomes the smallest first covered index at or after p among reads reaching p or
      // beyond. Example: p 10 and a read covering 25..60 give next 25, counting positions 10..24.
      for (size_t r = 0; r < reads; r++) {
        long long first = (long long)startOf(r) - 1;
        long long last = first + (long long)mReads[r].mBases.size() - 1;
        if (last < p || mReads[r].mBases.empty()) continue;
        next = std::min(next, std::max<long long>(first, p));
      }
      // Guarantees that p advances.
      if (next <= p) next = p + 1;
      for (long long q = p; q < next; q++) {
        // At most nine example positions are kept for the warning.
        if (examples.size() < 9) examples.push_back((int)q);
        uncovered++;
      }
      p = (int)next;
      continue;
    }
    p++;
  }
  // mNumBaseSeqs now equals the segment count, so WriteAce's check passes afterwards.
  mNumBaseSeqs = (int)mBaseSegments.size();

  if (uncovered > 0) {
    std::cerr << std::endl
              << mName << "\tSyntheticBS WARNING: Unable to find read for " << uncovered
              << " consensus positions." << std::endl;
    std::cerr << "For example: " << std::endl;
    for (int position : examples) std::cout << "\tconsensus " << position << std::endl;
    std::cerr << "mReads.size=" << mReads.size() << std::endl;
    std::cerr << "mAlignStart.size=" << mAlignStart.size() << std::endl;
  }
}

bool AceFile::Write(const std::string &fileName, const std::vector<bool> &keep,
                    OutputGroup *group) {
  OutputFile out;
  if (!out.open(fileName)) {
    std::cerr << "ERROR: Unable to create ace output file: " << fileName << ErrorReason(out.error())
              << std::endl;
    return false;
  }
  // An empty keep writes every contig; otherwise only indexes marked true are written, and indexes
  // past its end are excluded.
  auto kept = [&keep](size_t i) { return keep.empty() || (i < keep.size() && keep[i]); };
  // The totals are counted first, because the AS header precedes the contigs.
  long long contigs = 0, reads = 0;
  for (size_t i = 0; i < size(); i++) {
    if (!kept(i)) continue;
    contigs++;
    reads += (long long)(*this)[i].mReads.size();
  }
  out << "AS " << contigs << " " << reads << "\n";
  for (size_t i = 0; i < size(); i++)
    if (kept(i)) (*this)[i].WriteAce(out);
  // With a group the file is finished through it, otherwise closed; either failure returns false.
  if (!(group ? out.finish(*group) : out.close())) {
    std::cerr << "ERROR: Unable to write ace output file: " << fileName << ErrorReason(out.error())
              << std::endl;
    return false;
  }
  return true;
}
