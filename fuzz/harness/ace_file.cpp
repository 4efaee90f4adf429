// The ACE reader on arbitrary bytes, followed by what the programs do with a
// freshly read assembly: the read index, qualities, trims, statistics and the
// test for read names used twice.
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
  ace.CheckUniqueReadNames("input");
  return 0;
}
