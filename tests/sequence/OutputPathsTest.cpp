#include "OutputPaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "FileUtils.h"
#include "TestSupport.h"

namespace {

// The names in a directory, hidden ones included.
std::set<std::string> DirectoryNames(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* listing = opendir(dir.c_str())) {
    while (dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(listing);
  }
  return names;
}

TEST(OutputPathsTest, FileTakesItsNameOnlyWhenCommitted) {
  ScratchDir dir;
  const std::string name = dir.Path("out.txt");
  WriteWholeFile(name, "earlier");
  chmod(name.c_str(), 0640);

  PendingOutput out;
  ASSERT_TRUE(out.Open(name));
  EXPECT_NE(out.WritePath(), name);
  ASSERT_EQ(write(out.Fd(), "new", 3), 3);
  EXPECT_EQ(ReadWholeFile(name), "earlier");  // untouched while written
  EXPECT_EQ(DirectoryNames(dir.Path("")).size(), 2u);
  EXPECT_TRUE(out.Commit());
  EXPECT_EQ(ReadWholeFile(name), "new");
  EXPECT_EQ(FileMode(name), 0640u);  // the replaced file's mode is kept
  EXPECT_EQ(DirectoryNames(dir.Path("")), std::set<std::string>{"out.txt"});

  // An incomplete or dropped output leaves the earlier file and no temporary.
  ASSERT_TRUE(out.Open(name));
  ASSERT_EQ(write(out.Fd(), "partial", 7), 7);
  EXPECT_FALSE(out.Commit(false));
  {
    PendingOutput dropped;
    ASSERT_TRUE(dropped.Open(name));
  }
  EXPECT_EQ(ReadWholeFile(name), "new");
  EXPECT_EQ(DirectoryNames(dir.Path("")), std::set<std::string>{"out.txt"});
}

TEST(OutputPathsTest, LinksAreKeptOrRefused) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("target.txt"), "earlier");
  ASSERT_EQ(symlink("target.txt", dir.Path("link.txt").c_str()), 0);

  OutputFile out(dir.Path("link.txt"));
  out << "through the link";
  EXPECT_TRUE(out.close());
  struct stat status;
  ASSERT_EQ(lstat(dir.Path("link.txt").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(ReadWholeFile(dir.Path("target.txt")), "through the link");

  OutputFile refused;
  EXPECT_FALSE(refused.open(dir.Path("link.txt"), true));
  EXPECT_EQ(ReadWholeFile(dir.Path("target.txt")), "through the link");
}

// A run that exits from anywhere without committing leaves no temporary file
// and the earlier file as it was.
TEST(OutputPathsTest, ExitRemovesUncommittedTemporaries) {
  ScratchDir dir;
  const std::string name = dir.Path("out.txt");
  WriteWholeFile(name, "earlier");
  EXPECT_EXIT(
      {
        OutputFile out(name);
        out << "partial" << std::flush;
        std::exit(1);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ReadWholeFile(name), "earlier");
  EXPECT_EQ(DirectoryNames(dir.Path("")), std::set<std::string>{"out.txt"});
}

[[noreturn]] void WriteUnderSizeLimit(const std::string& name) {
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  limit.rlim_cur = limit.rlim_max = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  OutputFile out(name);
  out << std::string(100000, 'x');
  if (out.close()) std::exit(0);
  std::exit(out.error() == EFBIG ? 3 : 4);
}

// Writing beyond the file-size limit fails the output (SIGXFSZ ignored, as a
// full disk would) and tells why: the earlier file stays, the temporary goes.
TEST(OutputPathsTest, FailedWriteKeepsEarlierFile) {
  ScratchDir dir;
  const std::string name = dir.Path("out.txt");
  WriteWholeFile(name, "earlier");
  EXPECT_EXIT(WriteUnderSizeLimit(name), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(ReadWholeFile(name), "earlier");
  EXPECT_EQ(DirectoryNames(dir.Path("")), std::set<std::string>{"out.txt"});
}

// Whether an output is written directly or through a temporary depends on
// what the name is, not on where it is: a regular file under /dev is
// replaced like any other, a FIFO or a device is written where it is.
TEST(OutputPathsTest, OnlyFilesThatAreNotRegularAreWrittenDirectly) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("file.txt"), "earlier");
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  const int fifoReader = open(dir.Path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fifoReader, 0);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int fileFd = open(dir.Path("file.txt").c_str(), O_RDONLY);
  ASSERT_GE(fileFd, 0);
  const std::string descriptors = "/proc/" + std::to_string(getpid()) + "/fd/";
  ASSERT_EQ(mkdir(dir.Path("sub").c_str(), 0755), 0);
  ASSERT_EQ(symlink("sub/target.txt", dir.Path("dangling").c_str()), 0);

  // A directory of the test's own under /dev/shm, when there is one.
  struct stat shm;
  std::string shmDir = "/dev/shm/zelka-output-test.XXXXXX";
  const bool haveShm = stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && mkdtemp(&shmDir[0]) != nullptr;
  const std::string shmName = shmDir + "/out.txt";
  if (haveShm) WriteWholeFile(shmName, "earlier");

  struct Case {
    std::string name;
    std::string temporaryIn;  // the temporary's directory; empty: written directly
  } cases[] = {
      {"/dev/null", ""},
      {dir.Path("fifo"), ""},
      {descriptors + std::to_string(pipeEnds[1]), ""},
      {dir.Path("file.txt"), dir.Path("")},
      {descriptors + std::to_string(fileFd), dir.Path("")},  // the file the link leads to
      {dir.Path("dangling"), dir.Path("sub/")},  // a link to a file not there yet
      {haveShm ? shmName : dir.Path("new.txt"), haveShm ? shmDir + "/" : dir.Path("")},
      {haveShm ? shmName + ".new" : dir.Path("new.txt"), haveShm ? shmDir + "/" : dir.Path("")},
  };
  for (const Case& c : cases) {
    PendingOutput out;
    ASSERT_TRUE(out.Open(c.name)) << c.name;
    if (c.temporaryIn.empty()) {
      EXPECT_EQ(out.WritePath(), c.name);
    } else {
      EXPECT_EQ(out.WritePath().compare(0, c.temporaryIn.size(), c.temporaryIn), 0)
          << c.name << " written as " << out.WritePath();
      EXPECT_NE(out.WritePath(), c.name);
    }
    out.Discard();
  }
  EXPECT_EQ(ReadWholeFile(dir.Path("file.txt")), "earlier");
  if (haveShm) {
    EXPECT_EQ(ReadWholeFile(shmName), "earlier");
    unlink(shmName.c_str());
    EXPECT_EQ(rmdir(shmDir.c_str()), 0);
  }
  close(fileFd);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  close(fifoReader);
}

// Each signal that ends a run by default removes the run's temporary files
// and still ends the process by that signal; the earlier file stays.
TEST(OutputPathsTest, SignalsRemoveTemporariesAndEndTheRun) {
  ScratchDir dir;
  const std::string name = dir.Path("out.txt");
  WriteWholeFile(name, "earlier");
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
    EXPECT_EXIT(
        {
          OutputFile first(name);
          OutputFile second(dir.Path("second.txt"));
          first << "partial" << std::flush;
          raise(signal);
        },
        ::testing::KilledBySignal(signal), "")
        << strsignal(signal);
    EXPECT_EQ(DirectoryNames(dir.Path("")), std::set<std::string>{"out.txt"}) << strsignal(signal);
  }
  EXPECT_EQ(ReadWholeFile(name), "earlier");
}

