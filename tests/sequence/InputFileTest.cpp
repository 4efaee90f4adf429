// The input layer: one open per input, any kind of file, gzip by content,
// read errors reported, and one line reader with GetLine's results.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "InputFile.h"
#include "ParseUtils.h"
#include "TestSupport.h"

namespace {

// Text of many lines, one longer than the block buffer (it has to grow).
std::string LargeText() {
  std::string text;
  for (int i = 0; i < 50000; ++i) text += "line " + std::to_string(i) + "\n";
  text += std::string(5 << 20, 'L') + "\n";
  for (int i = 0; i < 1000; ++i) text += "after " + std::to_string(i) + "\n";
  return text + "last without newline";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReadLines(std::istream& in) {
  std::vector<std::string> lines;
  std::string line;
  while (GetLine(in, line)) lines.push_back(line);
  return lines;
}

// A FIFO is opened once and read whole, plain or gzip alike: nothing may be
// consumed by looking at its first bytes.
TEST(InputFile, FifoIsReadWholePlainOrGzip) {
  const std::string text = LargeText();
  const std::vector<std::string> expected = Lines(text);
  ScratchDir dir;
  WriteGzipFile(dir.Path("packed"), text);
  const std::string packed = ReadWholeFile(dir.Path("packed"));
  for (const std::string* content : {&text, &packed}) {
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { WriteWholeFile(fifo, *content); });
    idlxstream in;
    ASSERT_TRUE(in.open(fifo));
    EXPECT_EQ(ReadLines(in), expected);
    EXPECT_FALSE(in.bad());
    writer.join();
    std::remove(fifo.c_str());
  }
}

// Gzip members one after the other read as one text; anything else after
// the last member (a plain file appended, a stray byte, zero padding) is
// refused rather than dropped, from a file and from a pipe alike, after the
// whole compressed part has been handed out. A broken member stays damage.
TEST(InputFile, DataAfterTheCompressedPartIsRefused) {
  ScratchDir dir;
  auto gzip = [&](const std::string& text) {
    WriteGzipFile(dir.Path("member"), text);
    return ReadWholeFile(dir.Path("member"));
  };
  const std::string ab = gzip("a\nb\n");
  std::string large = LargeText() + "\n";
  const struct {
    const char* what;
    std::string content;
    std::vector<std::string> lines;
    bool after;    // refused as data after the compressed part
    bool damaged;  // refused as damaged
  } cases[] = {
      {"two members", ab + gzip("c\n"), {"a", "b", "c"}, false, false},
      {"empty member last", ab + gzip(""), {"a", "b"}, false, false},
      {"plain text after", ab + "c\n", {"a", "b"}, true, false},
      {"one byte after", ab + "\x1f", {"a", "b"}, true, false},
      {"zero padding after", ab + std::string(512, '\0'), {"a", "b"}, true, false},
      {"large member, byte after", gzip(large) + "x", Lines(large), true, false},
      {"broken member after", ab + "\x1f\x8bxxxx", {"a", "b"}, false, true},
  };
  for (const auto& c : cases) {
    WriteWholeFile(dir.Path("file"), c.content);
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { WriteWholeFile(fifo, c.content); });
    for (const char* name : {"file", "fifo"}) {
      idlxstream in;
      ASSERT_TRUE(in.OpenExactly(dir.Path(name)));
      EXPECT_EQ(ReadLines(in), c.lines) << c.what << " " << name;
      EXPECT_EQ(in.bad(), c.after || c.damaged) << c.what << " " << name;
      EXPECT_EQ(in.ReadError(), c.after || c.damaged) << c.what << " " << name;
      EXPECT_EQ(in.DataAfterCompressedPart(), c.after) << c.what << " " << name;
    }
    writer.join();
    std::remove(fifo.c_str());
  }
}

// Compression is told by content: a ".gz" name holding text is text, and
// gzip data under any name is decompressed.
TEST(InputFile, CompressionByContentNotName) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("text.gz"), "a\nb\n");
  WriteGzipFile(dir.Path("packed.txt"), "c\nd\n");
  idlxstream text, packed;
  ASSERT_TRUE(text.OpenExactly(dir.Path("text.gz")));
  ASSERT_TRUE(packed.OpenExactly(dir.Path("packed.txt")));
  EXPECT_EQ(ReadLines(text), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ReadLines(packed), (std::vector<std::string>{"c", "d"}));
  EXPECT_FALSE(text.bad() || packed.bad());
}

// A directory is refused when it is opened, with the system's reason, so
// that no reader takes it for damaged or empty input.
TEST(InputFile, DirectoryIsRefusedAtOpen) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("x"), "x\n");
  idlxstream in;
  EXPECT_FALSE(in.OpenExactly(dir.Path("")));
  EXPECT_EQ(in.Error(), EISDIR);  // the reason its message gives
}

