// Scaffold graph: ordered, oriented lists of contigs, and the text file that holds them.
#ifndef ZELKA_SCAFFOLD_H
#define ZELKA_SCAFFOLD_H

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "CLibraryAdditions.h"

class OutputGroup;

// One contig placed in a scaffold. An orientation of '-' means reverse-complemented.
struct ScaffoldContig {
  std::string mName;
  int mStart = 0;
  int mEnd = 0;
  char mOrientation = '+';
};

class Scaffold : public std::vector<ScaffoldContig> {
 public:
  std::string mName;
  int mSize = 0;

  // Shifts every position by one (0-based to 1-based) in place, then writes the scaffold:
  // "SCAFFOLD:\t<name>\t<size>" and one "<contig>:\t<start>\t<end>\t<orientation>" line
  // per contig. A scaffold without contigs writes nothing.
  void Write(std::ostream &out);
  // Writes to a new file (mode 0664); returns false when the file cannot be created or
  // written. An open failure also prints "ERROR: Unable to open <file>: <reason>." on
  // standard output.
  // The written file joins `group` (OutputPaths.h) and takes its name when the group
  // is committed.
  bool Write(const std::string &file, OutputGroup &group);
};

// The lines before a graph's first header line that read as contig lines:
// how many, and the number of the first (1-based).
struct SkippedContigLines {
  long long count = 0;
  size_t firstLine = 0;
};

class ScaffoldGraph : public std::vector<Scaffold> {
 public:
  String2IntMap mContigIndex;  // contig name -> index of the last scaffold naming it

  bool Write(const std::string &file, OutputGroup &group);
  // Reads the scaffolds of a scaffold graph file: lines before the first header line
  // (one holding "SCAFFOLD:") are skipped, blank lines too; every other line after it
  // is a header or a contig line. Returns false only when the input was damaged (a read
  // error or a broken gzip stream). Throws InputRefused (InputRefused.h) for a line
  // that is neither, naming it, and for a graph without any contig line (" holds no
  // scaffold."); ZeroByteLine (ZeroByte.h) for a line holding a zero byte. A contig
  // line needs a name ending in ':', integer start and end with the end not below the
  // start (an end one below it is an empty span, as Write gives a contig without
  // bases), and the orientation + or -. `skipped`, when given, counts the skipped lines
  // before the first header that read as contig lines.
  bool Read(std::istream &in, SkippedContigLines *skipped = nullptr);
};

#endif
