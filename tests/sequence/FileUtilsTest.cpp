/*
 * Exercises the file helpers. FileExists and GetDateStamp are checked, and ReadFOF and WriteFOF
 * read and write lists of file names. idlxstream opens a name or a related plain or gzip name,
 * reports the errno of a failed open, and flags damaged compressed input through bad() and
 * ReadError(). OutputFile writes a file whose content appears only after a successful close().
 * Files go into a ScratchDir and are read back with ReadWholeFile and FileMode.
 */
#include <cerrno>
#include <ctime>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileUtils.h"
#include "InputFile.h"
#include "ParseUtils.h"
#include "TestSupport.h"
#include "test_environment.h"

namespace {

// Resolved once when the test binary loads; tests that need the shared data guard themselves with
// REQUIRE_SHARED_DATA.
const std::string kSharedData = SharedDataDirectory();

// Reads with GetLine until it fails. The same helper serves std::ifstream and idlxstream, so both
// sides of a comparison split lines alike.
std::vector<std::string> AllLines(std::istream& in) {
  std::vector<std::string> lines;
  std::string line;
  while (GetLine(in, line)) lines.push_back(line);
  return lines;
}

TEST(FileUtilsTest, FileExistsAndDateStamp) {
  ScratchDir dir;
  const std::string file = dir.Path("f.txt");
  EXPECT_FALSE(FileExists(file));
  // A file that does not exist gets the stamp "00000000".
  EXPECT_EQ(GetDateStamp(file), "00000000");
  const time_t before = time(nullptr);
  WriteWholeFile(file, "x");
  EXPECT_TRUE(FileExists(file));
  // The file's status changed just now: the stamp is today's local date.
  const std::string stamp = GetDateStamp(file);
  char expected[16];
  struct tm local;
  localtime_r(&before, &local);
  // The expected stamp is the local date of the moment before the write, formatted as YYYYMMDD.
  strftime(expected, sizeof(expected), "%Y%m%d", &local);
  EXPECT_EQ(stamp, expected);
}

TEST(FileUtilsTest, ReadFOFStripsWhitespaceSkipsEmptyLinesAndAppends) {
  ScratchDir dir;
  const std::string list = dir.Path("list.fof");
  const std::string longName(600000, 'n');
  // Line by line: blank lines, a name with an inner space, a 600000-character name, a CRLF line,
  // and a last line with a leading space and no newline.
  WriteWholeFile(list, "a.fa\n\n  \nb c.fa\n" + longName + "\ne.fa\r\n d.fa");
  std::vector<std::string> names = {"old"};
  EXPECT_TRUE(ReadFOF(list, names));
  // Names are appended after the existing "old". All whitespace is removed, including the inner
  // space of "b c.fa" and the '\r'.
  EXPECT_EQ(names, (std::vector<std::string>{"old", "a.fa", "bc.fa", longName, "e.fa", "d.fa"}));
  // Each name's line, blank lines counted, for a message about one name.
  std::vector<std::string> again;
  std::vector<size_t> lines;
  EXPECT_TRUE(ReadFOF(list, again, "-Q", &lines));
  EXPECT_EQ(lines, (std::vector<size_t>{1, 4, 5, 6, 7}));

  // A list that cannot be opened, or opens but cannot be read, is reported
  // to the caller the same way, with the system's reason.
  const struct {
    std::string list, reason;
  } bad[] = {
      {dir.Path("missing.fof"), ": No such file or directory."},
      {dir.Path(""), ": Is a directory."},
  };
  for (const auto& c : bad) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadFOF(c.list, names));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Could not open " + c.list + c.reason + "\n");
    // A failed read leaves the vector at its earlier 6 names.
    EXPECT_EQ(names.size(), 6u);
  }
  // The option that gave the list follows its name.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReadFOF(dir.Path(""), names, "-Q"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ERROR: Could not open " + dir.Path("") + " (-Q): Is a directory.\n");
}

TEST(FileUtilsTest, WriteFOFWritesOneNamePerLineAndReportsFailure) {
  ScratchDir dir;
  const mode_t oldMask = umask(0);
  // Names are written verbatim, one per line, spaces and empty names included. With umask 0 the
  // files show mode 0664.
  EXPECT_TRUE(WriteFOF(dir.Path("out.fof"), {"a.fa", " b ", ""}));
  EXPECT_TRUE(WriteFOF(dir.Path("empty.fof"), {}));
  umask(oldMask);
  EXPECT_EQ(ReadWholeFile(dir.Path("out.fof")), "a.fa\n b \n\n");
  EXPECT_EQ(ReadWholeFile(dir.Path("empty.fof")), "");
  EXPECT_EQ(FileMode(dir.Path("out.fof")), 0664u);
  EXPECT_EQ(FileMode(dir.Path("empty.fof")), 0664u);

  testing::internal::CaptureStdout();
  EXPECT_FALSE(WriteFOF("", {"a"}));  // no output asked for
  EXPECT_FALSE(WriteFOF(dir.Path("no/dir.fof"), {"a"}));
  // Neither failure prints anything on standard output; the caller only gets false.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_FALSE(WriteFOF("/dev/full", {"a"}));
  }
}

