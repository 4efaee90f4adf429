// Templates shared between contigs and the read-name tests.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "templates_helpers.h"

namespace {

// One read of each named template.
Contig ContigWith(const std::string &name, const std::vector<std::string> &templates) {
  Contig contig = MakeContig(name, 1000);
  for (const std::string &templateName : templates)
    AddRead(contig, name + "." + templateName, 1, 'U', 100, Ds(templateName));
  return contig;
}

std::vector<int> Sharing(AceFile &ace, int index, std::vector<int> sharing = {}) {
  ace.GetContigsSharingTemplates(index, sharing);
  return sharing;
}

TEST(TemplatesBetween, SharedNamesMatchExactly) {
  struct Case {
    std::vector<std::string> first, second, found;
  } cases[] = {
      {{"T1", "T12"}, {"T1"}, {"T1"}},
      // Set order: "T12" hashes to bucket 79, "T1" to bucket 83.
      {{"T1", "T12"}, {"T1", "T12"}, {"T12", "T1"}},
      {{"T1", "T12"}, {"T2", "T123"}, {}},
      {{}, {"T1"}, {}},
  };
  for (const Case &test : cases) {
    AceFile ace;
    ace.push_back(ContigWith("a", test.first));
    ace.push_back(ContigWith("b", test.second));
    std::vector<TemplateInfo> found(1);  // not cleared
    ace.FindTemplatesBetween(0, 1, found);
    ASSERT_EQ(found.size(), test.found.size() + 1);
    found.erase(found.begin());
    EXPECT_EQ(RecordNames(found), test.found);
    EXPECT_EQ(ace[0].mTemplates.size(), test.first.size());
    EXPECT_EQ(ace[1].mTemplates.size(), test.second.size());
  }
}

TEST(TemplatesBetween, FoundRecordsAreThoseOfTheFirstContig) {
  AceFile ace;
  Contig a = MakeContig("a", 1000);
  AddPair(a, "in", 1, 500);
  AddRead(a, "x.f", 700, 'U', 100, "TEMPLATE: x INSERT_SIZE: 3000");
  ace.push_back(a);
  ace.push_back(ContigWith("b", {"x"}));
  std::vector<TemplateInfo> found;
  for (int bad : {-1, 2}) {
    ace.FindTemplatesBetween(bad, 1, found);
    ace.FindTemplatesBetween(0, bad, found);
  }
  EXPECT_TRUE(found.empty());
  ace.FindTemplatesBetween(0, 1, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].leftRead, "x.f");
  EXPECT_EQ(found[0].leftStart, 700);
  EXPECT_EQ(found[0].insertSize, 3000);
  EXPECT_EQ(found[0].paired, 0);
}

TEST(TemplatesBetween, ContigsSharingTemplates) {
  AceFile ace;
  ace.push_back(ContigWith("c0", {"t1", "t2", "t3"}));
  ace.push_back(ContigWith("c1", {"t2"}));
  ace.push_back(ContigWith("c2", {"t9"}));
  ace.push_back(ContigWith("c3", {"t3", "t1"}));
  ace.push_back(ContigWith("c4", {}));
  // Contig 0 also holds both reads of t1: it never lists itself.
  AddRead(ace[0], "c0.t1b", 500, 'C', 100, Ds("t1"));
  EXPECT_EQ(Sharing(ace, 0), (std::vector<int>{1, 3}));
  EXPECT_EQ(Sharing(ace, 3, {42}), (std::vector<int>{42, 0}));
  EXPECT_EQ(Sharing(ace, 2, {42}), (std::vector<int>{42}));
  EXPECT_EQ(Sharing(ace, 4), (std::vector<int>{}));
  EXPECT_EQ(Sharing(ace, -1, {5}), (std::vector<int>{5}));
  EXPECT_EQ(Sharing(ace, 5, {5}), (std::vector<int>{5}));
  // Every contig's records are refilled.
  for (Contig &contig : ace) {
    std::vector<TemplateInfo> fresh;
    contig.GetTemplateInfo(fresh);
    EXPECT_EQ(RecordNames(contig.mTemplates), RecordNames(fresh));
  }
}

