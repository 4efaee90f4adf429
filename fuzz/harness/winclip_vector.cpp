// zelka-winclip's vector file reader on arbitrary bytes read from a file,
// flagging the 10-base words of every sequence in it.
#include "FuzzSupport.h"
#include "VectorWords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static fuzz::MemoryFile file;
  size_t zeroLine;
  BaseLineDigit digit;
  readVectorFile(file.Hold(data, size), zeroLine, digit);
  return 0;
}
