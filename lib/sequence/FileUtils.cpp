#include "FileUtils.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ParseUtils.h"

namespace {

// Permission bits of every created output file, before the umask.
const mode_t kOutputMode = 0664;
const size_t kOutputBufferSize = 1 << 16;

// gzstream keeps its zlib handle private and ends the input on a zlib error
// just as on a clean end. An explicit instantiation may name a private
// member, which lets idlxstream ask zlib for the error state of its file.
gzFile gzstreambuf::*GzFileMember();
template <gzFile gzstreambuf::*Member>
struct GzFileAccess {
  friend gzFile gzstreambuf::*GzFileMember() { return Member; }
};
template struct GzFileAccess<&gzstreambuf::file>;

}  // namespace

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
  snprintf(text, sizeof(text), "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

void ReadFOF(const std::string& file, std::vector<std::string>& names) {
  std::ifstream in(file);
  if (!in.is_open()) {
    std::cout << "ERROR: Could not open " << file << '\n';
    return;
  }
  std::string line;
  while (GetLine(in, line)) {
    StripWhiteSpace(line);
    if (!line.empty()) names.push_back(line);
  }
}

bool WriteFOF(const std::string& file, const std::vector<std::string>& names) {
  if (file.empty()) return false;
  OutputFile out;
  if (!out.open(file)) return false;
  for (const std::string& name : names) out << name << '\n';
  return out.close();
}

// Opens `file` for reading; a file still open from an earlier open() is
// closed first and the stream's state is cleared, so one stream can be
// reused for several files (gzstream alone would refuse the second open).
static void OpenGz(idlxstream& in, const std::string& file) {
  if (in.rdbuf()->is_open()) in.close();
  in.clear();
  in.igzstream::open(file.c_str());
}

bool idlxstream::open(std::string name) {
  if (FileExists(name)) {
    OpenGz(*this, name);
    return true;
  }
  const size_t gz = name.rfind(".gz");
  if (gz != std::string::npos) {
    const std::string root = name.substr(0, gz);
    std::cout << "FileRoot=" << root << '\n';
    if (!FileExists(root)) return false;
    OpenGz(*this, root);
    return true;
  }
  const std::string compressed = name + ".gz";
  if (!FileExists(compressed)) return false;
  OpenGz(*this, compressed);
  return true;
}

bool idlxstream::ReadError() {
  gzstreambuf* buffer = rdbuf();
  if (!buffer->is_open()) return false;
  gzFile file = buffer->*GzFileMember();
  if (!file) return false;
  int error = Z_OK;
  gzerror(file, &error);
  return error != Z_OK;
}

// OutputFileBuffer

OutputFileBuffer::OutputFileBuffer() : mFailed(false) {}

OutputFileBuffer::~OutputFileBuffer() { discard(); }

bool OutputFileBuffer::open(const std::string& name, bool noFollow) {
  if (mFile.IsOpen()) return false;
  if (!mFile.Open(name, kOutputMode, noFollow)) return false;
  mFailed = false;
  mBuffer.resize(kOutputBufferSize);
  setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
  return true;
}

bool OutputFileBuffer::close() {
  if (!mFile.IsOpen()) return false;
  FlushBuffer();
  const bool committed = mFile.Commit(!mFailed);
  mFailed = !committed;
  setp(nullptr, nullptr);
  std::vector<char>().swap(mBuffer);
  return committed;
}

void OutputFileBuffer::discard() {
  mFile.Discard();
  setp(nullptr, nullptr);
  std::vector<char>().swap(mBuffer);
}

bool OutputFileBuffer::WriteAll(const char* data, size_t count) {
  while (count > 0 && !mFailed) {
    const ssize_t written = ::write(mFile.Fd(), data, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      mFailed = true;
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
  setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
  return ok;
}

int OutputFileBuffer::overflow(int c) {
  if (!FlushBuffer()) return traits_type::eof();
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

bool OutputFile::close() {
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
  const bool closed = mBuffer.close();
  if (!closed) setstate(std::ios::badbit);
  return closed;
}

void OutputFile::discard() { mBuffer.discard(); }