// The result comes in the iteration order of an integer set of 193 buckets:
// contig 195 lies in bucket 2, before contig 3. With 193 sharing contigs the
// set is full; a second shared template of the last one grows it to 389
// buckets while a single one does not, which changes the order.
TEST(TemplatesBetween, SharingListFollowsIntegerSetOrder) {
  AceFile ace;
  ace.push_back(ContigWith("c0", {"a", "b"}));
  for (int k = 1; k < 200; k++) ace.push_back(ContigWith("c" + std::to_string(k), {}));
  AddRead(ace[195], "r195", 1, 'U', 10, Ds("a"));
  AddRead(ace[3], "r3", 1, 'U', 10, Ds("b"));
  EXPECT_EQ(Sharing(ace, 0), (std::vector<int>{195, 3}));

  AceFile full;
  full.push_back(ContigWith("c0", {}));
  for (int k = 1; k <= 193; k++) {
    full.push_back(ContigWith("c" + std::to_string(k), {"t" + std::to_string(k)}));
    AddRead(full[0], "r" + std::to_string(k), 1, 'U', 10, Ds("t" + std::to_string(k)));
  }
  std::vector<int> ascending;
  for (int k = 1; k <= 193; k++) ascending.push_back(k);
  std::vector<int> wrapped = {193};
  for (int k = 1; k < 193; k++) wrapped.push_back(k);
  EXPECT_EQ(Sharing(full, 0), wrapped);
  AddRead(full[0], "extra", 1, 'U', 10, Ds("u"));
  AddRead(full[193], "extra", 1, 'U', 10, Ds("u"));
  EXPECT_EQ(Sharing(full, 0), ascending);
}

// Between calls a contig may change; its records and links follow, and the
// lines for irreducible templates appear as often as every call rebuilding
// every contig would write them.
TEST(TemplatesBetween, RepeatedCallsFollowChanges) {
  AceFile ace;
  ace.push_back(ContigWith("c0", {"t1"}));
  ace.push_back(ContigWith("c1", {"t1"}));
  ace.push_back(ContigWith("c2", {"t5"}));
  for (int i = 0; i < 3; i++) AddRead(ace[2], "bad" + std::to_string(i), 1, 'U', 10, Ds("bad"));
  for (int call = 0; call < 3; call++) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Sharing(ace, call), call == 2 ? std::vector<int>{} : std::vector<int>{1 - call});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: After ChooseBestTemplatePair, there are not 2 reads.\n");
  }
  testing::internal::CaptureStdout();
  // Contig 2 gains a read of t1; contig 1's read moves.
  AddRead(ace[2], "new", 40, 'C', 10, Ds("t1"));
  ace[1].mAlignStart[0] = 77;
  EXPECT_EQ(Sharing(ace, 0), (std::vector<int>{1, 2}));
  EXPECT_EQ(ace[1].mTemplates[0].leftStart, 77);
  // Contig 0 loses its read of t1.
  ace[0] = ContigWith("c0", {});
  EXPECT_EQ(Sharing(ace, 1), (std::vector<int>{2}));
  EXPECT_TRUE(ace[0].mTemplates.empty());
  // Contigs are removed and reordered.
  ace.erase(ace.begin());
  EXPECT_EQ(Sharing(ace, 1), (std::vector<int>{0}));
  std::swap(ace[0], ace[1]);
  EXPECT_EQ(Sharing(ace, 1), (std::vector<int>{0}));
  ace.pop_back();
  EXPECT_EQ(Sharing(ace, 0), (std::vector<int>{}));
  testing::internal::GetCapturedStdout();
}

// GetContigsSharingTemplates as the plain definition: every call rebuilds
// every contig's records and inserts each match into the integer set.
std::vector<int> ReferenceSharing(AceFile &ace, int index) {
  ace[index].GetTemplateInfo(ace[index].mTemplates);
  StringSet names;
  for (const TemplateInfo &record : ace[index].mTemplates) names.insert(record.templateName);
  for (size_t k = 0; k < ace.size(); k++)
    if ((int)k != index) ace[k].GetTemplateInfo(ace[k].mTemplates);
  IntSet shared;
  for (size_t k = 0; k < ace.size(); k++) {
    if ((int)k == index) continue;
    for (const TemplateInfo &record : ace[k].mTemplates)
      if (names.find(record.templateName) != names.end()) shared.insert((int)k);
  }
  return std::vector<int>(shared.begin(), shared.end());
}

std::string Records(AceFile &ace) {
  std::string text;
  for (Contig &contig : ace) {
    for (const TemplateInfo &t : contig.mTemplates)
      text += t.templateName + " " + t.leftRead + " " + t.rightRead + " " + std::to_string(t.leftStart) +
              " " + std::to_string(t.span) + " " + std::to_string(t.oriented) + ";";
    text += "\n";
  }
  return text;
}

