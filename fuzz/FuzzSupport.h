// Shared helpers of the fuzzing harnesses. Each harness feeds the fuzzer's bytes
// to one reader of the suite inside one long-lived process, so the readers'
// progress messages are silenced and a reader that would end the program
// throws ProgramEnded instead (see EndProgram.h).
#ifndef FUZZ_FUZZSUPPORT_H
#define FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Thrown where a reader would end the program with `status`.
struct ProgramEnded {
  int status;
};

// The bytes as a string (they may hold zero bytes).
inline std::string Text(const uint8_t *data, size_t size) {
  return std::string(reinterpret_cast<const char *>(data), size);
}

// Takes small numbers from the end of the input, leaving the front (the text
// of a file) to the reader: the fuzzer mutates both alike.
class TailNumbers {
 public:
  TailNumbers(const uint8_t *data, size_t &size) : mData(data), mSize(size) {}
  // The next byte from the end, 0 once the input is used up.
  uint8_t Byte() { return mSize == 0 ? 0 : mData[--mSize]; }
  int Int16() { return (int16_t)(uint16_t)(Byte() | Byte() << 8); }

 private:
  const uint8_t *mData;
  size_t &mSize;
};

// A file in memory with a name that the readers can open like any other:
// /proc/self/fd/<n> of an anonymous memory file, rewritten for every input.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile &) = delete;
  MemoryFile &operator=(const MemoryFile &) = delete;
  // Replaces the file's contents with the bytes; returns its name.
  const std::string &Hold(const uint8_t *data, size_t size);

 private:
  int mFd;
  std::string mName;
};

}  // namespace fuzz

#endif
