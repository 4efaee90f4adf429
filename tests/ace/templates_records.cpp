// Template records of a contig: pairing, left/right choice, reduction of
// templates with three or more reads, DS text fields, record order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "templates_helpers.h"

namespace {

struct ReadLayout {
  int start;
  char orientation;
  int length;
};

struct PairCase {
  const char *what;
  std::vector<ReadLayout> reads;  // registered in this order, all of template t
  std::string leftRead, rightRead;
  int span, paired, oriented, leftStart, rightStart;
};

TEST(Templates, PairRecordsTable) {
  const std::vector<PairCase> cases = {
      {"facing pair", {{1, 'U', 100}, {401, 'C', 100}}, "r0", "r1", 500, 1, 1, 1, 401},
      {"facing pair registered right first", {{401, 'C', 80}, {1, 'U', 100}}, "r1", "r0", 480, 1, 1, 1, 401},
      {"same orientation", {{1, 'U', 100}, {401, 'U', 100}}, "r0", "r1", 500, 1, 0, 1, 401},
      {"C read left of its U read", {{1, 'C', 100}, {401, 'U', 100}}, "r0", "r1", 500, 1, 0, 1, 401},
      {"equal starts: the first read is left", {{10, 'C', 50}, {10, 'U', 70}}, "r0", "r1", 70, 1, 0, 10, 10},
      {"negative start", {{-5, 'U', 20}, {30, 'C', 20}}, "r0", "r1", 55, 1, 1, -5, 30},
      {"one read", {{7, 'C', 120}}, "r0", "", 120, 0, 0, 7, 0},
      {"reduced: U at 1 and 500, C at 300 and 900",
       {{1, 'U', 100}, {500, 'U', 100}, {300, 'C', 100}, {900, 'C', 100}}, "r0", "r3", 999, 1, 1, 1, 900},
      {"reduced with equal starts: the U read is left",
       {{50, 'C', 100}, {50, 'U', 60}, {50, 'C', 10}}, "r1", "r0", 100, 1, 1, 50, 50},
  };
  for (const PairCase &test : cases) {
    SCOPED_TRACE(test.what);
    Contig contig = MakeContig("c", 2000);
    for (size_t i = 0; i < test.reads.size(); i++) {
      const ReadLayout &read = test.reads[i];
      AddRead(contig, "r" + std::to_string(i), read.start, read.orientation, read.length, Ds("t"));
    }
    std::vector<TemplateInfo> records;
    contig.GetTemplateInfo(records);
    ASSERT_EQ(records.size(), 1u);
    const TemplateInfo &record = records[0];
    EXPECT_EQ(record.templateName, "t");
    EXPECT_EQ(record.leftRead, test.leftRead);
    EXPECT_EQ(record.rightRead, test.rightRead);
    EXPECT_EQ(record.span, test.span);
    EXPECT_EQ(record.paired, test.paired);
    EXPECT_EQ(record.oriented, test.oriented);
    EXPECT_EQ(record.leftStart, test.leftStart);
    if (record.paired) {
      EXPECT_EQ(record.rightStart, test.rightStart);
    }
  }
}

TEST(Templates, ChooseBestTemplatePairGapsAndTies) {
  Contig contig = MakeContig("c", 3000);
  // 0,1: U at 1 and 500; 2,3: C at 300 and 900; all 100 long.
  for (int start : {1, 500}) AddRead(contig, "u" + std::to_string(start), start, 'U', 100, "");
  for (int start : {300, 900}) AddRead(contig, "c" + std::to_string(start), start, 'C', 100, "");
  // 4: a second C read at 900, later in the list; 5: a U read far right.
  AddRead(contig, "c900b", 900, 'C', 100, "");
  AddRead(contig, "far", 20000, 'U', 100, "");

  struct Case {
    std::vector<int> reads;
    std::vector<int> expected;
    int score;
  } cases[] = {
      {{0, 1, 2, 3}, {0, 3}, 798},
      {{1, 0, 3, 2}, {0, 3}, 798},
      {{0, 3, 4}, {0, 3}, 798},   // equal gaps: the earlier C read
      {{0, 4, 3}, {0, 4}, 798},
      {{1, 2}, {1, 2}, -301},     // the only gap, -301, is above -9999
      {{5, 2}, {}, 0},            // gap -19801: never chosen
      {{0, 1}, {}, 0},            // no C read
      {{2, 3}, {}, 0},            // no U read
  };
  for (const Case &test : cases) {
    std::vector<int> reads = test.reads;
    int score = 12345;
    contig.ChooseBestTemplatePair(reads, score);
    EXPECT_EQ(reads, test.expected);
    EXPECT_EQ(score, test.score);
  }
}

TEST(Templates, IrreducibleTemplateIsReportedAndSkipped) {
  Contig contig = MakeContig("c", 1000);
  for (int i = 0; i < 3; i++) AddRead(contig, "u" + std::to_string(i), 1 + 100 * i, 'U', 50, Ds("bad"));
  AddPair(contig, "good", 1, 500);
  std::vector<TemplateInfo> records;
  testing::internal::CaptureStdout();
  contig.GetTemplateInfo(records);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ERROR: After ChooseBestTemplatePair, there are not 2 reads.\n");
  EXPECT_EQ(RecordNames(records), std::vector<std::string>{"good"});
}

TEST(Templates, DsTextFields) {
  struct Case {
    std::string ds;
    std::string templateName;  // empty: not registered
    std::string direction;
    int insertSize;
  } cases[] = {
      {"TEMPLATE: t1 DIRECTION: fwd INSERT_SIZE: 2000", "t1", "fwd", 2000},
      // Without the blank after the colon the first character is skipped.
      {"TEMPLATE:t1 DIRECTION:fwd INSERT_SIZE:2000", "1", "rev", 0},
      {"TEMPLATE: t1", "t1", "fwd", 0},
      {"TEMPLATE: t1 DIRECTION: fwd2", "t1", "fwd", 0},
      {"TEMPLATE: t1 DIRECTION: rev", "t1", "rev", 0},
      {"TEMPLATE: t1 DIRECTION: reverse", "t1", "rev", 0},
      {"TEMPLATE: t1 DIRECTION: r INSERT_SIZE: 35", "t1", "rev", 35},
      {"CHROMAT_FILE: a TEMPLATE:", "", "", 0},
      {"CHROMAT_FILE: a", "", "", 0},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.ds);
    Contig contig = MakeContig("c", 100);
    AddRead(contig, "r", 1, 'U', 10, test.ds);
    std::vector<TemplateInfo> records;
    contig.GetTemplateInfo(records);
    if (test.templateName.empty()) {
      EXPECT_TRUE(records.empty());
      EXPECT_TRUE(contig.mReadDirections.empty());
      continue;
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].templateName, test.templateName);
    EXPECT_EQ(records[0].leftDirection, test.direction);
    EXPECT_EQ(records[0].insertSize, test.insertSize);
    EXPECT_EQ(records[0].leftRead, "r");
    EXPECT_EQ(records[0].leftComplement, 'U');
    EXPECT_EQ(records[0].leftLength, 10);
  }
}

