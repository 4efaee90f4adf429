/*
 * Provides file existence tests, date stamps, reading and writing lists of file names, and a
 * buffered output stream. OutputFileBuffer gathers bytes in a put area of kOutputBufferSize and
 * writes them to the descriptor of a PendingOutput. close() or finish() flushes, then commits the
 * file or hands it to an OutputGroup, and releases the buffer. OutputFile is an ostream over that
 * buffer. Its end() discards the file when the stream itself recorded an error. The first failed
 * write sets mFailed, after which later writes are skipped and the commit is told the file failed.
 */
#include "FileUtils.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

#include "InputFile.h"
#include "InputWithOption.h"
#include "ParseUtils.h"

namespace {

// Permission bits of every created output file, before the umask.
const mode_t kOutputMode = 0664;
// Size of the put area; xsputn writes any block at least this large straight to the file.
const size_t kOutputBufferSize = 1 << 16;

}  // namespace

// A file that exists but cannot be opened for reading also gives false.
bool FileExists(const std::string& name) {
  std::ifstream in(name);
  return in.is_open();
}

std::string GetDateStamp(const std::string& name) {
  struct stat status;
  if (stat(name.c_str(), &status) != 0) return "00000000";
  struct tm local;
  const time_t changed = status.st_ctime;
  if (!localtime_r(&changed, &local)) return "00000000";
  char text[32];
  // tm_year counts years from 1900 and tm_mon counts months from 0, hence the additions.
  snprintf(text, sizeof(text), "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

bool ReadFOF(const std::string& file, std::vector<std::string>& names, const std::string& option,
             std::vector<size_t>* lineNumbers) {
  // Tries only the name as given, without the ".gz" fallback of open().
  idlxstream in;
  bool ok = in.OpenExactly(file);
  if (ok) {
    LineReader lines(in);
    std::string line;
    while (lines.Next()) {
      // A zero byte stops the list at once; the names read before it stay appended.
      if (lines.LineHeldZero()) {
        ReportZeroByte(file, lines.LineNumber());
        return false;
      }
      line.assign(lines.Line());
      StripWhiteSpace(line);
      if (line.empty()) continue;
      names.push_back(line);
      if (lineNumbers) lineNumbers->push_back(lines.LineNumber());
    }
  }
  // A read failure or damaged data sets badbit once the lines run out, so the list counts as
  // unreadable.
  if (ok && in.bad()) ok = false;
  if (in.DataAfterCompressedPart())
    std::cout << "ERROR: " << file << kDataAfterCompressedPart << '\n';
  else if (!ok)
    std::cout << "ERROR: Could not open " << InputWithOption(file, option) << ErrorReason(in.Error())
              << '\n';
  return ok;
}

bool WriteFOF(const std::string& file, const std::vector<std::string>& names,
              OutputGroup* group) {
  // Returns before anything sets errno, so errno keeps whatever value it had.
  if (file.empty()) return false;
  OutputFile out;
  if (!out.open(file)) return false;
  for (const std::string& name : names) out << name << '\n';
  // On failure the stream's error is copied to errno, for the caller's message.
  if (group ? out.finish(*group) : out.close()) return true;
  errno = out.error();
  return false;
}

// OutputFileBuffer

OutputFileBuffer::OutputFileBuffer() : mFailed(false) {}

OutputFileBuffer::~OutputFileBuffer() { discard(); }

bool OutputFileBuffer::open(const std::string& name, bool noFollow) {
  if (mFile.IsOpen()) return false;
  mError = 0;  // a failed open leaves its reason in mFile.Error()
  if (!mFile.Open(name, kOutputMode, noFollow)) return false;
  mFailed = false;
  // The buffer is allocated per open and freed by close, finish and discard.
  mBuffer.resize(kOutputBufferSize);
  setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
  return true;
}

bool OutputFileBuffer::close() {
  if (!mFile.IsOpen()) return false;
  FlushBuffer();
  // The pending file learns whether every write succeeded; a failed one does not take its name.
  const bool committed = mFile.Commit(!mFailed);
  mFailed = !committed;
  setp(nullptr, nullptr);
  // Swapping with an empty vector releases the capacity, which clear() would keep.
  std::vector<char>().swap(mBuffer);
  return committed;
}

bool OutputFileBuffer::finish(OutputGroup& group, bool optional) {
  if (!mFile.IsOpen()) return false;
  FlushBuffer();
  // The group is joined only when Finish succeeds, because && short-circuits.
  const bool finished = mFile.Finish(!mFailed) && group.Add(mFile, optional);
  mFailed = !finished;
  setp(nullptr, nullptr);
  std::vector<char>().swap(mBuffer);
  return finished;
}

void OutputFileBuffer::discard() {
  mFile.Discard();
  setp(nullptr, nullptr);
  std::vector<char>().swap(mBuffer);
}

bool OutputFileBuffer::WriteAll(const char* data, size_t count) {
  // Partial writes advance and loop; EINTR retries the same bytes.
  while (count > 0 && !mFailed) {
    const ssize_t written = ::write(mFile.Fd(), data, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      mFailed = true;
      mError = errno;
    } else {
      data += written;
      count -= static_cast<size_t>(written);
    }
  }
  return !mFailed;
}

bool OutputFileBuffer::FlushBuffer() {
  if (!mFile.IsOpen()) return false;
  const bool ok = WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
  // The put area is reset even after a failed write, so those buffered bytes are dropped.
  setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
  return ok;
}

int OutputFileBuffer::overflow(int c) {
  if (!FlushBuffer()) return traits_type::eof();
  // overflow(eof) only flushes; not_eof tells the stream that the flush succeeded.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int OutputFileBuffer::sync() { return FlushBuffer() ? 0 : -1; }

std::streamsize OutputFileBuffer::xsputn(const char* data, std::streamsize count) {
  if (!mFile.IsOpen() || mFailed) return 0;
  const std::streamsize room = epptr() - pptr();
  if (count <= room) {
    std::memcpy(pptr(), data, static_cast<size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }
  // Larger than the free room: empty the buffer, then write big blocks
  // directly and buffer a small rest.
  if (!FlushBuffer()) return 0;
  // With room 20000 and a buffer of 65536: count 100000 goes directly to the file, while count
  // 30000 is copied into the emptied buffer.
  if (count >= static_cast<std::streamsize>(mBuffer.size()))
    return WriteAll(data, static_cast<size_t>(count)) ? count : 0;
  std::memcpy(pptr(), data, static_cast<size_t>(count));
  pbump(static_cast<int>(count));
  return count;
}

// OutputFile

OutputFile::OutputFile() : std::ostream(nullptr) { rdbuf(&mBuffer); }

OutputFile::OutputFile(const std::string& name) : OutputFile() { open(name); }

bool OutputFile::open(const std::string& name, bool noFollow) {
  if (mBuffer.open(name, noFollow)) {
    clear();
    return true;
  }
  setstate(std::ios::failbit);
  return false;
}

bool OutputFile::close() { return end(nullptr, false); }

bool OutputFile::finish(OutputGroup& group, bool optional) { return end(&group, optional); }

bool OutputFile::end(OutputGroup* group, bool optional) {
  if (!mBuffer.is_open()) {
    setstate(std::ios::failbit);
    return false;
  }
  // A stream error (a failed write the buffer did not see) keeps the file
  // from taking its name as well.
  if (fail() || bad()) {
    mBuffer.discard();
    return false;
  }
  const bool ended = group ? mBuffer.finish(*group, optional) : mBuffer.close();
  if (!ended) setstate(std::ios::badbit);
  return ended;
}

void OutputFile::discard() { mBuffer.discard(); }

int OutputFile::error() const {
  // The buffer's own error, from the open or a write, comes before any stream state.
  if (mBuffer.error() != 0) return mBuffer.error();
  // A stream error that no system call reported.
  return fail() || bad() ? EIO : 0;
}
