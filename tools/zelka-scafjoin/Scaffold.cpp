#include "Scaffold.h"

#include <iostream>

#include "FASTAFile.h"
#include "FileUtils.h"
#include "InputFile.h"
#include "InputRefused.h"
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
    std::cout << "ERROR: Unable to open " << file << ErrorReason(out.error()) << "\n";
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

namespace {

const std::string kExpectedContigLine = "expected a contig line (NAME: START END ORIENTATION); ";

// Reads a contig line: its name (the first field without the ':' that ends
// it), start, end (not below the start) and orientation (the fourth field,
// '+' or '-'); further fields are ignored. False with an empty `problem` for
// a line without any field, which is skipped; false with `problem` saying
// what the line holds instead of a contig line.
bool ParseContigLine(std::string_view line, ScaffoldContig &contig, std::string &problem) {
  problem.clear();
  std::string_view fields[4];
  const int count = FirstWords(line, fields, 4);
  if (count == 0) return false;
  // Without its ':' the name would lose its last character and could name
  // another contig.
  if (fields[0].back() != ':') {
    problem = kExpectedContigLine + "the name " + QuotedExcerpt(fields[0]) + " does not end in ':'.";
    return false;
  }
  if (count < 4) {
    problem = kExpectedContigLine + TooFewFields(count);
    return false;
  }
  if (!IntegerWord(fields[1], contig.mStart)) {
    problem = kExpectedContigLine + NotAnInteger("start", fields[1]);
    return false;
  }
  if (!IntegerWord(fields[2], contig.mEnd)) {
    problem = kExpectedContigLine + NotAnInteger("end", fields[2]);
    return false;
  }
  // A span that runs backwards would turn the distance to the next contig
  // into a gap of the whole span. An end one below the start is an empty
  // span: the layout of a contig that quality trimming left without bases.
  if (static_cast<long long>(contig.mEnd) < static_cast<long long>(contig.mStart) - 1) {
    problem = kExpectedContigLine + "the end " + QuotedExcerpt(fields[2]) + " is below the start " +
              QuotedExcerpt(fields[1]) + ".";
    return false;
  }
  // Only '-' reverses a contig: any other word would write it forward while
  // the layout echoes what the file says.
  if (fields[3] != "+" && fields[3] != "-") {
    problem = kExpectedContigLine + "the orientation " + QuotedExcerpt(fields[3]) + " is not + or -.";
    return false;
  }
  contig.mName.assign(fields[0].substr(0, fields[0].size() - 1));
  contig.mOrientation = fields[3][0];
  return true;
}

}  // namespace

bool ScaffoldGraph::Read(std::istream &in, SkippedContigLines *skipped) {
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
  std::string problem;
  // Lines before the first header are skipped, whatever they hold; those
  // that read as contig lines are counted, as a graph whose first header was
  // lost drops its first scaffold with them.
  while (true) {
    got = next();
    if (line.find("SCAFFOLD:") != std::string::npos || exhausted(got)) break;
    ScaffoldContig contig;
    if (skipped != nullptr && ParseContigLine(line, contig, problem) && skipped->count++ == 0)
      skipped->firstLine = lines.LineNumber();
  }
  bool contigRead = false;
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
        ScaffoldContig contig;
        if (ParseContigLine(line, contig, problem)) {
          scaffold.push_back(contig);
          mContigIndex[contig.mName] = index;
          contigRead = true;
        } else if (!problem.empty()) {
          // A damaged compressed file cuts its last line: the damage is what to report.
          if (in.bad()) return false;
          throw InputRefused(AtLine(lines.LineNumber()) + problem);
        }
      }
      if (exhausted(got)) break;
    }
    push_back(scaffold);
    if (!(headerNext && !exhausted(got))) break;
  }
  if (in.bad()) return false;
  // Such a graph (a header written without its ':' skips the whole file) would
  // give outputs without a scaffold in place of earlier ones.
  if (!contigRead) throw InputRefused(" holds no scaffold.");
  return true;
}
