/*
 * Test helpers: a temporary directory made unique by mkdtemp and deleted through the shell,
 * whole-file binary reads and writes, a gzip writer through zlib, and the permission bits of a
 * path.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

ScratchDir::ScratchDir() {
  std::string pattern = testing::TempDir() + "seqlibXXXXXX";
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern's buffer becomes the created
  // path.
  if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
  mPath = pattern;
}

ScratchDir::~ScratchDir() {
  const std::string command = "rm -rf '" + mPath + "'";
  // A failed removal is recorded as a non-fatal test failure instead of being thrown from the
  // destructor.
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << mPath;
}

std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteWholeFile(const std::string& name, const std::string& contents) {
  std::ofstream out(name, std::ios::binary);
  out << contents;
}

void WriteGzipFile(const std::string& name, const std::string& contents) {
  gzFile file = gzopen(name.c_str(), "wb");
  // ASSERT_* in a void helper returns only from this helper, not from the calling test.
  ASSERT_NE(file, nullptr);
  if (!contents.empty()) {
    ASSERT_EQ(gzwrite(file, contents.data(), static_cast<unsigned>(contents.size())),
              static_cast<int>(contents.size()));
  }
  ASSERT_EQ(gzclose(file), Z_OK);
}

mode_t FileMode(const std::string& name) {
  struct stat status;
  // A missing or unreadable path gives 0; the mask keeps the permission, setuid, setgid and sticky
  // bits and drops the file type.
  if (stat(name.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777;
}