[[noreturn]] void RaiseIgnoredSignal() {
  std::signal(SIGPIPE, SIG_IGN);
  bool committed;
  {
    ScratchDir dir;
    OutputFile out(dir.Path("out.txt"));
    raise(SIGPIPE);
    committed = out.close();
  }
  std::exit(committed ? 3 : 4);
}

// A signal the run started with ignored stays ignored: the run goes on.
TEST(OutputPathsTest, IgnoredSignalStaysIgnored) {
  // A fresh process, so that the output is the first one it opens.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RaiseIgnoredSignal(), ::testing::ExitedWithCode(3), "");
  GTEST_FLAG_SET(death_test_style, style);
}

TEST(OutputPathsTest, StandardInputIsComparedByIdentity) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("in.fa"), ">r\nACGT\n");
  WriteWholeFile(dir.Path("other.fa"), ">r\nACGT\n");
  ASSERT_EQ(link(dir.Path("in.fa").c_str(), dir.Path("hard.fa").c_str()), 0);
  const int saved = dup(0);
  struct Case {
    const char* input;  // opened as standard input; nullptr: a pipe
    const char* output;
    bool collides;
  } cases[] = {
      {"in.fa", "in.fa", true},
      {"in.fa", "hard.fa", true},
      {"in.fa", "other.fa", false},
      {"in.fa", "standard input", false},  // compared by identity only, not by name
      {nullptr, "in.fa", false},
  };
  for (const Case& c : cases) {
    int pipeEnds[2] = {-1, -1};
    int fd;
    if (c.input) {
      fd = open(dir.Path(c.input).c_str(), O_RDONLY);
    } else {
      ASSERT_EQ(pipe(pipeEnds), 0);
      fd = pipeEnds[0];
    }
    ASSERT_EQ(dup2(fd, 0), 0);
    InputSet inputs;
    inputs.AddStandardInput();
    dup2(saved, 0);
    close(fd);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    const std::string* found = inputs.Find(dir.Path(c.output));
    if (c.collides) {
      ASSERT_NE(found, nullptr) << c.output;
      EXPECT_EQ(*found, "standard input");
    } else {
      EXPECT_EQ(found, nullptr) << c.output;
    }
  }
  close(saved);
}

