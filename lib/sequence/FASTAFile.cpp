/*
 * Writes sequences as FASTA records and quality values as quality records, to a stream or to a
 * named file. Each file form opens an OutputFile through OpenForWriting, writes every record with
 * WriteRecord or WriteQualRecord, and ends with CloseWrittenFile, which closes the file or hands
 * it to mGroup. Line widths are read from the public fields on each write, so a caller may change
 * them between writes.
 */
#include "FASTAFile.h"

#include <algorithm>
#include <iostream>

#include "FileUtils.h"
#include "IntText.h"

namespace {

// Opens `file` as a new output file, or prints the failure message.
bool OpenForWriting(OutputFile& out, const std::string& file) {
  if (out.open(file)) return true;
  std::cout << "ERROR: " << file << " file open failed" << ErrorReason(out.error()) << "\n";
  return false;
}

void WriteHeader(std::ostream& out, const std::string& name, const std::string& description) {
  out << '>' << name << ' ' << description << '\n';
}

}  // namespace

bool CloseWrittenFile(OutputFile& out, const std::string& file, OutputGroup* group) {
  if (group ? out.finish(*group) : out.close()) return true;
  // Standard output is flushed before the error goes to standard error, so that messages already
  // printed appear first.
  std::cout.flush();
  std::cerr << "ERROR: Failed writing " << file << ErrorReason(out.error()) << "\n";
  return false;
}

FASTAFile::FASTAFile() : mReserveSize(5000), mBasesPerLine(50), mQualsPerLine(25) {}

void FASTAFile::WriteRecord(std::ostream& out, const Sequence& sequence) const {
  WriteHeader(out, sequence.mName, sequence.mDescription);
  // The floor of 1 keeps the loop advancing when the width is zero or negative. Example: 120 bases
  // at 50 per line give lines of 50, 50 and 20; no bases write the header alone.
  const size_t perLine = static_cast<size_t>(std::max(1, mBasesPerLine));
  const char* bases = sequence.mBases.data();
  const size_t count = sequence.mBases.size();
  for (size_t done = 0; done < count; done += perLine) {
    out.write(bases + done, static_cast<std::streamsize>(std::min(perLine, count - done)));
    out.put('\n');
  }
}

void FASTAFile::WriteQualRecord(std::ostream& out, const SequenceQuality& quality) const {
  WriteHeader(out, quality.mName, quality.mDescription);
  const size_t perLine = static_cast<size_t>(std::max(1, mQualsPerLine));
  const size_t count = quality.mValues.size();
  // Every value is followed by a blank, or by a newline when it completes a
  // line; a shorter last line therefore ends in a blank and a newline.
  std::string line;
  // FormatInt returns the length of the text it writes into `number`, which is appended as it
  // stands.
  char number[kMaxIntText];
  for (size_t i = 0; i < count; ++i) {
    line.append(number, FormatInt(number, quality.mValues[i]));
    // Example with 25 per line and 30 values: value 25 ends in a newline, values 26 to 30 each end
    // in a blank, and the tail adds the final newline.
    const bool lineFull = (i + 1) % perLine == 0;
    line.push_back(lineFull ? '\n' : ' ');
    if (lineFull) {
      out << line;
      line.clear();
    }
  }
  // With no values the line stays empty and the record is its header alone.
  if (!line.empty()) {
    line.push_back('\n');
    out << line;
  }
}

bool FASTAFile::Write(std::ostream& out, const SequenceVector& sequences) {
  for (const Sequence& sequence : sequences) WriteRecord(out, sequence);
  // The stream is neither flushed nor closed here; good() reports any write that already failed.
  return out.good();
}

bool FASTAFile::Write(const std::string& file, const SequenceVector& sequences) {
  OutputFile out;
  // On an open failure the message is already printed and nothing is written.
  if (!OpenForWriting(out, file)) return false;
  for (const Sequence& sequence : sequences) WriteRecord(out, sequence);
  return CloseWrittenFile(out, file, mGroup);
}

bool FASTAFile::Write(const std::string& file, const Sequence& sequence) {
  OutputFile out;
  if (!OpenForWriting(out, file)) return false;
  WriteRecord(out, sequence);
  return CloseWrittenFile(out, file, mGroup);
}

bool FASTAFile::WriteQual(const std::string& file, const SequenceQualityVector& qualities) {
  OutputFile out;
  if (!OpenForWriting(out, file)) return false;
  for (const SequenceQuality& quality : qualities) WriteQualRecord(out, quality);
  return CloseWrittenFile(out, file, mGroup);
}

bool FASTAFile::WriteQual(const std::string& file, const SequenceQuality& quality) {
  OutputFile out;
  if (!OpenForWriting(out, file)) return false;
  WriteQualRecord(out, quality);
  return CloseWrittenFile(out, file, mGroup);
}
