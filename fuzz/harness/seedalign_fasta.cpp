// zelka-seedalign's FASTA reader (3-bit packed reads, low-quality bases
// dropped) on arbitrary bytes, read by read as the source chunk and the
// queries are read, with the per-read work that follows: reverse complement,
// N/X tests and the letters back.
#include <sstream>

#include "FuzzSupport.h"
#include "Sequence3Bit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::istringstream in(fuzz::Text(data, size));
  LineReader lines(in);
  std::string buffer;
  try {
    if (!FindFirstRecord(lines)) return 0;
  } catch (const NotFastaLine &) {
    return 0;  // refused, as the program refuses it
  } catch (const ZeroByteLine &) {
    return 0;
  }
  buffer.assign(lines.Line());  // the first header
  for (;;) {
    Sequence3Bit read;
    try {
      if (!read.GetNextReadTrimLowQual(lines, buffer)) break;
    } catch (const InputRefused &) {
      break;  // a zero byte or a digit among the bases: refused, as the program refuses it
    }
    Sequence3Bit reverse;
    read.ReverseComplement(reverse);
    read.ContainsNX(0, read.mBaseSize);
    reverse.Letters();
    if (buffer.empty()) break;
  }
  return 0;
}