// Random assemblies changed between calls in the ways the library changes
// them (reads added, moved or turned, contigs replaced, removed, appended):
// the kept names give the same lists, records and output lines as the
// definition.
TEST(TemplatesBetween, SharingMatchesTheDefinitionUnderChanges) {
  std::mt19937 random(4242);
  int hubShare = 8;  // in 40; high in the big rounds, so that lists pass 193
  auto addRandomRead = [&](Contig &contig, int serial) {
    int pick = (int)(random() % 40);
    std::string name = pick < hubShare ? "hub" : "t" + std::to_string(pick);
    AddRead(contig, contig.mName + "r" + std::to_string(serial), (int)(random() % 900) - 20,
            random() % 3 ? 'U' : 'C', 1 + (int)(random() % 200), Ds(name));
  };
  bool longList = false, errorLines = false;
  for (int round = 0; round < 12; round++) {
    SCOPED_TRACE(round);
    AceFile cached;
    int contigs = round % 3 == 0 ? 230 : 3 + (int)(random() % 40);
    hubShare = contigs > 200 ? 38 : 8;
    for (int k = 0; k < contigs; k++) {
      cached.push_back(MakeContig("c" + std::to_string(k), 1000));
      int reads = (int)(random() % 6) + (contigs > 200 ? 1 : 0);
      for (int r = 0; r < reads; r++) addRandomRead(cached.back(), r);
    }
    AceFile reference = cached;
    for (int step = 0; step < 60; step++) {
      // The same change to both assemblies.
      int change = (int)(random() % 6);
      int k = (int)(random() % cached.size());
      int serial = 100 + step;
      unsigned seed = random();
      for (AceFile *ace : {&cached, &reference}) {
        std::mt19937 local(seed);
        Contig &contig = (*ace)[k];
        if (change == 0) {
          std::mt19937 saved = random;
          random = local;
          addRandomRead(contig, serial);
          random = saved;
        } else if (change == 1 && !contig.mAlignStart.empty()) {
          contig.mAlignStart[local() % contig.mAlignStart.size()] += 1 + (int)(local() % 50);
        } else if (change == 2 && !contig.mComplemented.empty()) {
          char &orientation = contig.mComplemented[local() % contig.mComplemented.size()];
          orientation = orientation == 'U' ? 'C' : 'U';
        } else if (change == 3 && ace->size() > 2) {
          ace->erase(ace->begin() + k);
        } else if (change == 4) {
          ace->push_back((*ace)[k]);
          ace->back().mName += "copy";
        }
      }
      int index = (int)(random() % cached.size());
      std::vector<int> got;
      testing::internal::CaptureStdout();
      cached.GetContigsSharingTemplates(index, got);
      std::string gotOutput = testing::internal::GetCapturedStdout();
      testing::internal::CaptureStdout();
      std::vector<int> expected = ReferenceSharing(reference, index);
      std::string expectedOutput = testing::internal::GetCapturedStdout();
      ASSERT_EQ(got, expected) << "step " << step;
      ASSERT_EQ(gotOutput, expectedOutput) << "step " << step;
      ASSERT_EQ(Records(cached), Records(reference)) << "step " << step;
      longList |= got.size() > 193;
      errorLines |= !gotOutput.empty();
    }
  }
  EXPECT_TRUE(longList);
  EXPECT_TRUE(errorLines);
}

TEST(TemplatesBetween, ReadNameTests) {
  Contig empty = MakeContig("e", 10);
  EXPECT_EQ(empty.CountReadsMatching("gnl|ti|"), 0);
  EXPECT_TRUE(empty.AllReadsMatch("gnl|ti|"));
  EXPECT_TRUE(empty.NoReadsMatch("gnl|ti|"));
  Contig contig = MakeContig("c", 10);
  for (const char *name : {"gnl|ti|1", "gnl|ti|2", "read3"}) AddRead(contig, name, 1, 'U', 5, "");
  struct Case {
    std::string pattern;
    int count;
    bool all, none;
  } cases[] = {{"gnl|ti|", 2, false, false}, {"", 3, true, false}, {"GNL", 0, false, true},
               {"read3", 1, false, false},  {"d", 1, false, false}};
  for (const Case &test : cases) {
    EXPECT_EQ(contig.CountReadsMatching(test.pattern), test.count) << test.pattern;
    EXPECT_EQ(contig.AllReadsMatch(test.pattern), test.all) << test.pattern;
    EXPECT_EQ(contig.NoReadsMatch(test.pattern), test.none) << test.pattern;
  }
}

}  // namespace
