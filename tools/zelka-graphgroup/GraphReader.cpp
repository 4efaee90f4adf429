// Reader of overlap graph files: either one line per query read listing all its
// overlaps, or one line per overlap. Each line is a read name followed by pairs of
// (read name, annotation "{span,score,left,right,orientation,seed}").
//
// Graphs of millions of reads are read in large blocks of whole lines and parsed
// in place. Reading takes two steps per batch of blocks: scanning cuts the lines
// into items (names with their hashes, parsed annotations), then the items are
// added to the graph in order, so that the index lookups of a whole batch can be
// prefetched ahead of use. Every block ends with a newline, which stops each scan,
// so the scans need no end checks. The program runs on one thread.
//
// Damage ends the reading at its line: an annotation that is not of the form
// above, a FASTA record (a FASTA file given as a graph), or a zero byte. The
// lines before it are added, so that of two damaged lines the first is
// reported.
//
// A FASTA record is told by two lines that no overlap graph holds one after
// the other: a line whose first name begins with '>' and which holds no
// overlap (a header), then a line of one word of bases. A read name may begin
// with '>' (a FASTA header ">>r1" names the read ">r1"), and a line of an
// overlap graph always holds an overlap, so no graph is refused for it.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "InputRefused.h"
#include "Graph.h"
#include "Options.h"
#include "ReadBlock.h"
#include "TextStart.h"
#include "ZeroByte.h"