// The insert size comes from the first registered read; a read without a
// direction entry reads "fwd" and gains the entry.
TEST(Templates, InsertSizeOfFirstReadAndMissingDirection) {
  Contig contig = MakeContig("c", 1000);
  AddRead(contig, "a", 500, 'C', 100, "TEMPLATE: t INSERT_SIZE: 3000 DIRECTION: rev");
  AddRead(contig, "b", 1, 'U', 100, "TEMPLATE: t INSERT_SIZE: 9");
  contig.mReadDirections.erase(contig.mReadDirections.find(1));
  std::vector<TemplateInfo> records;
  contig.GetTemplateInfo(records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].insertSize, 3000);
  EXPECT_EQ(records[0].leftRead, "b");
  EXPECT_EQ(records[0].leftDirection, "fwd");
  EXPECT_EQ(records[0].rightDirection, "rev");
  EXPECT_EQ(contig.mReadDirections.count(1), 1u);
}

// Records follow the set order of the names, not the order of registration:
// "ab" hashes to 583, bucket 4 of 193, before "a" (97) and "b" (98).
TEST(Templates, RecordOrderIsNameSetOrder) {
  Contig contig = MakeContig("c", 100);
  Contig empty = MakeContig("e", 100);
  std::vector<TemplateInfo> records(3);
  empty.GetTemplateInfo(records);
  EXPECT_TRUE(records.empty());
  for (const char *name : {"b", "a", "ab"}) AddRead(contig, std::string("r") + name, 1, 'U', 10, Ds(name));
  contig.GetTemplateInfo(records);
  EXPECT_EQ(RecordNames(records), (std::vector<std::string>{"ab", "a", "b"}));
}