// The outputs of a group take their names together: all when every one was
// finished and the group committed, none when one failed, the group was
// dropped or the program exited before the commit.
TEST(OutputPathsTest, GroupCommitsAllOrNothing) {
  ScratchDir dir;
  const std::string a = dir.Path("a.txt"), b = dir.Path("b.txt");
  const std::set<std::string> onlyFinals = {"a.txt", "b.txt"};
  WriteWholeFile(a, "earlier a");
  WriteWholeFile(b, "earlier b");
  {
    OutputGroup group;
    OutputFile out(a);
    out << "new a";
    ASSERT_TRUE(out.finish(group));
    ASSERT_TRUE(out.open(b));  // the same writer, free for the next output
    out << "new b";
    ASSERT_TRUE(out.finish(group));
    EXPECT_EQ(ReadWholeFile(a), "earlier a");  // nothing renamed before the commit
  }  // a later step of the run failed: the group is dropped uncommitted
  EXPECT_EQ(ReadWholeFile(a), "earlier a");
  EXPECT_EQ(ReadWholeFile(b), "earlier b");
  EXPECT_EQ(DirectoryNames(dir.Path("")), onlyFinals);

  EXPECT_EXIT(
      {
        OutputGroup group;
        OutputFile out(a);
        out << "new a";
        if (out.finish(group)) std::exit(1);
        std::exit(2);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ReadWholeFile(a), "earlier a");
  EXPECT_EQ(DirectoryNames(dir.Path("")), onlyFinals);

  OutputGroup group;
  PendingOutput incomplete;
  ASSERT_TRUE(incomplete.Open(b));
  EXPECT_FALSE(incomplete.Finish(false));  // a failed write: the temporary goes at once
  EXPECT_EQ(DirectoryNames(dir.Path("")), onlyFinals);
  for (const std::string& name : {a, b}) {
    OutputFile out(name);
    out << "new";
    ASSERT_TRUE(out.finish(group));
  }
  EXPECT_TRUE(group.Commit());
  EXPECT_EQ(ReadWholeFile(a), "new");
  EXPECT_EQ(ReadWholeFile(b), "new");
  EXPECT_EQ(DirectoryNames(dir.Path("")), onlyFinals);
}

// A rename that fails part-way through the commit undoes the ones before
// it: each earlier file is back under its name, a file that was new is gone,
// and no temporary or kept link is left.
TEST(OutputPathsTest, FailedRenameInCommitPutsBackEarlierFiles) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("a.txt"), "earlier a");
  OutputGroup group;
  for (const char* name : {"a.txt", "new.txt", "b.txt"}) {
    OutputFile out(dir.Path(name));
    out << "new";
    ASSERT_TRUE(out.finish(group));
  }
  // b.txt's name is taken by a directory with a file in it: its rename fails.
  ASSERT_EQ(mkdir(dir.Path("b.txt").c_str(), 0755), 0);
  WriteWholeFile(dir.Path("b.txt/inside"), "x");
  EXPECT_FALSE(group.Commit());
  const int error = errno;
  EXPECT_TRUE(error == EISDIR || error == ENOTEMPTY) << strerror(error);
  EXPECT_EQ(group.FailedName(), dir.Path("b.txt"));
  EXPECT_EQ(group.Failure(), dir.Path("b.txt") + ErrorReason(error));  // nothing kept elsewhere
  EXPECT_EQ(ReadWholeFile(dir.Path("a.txt")), "earlier a");
  EXPECT_EQ(DirectoryNames(dir.Path("")), (std::set<std::string>{"a.txt", "b.txt"}));
}