namespace {

struct Annotation {
  int span, score, left, right;
  char orientation;
  int seed;
};

// Character classes of the scanner.
enum : unsigned char { kWord = 0, kBlank = 1, kNewline = 2 };

struct CharClasses {
  unsigned char of[256] = {};
  CharClasses() {
    for (unsigned char c : {' ', '\t', '\r', '\v', '\f'}) of[c] = kBlank;
    of[static_cast<unsigned char>('\n')] = kNewline;
  }
};
const CharClasses kClasses;

unsigned char classOf(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }

const char *skipBlanks(const char *p) {
  while (classOf(*p) == kBlank) ++p;
  return p;
}

const char *skipWord(const char *p) {
  while (classOf(*p) == kWord) ++p;
  return p;
}

// An optionally signed decimal integer; false when there is no digit or the value
// does not fit an int.
bool scanInt(const char *&p, int &value) {
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  unsigned digit = static_cast<unsigned char>(*p) - unsigned('0');
  if (digit > 9) return false;
  uint64_t magnitude = 0;
  do {
    magnitude = magnitude * 10 + digit;
    if (magnitude > uint64_t(INT_MAX) + 1) return false;
    digit = static_cast<unsigned char>(*++p) - unsigned('0');
  } while (digit <= 9);
  if (!negative && magnitude > uint64_t(INT_MAX)) return false;
  value = negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

bool expect(const char *&p, char wanted) {
  if (*p != wanted) return false;
  ++p;
  return true;
}

// The annotation token at `p`: "{span,score,left,right,o,seed}", where o is one
// character and more fields may follow the seed count ("{...,seed,...}"). Returns
// the end of the token, null when the token has another form. The scan never
// passes the token's end, as neither a blank nor a newline can continue a field.
const char *parseAnnotation(const char *p, Annotation &a) {
  if (!expect(p, '{') || !scanInt(p, a.span) || !expect(p, ',') || !scanInt(p, a.score) ||
      !expect(p, ',') || !scanInt(p, a.left) || !expect(p, ',') || !scanInt(p, a.right) ||
      !expect(p, ','))
    return nullptr;
  if (classOf(*p) != kWord) return nullptr;
  a.orientation = *p++;
  if (!expect(p, ',') || !scanInt(p, a.seed)) return nullptr;
  if (*p == '}' && classOf(p[1]) != kWord) return p + 1;  // the form seedalign writes
  if (*p != ',') return nullptr;
  const char *end = skipWord(p);
  return end[-1] == '}' ? end : nullptr;
}

int negated(int value) { return value == INT_MIN ? INT_MAX : -value; }

// Extensions relative to the sink: negated, and for a reversed overlap swapped too.
void makeSinkRelative(Annotation &a) {
  if (a.orientation == 'f') {
    a.left = negated(a.left);
    a.right = negated(a.right);
  } else {
    int oldLeft = a.left;
    a.left = negated(a.right);
    a.right = negated(oldLeft);
  }
}

int saturate16(double value) {
  if (value >= 32767.0) return 32767;
  if (value <= -32768.0) return -32768;
  return static_cast<int>(value);  // truncates toward zero
}

// Edge weight of an overlap; false when the span weighting has a zero denominator.
bool edgeWeight(const Annotation &a, int &weight) {
  if (!OptSpanWeight) {
    weight = saturate16(a.score);
    return true;
  }
  double denominator = a.span + 3.0 - a.score;
  if (denominator == 0.0) return false;
  weight = saturate16(3.0 * a.span / denominator);
  return true;
}

// One scanned item of a block: the first name of a line, one (name, annotation)
// pair, or a line without tokens. Names are hashed while scanning; they are looked
// up in a second walk over the items, which loads the index slots of later items
// ahead of use so that the cache misses of the lookups overlap. Adding them
// reads every item, tens of millions for a large graph, so items are kept to 32
// bytes: a pair holds only what an edge needs.
struct Item {
  // A malformed pair is a read name followed by a token that is no annotation.
  enum Kind : uint8_t { kSource, kPair, kBlankLine, kMalformedPair };
  const char *name;
  uint64_t hash;
  uint32_t nameLength;
  int32_t left, right;  // extensions, relative to the sink under +S
  int16_t weight;
  Kind kind;
  // All six annotation fields parsed, the seed count within -k and the weight
  // defined; a pair that is not usable adds its name and nothing else.
  bool usable : 1;
  bool reverse : 1;
};

const char *scanLine(const char *p, std::vector<Item> &items);

// Bytes from the stream's position to its end, or -1 when it cannot tell (a pipe).
long long bytesLeft(std::istream &in) {
  std::streambuf *buffer = in.rdbuf();
  if (!in || buffer == nullptr) return -1;
  const std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
  if (here == std::streampos(-1)) return -1;
  const std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
  if (buffer->pubseekpos(here, std::ios::in) != here) {
    in.setstate(std::ios::badbit);  // the stream could not be put back where it was
    return -1;
  }
  return end == std::streampos(-1) ? -1 : static_cast<long long>(end - here);
}

// Complete lines of the input, each ending with a newline, and their items.
struct Block {
  std::vector<char> text;
  size_t length = 0;  // bytes of `text` in use
  std::vector<Item> items;

  void scan() {
    items.clear();
    const char *p = text.data();
    const char *end = p + length;
    while (p < end) p = scanLine(p, items);
  }
};

using Batch = std::vector<Block>;

size_t bytesIn(const Batch &batch) {
  size_t bytes = 0;
  for (const Block &block : batch) bytes += block.length;
  return bytes;
}

// Small enough that a batch of blocks and their items stays well under the size of
// the graph; the first batch also sizes the node array (reserveForStream).
const size_t kBlockBytes = ReadBlockSize(size_t(2) << 20);
const unsigned kBlocksPerBatch = 4;

void scanBatch(Batch &batch) {
  for (Block &block : batch)
    if (block.length != 0) block.scan();
}

bool isPair(const Item &item) {
  return item.kind == Item::kPair || item.kind == Item::kMalformedPair;
}

// True when the item at `i` (of a line's first name or after it) is a
// well-formed pair: the line holds an overlap.
bool startsOverlap(const std::vector<Item> &items, size_t i) {
  return i < items.size() && items[i].kind == Item::kPair;
}

// Letters and the gap marks '-', '*' and '.': what a FASTA line of bases holds.
bool isBasesWord(const char *word, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (!std::isalpha(c) && c != '-' && c != '*' && c != '.') return false;
  }
  return true;
}

// True when the line whose first name is `items[source]` is a line of bases:
// that one word alone (its line ends in the same block, so the text is there).
bool isLineOfBases(const std::vector<Item> &items, size_t source) {
  const Item &first = items[source];
  if (source + 1 < items.size() && isPair(items[source + 1])) return false;
  return classOf(*skipBlanks(first.name + first.nameLength)) == kNewline &&
         isBasesWord(first.name, first.nameLength);
}

// A graph file is plain text: a compressed graph would read as nodes named with
// binary fragments.
bool startsCompressed(const Block &block) {
  return StartsWithGzipSignature(block.text.data(), block.length);
}

class GraphReader {
 public:
  GraphReading read(std::istream &in);