// The line reader hands out GetLine's lines and leaves GetLine's stream
// states, over the layer's own stream and over any other stream.
TEST(InputFile, LineReaderMatchesGetLine) {
  const std::string texts[] = {"", "\n", "a", "a\n", "a\nb", "a\n\nb\n", std::string("x\0y\nz", 5)};
  ScratchDir dir;
  for (const std::string& text : texts) {
    std::vector<std::string> expected;
    std::vector<std::ios::iostate> states;
    {
      std::istringstream in(text);
      std::string line;
      for (int i = 0; i < 5; ++i) {
        GetLine(in, line);
        expected.push_back(line);
        states.push_back(in.rdstate());
      }
    }
    WriteWholeFile(dir.Path("t"), text);
    idlxstream file;
    ASSERT_TRUE(file.OpenExactly(dir.Path("t")));
    std::istringstream memory(text);
    for (std::istream* in : {static_cast<std::istream*>(&file), static_cast<std::istream*>(&memory)}) {
      LineReader reader(*in);
      for (int i = 0; i < 5; ++i) {
        const bool got = reader.Next();
        EXPECT_EQ(std::string(reader.Line()), expected[i]) << i;
        EXPECT_EQ(in->rdstate(), states[i]) << i;
        EXPECT_EQ(got, (states[i] & (std::ios::failbit | std::ios::badbit)) == 0) << i;
      }
    }
  }
}

// Hands out its text at most `bytesPerRead` bytes per read, as a pipe may: the
// line reader's blocks then end anywhere, between a CR and its LF too.
class TricklingBuffer : public std::streambuf {
 public:
  TricklingBuffer(const std::string& text, size_t bytesPerRead)
      : mText(text), mBytesPerRead(bytesPerRead) {}

 protected:
  std::streamsize xsgetn(char* data, std::streamsize count) override {
    const size_t taken = std::min({mBytesPerRead, static_cast<size_t>(count), mText.size() - mAt});
    mText.copy(data, taken, mAt);
    mAt += taken;
    return static_cast<std::streamsize>(taken);
  }

 private:
  std::string mText;
  size_t mBytesPerRead;
  size_t mAt = 0;
};

// A CR before a line's end belongs to the line end and a byte-order mark at
// the start of the text is skipped, whatever the reader and wherever blocks end;
// a CR or mark anywhere else is text.
TEST(InputFile, CarriageReturnsAndByteOrderMark) {
  const std::string bom = "\xef\xbb\xbf";
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb\r", {"a", "b"}},
      {"a\rb\r\n\r\n", {"a\rb", ""}},
      {"a\r\r\n", {"a\r"}},
      {std::string("a\0\r\nb", 5), {"a", "b"}},
      {bom + "a\nb", {"a", "b"}},
      {bom + "\r\nx", {"", "x"}},
      {bom + bom + "a", {bom + "a"}},
      {"a\n" + bom + "b", {"a", bom + "b"}},
      {"\xef\xbb", {"\xef\xbb"}},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    WriteWholeFile(dir.Path("plain"), c.text);
    WriteGzipFile(dir.Path("packed"), c.text);
    for (const char* name : {"plain", "packed"}) {
      idlxstream in;
      ASSERT_TRUE(in.OpenExactly(dir.Path(name)));
      EXPECT_EQ(ReadLines(in), c.lines) << name << " " << c.text;
    }
    std::istringstream memory(c.text);
    EXPECT_EQ(ReadLines(memory), c.lines) << "istringstream " << c.text;
    for (size_t bytesPerRead : {1, 2}) {
      TricklingBuffer source(c.text, bytesPerRead);
      std::istream in(&source);
      LineReader reader(in);
      std::vector<std::string> lines;
      while (reader.Next()) lines.emplace_back(reader.Line());
      EXPECT_EQ(lines, c.lines) << "reads of " << bytesPerRead << " bytes " << c.text;
    }
  }
}

// The reader ends a line at a zero byte and tells that the line held one,
// wherever the zero lies: mid-line, last in the input, past a block's end.
TEST(InputFile, LineReaderTellsALineHeldAZeroByte) {
  const std::string zero(1, '\0');
  const std::vector<std::pair<std::string, std::vector<bool>>> cases = {
      {"a\nb", {false, false}},
      {"a" + zero + "b\nc\n", {true, false}},
      {zero + "\n\n", {true, false}},
      {"ab\n" + zero, {false, true}},
      {"ab" + zero + "cd", {true}},
      {"a" + zero, {true}},
      {zero, {true}},
      {zero + "\n", {true}},
      {std::string(5 << 20, 'L') + zero + "\nx\n", {true, false}},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    WriteWholeFile(dir.Path("t"), c.first);
    idlxstream file;
    ASSERT_TRUE(file.OpenExactly(dir.Path("t")));
    std::istringstream memory(c.first);
    for (std::istream* in : {static_cast<std::istream*>(&file), static_cast<std::istream*>(&memory)}) {
      LineReader reader(*in);
      for (size_t i = 0; i < c.second.size(); ++i) {
        ASSERT_TRUE(reader.Next()) << i;
        EXPECT_EQ(reader.LineHeldZero(), c.second[i]) << c.first.substr(0, 8) << " line " << i;
      }
      EXPECT_FALSE(reader.Next());
      EXPECT_FALSE(reader.LineHeldZero());
    }
  }
}

