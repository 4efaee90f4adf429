// Problem-file reader.
#include "ProblemFile.h"

#include <iostream>
#include <unordered_map>

#include "InputFile.h"
#include "InputRefused.h"
#include "ParseUtils.h"

namespace {

const size_t kHeadingLines = 2;
const std::string kExpected = "expected a checkpoint (CONTIG KIND START END); ";

}  // namespace

bool ParseCheckpoint(std::string_view line, ContigCheck &check, std::string &problem) {
  std::string_view fields[4];
  const int count = FirstWords(line, fields, 4);
  if (count < 4) {
    problem = kExpected + TooFewFields(count);
    return false;
  }
  if (!IntegerWord(fields[2], check.start)) {
    problem = kExpected + NotAnInteger("start", fields[2]);
    return false;
  }
  if (!IntegerWord(fields[3], check.end)) {
    problem = kExpected + NotAnInteger("end", fields[3]);
    return false;
  }
  check.contigName.assign(fields[0]);
  check.kind.assign(fields[1]);
  check.forced = Contains(check.kind, "force") ? 1 : 0;
  check.mergedPair = 0;
  check.consumed = 0;
  return true;
}

bool ReadCheckpoints(std::istream &in, ProblemFileContent &content) {
  LineReader lines(in);
  std::string problem;
  while (lines.NextRefusingZero()) {
    const std::string_view line = lines.Line();
    if (lines.LineNumber() <= kHeadingLines) {
      content.headings.emplace_back(line);
      continue;
    }
    if (ContainsOnlyWS(line)) continue;
    ContigCheck check;
    if (!ParseCheckpoint(line, check, problem)) {
      // A damaged compressed file cuts its last line: the damage is what to report.
      if (in.bad()) return false;
      throw InputRefused(AtLine(lines.LineNumber()) + problem);
    }
    content.checks.push_back(std::move(check));
    content.checkLines.push_back(lines.LineNumber());
  }
  return !in.bad();
}

namespace {

// A checkpoint whose region is no range of its contig's consensus indexes:
// the split rules search it clamped to the contig, and a forced split takes
// it as it stands, so it may cut elsewhere than meant or cut nothing and
// only rename the contig.
bool OutsideContig(const ContigCheck &check, size_t length) {
  return check.start < 0 || check.end < check.start || (size_t)check.end >= length;
}

}  // namespace

void WarnUnusedCheckpoints(const std::string &fileName, const ProblemFileContent &content,
                           const AceFile &ace) {
  // Contig name to consensus length; the first contig of a name is the one cut.
  std::unordered_map<std::string, size_t> contigs;
  for (const Contig &contig : ace) contigs.emplace(contig.mName, contig.mBases.size());
  // A file written without its headings loses its first checkpoints.
  std::string problem;
  for (size_t i = 0; i < content.headings.size(); i++) {
    ContigCheck check;
    if (ParseCheckpoint(content.headings[i], check, problem) && contigs.count(check.contigName) > 0) {
      std::cout.flush();
      std::cerr << "WARNING: " << fileName << ": line " << i + 1
                << " reads as a checkpoint, but the first two lines are headings and are skipped."
                << std::endl;
    }
  }
  if (content.checks.empty()) {
    std::cout.flush();
    std::cerr << "WARNING: " << fileName << " holds no checkpoint after its headings; no contig is cut."
              << std::endl;
    return;
  }
  long long count = 0, outside = 0;
  const std::string *first = nullptr;
  size_t firstOutside = 0;
  for (size_t i = 0; i < content.checks.size(); i++) {
    const ContigCheck &check = content.checks[i];
    const auto contig = contigs.find(check.contigName);
    if (contig == contigs.end()) {
      if (count++ == 0) first = &check.contigName;
    } else if (OutsideContig(check, contig->second) && outside++ == 0) {
      firstOutside = content.checkLines[i];
    }
  }
  if (count > 0) WarnNamingNoContig(count, "checkpoints", fileName, *first);
  WarnEntries(outside, "checkpoints", fileName, "lie outside their contig",
              "line " + std::to_string(firstOutside),
              "; such a checkpoint may cut where it was not meant to, or rename its contig without "
              "a cut");
}