 private:
  size_t findZeroByte(const Batch &batch) const;
  void reserveForStream(long long streamBytes, size_t readBytes, size_t nodesBefore);
  bool fillBatch(std::istream &in, Batch &batch);
  void fillBlock(std::istream &in, Block &block);
  bool addItems(const std::vector<Item> &items, size_t stopLine);
  void noteMalformed(const Item &pair);
  size_t holdHeader(const std::vector<Item> &items, size_t source);
  bool settleHeader(bool basesFollow);
  void startLine(const Item &item);
  void finishLine();
  void addPair(const Item &pair);
  void printPair(int src, int dst, const Item &pair) const;
  void addEdge(int src, int dst, const Item &pair);
  void printTotals() const;

  // Debug letters, looked up once: they are tested for every line and pair.
  const bool mShowLines = debugging("2");
  const bool mShowPairs = debugging("G");
  const bool mShowEdges = debugging("3");
  const bool mShowListSizes = debugging("4");
  long long mLineCount = 0;
  long long mEdgesRead = 0;
  long long mEdgesKept = 0;
  GraphReading mReading;
  std::vector<char> mCarry;  // the unfinished line at the end of the last block read
  bool mEnded = false;       // the stream has been read to its end (or failed)
  bool mStarted = false;     // the first bytes of the stream have been read
  int mSource = -1;          // node of the line being read, -1 between lines
  long long mEdgesBeforeLine = 0;
  EdgeVector mLeft;  // edges of the current line, appended to its node at the line end
  EdgeVector mRight;
  // A line that may be a FASTA header, until the next line that is not blank
  // settles it: its number (0: none), its first name quoted, and the refusal
  // of its malformed pair (empty: none).
  size_t mHeaderLine = 0;
  std::string mHeaderName;
  std::string mHeaderDamage;
};

GraphReading GraphReader::read(std::istream &in) {
  if (mShowLines)
    std::cout << "26: Actually reading graph file!\n26: input stream = " << in.good() << "\n";

  const long long streamBytes = bytesLeft(in);
  const size_t nodesBefore = nodes.size();
  Batch batch(kBlocksPerBatch);
  for (bool first = true, more = true; more; first = false) {
    more = fillBatch(in, batch);
    if (first && startsCompressed(batch.front())) {
      mReading.result = GraphRead::kCompressed;
      return mReading;
    }
    const size_t zeroLine = findZeroByte(batch);
    scanBatch(batch);
    for (const Block &block : batch)
      if (!addItems(block.items, zeroLine)) break;
    if (mReading.result == GraphRead::kMalformed) return mReading;
    if (zeroLine != 0) {
      mReading.result = GraphRead::kZeroByte;
      mReading.problem = ZeroByteProblem(zeroLine);
      return mReading;
    }
    if (first) reserveForStream(streamBytes, bytesIn(batch), nodesBefore);
  }
  if (mHeaderLine != 0 && !settleHeader(false)) return mReading;
  if (debugging("gG")) printTotals();
  if (in.bad()) mReading.result = GraphRead::kFailed;
  return mReading;
}

// The number of the first line of the batch that holds a zero byte, 0 when none
// does. The lines of the batches before it have been counted as they were added;
// those of the batch's blocks before the one with the zero are counted only then.
// (fillBlock ends the batch at a block that holds one.)
size_t GraphReader::findZeroByte(const Batch &batch) const {
  for (size_t i = 0; i < batch.size(); ++i) {
    const char *text = batch[i].text.data();
    const char *zero = FindZeroByte(text, batch[i].length);
    if (!zero) continue;
    size_t line = static_cast<size_t>(mLineCount) + 1;
    for (size_t before = 0; before < i; ++before) {
      const char *earlier = batch[before].text.data();
      line = LineOfByte(earlier, earlier + batch[before].length, line);
    }
    return LineOfByte(text, zero, line);
  }
  return 0;
}

// Makes room for the nodes that the whole stream will likely hold, judged by the
// nodes that its first `readBytes` bytes brought: growing the node array and the
// name index step by step would copy both several times, and every new array
// needs fresh pages, which the kernel must clear first. Only a hint: both still
// grow when the guess is short.
void GraphReader::reserveForStream(long long streamBytes, size_t readBytes, size_t nodesBefore) {
  if (streamBytes <= 0 || readBytes == 0) return;
  // A node needs at least two bytes of the stream: its name and a separator.
  const double kMaxNodes = double(size_t(1) << 25);
  const double newNodes = double(nodes.size() - nodesBefore);
  const double expected = std::min({newNodes * double(streamBytes) / double(readBytes),
                                    double(streamBytes) / 2, kMaxNodes});
  const size_t wanted = nodesBefore + static_cast<size_t>(expected);
  try {
    nodes.reserve(wanted);
    nMap.reserve(wanted);
  } catch (const std::bad_alloc &) {
    // Only a hint: the containers grow as needed.
  }
}

// Fills the blocks of the batch in order; false when the stream has nothing left
// after them.
bool GraphReader::fillBatch(std::istream &in, Batch &batch) {
  for (Block &block : batch) fillBlock(in, block);
  return !mEnded;
}

// Fills the block with the next complete lines of the stream. A last line without
// a newline gets one; at the end of the stream the block stays empty. A line
// longer than the block grows it, unless the bytes held so far show a zero byte:
// that line is damaged, and a line of zero bytes without a newline could only
// grow until memory runs out. The block then ends with the bytes held (and a
// newline) and nothing more is read.
void GraphReader::fillBlock(std::istream &in, Block &block) {
  block.length = 0;
  block.items.clear();
  if (mEnded) return;
  // One byte beyond the lines read holds the newline of a last line without one.
  if (block.text.size() < kBlockBytes + 1) block.text.resize(kBlockBytes + 1);
  size_t held = mCarry.size();
  if (held + 1 >= block.text.size()) block.text.resize(2 * held + 1);
  std::copy(mCarry.begin(), mCarry.end(), block.text.begin());
  mCarry.clear();
  char *text = block.text.data();
  size_t searched = 0;  // bytes of the unfinished line known to hold no zero byte
  for (;;) {
    in.read(text + held, static_cast<std::streamsize>(block.text.size() - 1 - held));
    size_t total = held + static_cast<size_t>(in.gcount());
    if (!mStarted) {
      mStarted = true;
      // A UTF-8 byte-order mark before the first line does not belong to the graph.
      if (StartsWithByteOrderMark(text, total)) {
        total -= kByteOrderMarkSize;
        std::memmove(text, text + kByteOrderMarkSize, total);
      }
    }
    if (!in) {  // end of the stream (or a failure): the rest is the last line
      mEnded = true;
      if (total > 0 && text[total - 1] != '\n') text[total++] = '\n';
      block.length = total;
      return;
    }
    if (const char *lastNewline = static_cast<const char *>(memrchr(text, '\n', total))) {
      block.length = static_cast<size_t>(lastNewline - text) + 1;
      mCarry.assign(text + block.length, text + total);
      return;
    }
    // A line longer than the block.
    if (FindZeroByte(text + searched, total - searched)) {
      mEnded = true;
      text[total++] = '\n';
      block.length = total;
      return;
    }
    held = searched = total;
    block.text.resize(2 * held + 1);
    text = block.text.data();
  }
}

// Adds the scanned items of a block to the graph, in order, up to the line
// `stopLine` (0: none) or a malformed pair; false when it stops at either.
bool GraphReader::addItems(const std::vector<Item> &items, size_t stopLine) {
  // Two loads per lookup are issued ahead: the index slot, and some items later
  // the node whose name the slot points to. Far enough ahead for the loads to
  // arrive in time, near enough to stay cached.
  const size_t kSlotAhead = 16;
  const size_t kNodeAhead = 8;
  const size_t count = items.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kSlotAhead < count) nMap.prefetch(items[i + kSlotAhead].hash);
    if (i + kNodeAhead < count) {
      const int candidate = nMap.candidate(items[i + kNodeAhead].hash);
      if (candidate >= 0) {  // the node's name string, which may straddle two cache lines
        const char *node = reinterpret_cast<const char *>(&nodes[candidate]);
        __builtin_prefetch(node);
        __builtin_prefetch(node + sizeof(NodeName) - 1);
      }
    }
    const Item &item = items[i];
    if (item.kind == Item::kPair) {
      addPair(item);
    } else if (item.kind == Item::kMalformedPair) {
      noteMalformed(item);
      return false;
    } else {
      finishLine();
      if (static_cast<size_t>(++mLineCount) == stopLine) {
        if (mHeaderLine != 0) settleHeader(false);  // a damaged header line comes first
        return false;
      }
      // Blank lines leave a header line waiting for the line that follows them.
      if (mHeaderLine != 0 && item.kind == Item::kSource && !settleHeader(isLineOfBases(items, i)))
        return false;
      if (mShowLines) std::cout << "26: Read line " << mLineCount << "!\n";
      if (item.kind == Item::kSource) {
        startLine(item);
        if (*item.name == '>' && !startsOverlap(items, i + 1)) i = holdHeader(items, i);
      }
    }
  }
  finishLine();
  return true;
}

