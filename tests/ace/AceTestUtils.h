// Helpers shared by the ACE reader, writer and statistics tests.
#ifndef ACETESTUTILS_H
#define ACETESTUTILS_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AceFile.h"

inline std::string Text(const std::vector<char> &bases) {
  return std::string(bases.begin(), bases.end());
}

inline std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads ACE text through the stream reader and returns what it wrote to
// standard error.
inline std::string ReadAceText(AceFile &ace, const std::string &text) {
  std::istringstream in(text);
  testing::internal::CaptureStderr();
  ace.Read(in);
  return testing::internal::GetCapturedStderr();
}

// `text` with each contig's block of AF lines (consecutive lines starting
// "AF ") reordered by `reorder`, everything else as it was.
template <typename Reorder>
std::string WithAlignBlocksReordered(const std::string &text, Reorder reorder) {
  std::istringstream in(text);
  std::string result, line;
  std::vector<std::string> block;
  auto flush = [&]() {
    reorder(block);
    for (const std::string &held : block) result += held + "\n";
    block.clear();
  };
  while (std::getline(in, line)) {
    if (line.compare(0, 3, "AF ") == 0) {
      block.push_back(line);
      continue;
    }
    flush();
    result += line + "\n";
  }
  flush();
  if (!text.empty() && text.back() != '\n') result.pop_back();
  return result;
}

// Writes an assembly as the programs do: the AS line, then every contig.
inline std::string WriteAceText(AceFile &ace) {
  std::ostringstream out;
  int reads = 0;
  for (Contig &contig : ace) reads += (int)contig.mReads.size();
  out << "AS " << ace.size() << " " << reads << "\n";
  for (Contig &contig : ace) contig.WriteAce(out);
  return out.str();
}

// Everything the ACE file carries compares equal.
inline void ExpectSameAssembly(AceFile &a, AceFile &b, const std::string &where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); i++) {
    Contig &x = a[i];
    Contig &y = b[i];
    SCOPED_TRACE(x.mName);
    EXPECT_EQ(x.mName, y.mName);
    EXPECT_EQ(Text(x.mBases), Text(y.mBases));
    EXPECT_EQ(x.mConsensusQuality.mValues, y.mConsensusQuality.mValues);
    ASSERT_EQ(x.mReads.size(), y.mReads.size());
    for (size_t r = 0; r < x.mReads.size(); r++) {
      EXPECT_EQ(x.mReads[r].mName, y.mReads[r].mName);
      EXPECT_EQ(Text(x.mReads[r].mBases), Text(y.mReads[r].mBases));
      EXPECT_EQ(x.mReads[r].mDescription, y.mReads[r].mDescription);
    }
    EXPECT_EQ(x.mAlignStart, y.mAlignStart);
    EXPECT_EQ(x.mComplemented, y.mComplemented);
    EXPECT_EQ(x.mQALines, y.mQALines);
    ASSERT_EQ(x.mBaseSegments.size(), y.mBaseSegments.size());
    for (size_t s = 0; s < x.mBaseSegments.size(); s++) {
      EXPECT_EQ(x.mBaseSegments[s].start, y.mBaseSegments[s].start);
      EXPECT_EQ(x.mBaseSegments[s].end, y.mBaseSegments[s].end);
      EXPECT_EQ(x.mBaseSegments[s].readName, y.mBaseSegments[s].readName);
    }
  }
}

#endif
