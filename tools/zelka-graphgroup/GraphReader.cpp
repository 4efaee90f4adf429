// Reader of overlap graph files: either one line per query read listing all its
// overlaps, or one line per overlap. Each line is a read name followed by pairs of
// (read name, annotation "{span,score,left,right,orientation,seed}").
//
// Graphs of millions of reads are read in large blocks and parsed in place. Every
// parsed stretch of the block ends with a newline, which stops each scan, so the
// scans need no end checks. The names of a line are hashed and their index slots
// prefetched before any of them is looked up, so that the cache misses of the
// lookups overlap instead of following one another.
#include <climits>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Graph.h"
#include "Options.h"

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

// "{span,score,left,right,o,seed" followed by anything, at the start of a token;
// false unless all six parse. The scan never passes the token's end, as neither
// a blank nor a newline can continue a field.
bool parseAnnotation(const char *p, Annotation &a) {
  if (!expect(p, '{') || !scanInt(p, a.span) || !expect(p, ',') || !scanInt(p, a.score) ||
      !expect(p, ',') || !scanInt(p, a.left) || !expect(p, ',') || !scanInt(p, a.right) ||
      !expect(p, ','))
    return false;
  if (classOf(*p) != kWord) return false;
  a.orientation = *p++;
  return expect(p, ',') && scanInt(p, a.seed);
}

int negated(int value) { return value == INT_MIN ? INT_MAX : -value; }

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
// ahead of use so that the cache misses of the lookups overlap.
struct Item {
  enum Kind : unsigned char { kSource, kPair, kBlankLine };
  Kind kind;
  bool parsed;  // pairs: all six annotation fields parsed
  uint32_t nameLength;
  uint32_t annotationLength;
  const char *name;
  const char *annotation;  // the annotation token, for debug output
  uint64_t hash;
  Annotation fields;
};

class GraphReader {
 public:
  bool read(std::istream &in);

 private:
  void readBlock(const char *p, const char *end);
  const char *scanLine(const char *p);
  void startLine(const Item &item);
  void finishLine();
  void addPair(const Item &pair);
  void addEdge(int src, int dst, const Annotation &a, int weight);
  void printTotals() const;

  // Debug letters, looked up once: they are tested for every line and pair.
  const bool mShowLines = debugging("2");
  const bool mShowPairs = debugging("G");
  const bool mShowEdges = debugging("3");
  const bool mShowListSizes = debugging("4");
  long long mLineCount = 0;
  long long mEdgesRead = 0;
  long long mEdgesKept = 0;
  std::vector<Item> mItems;  // the items of the block being read
  int mSource = -1;          // node of the line being read, -1 between lines
  long long mEdgesBeforeLine = 0;
  EdgeVector mLeft;  // edges of the current line, appended to its node at the line end
  EdgeVector mRight;
};

bool GraphReader::read(std::istream &in) {
  if (mShowLines)
    std::cout << "26: Actually reading graph file!\n26: input stream = " << in.good() << "\n";

  // One byte beyond the block holds the newline that ends a last line without one.
  std::vector<char> buffer((size_t(1) << 20) + 1);
  size_t held = 0;  // bytes of an unfinished line kept at the buffer's front
  for (;;) {
    const size_t room = buffer.size() - 1 - held;
    in.read(buffer.data() + held, static_cast<std::streamsize>(room));
    size_t total = held + static_cast<size_t>(in.gcount());
    char *start = buffer.data();
    if (!in) {  // end of the stream (or a failure): the rest is the last line
      if (total > 0 && start[total - 1] != '\n') start[total++] = '\n';
      readBlock(start, start + total);
      break;
    }
    const char *lastNewline = static_cast<const char *>(memrchr(start, '\n', total));
    size_t complete = lastNewline ? static_cast<size_t>(lastNewline - start) + 1 : 0;
    readBlock(start, start + complete);
    held = total - complete;
    std::memmove(start, start + complete, held);
    if (held == buffer.size() - 1) buffer.resize(2 * held + 1);  // a line longer than the buffer
  }
  if (debugging("gG")) printTotals();
  return !in.bad();
}

// Reads the complete lines of [p, end): scans them into items, then adds the
// items to the graph in order.
void GraphReader::readBlock(const char *p, const char *end) {
  mItems.clear();
  while (p < end) p = scanLine(p);

  // Far enough ahead for the loads to arrive in time, near enough to stay cached.
  const size_t kAhead = 16;
  const size_t count = mItems.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) nMap.prefetch(mItems[i + kAhead].hash);
    const Item &item = mItems[i];
    if (item.kind == Item::kPair) {
      addPair(item);
    } else {
      finishLine();
      ++mLineCount;
      if (mShowLines) std::cout << "26: Read line " << mLineCount << "!\n";
      if (item.kind == Item::kSource) startLine(item);
    }
  }
  finishLine();
}

// Scans the line starting at `p` into items and returns the start of the next line.
const char *GraphReader::scanLine(const char *p) {
  // Items are filled in place: building one aside and copying it in costs more
  // than the scan itself.
  Item *item = &mItems.emplace_back();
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
    item = &mItems.emplace_back();
    item->kind = Item::kPair;
    item->name = name;
    item->nameLength = static_cast<uint32_t>(nameEnd - name);
    item->hash = StrHash::hashOf(name, item->nameLength);
    item->annotation = annotation;
    item->parsed = parseAnnotation(annotation, item->fields);
    p = skipWord(annotation);
    item->annotationLength = static_cast<uint32_t>(p - annotation);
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
  const int src = mSource;
  const int dst = getNodeID(pair.name, pair.nameLength, pair.hash);
  if (!pair.parsed) return;
  Annotation a = pair.fields;
  if (OptSinkRelative) {
    if (a.orientation == 'f') {
      a.left = negated(a.left);
      a.right = negated(a.right);
    } else {
      int oldLeft = a.left;
      a.left = negated(a.right);
      a.right = negated(oldLeft);
    }
  }
  if (a.seed > OptKillRpt) return;
  int weight;
  if (!edgeWeight(a, weight)) return;
  if (mShowPairs)
    std::cout << nodes[src].name << " / " << nodes[dst].name << " / "
              << std::string(pair.annotation, pair.annotationLength) << " / " << weight << " / "
              << (a.span != 0 ? 100.0 * a.score / a.span : 0.0) << "\n";
  if (dst == src) return;
  ++mEdgesRead;
  if (weight < OptIgnore) return;
  addEdge(src, dst, a, weight);
}

void GraphReader::addEdge(int src, int dst, const Annotation &a, int weight) {
  ++mEdgesKept;
  const bool reverse = a.orientation == 'r';
  const bool toLeft = a.left > 0 || !OptLRends;
  const bool toRight = a.right > 0 && OptLRends;
  if (toLeft) mLeft.emplace_back(dst, weight, reverse, a.left, a.right);
  if (toRight) mRight.emplace_back(dst, weight, reverse, a.left, a.right);
  if (mShowEdges) {
    std::cout << "The weight from " << nodes[src].name << " to " << nodes[dst].name << " is "
              << weight << "\n";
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

bool readGraphFile(std::istream &in) {
  GraphReader reader;
  return reader.read(in);
}
