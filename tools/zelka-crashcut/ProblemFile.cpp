// Problem-file reader.
#include "ProblemFile.h"

#include <iostream>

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
  }
  return !in.bad();
}

void WarnUnusedCheckpoints(const std::string &fileName, const ProblemFileContent &content,
                           const AceFile &ace) {
  StringSet contigs;
  for (const Contig &contig : ace) contigs.insert(contig.mName);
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
  long long count = 0;
  const std::string *first = nullptr;
  for (const ContigCheck &check : content.checks)
    if (contigs.count(check.contigName) == 0 && count++ == 0) first = &check.contigName;
  if (count > 0) WarnNamingNoContig(count, "checkpoints", fileName, *first);
}
