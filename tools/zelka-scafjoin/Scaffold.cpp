#include "Scaffold.h"

#include <iostream>

#include "FASTAFile.h"
#include "FileUtils.h"
#include "InputFile.h"
#include "ParseUtils.h"

void Scaffold::Write(std::ostream &out) {
  for (ScaffoldContig &contig : *this) {
    contig.mStart += 1;
    contig.mEnd += 1;
  }
  if (empty()) return;
  mSize = back().mEnd;
  out << "SCAFFOLD:\t" << mName << "\t" << mSize << "\n";
  for (const ScaffoldContig &contig : *this)
    out << contig.mName << ":\t" << contig.mStart << "\t" << contig.mEnd << "\t"
        << contig.mOrientation << "\n";
}

namespace {

// Opens an output file with mode 0664, runs `write` on it, hands it to `group` and reports
// failures the way the scaffold files do.
template <class Writer>
bool WriteScaffoldFile(const std::string &file, OutputGroup &group, Writer write) {
  OutputFile out(file);
  if (!out.is_open()) {
    std::cout << "Unable to open " << file << "\n";
    return false;
  }
  write(out);
  return CloseWrittenFile(out, file, &group);
}

}  // namespace

bool Scaffold::Write(const std::string &file, OutputGroup &group) {
  return WriteScaffoldFile(file, group, [this](std::ostream &out) { Write(out); });
}

bool ScaffoldGraph::Write(const std::string &file, OutputGroup &group) {
  return WriteScaffoldFile(file, group, [this](std::ostream &out) {
    for (Scaffold &scaffold : *this) scaffold.Write(out);
  });
}

bool ScaffoldGraph::Read(std::istream &in) {
  LineReader lines(in);
  std::string line;
  auto next = [&lines, &line]() {
    const bool got = lines.NextRefusingZero();
    line.assign(lines.Line());
    return got;
  };
  // The input is exhausted at its end or once a line read fails.
  auto exhausted = [&in](bool gotLine) { return !gotLine || in.eof(); };
  bool got = true;
  while (true) {
    got = next();
    if (line.find("SCAFFOLD:") != std::string::npos || exhausted(got)) break;
  }
  while (true) {
    int pos = 0;
    SplitNext(line, pos);
    std::string name = SplitNext(line, pos);
    int size = NextInt(line, pos);
    Scaffold scaffold;
    scaffold.mName = name;
    scaffold.mSize = size;
    const int index = static_cast<int>(this->size());
    bool headerNext = false;
    while (true) {
      got = next();
      if (got || !line.empty()) {
        if (line.find("SCAFFOLD:") != std::string::npos) {
          headerNext = true;
          break;
        }
        int p = 0;
        std::string field = SplitNext(line, p);
        ScaffoldContig contig;
        contig.mStart = NextInt(line, p);
        contig.mEnd = NextInt(line, p);
        std::string orientation = SplitNext(line, p);
        StripWhiteSpace(orientation);
        contig.mOrientation = orientation.empty() ? '+' : orientation[0];
        StripWhiteSpace(field);
        if (!field.empty()) {
          contig.mName = field.substr(0, field.size() - 1);
          scaffold.push_back(contig);
          mContigIndex[contig.mName] = index;
        }
      }
      if (exhausted(got)) break;
    }
    push_back(scaffold);
    if (!(headerNext && !exhausted(got))) break;
  }
  return !in.bad();
}