// An optional output (a debug copy) whose rename fails is left out: the
// commit still succeeds, the optional output's temporary is removed, and
// LeftOut() names it with the system's error. A required output that fails
// still fails the commit and undoes the optional ones renamed before it.
TEST(OutputPathsTest, OptionalOutputWhoseRenameFailsIsLeftOut) {
  ScratchDir dir;
  const std::string blocked = dir.Path("blocked"), fine = dir.Path("fine"), a = dir.Path("a.txt");
  auto add = [](OutputGroup& group, const std::string& name, bool optional) {
    OutputFile out(name);
    out << "new";
    ASSERT_TRUE(out.finish(group, optional));
  };
  WriteWholeFile(a, "earlier a");
  OutputGroup group;
  add(group, blocked, true);
  add(group, fine, true);
  add(group, a, false);
  // Its name is taken by a directory with a file in it: its rename fails.
  ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
  WriteWholeFile(dir.Path("blocked/inside"), "x");
  ASSERT_TRUE(group.Commit());
  ASSERT_EQ(group.LeftOut().size(), 1u);
  const OutputGroup::LeftOutMember& left = group.LeftOut()[0];
  EXPECT_EQ(left.name, blocked);
  EXPECT_TRUE(left.error == EISDIR || left.error == ENOTEMPTY) << strerror(left.error);
  EXPECT_TRUE(left.stayed.empty());
  EXPECT_EQ(ReadWholeFile(fine), "new");
  EXPECT_EQ(ReadWholeFile(a), "new");
  EXPECT_EQ(DirectoryNames(dir.Path("")), (std::set<std::string>{"a.txt", "blocked", "fine"}));

  ASSERT_EQ(unlink(fine.c_str()), 0);
  OutputGroup failing;
  add(failing, fine, true);
  add(failing, dir.Path("late"), false);
  ASSERT_EQ(mkdir(dir.Path("late").c_str(), 0755), 0);
  WriteWholeFile(dir.Path("late/inside"), "x");
  EXPECT_FALSE(failing.Commit());
  EXPECT_EQ(failing.FailedName(), dir.Path("late"));
  EXPECT_TRUE(failing.LeftOut().empty());
  EXPECT_EQ(DirectoryNames(dir.Path("")), (std::set<std::string>{"a.txt", "blocked", "late"}));
}

