/*
 * Checks the string hash and the hashed set and map types by what they visibly do: hash values,
 * bucket counts taken from a prime list, growth before each insert or index, and iteration order.
 * Buckets are walked in order and each chain lists its newest element first. Several tests work
 * out bucket numbers by hand as hash modulo bucket count, so their expected orders hold only for
 * this hash and these primes.
 */
#include <climits>

#include <gtest/gtest.h>

#include "CLibraryAdditions.h"

namespace {

// Copies the elements in iteration order, so a whole order can be compared with one vector.
template <class Container>
std::vector<typename Container::value_type> InOrder(const Container& container) {
  return std::vector<typename Container::value_type>(container.begin(), container.end());
}

TEST(HashContainersTest, BasicStringHash) {
  const BasicStringHashF hash;
  // Each byte is folded in as h*5 + byte, with the byte read as signed char and the result
  // wrapping at 2^32: "ab" is 97*5 + 98 = 583, and "a\xff" is 97*5 - 1 = 484.
  EXPECT_EQ(hash(std::string()), 0u);
  EXPECT_EQ(hash(std::string("a")), 97u);
  EXPECT_EQ(hash(std::string("ab")), 583u);
  EXPECT_EQ(hash(std::string("\x80")), 0xFFFFFF80u);  // a byte with its top bit set is negative
  EXPECT_EQ(hash(std::string("a\xff")), 5u * 97u - 1u);
  EXPECT_EQ(hash("ab"), 583u);
  // A long name wraps around 2^32.
  const std::string name = "gnl|ti|1234567890_read_name.b1";
  uint64_t wide = 0;
  // Reference value in 64 bits, masked to 32 bits after every step so that it matches the wrapping
  // hash.
  for (char c : name) wide = (wide * 5 + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)))) & 0xFFFFFFFFu;
  EXPECT_EQ(hash(name), wide);
  EXPECT_GT(wide, 0u);
}

TEST(HashContainersTest, BucketCountsComeFromThePrimeList) {
  EXPECT_EQ(StringSet().bucket_count(), 193u);
  EXPECT_EQ(IntSet().bucket_count(), 193u);
  EXPECT_EQ(Int2IntMap().bucket_count(), 193u);
  EXPECT_EQ(String2IntMap().bucket_count(), 193u);
  EXPECT_EQ(String2IntMultiMap().bucket_count(), 193u);
  EXPECT_EQ(String2StringMap().bucket_count(), 193u);
  // A hint maps to the smallest listed prime not below it, so 54 gives 97. Hints past the largest
  // prime, 4294967291, stay at that prime, and a hint of 0 gives 53.
  const struct {
    size_t hint, buckets;
  } cases[] = {{0, 53}, {53, 53}, {54, 97}, {100, 193}, {193, 193}, {194, 389},
               {4294967291ul, 4294967291ul}, {4294967292ul, 4294967291ul}};
  for (const auto& c : cases) EXPECT_EQ(HashBucketCountFor(c.hint), c.buckets) << c.hint;
  EXPECT_EQ(IntSet(1).bucket_count(), 53u);
}

TEST(HashContainersTest, GrowthBeforeEveryInsertAndIndexing) {
  StringSet names;
  for (int i = 0; i < 193; ++i) names.insert("read" + std::to_string(i));
  EXPECT_EQ(names.size(), 193u);
  // Growth is checked before the key is looked up. With 193 elements in 193 buckets, the next
  // insert asks for room for 194 and moves to 389, even when the key is already present.
  EXPECT_EQ(names.bucket_count(), 193u);
  names.insert("read0");  // present key: nothing added, but the table grows
  EXPECT_EQ(names.size(), 193u);
  EXPECT_EQ(names.bucket_count(), 389u);

  String2IntMap map;
  for (int i = 0; i < 193; ++i) map["c" + std::to_string(i)] = i;
  EXPECT_EQ(map.bucket_count(), 193u);
  EXPECT_EQ(map["c5"], 5);  // indexing a present key also grows
  EXPECT_EQ(map.size(), 193u);
  EXPECT_EQ(map.bucket_count(), 389u);

  // Erasing and clearing never shrink.
  for (int i = 0; i < 193; ++i) map.erase("c" + std::to_string(i));
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.bucket_count(), 389u);
  names.clear();
  EXPECT_EQ(names.bucket_count(), 389u);
  EXPECT_EQ(names.begin(), names.end());
}