// The refusal of a pair whose annotation is malformed, worded to follow the
// input's name.
std::string malformedPairProblem(size_t line, const Item &pair) {
  const char *annotation = skipBlanks(pair.name + pair.nameLength);
  const char *annotationEnd = skipWord(annotation);
  return AtLine(line) + "read " + Excerpt({pair.name, pair.nameLength}) + " is followed by " +
         QuotedExcerpt({annotation, static_cast<size_t>(annotationEnd - annotation)}) +
         ", not by an overlap annotation {span,score,left,right,orientation,seed}.";
}

void GraphReader::noteMalformed(const Item &pair) {
  mReading.result = GraphRead::kMalformed;
  mReading.problem = malformedPairProblem(static_cast<size_t>(mLineCount), pair);
}

// A line that may be a FASTA header waits for the next line that is not
// blank. Its text is gone by then (its block may be read over), so what a
// refusal quotes is kept now: its first name, and the refusal of its first
// pair, which is malformed (it would be an overlap otherwise). Its pairs are
// not added; returns the index of the last of them (of the line's first name
// when it has none).
size_t GraphReader::holdHeader(const std::vector<Item> &items, size_t source) {
  const Item &first = items[source];
  mHeaderLine = static_cast<size_t>(mLineCount);
  mHeaderName = QuotedExcerpt({first.name, first.nameLength});
  mHeaderDamage.clear();
  size_t last = source;
  while (last + 1 < items.size() && isPair(items[last + 1])) ++last;
  if (last != source) mHeaderDamage = malformedPairProblem(mHeaderLine, items[source + 1]);
  return last;
}

