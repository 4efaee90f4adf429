/*
 * Checks how input paths are judged before use and how a failure is reported, and that an output
 * which cannot be opened ends the run with exit code 1. Each test builds its files in a
 * ScratchDir, captures what is printed, and compares the exact message, which names the option,
 * argument or list line the path came from.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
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
  // The small file holds 8 bytes, the size its message reports; the large one holds 104.
  std::ofstream(small) << ">r\nACGT\n";
  std::ofstream(large) << ">r\n" << std::string(100, 'A') << "\n";
  std::string missing = dir.Path("seedalign_missing.fa");
  const InputOrigin source = InputOrigin::Option("-s");
  StreamCapture capture;
  EXPECT_EQ(CheckInputFile(large, source), kFileUsable);
  EXPECT_FALSE(FileBad(large, source));
  EXPECT_EQ(CheckInputFile(small, source), kFileTooSmall);
  EXPECT_EQ(CheckInputFile(missing, source), kFileNoStatus);
  EXPECT_TRUE(FileBad(missing, InputOrigin::Listed("list.fof", 7)));
  // Only the failing checks print: the usable file adds no line, and a Listed origin switches the
  // message to the ERROR: list: line form.
  EXPECT_EQ(capture.Text(),
            small + " size is too small to be valid.  Size=8 *****\n" + missing +
                " (-s) has some problem.  Unable to get status of file: No such file or "
                "directory. *****\nERROR: list.fof: line 7: '" +
                missing + "' names no file that can be read: No such file or directory.\n");
}

// An input that cannot be read is named with the option, argument or list
// line that gave it, whatever the reason.
TEST(MiscUtils, UnreadableInputNamesWhereItWasGiven) {
  const struct {
    InputOrigin origin;
    bool opening;
    int error;
    std::string message;
  } cases[] = {
      {InputOrigin::Option("-K"), true, EISDIR,
       "d (-K) could not be opened for reading: Is a directory. *****"},
      {InputOrigin::Option("query argument"), false, ENOENT,
       "d (query argument) has some problem.  Unable to get status of file: No such file or "
       "directory. *****"},
      {InputOrigin::Listed("q.fof", 2), true, EISDIR,
       "ERROR: q.fof: line 2: 'd' names no file that can be read: Is a directory."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UnreadableInput("d", c.origin, c.opening, c.error), c.message);
}

// Only a regular file is judged by its size: a FIFO or pipe tells none.
TEST(MiscUtils, FifoIsNotTooSmall) {
  ScratchDir dir;
  std::string fifo = dir.Path("seedalign_fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  StreamCapture capture;
  EXPECT_EQ(CheckInputFile(fifo, InputOrigin::Option("-q")), kFileUsable);
  EXPECT_EQ(capture.Text(), "");
}

TEST(MiscUtils, OutputThatCannotBeOpenedEndsTheRun) {
  OutputFile plain;
  // A directory cannot be opened as an output file, nor can an empty name; both calls must exit
  // with code 1, and the empty pattern accepts any message.
  EXPECT_EXIT(OpenOrQuit(testing::TempDir(), plain), ::testing::ExitedWithCode(1), "");
  PendingOutput file;
  ogzstream zipped;
  EXPECT_EXIT(OpenOrQuit("", file, zipped), ::testing::ExitedWithCode(1), "");
}
