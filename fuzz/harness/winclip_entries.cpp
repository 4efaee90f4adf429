// zelka-winclip's entry reader on arbitrary bytes read from a file: the text
// before the first entry, then the sequence reader (screened and unscreened
// rules, with the line and the quoted word of a digit among the bases) and
// the quality reader (with the line of a word that is not an integer)
// applied to every entry, as the program reads its three files per base
// name. The entries are read whatever the first text held, so that every
// input reaches them.
#include <string>
#include <vector>

#include "DigitInBases.h"
#include "EntryReader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static fuzz::MemoryFile file;
  EntryReader reader;
  if (!reader.open(file.Hold(data, size))) return 0;
  FastaStart start;
  reader.skipLeader(start);
  std::string entry, description, bases;
  std::vector<int> quals;
  std::string_view bad;
  size_t digit;
  while (reader.next(entry)) {
    getDescrip(entry, description);
    getBases(entry, bases, true, digit);
    if (digit != std::string::npos) {
      reader.lineOf(entry, digit);
      WordHolding(entry.data(), entry.data() + entry.size(), entry.data() + digit);
    }
    getBases(entry, bases, false, digit);
    getQuals(entry, quals, bad);
    if (!bad.empty()) reader.lineOf(entry, static_cast<size_t>(bad.data() - entry.data()));
  }
  return 0;
}