// Settles the line that may be a FASTA header by the line that follows it
// (`basesFollow`: a line of bases). Refused as a FASTA record, or else for
// its malformed pair, if it has one: false then.
bool GraphReader::settleHeader(bool basesFollow) {
  const size_t line = mHeaderLine;
  mHeaderLine = 0;
  if (basesFollow) {
    mReading.result = GraphRead::kMalformed;
    mReading.problem = AtLine(line) + mHeaderName +
                       " followed by a line of bases is a FASTA record, not overlap graph lines"
                       " (a FASTA file?).";
    return false;
  }
  if (mHeaderDamage.empty()) return true;
  mReading.result = GraphRead::kMalformed;
  mReading.problem = mHeaderDamage;
  return false;
}

// Scans the line starting at `p` into items and returns the start of the next line.
const char *scanLine(const char *p, std::vector<Item> &items) {
  // Items are filled in place: building one aside and copying it in costs more
  // than the scan itself.
  Item *item = &items.emplace_back();
  p = skipBlanks(p);
  if (classOf(*p) == kNewline) {  // a blank line names no read
    item->kind = Item::kBlankLine;
    return p + 1;
  }
  item->kind = Item::kSource;
  item->name = p;
  p = skipWord(p);
  item->nameLength = static_cast<uint32_t>(p - item->name);
  item->hash = StrHash::hashOf(item->name, item->nameLength);

  // A name without an annotation after it ends the pairs.
  for (;;) {
    const char *name = skipBlanks(p);
    if (classOf(*name) == kNewline) return name + 1;
    const char *nameEnd = skipWord(name);
    const char *annotation = skipBlanks(nameEnd);
    if (classOf(*annotation) == kNewline) return annotation + 1;
    item = &items.emplace_back();
    item->kind = Item::kPair;
    item->name = name;
    item->nameLength = static_cast<uint32_t>(nameEnd - name);
    // Everything but the lookup depends on the pair alone, so it is worked out here.
    item->hash = StrHash::hashOf(name, item->nameLength);
    Annotation a{};
    int weight = 0;
    const char *annotationEnd = parseAnnotation(annotation, a);
    if (!annotationEnd) item->kind = Item::kMalformedPair;  // refused when its line is added
    item->usable = annotationEnd && a.seed <= OptKillRpt;
    if (item->usable) {
      if (OptSinkRelative) makeSinkRelative(a);
      item->usable = edgeWeight(a, weight);
    }
    item->left = a.left;
    item->right = a.right;
    item->weight = static_cast<int16_t>(weight);  // within the 16-bit range
    item->reverse = a.orientation == 'r';
    // The parse has found the token's end already, unless the token is malformed.
    p = annotationEnd ? annotationEnd : skipWord(annotation);
  }
}