TEST(Templates, HasGoodMateUsesTheLastFilledList) {
  Contig contig = MakeContig("c", 1000);
  AddPair(contig, "good", 1, 500);
  AddRead(contig, "same1", 1, 'U', 100, Ds("same"));
  AddRead(contig, "same2", 500, 'U', 100, Ds("same"));
  AddRead(contig, "single", 1, 'U', 100, Ds("single"));
  AddRead(contig, "none", 1, 'U', 100, "no template here");
  // Never filled: nobody has a good mate.
  EXPECT_FALSE(contig.HasGoodMateInContig("good.f"));
  std::vector<int> span;
  contig.GetTemplateSpan(span);
  EXPECT_TRUE(contig.HasGoodMateInContig("good.f"));
  EXPECT_TRUE(contig.HasGoodMateInContig("good.r"));
  EXPECT_FALSE(contig.HasGoodMateInContig("same1"));
  EXPECT_FALSE(contig.HasGoodMateInContig("single"));
  EXPECT_FALSE(contig.HasGoodMateInContig("none"));
  EXPECT_FALSE(contig.HasGoodMateInContig("unknown"));
}

// Per-read lists shorter than the reads: a read without an align start
// starts at 0, one without an orientation is neither U nor C.
TEST(Templates, ShortPerReadListsDoNotCrash) {
  Contig contig = MakeContig("c", 1000);
  AddPair(contig, "p", 1, 500);
  AddRead(contig, "x1", 200, 'U', 100, Ds("q"));
  AddRead(contig, "x2", 300, 'C', 100, Ds("q"));
  AddRead(contig, "x3", 400, 'C', 100, Ds("q"));
  contig.mAlignStart.resize(3);
  contig.mComplemented.resize(3);
  std::vector<TemplateInfo> records;
  contig.GetTemplateInfo(records);
  ASSERT_EQ(records.size(), 2u);
  const TemplateInfo &q = records[0].templateName == "q" ? records[0] : records[1];
  // x2 and x3 start at 0 and are not U: the first of them in template order
  // (x3, registered last, comes second after x1) is x1's partner, and lies left.
  EXPECT_EQ(q.leftRead, "x3");
  EXPECT_EQ(q.leftStart, 0);
  EXPECT_EQ(q.leftComplement, 0);
  EXPECT_EQ(q.rightRead, "x1");
  EXPECT_EQ(q.span, 300);
  EXPECT_EQ(q.oriented, 0);
  std::vector<int> profile;
  contig.GetTemplateCoverage(profile);
  contig.GetTemplateSpan(profile);
  contig.GetCoverage(profile);
  // p.f, x2 and x3 cover index 0; x2 and x3 end at index 98.
  EXPECT_EQ(profile[0], 3);
  EXPECT_EQ(profile[99], 1);
  std::vector<int> wgs, bac;
  contig.GetWGSBACCoverage(wgs, bac);
  EXPECT_EQ(bac, profile);
  for (const char *name : {"p.f", "x1", "x2", "x3"}) contig.HasGoodMateInContig(name);
}

}  // namespace
