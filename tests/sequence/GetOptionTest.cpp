/*
 * Checks GetOption, which scans a main()-style argument list against "a:q" ('a' takes a value, 'q'
 * does not) and adds 'h' and '?' to the option string. NextOption gives the letters in order, then
 * '0'. NextArg and GetFreeArg draw from one list, option values first and free arguments after. On
 * a malformed line NextOption gives '?' once, then '0', and Problem() gives the message text.
 * CommandLine builds the argument list from strings.
 */
#include <gtest/gtest.h>

#include "GetOption.h"

namespace {

// A command line as the argument list main() receives; entry 0 is the name.
class CommandLine {
public:
  // "prog" is inserted before any pointer is taken, so later inserts cannot move the strings. The
  // list ends with nullptr, as main()'s does. The pointers refer into this object's own strings,
  // so it is used where it was built.
  explicit CommandLine(std::vector<std::string> entries) : mEntries(std::move(entries)) {
    mEntries.insert(mEntries.begin(), "prog");
    for (std::string& entry : mEntries) mPointers.push_back(&entry[0]);
    mPointers.push_back(nullptr);
  }
  int Count() const { return static_cast<int>(mEntries.size()); }
  char** Entries() { return mPointers.data(); }

private:
  std::vector<std::string> mEntries;
  std::vector<char*> mPointers;
};

// Letters until '0' (at most 10 calls).
std::string AllLetters(GetOption& options) {
  std::string letters;
  for (int i = 0; i < 10; ++i) {
    const char letter = options.NextOption();
    if (letter == '0') return letters;
    letters += letter;
  }
  return letters + "...";
}

TEST(GetOptionTest, LettersAndStoredArguments) {
  const struct {
    std::vector<std::string> entries;
    std::string letters;
    std::vector<std::string> args;  // then "" on every further call
  } cases[] = {
      {{"-a", "x.ace", "-q", "free1", "free2"}, "aq", {"x.ace", "free1", "free2"}},
      {{"free1", "-a", "x.ace", "free2"}, "a", {"x.ace", "free1", "free2"}},
      {{"-qz"}, "q", {}},
      {{"-h", "-?", "-:"}, "h?:", {}},
      {{}, "", {}},
      {{"-a", ""}, "a", {""}},
      {{"-q", "-a", "v1", "f", "-a", "v2"}, "qaa", {"v1", "v2", "f"}},
      // Malformed: '?' once, then '0'; every other entry is still recorded.
      {{"-ax.ace", "f"}, "?", {"f"}},
      {{"-a"}, "?", {}},
      {{"-a", "-q"}, "?", {}},
      {{"-a", "-5"}, "?", {}},
      {{"-"}, "?", {}},
      {{"-z", "-a", "v"}, "?", {"v"}},
  };
  for (const auto& c : cases) {
    CommandLine line(c.entries);
    GetOption options(line.Count(), line.Entries(), "a:q");
    // The constructor adds "h?" to the given letters.
    EXPECT_EQ(options.mOptionString, "a:qh?");
    EXPECT_EQ(AllLetters(options), c.letters) << ::testing::PrintToString(c.entries);
    EXPECT_EQ(options.NextOption(), '0');
    std::vector<std::string> args;
    // Even calls use GetFreeArg and odd calls NextArg. Both advance one shared index, so
    // alternating still gives the list in order.
    for (size_t i = 0; i < c.args.size(); ++i) args.push_back(i % 2 ? options.NextArg() : options.GetFreeArg());
    EXPECT_EQ(args, c.args) << ::testing::PrintToString(c.entries);
    EXPECT_EQ(options.NextArg(), "");
    EXPECT_EQ(options.GetFreeArg(), "");
  }
}

TEST(GetOptionTest, ValuesFollowTheirLettersThenFreeArgumentsOnTheSameIndex) {
  CommandLine line({"in.fa", "-a", "x.ace", "-q", "out.fa"});
  GetOption options(line.Count(), line.Entries(), "a:q");
  EXPECT_EQ(options.NextOption(), 'a');
  EXPECT_EQ(options.NextArg(), "x.ace");
  EXPECT_EQ(options.NextOption(), 'q');
  EXPECT_EQ(options.NextOption(), '0');
  EXPECT_EQ(options.GetFreeArg(), "in.fa");
  EXPECT_EQ(options.GetFreeArg(), "out.fa");
  EXPECT_EQ(options.GetFreeArg(), "");
  // mLog records letters and values in order, then the free arguments.
  EXPECT_EQ(options.mLog, "ax.aceqin.faout.fa");
}

TEST(GetOptionTest, NextArgReportsAMalformedLineOnce) {
  // "-a" is followed by "-q", which cannot be a value, so the line is malformed from construction.
  CommandLine line({"-a", "-q", "free"});
  GetOption options(line.Count(), line.Entries(), "a:q");
  EXPECT_EQ(options.mValid, 0);
  // The first NextArg reports the bad line as "?" and sets mValid to 1; the letters are still
  // given afterwards.
  EXPECT_EQ(options.NextArg(), "?");
  EXPECT_EQ(options.mValid, 1);
  EXPECT_EQ(options.NextArg(), "");  // its index moved to the end
  EXPECT_EQ(options.NextOption(), 'a');
  EXPECT_EQ(options.NextOption(), 'q');
  EXPECT_EQ(options.NextOption(), '0');
}

// A value letter that gets no value names itself, for the message printed
// before the usage text; other malformed lines have no message.
TEST(GetOptionTest, ProblemNamesTheLetterWithoutItsValue) {
  // Only a value letter that gets no value has a message. For "-a -q -a" it is the first -a's,
  // about "-q". An unknown letter, a lone "-" and a correct line all give "".
  const struct {
    std::vector<std::string> entries;
    std::string problem;
  } cases[] = {
      {{"-a", "-5"}, "ERROR: -a takes a value, but the next word '-5' begins with '-': a value cannot begin with '-'."},
      {{"-q", "-a"}, "ERROR: -a takes a value, but none follows it."},
      {{"-ax.ace"}, "ERROR: -a takes its value as the next word, not attached to it ('-ax.ace')."},
      {{"-a", "-q", "-a"}, "ERROR: -a takes a value, but the next word '-q' begins with '-': a value cannot begin with '-'."},
      {{"-z"}, ""},
      {{"-"}, ""},
      {{"-a", "x", "-q"}, ""},
  };
  for (const auto& c : cases) {
    CommandLine line(c.entries);
    GetOption options(line.Count(), line.Entries(), "a:q");
    EXPECT_EQ(options.Problem(), c.problem) << ::testing::PrintToString(c.entries);
  }
}

}  // namespace