TEST(HashContainersTest, IterationOrderOfChainsAndGrowth) {
  IntSet small;
  for (int key : {5, 198, 3}) small.insert(key);  // 5 and 198 share bucket 5
  // Bucket 3 comes before bucket 5, and within bucket 5 the newer 198 comes before 5.
  EXPECT_EQ(InOrder(small), (std::vector<int>{3, 198, 5}));

  // 53 buckets: 5141, 106, 53, 0 all in bucket 0 (chain 0, 53, 106, 5141),
  // then 1..49. Inserting 50 grows to 97: the old chain moves front first,
  // each element to the front of its new chain, so 5141 (bucket 0 of 97)
  // lands before 0, and 106 (bucket 9) behind 9, which moves later.
  IntSet grown(1);
  for (int key : {5141, 106, 53, 0}) grown.insert(key);
  for (int key = 1; key <= 49; ++key) grown.insert(key);
  EXPECT_EQ(grown.bucket_count(), 53u);
  grown.insert(50);
  EXPECT_EQ(grown.bucket_count(), 97u);
  // In 97 buckets, 5141 is 97*53 and so falls in bucket 0 ahead of 0. 106 falls in bucket 9 behind
  // 9. 53 falls in bucket 53, after 50.
  std::vector<int> expected = {5141, 0};
  for (int key = 1; key <= 50; ++key) {
    expected.push_back(key);
    if (key == 9) expected.push_back(106);
  }
  expected.push_back(53);
  EXPECT_EQ(InOrder(grown), expected);

  // Negative keys hash as 2^32 + k.
  Int2IntMap negative;
  negative[-1] = 1;  // 4294967295 % 193 = 107
  negative[108] = 2;
  negative[106] = 3;
  // In 193 buckets, 106 falls in bucket 106, -1 in bucket 107 and 108 in bucket 108, which gives
  // this order.
  EXPECT_EQ(InOrder(negative), (std::vector<std::pair<const int, int>>{{106, 3}, {-1, 1}, {108, 2}}));
  EXPECT_EQ(negative.count(-1), 1u);
  EXPECT_EQ(negative.find(INT_MIN), negative.end());
}

TEST(HashContainersTest, MultimapKeepsValuesOfOneKeyTogether) {
  String2IntMultiMap multi;
  for (int value : {1, 2, 3}) multi.insert({"key", value});
  auto range = multi.equal_range("key");
  std::vector<int> values;
  for (auto it = range.first; it != range.second; ++it) values.push_back(it->second);
  // A key already present gets its new element right after the first element with that key, not at
  // the chain front, so the values come out 1, 3, 2.
  EXPECT_EQ(values, (std::vector<int>{1, 3, 2}));

  // "a" and "02" share a bucket (hash 97 and 290, both 97 mod 193).
  String2IntMultiMap shared;
  shared.insert({"a", 1});
  shared.insert({"02", 5});
  shared.insert({"a", 2});
  shared.insert({"02", 6});
  using Entry = std::pair<const std::string, int>;
  // Traced with that rule: the newer "02" goes ahead of "a". Then 2 follows the first "a", and 6
  // follows the first "02".
  EXPECT_EQ(InOrder(shared), (std::vector<Entry>{{"02", 5}, {"02", 6}, {"a", 1}, {"a", 2}}));
  EXPECT_EQ(shared.count("a"), 2u);
  range = shared.equal_range("a");
  EXPECT_EQ(std::distance(range.first, range.second), 2);
  EXPECT_EQ(range.first->second, 1);
  range = shared.equal_range("zz");
  EXPECT_EQ(range.first, range.second);
  EXPECT_EQ(shared.erase("02"), 2u);
  EXPECT_EQ(InOrder(shared), (std::vector<Entry>{{"a", 1}, {"a", 2}}));
}

