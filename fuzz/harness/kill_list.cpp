// zelka-seedalign's kill-list reader on arbitrary bytes: word lines with
// counts into the kill hash (or the refusal of a line of another form), then lookups of what it holds. The last input
// byte picks the mer size (1 to 32) and the minimum count.
#include <sstream>

#include "FuzzSupport.h"
#include "InputRefused.h"
#include "Mer.h"
#include "MerOverlapper.h"
#include "SimpleMerHash.h"
#include "ZeroByte.h"

namespace {
// Prime and larger than the number of lines of any input the fuzzer is run
// with (at most 16 KiB), so the table never fills.
const uint32_t kHashSize = 16411;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::TailNumbers tail(data, size);
  const uint8_t choice = tail.Byte();
  Mer::mMerSize = 1 + choice % 32;
  const int minCount = choice / 32;

  // One table for all inputs, emptied after each.
  static const bool allocated = (SimpleMerHash::Allocate(kHashSize), true);
  (void)allocated;
  static MerOverlapper overlapper;
  SimpleMerHash::ResetCounters();
  SimpleMerHash::SetMerSize(Mer::mMerSize);
  std::istringstream in(fuzz::Text(data, size));
  try {
    overlapper.ReadRepeatMers(in, minCount);
  } catch (const InputRefused &) {
    // a zero byte or a line that is not a mer and its count: refused, as the
    // program refuses it; the lines before it are in the table
  }
  unsigned char count = 0;
  for (uint32_t slot = 0; slot < kHashSize; ++slot) {
    if (SimpleMerHash::mCount[slot] == 0) continue;
    overlapper.mKillHash.ContainsFwd(SimpleMerHash::mHash[slot], count);
    SimpleMerHash::WordLetters(SimpleMerHash::mHash[slot]);
    SimpleMerHash::mCount[slot] = 0;
    SimpleMerHash::mHash[slot] = 0;
  }
  return 0;
}
