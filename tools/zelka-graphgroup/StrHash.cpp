#include "StrHash.h"

#include "CLibraryAdditions.h"

StrHash::Key StrHash::keyOf(const char *name, size_t length) {
  // FNV-1a as the independent check value.
  uint32_t check = 2166136261u;
  for (size_t i = 0; i < length; ++i)
    check = (check ^ static_cast<unsigned char>(name[i])) * 16777619u;
  return Key{BasicStringHashF::Hash(name, length), check};
}