// When both files exist, the given name wins. A missing name ending in ".gz" falls back to the
// name cut before its last ".gz", printed as a FileRoot line; a name without ".gz" falls back to
// name.gz with nothing printed. A name that already contains ".gz" is never tried with ".gz"
// added. The root is printed even when it then fails to open.
TEST(FileUtilsTest, idlxstreamNameFallbacks) {
  const struct {
    std::vector<std::string> plain;  // files present, plain text "plain:<name>"
    std::vector<std::string> gzip;   // files present, gzip of "gzip:<name>"
    std::string open;
    bool opened;
    std::string printedRoot;  // FileRoot line printed, "" for none
    std::string content;      // first line read
  } cases[] = {
      {{}, {"x.graph.gz"}, "x.graph", true, "", "gzip:x.graph.gz"},
      {{"x.graph"}, {}, "x.graph.gz", true, "x.graph", "plain:x.graph"},
      {{"x.graph"}, {"x.graph.gz"}, "x.graph.gz", true, "", "gzip:x.graph.gz"},
      {{"x.graph"}, {"x.graph.gz"}, "x.graph", true, "", "plain:x.graph"},
      {{"a"}, {}, "a.gz.txt", true, "a", "plain:a"},  // cut before the last ".gz"
      {{}, {"b.gz.gz"}, "b.gz", false, "b", ""},  // a name with ".gz" gets no ".gz" added
      {{}, {}, "missing", false, "", ""},
      {{}, {}, "missing.gz", false, "missing", ""},
      {{"c"}, {}, "c.gz.gz", false, "c.gz", ""},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    for (const std::string& name : c.plain) WriteWholeFile(dir.Path(name), "plain:" + name + "\n");
    for (const std::string& name : c.gzip) WriteGzipFile(dir.Path(name), "gzip:" + name + "\n");
    idlxstream in;
    testing::internal::CaptureStdout();
    const bool opened = in.open(dir.Path(c.open));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(opened, c.opened) << c.open;
    EXPECT_EQ(printed, c.printedRoot.empty() ? "" : "FileRoot=" + dir.Path(c.printedRoot) + "\n") << c.open;
    // An opened stream must give exactly the one line written, then a clean end with no error
    // flags.
    if (!opened) continue;
    std::string line;
    EXPECT_TRUE(GetLine(in, line));
    EXPECT_EQ(line, c.content) << c.open;
    EXPECT_FALSE(GetLine(in, line));
    EXPECT_FALSE(in.bad());
    EXPECT_FALSE(in.ReadError());
  }
}

// When no name opens, the reason reported is that of the name as given, or,
// when no file has that name, that of the other name tried.
TEST(FileUtilsTest, idlxstreamTellsWhyNoNameOpened) {
  // A name opens if any name tried opens, giving 0. Otherwise the error is that of the name as
  // given, unless no file has that name; then it is that of the other name tried.
  const struct {
    std::string open;
    int error;
  } cases[] = {
      {"missing", ENOENT},
      {"loop", ELOOP},          // "loop.gz" is missing: the given name's reason
      {"twin", ELOOP},          // "twin" is missing, "twin.gz" loops
      {"loop.gz", ELOOP},       // "loop.gz" is missing: its root's reason
      {"plain/x", ENOTDIR},     // a regular file taken for a directory
      {"plain", 0},             // opened
  };
  ScratchDir dir;
  WriteWholeFile(dir.Path("plain"), "x\n");
  // "loop" and "twin.gz" are symlinks to themselves, so opening either fails with ELOOP.
  ASSERT_EQ(symlink("loop", dir.Path("loop").c_str()), 0);
  ASSERT_EQ(symlink("twin.gz", dir.Path("twin.gz").c_str()), 0);
  for (const auto& c : cases) {
    idlxstream in;
    testing::internal::CaptureStdout();
    in.open(dir.Path(c.open));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(in.Error(), c.error) << c.open;
  }
}

TEST(FileUtilsTest, idlxstreamReadsRealFilesPlainAndCompressed) {
  REQUIRE_SHARED_DATA();
  const std::string source = kSharedData + "/reads/lucy_atie/atie.qul";
  std::ifstream reference(source);
  ASSERT_TRUE(reference.is_open()) << source;
  // More than 1000 lines ensures the comparison covers real data and not a near-empty file.
  const std::vector<std::string> expected = AllLines(reference);
  ASSERT_GT(expected.size(), 1000u);

  idlxstream plain;
  ASSERT_TRUE(plain.open(source));
  EXPECT_EQ(AllLines(plain), expected);
  EXPECT_FALSE(plain.bad());

  ScratchDir dir;
  WriteGzipFile(dir.Path("atie.qul.gz"), ReadWholeFile(source));
  idlxstream compressed;
  // Only the .gz copy exists, so opening by the plain name must reach it and decompress line for
  // line.
  ASSERT_TRUE(compressed.open(dir.Path("atie.qul")));
  EXPECT_EQ(AllLines(compressed), expected);
  EXPECT_FALSE(compressed.bad());
  EXPECT_FALSE(compressed.ReadError());
}