// Two outputs that would be written to one file: the same name in the same
// directory, however the path or a symbolic link spells it, whether the file
// exists or not. Hard links are two names, and a file written directly loses
// nothing when written twice.
TEST(OutputPathsTest, OutputsThatAreOneFileAreRefused) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("existing.txt"), "x");
  ASSERT_EQ(mkdir(dir.Path("sub").c_str(), 0755), 0);
  ASSERT_EQ(symlink("sub", dir.Path("sublink").c_str()), 0);
  ASSERT_EQ(symlink("existing.txt", dir.Path("link.txt").c_str()), 0);
  ASSERT_EQ(symlink(dir.Path("existing.txt").c_str(), dir.Path("link2.txt").c_str()), 0);
  ASSERT_EQ(symlink("sub/target.txt", dir.Path("dangling.txt").c_str()), 0);
  ASSERT_EQ(symlink("../dangling.txt", dir.Path("sub/chain.txt").c_str()), 0);
  ASSERT_EQ(link(dir.Path("existing.txt").c_str(), dir.Path("hard.txt").c_str()), 0);
  char* saved = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.Path("").c_str()), 0);
  struct Case {
    std::string first, second;
    bool same;
  } cases[] = {
      {"new.txt", "./new.txt", true},
      {"new.txt", dir.Path("new.txt"), true},
      {"existing.txt", "sub/../existing.txt", true},
      {"sub/new.txt", "sublink/new.txt", true},
      {"link.txt", "existing.txt", true},
      {"link.txt", "link2.txt", true},
      {"dangling.txt", "sub/target.txt", true},
      {"sub/chain.txt", "sublink/target.txt", true},
      {"existing.txt", "hard.txt", false},
      {"new.txt", "sub/new.txt", false},
      {"/dev/null", "/dev/null", false},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckOutputsDistinct({"other.txt", c.first, c.second}), !c.same)
        << c.first << " " << c.second;
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string message =
        "ERROR: output files " + c.first + " and " + c.second + " are the same file.\n";
    EXPECT_EQ(said, c.same ? message : "");
  }

  // Names that become known one at a time during a run are each compared
  // with every earlier one.
  OutputNames names;
  for (const char* name : {"new.txt", "sub/new.txt", "/dev/null", "/dev/null", "link.txt"})
    EXPECT_TRUE(names.Add(name)) << name;
  for (const char* name : {"sublink/new.txt", "existing.txt"}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(names.Add(name)) << name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("ERROR: output files ") + (name[0] == 's' ? "sub/new.txt" : "link.txt") +
                  " and " + name + " are the same file.\n");
  }

  // The group refuses a second output for a file it has: nothing is renamed.
  OutputGroup group;
  for (const char* name : {"new.txt", "./new.txt"}) {
    OutputFile out(name);
    out << "new";
    EXPECT_EQ(out.finish(group), name == std::string("new.txt")) << name;
  }
  EXPECT_FALSE(group.Commit());
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(group.FailedName(), "./new.txt");
  EXPECT_EQ(chdir(saved), 0);
  std::free(saved);
  EXPECT_EQ(DirectoryNames(dir.Path("")),
            (std::set<std::string>{"existing.txt", "sub", "sublink", "link.txt", "link2.txt",
                                   "dangling.txt", "hard.txt"}));
}

