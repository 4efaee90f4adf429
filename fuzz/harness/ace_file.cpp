// The ACE reader on arbitrary bytes, followed by what every program does
// with a freshly read assembly: the read index, qualities, trims, statistics,
// and the removal of contigs the AS line announced but the file never held.
#include <sstream>

#include "AceFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::istringstream in(fuzz::Text(data, size));
  AceFile ace;
  try {
    ace.Read(in);
  } catch (const fuzz::ProgramEnded &) {
    return 0;  // more CO records than the AS line announced
  }
  ace.BuildReadHash();
  ace.SetUpQualitiesAndTrims();
  ace.ComputeAllContigStats();
  ace.DropUnheldContigs();
  return 0;
}