TEST(FileUtilsTest, idlxstreamCanBeReusedForAnotherFile) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("one.txt"), "one\n");
  WriteGzipFile(dir.Path("two.txt.gz"), "two\n");
  idlxstream in;
  ASSERT_TRUE(in.open(dir.Path("one.txt")));
  EXPECT_EQ(AllLines(in), std::vector<std::string>{"one"});
  // The same object opens a second file, this time through its .gz fallback, with no state left
  // from the first.
  ASSERT_TRUE(in.open(dir.Path("two.txt")));
  EXPECT_EQ(AllLines(in), std::vector<std::string>{"two"});
  EXPECT_FALSE(in.bad());
}

TEST(FileUtilsTest, DamagedCompressedInputIsNotACleanEnd) {
  ScratchDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i * 7919) + "\n";
  WriteGzipFile(dir.Path("whole.gz"), text);
  const std::string packed = ReadWholeFile(dir.Path("whole.gz"));
  // Three damaged copies: cut to half length, 64 bytes inverted a third of the way in, and the
  // last 4 bytes (part of the gzip trailer) dropped.
  WriteWholeFile(dir.Path("truncated.gz"), packed.substr(0, packed.size() / 2));
  std::string flipped = packed;
  for (size_t i = packed.size() / 3; i < packed.size() / 3 + 64; ++i) flipped[i] = static_cast<char>(~flipped[i]);
  WriteWholeFile(dir.Path("corrupt.gz"), flipped);
  WriteWholeFile(dir.Path("notrailer.gz"), packed.substr(0, packed.size() - 4));

  const struct {
    const char* name;
    bool damaged;
  } cases[] = {{"whole.gz", false}, {"truncated.gz", true}, {"corrupt.gz", true}, {"notrailer.gz", true}};
  for (const auto& c : cases) {
    idlxstream in;
    ASSERT_TRUE(in.open(dir.Path(c.name)));
    const std::vector<std::string> lines = AllLines(in);
    // Every damaged copy must end with both bad() and ReadError() set, so a caller can tell damage
    // from a normal end of file.
    EXPECT_EQ(in.bad(), c.damaged) << c.name;
    EXPECT_EQ(in.ReadError(), c.damaged) << c.name;
    if (!c.damaged) {
      EXPECT_EQ(lines.size(), 20000u);
    }
  }
}

TEST(FileUtilsTest, OutputFilesAreCreatedWithMode0664BeforeUmask) {
  ScratchDir dir;
  const mode_t oldMask = umask(0);
  {
    OutputFile out(dir.Path("stream.txt"));
    ASSERT_TRUE(out.is_open());
    out << "hello " << 42 << '\n';
    // 200000 bytes is more than the buffer, so the content is checked across more than one flush.
    out << std::string(200000, 'z');  // larger than the buffer
    EXPECT_TRUE(out.close());
    EXPECT_FALSE(out.is_open());
  }
  {
    // Not closed: the output is dropped and the earlier file stays.
    std::ofstream(dir.Path("dropped.txt")) << "earlier";
    // This object is destroyed without close(); "dropped.txt" must still hold "earlier".
    OutputFile out;
    ASSERT_TRUE(out.open(dir.Path("dropped.txt")));
    out << "partial";
  }
  std::ofstream(dir.Path("precreated.txt")) << "earlier";
  {
    OutputFile out(dir.Path("precreated.txt"));
    out << "later";
    EXPECT_TRUE(out.close());
  }
  // Under umask 027 the requested 0664 becomes 0640.
  umask(027);
  {
    OutputFile out(dir.Path("masked.txt"));
    EXPECT_TRUE(out.close());
  }
  umask(oldMask);

  EXPECT_EQ(ReadWholeFile(dir.Path("stream.txt")), "hello 42\n" + std::string(200000, 'z'));
  EXPECT_EQ(ReadWholeFile(dir.Path("dropped.txt")), "earlier");
  EXPECT_EQ(ReadWholeFile(dir.Path("precreated.txt")), "later");
  EXPECT_EQ(FileMode(dir.Path("stream.txt")), 0664u);
  // "precreated.txt" was made by std::ofstream under umask 0, so it has mode 0666 and keeps it
  // when replaced.
  EXPECT_EQ(FileMode(dir.Path("precreated.txt")), 0666u);  // a replaced file keeps its mode
  EXPECT_EQ(FileMode(dir.Path("masked.txt")), 0640u);

  // A file that cannot be created is not open, reports fail(), and close() returns false.
  OutputFile failed(dir.Path("no/dir.txt"));
  EXPECT_FALSE(failed.is_open());
  EXPECT_TRUE(failed.fail());
  EXPECT_FALSE(failed.close());
  if (access("/dev/full", W_OK) == 0) {
    OutputFile full("/dev/full");
    // Output to /dev/full cannot be written, and close() must report that by returning false.
    full << "x";
    EXPECT_FALSE(full.close());
  }
}

}  // namespace