// Hands out `head`, then `size` copies of `fill`, then `tail`, made as they
// are read: a text far larger than the test may hold in memory. Counts what
// it has handed out.
class GeneratedText : public std::streambuf {
 public:
  GeneratedText(std::string head, char fill, size_t size, std::string tail)
      : mHead(std::move(head)), mTail(std::move(tail)), mFill(fill), mSize(size) {}
  size_t HandedOut() const { return mAt; }

 protected:
  std::streamsize xsgetn(char* data, std::streamsize count) override {
    const size_t total = mHead.size() + mSize + mTail.size();
    const size_t taken = std::min(static_cast<size_t>(count), total - mAt);
    for (size_t i = 0; i < taken; ++i, ++mAt)
      data[i] = mAt < mHead.size() ? mHead[mAt]
              : mAt < mHead.size() + mSize ? mFill
              : mTail[mAt - mHead.size() - mSize];
    return static_cast<std::streamsize>(taken);
  }

 private:
  std::string mHead, mTail;
  char mFill;
  size_t mSize;
  size_t mAt = 0;
};

// A line that holds a zero byte is handed out once the zero is read, not
// grown to its end first: a gigabyte of zeros without a line end costs no
// more memory than a block. Its rest is read past when reading on, so the
// lines after it are the file's own.
TEST(InputFile, ALineHoldingAZeroByteIsHandedOutBeforeItGrows) {
  const size_t huge = size_t(256) << 20;
  const std::string zero(1, '\0');
  const struct {
    std::string head;
    char fill;
    std::string tail;
    std::vector<std::string> lines;  // the zero line second
  } cases[] = {
      {"a\nb" + zero, '\0', "\nc\n", {"a", "b", "c"}},
      {"a\nb" + zero, 'x', "\nc", {"a", "b", "c"}},
      {"a\n", '\0', "", {"a", ""}},
      {"a\n" + std::string(3 << 20, 'L') + zero, 'x', "\n\nd\n", {"a", std::string(3 << 20, 'L'), "", "d"}},
  };
  for (const auto& c : cases) {
    GeneratedText source(c.head, c.fill, huge, c.tail);
    std::istream in(&source);
    LineReader reader(in);
    std::vector<std::string> lines;
    while (reader.Next()) {
      lines.emplace_back(reader.Line());
      EXPECT_EQ(reader.LineHeldZero(), lines.size() == 2) << lines.size();
      if (lines.size() == 2) {
        EXPECT_LT(source.HandedOut(), size_t(32) << 20);
      }
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.bad());
  }
}

// The same through a gzip file, and GetLine over it.
TEST(InputFile, AGzipFileOfZerosReadsAsOneZeroLine) {
  ScratchDir dir;
  WriteGzipFile(dir.Path("z.gz"), "r1\n" + std::string(20 << 20, '\0') + "\nr3\n");
  idlxstream in;
  ASSERT_TRUE(in.OpenExactly(dir.Path("z.gz")));
  std::vector<std::string> lines;
  std::string line;
  while (GetLine(in, line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"r1", "", "r3"}));
  EXPECT_FALSE(in.bad());
}

// The mark is skipped by the character interface too, but only at the start.
TEST(InputFile, ByteOrderMarkIsNoPartOfCharacters) {
  const std::string bom = "\xef\xbb\xbf";
  ScratchDir dir;
  WriteWholeFile(dir.Path("t"), bom + "ab" + bom);
  idlxstream in;
  ASSERT_TRUE(in.OpenExactly(dir.Path("t")));
  char text[16] = {};
  in.read(text, sizeof text);
  EXPECT_EQ(std::string(text, static_cast<size_t>(in.gcount())), "ab" + bom);
  WriteWholeFile(dir.Path("m"), bom);
  idlxstream mark;
  ASSERT_TRUE(mark.OpenExactly(dir.Path("m")));
  EXPECT_EQ(mark.get(), std::char_traits<char>::eof());
}

// Characters and lines may be taken from one input in any mix.
TEST(InputFile, CharactersAndLinesMix) {
  ScratchDir dir;
  WriteWholeFile(dir.Path("t"), ">r1 d\nACGT\n>r2\n");
  idlxstream in;
  ASSERT_TRUE(in.OpenExactly(dir.Path("t")));
  std::string line;
  ASSERT_TRUE(GetLine(in, line));
  EXPECT_EQ(line, ">r1 d");
  EXPECT_EQ(in.get(), 'A');
  ASSERT_TRUE(GetLine(in, line));
  EXPECT_EQ(line, "CGT");
  char rest[8] = {};
  in.read(rest, 4);
  EXPECT_EQ(std::string(rest), ">r2\n");
  EXPECT_FALSE(GetLine(in, line));
  EXPECT_TRUE(in.eof());
}

}  // namespace
