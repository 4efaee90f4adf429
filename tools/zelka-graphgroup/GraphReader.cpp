// Reader of overlap graph files: either one line per query read listing all its
// overlaps, or one line per overlap. Each line is a read name followed by pairs of
// (read name, annotation "{span,score,left,right,orientation,seed}").
#include <climits>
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

struct Token {
  const char *begin;
  const char *end;
  size_t size() const { return static_cast<size_t>(end - begin); }
};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Next whitespace-delimited token of [p, end); false when none is left.
bool nextToken(const char *&p, const char *end, Token &token) {
  while (p < end && isBlank(*p)) ++p;
  if (p == end) return false;
  token.begin = p;
  while (p < end && !isBlank(*p)) ++p;
  token.end = p;
  return true;
}

// An optionally signed decimal integer; false when there is no digit or the value
// does not fit an int.
bool scanInt(const char *&p, const char *end, int &value) {
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (p == end || *p < '0' || *p > '9') return false;
  long long magnitude = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    magnitude = magnitude * 10 + (*p++ - '0');
    if (magnitude > 1LL + INT_MAX) return false;
  }
  long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
  value = static_cast<int>(signedValue);
  return true;
}

bool expect(const char *&p, const char *end, char wanted) {
  if (p == end || *p != wanted) return false;
  ++p;
  return true;
}

// "{span,score,left,right,o,seed" followed by anything; false unless all six parse.
bool parseAnnotation(const Token &token, Annotation &a) {
  const char *p = token.begin;
  const char *end = token.end;
  if (!expect(p, end, '{') || !scanInt(p, end, a.span) || !expect(p, end, ',') ||
      !scanInt(p, end, a.score) || !expect(p, end, ',') || !scanInt(p, end, a.left) ||
      !expect(p, end, ',') || !scanInt(p, end, a.right) || !expect(p, end, ','))
    return false;
  if (p == end) return false;
  a.orientation = *p++;
  return expect(p, end, ',') && scanInt(p, end, a.seed);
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

class GraphReader {
 public:
  bool read(std::istream &in);

 private:
  void readLine(const char *p, const char *end);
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
  EdgeVector mLeft;  // edges of the current line, appended to its node at the line end
  EdgeVector mRight;
};

bool GraphReader::read(std::istream &in) {
  if (mShowLines)
    std::cout << "26: Actually reading graph file!\n26: input stream = " << in.good() << "\n";

  std::vector<char> buffer(size_t(1) << 22);
  size_t held = 0;  // bytes of an unfinished line kept at the buffer's front
  for (;;) {
    in.read(buffer.data() + held, static_cast<std::streamsize>(buffer.size() - held));
    size_t total = held + static_cast<size_t>(in.gcount());
    bool finished = !in;
    const char *start = buffer.data();
    const char *end = start + total;
    while (const char *newline =
               static_cast<const char *>(std::memchr(start, '\n', static_cast<size_t>(end - start)))) {
      readLine(start, newline);
      start = newline + 1;
    }
    if (finished) {
      if (start < end) readLine(start, end);
      break;
    }
    held = static_cast<size_t>(end - start);
    std::memmove(buffer.data(), start, held);
    if (held == buffer.size()) buffer.resize(2 * buffer.size());  // a line longer than the buffer
  }
  if (debugging("gG")) printTotals();
  return !in.bad();
}

void GraphReader::readLine(const char *p, const char *end) {
  ++mLineCount;
  if (mShowLines) std::cout << "26: Read line " << mLineCount << "!\n";
  Token token;
  if (!nextToken(p, end, token)) return;  // a blank line names no read
  const int src = getNodeID(token.begin, token.size());
  const long long edgesBefore = mEdgesRead;
  mLeft.clear();
  mRight.clear();

  Token name, annotation;
  while (nextToken(p, end, name) && nextToken(p, end, annotation)) {
    const int dst = getNodeID(name.begin, name.size());
    Annotation a;
    if (!parseAnnotation(annotation, a)) continue;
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
    if (a.seed > OptKillRpt) continue;
    int weight;
    if (!edgeWeight(a, weight)) continue;
    if (mShowPairs)
      std::cout << nodes[src].name << " / " << nodes[dst].name << " / "
                << std::string(annotation.begin, annotation.size()) << " / " << weight << " / "
                << (a.span != 0 ? 100.0 * a.score / a.span : 0.0) << "\n";
    if (dst == src) continue;
    ++mEdgesRead;
    if (weight < OptIgnore) continue;
    addEdge(src, dst, a, weight);
  }

  Node &node = nodes[src];
  node.leftEdges.insert(node.leftEdges.end(), mLeft.begin(), mLeft.end());
  node.rightEdges.insert(node.rightEdges.end(), mRight.begin(), mRight.end());
  if (mShowListSizes)
    std::cout << "26: " << node.name << " has " << node.leftEdges.size() << " left edges and "
              << node.rightEdges.size() << " right edges.\n";
  if (mShowPairs && mEdgesRead != edgesBefore && mEdgesRead % 10000 == 0) std::cout << ".";
}

void GraphReader::addEdge(int src, int dst, const Annotation &a, int weight) {
  ++mEdgesKept;
  const Edge edge(dst, weight, a.orientation == 'r', a.left, a.right);
  const bool toLeft = a.left > 0 || !OptLRends;
  const bool toRight = a.right > 0 && OptLRends;
  if (toLeft) mLeft.push_back(edge);
  if (toRight) mRight.push_back(edge);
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