// In a sticky directory only the owner of a file or of the directory may
// rename over the file: another user's file there is refused before the
// work, as the commit could not replace it. Root is never refused.
TEST(OutputPathsTest, FileOfAnotherUserInStickyDirectoryIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of two users";
  const uid_t other = 65534;
  ScratchDir dir;
  ASSERT_EQ(chmod(dir.Path("").c_str(), 0755), 0);
  for (const char* sub : {"sticky", "own-sticky"}) {
    ASSERT_EQ(mkdir(dir.Path(sub).c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.Path(sub).c_str(), 01777), 0);
    for (const char* file : {"/theirs", "/mine"}) WriteWholeFile(dir.Path(sub) + file, "earlier");
    ASSERT_EQ(chmod((dir.Path(sub) + "/theirs").c_str(), 0666), 0);
    ASSERT_EQ(chown((dir.Path(sub) + "/mine").c_str(), other, other), 0);
  }
  ASSERT_EQ(chown(dir.Path("own-sticky").c_str(), other, other), 0);
  EXPECT_TRUE(CheckOutputReplaceable(dir.Path("sticky/theirs")));  // as root
  EXPECT_EXIT(
      {
        if (setgid(other) != 0 || setuid(other) != 0) std::exit(2);
        const bool expected = !CheckOutputReplaceable(dir.Path("sticky/theirs")) &&
                              !OutputReplaceable(dir.Path("sticky/theirs")) &&
                              OutputReplaceable(dir.Path("sticky/mine")) &&
                              CheckOutputReplaceable(dir.Path("sticky/mine")) &&
                              CheckOutputReplaceable(dir.Path("own-sticky/theirs")) &&
                              CheckOutputReplaceable(dir.Path("sticky/new"));
        std::exit(expected ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "^ERROR: cannot replace " + dir.Path("sticky/theirs") +
          ": it belongs to another user in the sticky directory " + dir.Path("sticky") + "\\.\n$");
}

TEST(OutputPathsTest, OutputsAreComparedWithInputsByNameAndIdentity) {
  ScratchDir dir;
  const std::string input = dir.Path("in.fa");
  WriteWholeFile(input, ">r\nACGT\n");
  ASSERT_EQ(link(input.c_str(), dir.Path("hard.fa").c_str()), 0);
  ASSERT_EQ(symlink("in.fa", dir.Path("soft.fa").c_str()), 0);
  WriteWholeFile(dir.Path("zipped"), "plain");  // read when "zipped.gz" is missing
  WriteWholeFile(dir.Path("other.fa"), ">r\nACGT\n");

  InputSet inputs;
  inputs.Add({input, dir.Path("zipped.gz"), dir.Path("new-input")});
  struct Case {
    std::string output;
    const char* input;  // nullptr: no collision
  } cases[] = {
      {input, "in.fa"},
      {dir.Path("hard.fa"), "in.fa"},
      {dir.Path("soft.fa"), "in.fa"},
      {dir.Path("zipped"), "zipped.gz"},
      {dir.Path("new-input"), "new-input"},
      {dir.Path("other.fa"), nullptr},
      {dir.Path("absent.fa"), nullptr},
      {"/dev/null", nullptr},
  };
  for (const Case& c : cases) {
    const std::string* found = inputs.Find(c.output);
    if (!c.input) {
      EXPECT_EQ(found, nullptr) << c.output;
    } else {
      ASSERT_NE(found, nullptr) << c.output;
      EXPECT_EQ(*found, dir.Path(c.input));
    }
  }

  testing::internal::CaptureStderr();
  EXPECT_FALSE(CheckOutputsAgainstInputs({dir.Path("other.fa"), dir.Path("hard.fa")}, {input}));
  EXPECT_TRUE(CheckOutputsAgainstInputs({dir.Path("other.fa")}, {input}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: output file " + dir.Path("hard.fa") + " is also an input file (" + input +
                ").\n");
}

// The system's reason ends a write error's sentence; an output name given
// empty is refused with the option that gave it.
TEST(OutputPathsTest, ReasonsAndEmptyNames) {
  EXPECT_EQ(ErrorReason(ENOSPC), ": No space left on device.");
  EXPECT_EQ(ErrorReason(EXDEV), ": Invalid cross-device link.");
  EXPECT_EQ(ErrorReason(0), ".");
  if (access("/dev/full", W_OK) == 0) {
    OutputFile full("/dev/full");
    full << "x";
    EXPECT_FALSE(full.close());
    EXPECT_EQ(full.error(), ENOSPC);
  }
  testing::internal::CaptureStderr();
  EXPECT_TRUE(CheckOutputNameNotEmpty("out.ace", "-o"));
  EXPECT_FALSE(CheckOutputNameNotEmpty("", "-r"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: empty output file name (-r).\n");
}

TEST(OutputPathsTest, CanCreateOutput) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("existing.txt"), "x");
  ASSERT_EQ(mkdir(dir.Path("sub").c_str(), 0755), 0);
  EXPECT_TRUE(CanCreateOutput(dir.Path("new.txt")));
  EXPECT_TRUE(CanCreateOutput(dir.Path("existing.txt")));
  EXPECT_TRUE(CanCreateOutput(dir.Path("sub/new.txt")));
  EXPECT_TRUE(CanCreateOutput("/dev/null"));
  // A link to a file not there yet: the target's directory must take it.
  ASSERT_EQ(symlink("sub/target.txt", dir.Path("dangling").c_str()), 0);
  ASSERT_EQ(symlink("missing/target.txt", dir.Path("nowhere").c_str()), 0);
  ASSERT_EQ(symlink("loop", dir.Path("loop").c_str()), 0);
  EXPECT_TRUE(CanCreateOutput(dir.Path("dangling")));
  // Each refusal leaves errno telling why, for the message.
  const struct {
    std::string name;
    int error;
  } refused[] = {
      {dir.Path("sub"), EISDIR},
      {dir.Path("missing/new.txt"), ENOENT},
      {dir.Path("existing.txt/new.txt"), ENOTDIR},
      {"", ENOENT},
      {dir.Path("nowhere"), ENOENT},
      {dir.Path("loop"), ELOOP},
  };
  for (const auto& c : refused) {
    errno = 0;
    EXPECT_FALSE(CanCreateOutput(c.name)) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
  }
  // Opening such a name fails with the same reason, which the stream keeps.
  OutputFile out;
  EXPECT_FALSE(out.open(dir.Path("missing/new.txt")));
  EXPECT_EQ(out.error(), ENOENT);
}

}  // namespace
