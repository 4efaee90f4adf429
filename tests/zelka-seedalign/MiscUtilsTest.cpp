#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "MiscUtils.h"
#include "TestHelpers.h"
#include "sequence/TestSupport.h"

TEST(MiscUtils, FileChecks) {
  ScratchDir dir;
  std::string small = dir.Path("seedalign_small.fa");
  std::string large = dir.Path("seedalign_large.fa");
  std::ofstream(small) << ">r\nACGT\n";
  std::ofstream(large) << ">r\n" << std::string(100, 'A') << "\n";
  std::string missing = dir.Path("seedalign_missing.fa");
  StreamCapture capture;
  EXPECT_EQ(CheckInputFile(large), kFileUsable);
  EXPECT_FALSE(FileBad(large));
  EXPECT_EQ(CheckInputFile(small), kFileTooSmall);
  EXPECT_EQ(CheckInputFile(missing), kFileNoStatus);
  EXPECT_TRUE(FileBad(missing));
  const std::string noStatus =
      " has some problem.  Unable to get status of file: No such file or directory. *****\n";
  EXPECT_EQ(capture.Text(), small + " size is too small to be valid.  Size=8 *****\n" + missing +
                                noStatus + missing + noStatus);
}

// Only a regular file is judged by its size: a FIFO or pipe tells none.
TEST(MiscUtils, FifoIsNotTooSmall) {
  ScratchDir dir;
  std::string fifo = dir.Path("seedalign_fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  StreamCapture capture;
  EXPECT_EQ(CheckInputFile(fifo), kFileUsable);
  EXPECT_EQ(capture.Text(), "");
}

TEST(MiscUtils, OutputThatCannotBeOpenedEndsTheRun) {
  OutputFile plain;
  EXPECT_EXIT(OpenOrQuit(testing::TempDir(), plain), ::testing::ExitedWithCode(1), "");
  PendingOutput file;
  ogzstream zipped;
  EXPECT_EXIT(OpenOrQuit("", file, zipped), ::testing::ExitedWithCode(1), "");
}