TEST(HashContainersTest, MapIndexingAndInsert) {
  String2IntMap map;
  // Indexing an absent key inserts it with a value-initialised int, 0.
  EXPECT_EQ(map["absent"], 0);
  EXPECT_EQ(map.size(), 1u);
  map["x"] = 7;
  EXPECT_EQ(map["x"], 7);
  EXPECT_EQ(map.size(), 2u);
  auto result = map.insert({"x", 9});
  EXPECT_FALSE(result.second);
  EXPECT_EQ(result.first->second, 7);  // the old value is kept
  result = map.insert({"y", 9});
  EXPECT_TRUE(result.second);
  EXPECT_EQ(map.count("y"), 1u);
  EXPECT_EQ(map.count("z"), 0u);

  String2StringMap names;
  EXPECT_EQ(names["r1"], "");
  names["r1"] = "t1";
  EXPECT_EQ(names.find("r1")->second, "t1");

  StringSet set;
  EXPECT_TRUE(set.insert("a").second);
  EXPECT_FALSE(set.insert("a").second);
  EXPECT_EQ(*set.find("a"), "a");
}

TEST(HashContainersTest, EraseByPositionKeepsTheOtherElementsInOrder) {
  IntSet set;
  for (int key : {5, 198, 391, 3, 7}) set.insert(key);  // bucket 5: 391, 198, 5
  EXPECT_EQ(InOrder(set), (std::vector<int>{3, 391, 198, 5, 7}));
  // Erasing by position returns the next element: 5, behind 198 in bucket 5's chain 391, 198, 5.
  auto next = set.erase(set.find(198));
  EXPECT_EQ(*next, 5);
  EXPECT_EQ(InOrder(set), (std::vector<int>{3, 391, 5, 7}));
  // Erasing while walking: remove the odd keys.
  for (auto it = set.begin(); it != set.end();) it = (*it % 2) ? set.erase(it) : std::next(it);
  // All four remaining keys are odd, so the walk removes every one.
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(set.bucket_count(), 193u);
}

TEST(HashContainersTest, ErasedAndClearedTablesAreReusable) {
  String2StringMap map;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3000; ++i) map["read" + std::to_string(i)] = "template" + std::to_string(i / 2);
    for (int i = 0; i < 3000; i += 2) EXPECT_EQ(map.erase("read" + std::to_string(i)), 1u);
    EXPECT_EQ(map.size(), 1500u);
    for (int i = 0; i < 3000; ++i) map.insert({"read" + std::to_string(i), "again"});
    EXPECT_EQ(map.size(), 3000u);
    // insert never overwrites. read1 was not erased and keeps template0 (1/2 = 0), while read2 was
    // erased and then re-inserted as "again".
    EXPECT_EQ(map["read1"], "template0");
    EXPECT_EQ(map["read2"], "again");
    if (round == 1) map.clear();
  }
  const String2StringMap copy = map;
  map.clear();
  EXPECT_EQ(copy.size(), 3000u);
  EXPECT_EQ(copy.find("read2999")->second, "template1499");
}

TEST(HashContainersTest, CopiesKeepBucketCountAndOrder) {
  String2IntMap source;
  for (int i = 0; i < 500; ++i) source["template" + std::to_string(i * 37)] = i;
  const String2IntMap copy(source);
  EXPECT_EQ(copy.bucket_count(), source.bucket_count());
  EXPECT_EQ(InOrder(copy), InOrder(source));
  String2IntMap assigned;
  assigned["old"] = 1;
  assigned = source;
  // Assignment takes the source's bucket count. 500 inserts grow the table from 193 to 389 at the
  // 194th and to 769 at the 390th.
  EXPECT_EQ(assigned.bucket_count(), 769u);
  EXPECT_EQ(InOrder(assigned), InOrder(source));
  assigned["template0"] = 99;
  EXPECT_EQ(source["template0"], 0);

  String2IntMultiMap multi;
  for (int value : {1, 2, 3}) multi.insert({"k", value});
  String2IntMultiMap multiCopy;
  multiCopy = multi;
  EXPECT_EQ(InOrder(multiCopy), InOrder(multi));
  String2IntMultiMap moved(std::move(multiCopy));
  // Copy assignment and move construction both keep the multimap's 1, 3, 2 order.
  EXPECT_EQ(InOrder(moved), InOrder(multi));
}

}  // namespace