void GraphReader::startLine(const Item &item) {
  mSource = getNodeID(item.name, item.nameLength, item.hash);
  __builtin_prefetch(&nodes[mSource]);  // its edge lists are appended to at the line end
  mEdgesBeforeLine = mEdgesRead;
}

void GraphReader::finishLine() {
  if (mSource < 0) return;
  Node &node = nodes[mSource];
  node.leftEdges.insert(node.leftEdges.end(), mLeft.begin(), mLeft.end());
  node.rightEdges.insert(node.rightEdges.end(), mRight.begin(), mRight.end());
  if (mShowListSizes)
    std::cout << "26: " << node.name << " has " << node.leftEdges.size() << " left edges and "
              << node.rightEdges.size() << " right edges.\n";
  if (mShowPairs && mEdgesRead != mEdgesBeforeLine && mEdgesRead % 10000 == 0) std::cout << ".";
  mLeft.clear();
  mRight.clear();
  mSource = -1;
}

void GraphReader::addPair(const Item &pair) {
  ++mReading.overlaps;
  const int src = mSource;
  const int dst = getNodeID(pair.name, pair.nameLength, pair.hash);
  if (!pair.usable) return;
  if (mShowPairs) printPair(src, dst, pair);
  if (dst == src) return;
  ++mEdgesRead;
  if (pair.weight < OptIgnore) return;
  addEdge(src, dst, pair);
}

void GraphReader::printPair(int src, int dst, const Item &pair) const {
  // Only this output needs the annotation's text, span and score: scanned again.
  const char *annotation = skipBlanks(pair.name + pair.nameLength);
  Annotation a{};
  parseAnnotation(annotation, a);
  std::cout << nodes[src].name << " / " << nodes[dst].name << " / "
            << std::string(annotation, skipWord(annotation)) << " / " << pair.weight << " / "
            << (a.span != 0 ? 100.0 * a.score / a.span : 0.0) << "\n";
}

void GraphReader::addEdge(int src, int dst, const Item &pair) {
  ++mEdgesKept;
  const bool toLeft = pair.left > 0 || !OptLRends;
  const bool toRight = pair.right > 0 && OptLRends;
  if (toLeft) mLeft.emplace_back(dst, pair.weight, pair.reverse, pair.left, pair.right);
  if (toRight) mRight.emplace_back(dst, pair.weight, pair.reverse, pair.left, pair.right);
  if (mShowEdges) {
    std::cout << "The weight from " << nodes[src].name << " to " << nodes[dst].name << " is "
              << pair.weight << "\n";
    if (toLeft) std::cout << nodes[dst].name << " is to the left of " << nodes[src].name << "\n";
    if (toRight) std::cout << nodes[dst].name << " is to the right of " << nodes[src].name << "\n";
  }
}

void GraphReader::printTotals() const {
  std::cout << "\n\tNumber of nodes is: " << nodes.size() << "\n\tEdges read is: " << mEdgesRead
            << ", kept: " << mEdgesKept << "\n";
  for (size_t id = 0; id < nodes.size(); ++id)
    std::cout << "Right edges on node " << nodes[id].name << ": " << nodes[id].rightEdges.size()
              << "\n";
  if (debugging("G")) std::cout << nodes;
}

}  // namespace

GraphReading readGraphFile(std::istream &in) {
  GraphReader reader;
  return reader.read(in);
}
