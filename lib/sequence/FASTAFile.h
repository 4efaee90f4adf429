// Writer of FASTA files (50 bases per line) and quality files (25 values per
// line). The file forms write through OutputFile (mode 0664 before the umask,
// the file takes its name only when complete); when it cannot be opened they
// print "ERROR: ", the name, " file open failed" and the system's reason
// (": No such file or directory.") on standard output, when it cannot
// be written "ERROR: Failed writing " and the name with the system's reason
// (": No space left on device.") on standard error. Every
// form returns true when the file was opened and everything was written, so
// callers can exit non-zero. With mGroup set, a written file does not take
// its name at once but joins that group of the run's outputs.
#ifndef FASTAFILE_H
#define FASTAFILE_H

#include <ostream>
#include <string>

#include "Sequence.h"

class OutputFile;
class OutputGroup;

// Closes a written output file, or hands it to `group` when there is one;
// when anything failed prints "ERROR: Failed writing FILE: REASON." on
// standard error and returns false.
bool CloseWrittenFile(OutputFile& out, const std::string& file, OutputGroup* group);

class FASTAFile {
public:
  FASTAFile();

  bool Write(const std::string& file, const SequenceVector& sequences);
  bool Write(std::ostream& out, const SequenceVector& sequences);
  bool Write(const std::string& file, const Sequence& sequence);
  bool WriteQual(const std::string& file, const SequenceQualityVector& qualities);
  bool WriteQual(const std::string& file, const SequenceQuality& quality);

  int mReserveSize;   // capacity hint for reading: 5000
  int mBasesPerLine;  // 50
  int mQualsPerLine;  // 25
  OutputGroup* mGroup = nullptr;  // where written files wait for their names

private:
  void WriteRecord(std::ostream& out, const Sequence& sequence) const;
  void WriteQualRecord(std::ostream& out, const SequenceQuality& quality) const;
};

#endif
