// zelka-winclip's entry reader on arbitrary bytes read from a file, with the
// sequence reader (screened and unscreened rules) and the quality reader
// applied to every entry, as the program reads its three files per base name.
#include <string>
#include <vector>

#include "EntryReader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static fuzz::MemoryFile file;
  EntryReader reader;
  if (!reader.open(file.Hold(data, size))) return 0;
  std::string entry, description, bases;
  std::vector<int> quals;
  while (reader.next(entry)) {
    getDescrip(entry, description);
    getBases(entry, bases, true);
    getBases(entry, bases, false);
    getQuals(entry, quals);
  }
  return 0;
}
