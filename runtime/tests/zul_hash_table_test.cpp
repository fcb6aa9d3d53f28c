/*
 * Checks a hash table that maps unsigned or text keys to void pointers, mostly through the order
 * in which it hands entries back. Entries go in through the slot SetSlot returns, and the helpers
 * walk the table with Iterate to compare the whole sequence with one worked out from the hash.
 * Changing the bucket count or the newest-first chains therefore changes the expected lists.
 */
#include "runtime/zul_hash_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class Key>
std::vector<Key> KeysInOrder(const CZulHashTable<Key>& table) {
  std::vector<Key> keys;
  ZUL_POSITION pos = ZUL_START_POSITION;
  Key key;
  void* value;
  while (table.Iterate(pos, key, value)) keys.push_back(key);
  // A finished walk leaves the position at zero, on an empty table too.
  EXPECT_EQ(pos, 0u);
  return keys;
}

// Copies the keys into strings so that lists compare by content, not by address.
std::vector<std::string> TextKeysInOrder(const CZulHashTable<const char*>& table) {
  std::vector<std::string> keys;
  for (const char* k : KeysInOrder(table)) keys.emplace_back(k);
  return keys;
}

// The value is the key plus 1000, so a lookup that lands on the wrong entry shows: 17 must give
// 1017.
void Insert(CZulHashTable<uint32_t>& table, uint32_t key) {
  *table.SetSlot(key) = reinterpret_cast<void*>(static_cast<uintptr_t>(key + 1000));
}

}  // namespace

// Unsigned keys hash to key / 16: 16, 17 and 288 all land in bucket 1, where
// the newest entry comes first; buckets are walked in order.
TEST(ZulHashTable, UnsignedKeysWalkBucketByBucketNewestFirst) {
  CZulHashTable<uint32_t> table;
  for (uint32_t key : {288u, 16u, 32u, 17u, 0u}) Insert(table, key);
  // 288 / 16 is 18, which wraps to bucket 1 of 17; it went in first, so it comes last there.
  EXPECT_EQ(KeysInOrder(table), (std::vector<uint32_t>{0, 17, 16, 288, 32}));
  EXPECT_EQ(table.GetCount(), 5u);

  void* value = nullptr;
  EXPECT_EQ(table.Lookup(17, value), 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(value), 1017u);
  EXPECT_EQ(table.Lookup(18, value), 0);
  EXPECT_EQ(table.SetSlot(17), table.SetSlot(17));  // an existing key keeps its slot
  EXPECT_EQ(table.Remove(18), 0);
  EXPECT_EQ(table.Remove(16), 1);
  EXPECT_EQ(KeysInOrder(table), (std::vector<uint32_t>{0, 17, 288, 32}));
}

// Text keys hash as hash * 33 + c with c a signed byte: ab is 3,299 (bucket 1);
// "\x80a" is bucket 5 (an unsigned byte would give bucket 3, beside "\x14").
TEST(ZulHashTable, TextKeysHashWithSignedBytes) {
  CZulHashTable<const char*> table;
  // The literal is split because a hex escape would take the following 'a' as another digit.
  for (const char* key : {"\x80"
                          "a",
                          "b", "\x14", "a", "ab"})
    *table.SetSlot(key) = nullptr;
  EXPECT_EQ(TextKeysInOrder(table), (std::vector<std::string>{"ab", "\x14",
                                                              "\x80"
                                                              "a",
                                                              "a", "b"}));
}

TEST(ZulHashTable, TextKeysAreCopied) {
  CZulHashTable<const char*> table;
  char key[] = "module";
  *table.SetSlot(key) = key;
  // Changing the caller's buffer must not change the stored key, while the stored value is still
  // the buffer's address.
  key[0] = 'x';
  void* value = nullptr;
  EXPECT_EQ(table.Lookup("module", value), 1);
  EXPECT_EQ(value, key);
  EXPECT_EQ(table.Lookup(key, value), 0);
  EXPECT_EQ(table.Lookup(nullptr, value), 0);
  EXPECT_EQ(table.SetSlot(nullptr), nullptr);
}

TEST(ZulHashTable, NodeBlocksGrowByBlockSizeAndGoWithTheLastEntry) {
  CZulHashTable<uint32_t> table(10);
  for (uint32_t key = 0; key < 10; ++key) Insert(table, key);
  EXPECT_EQ(table.GetBlockCount(), 1u);
  // Ten nodes fill the first block, so the eleventh entry needs a second.
  Insert(table, 10);
  EXPECT_EQ(table.GetBlockCount(), 2u);

  // Freed nodes are reused before a new block is made.
  EXPECT_EQ(table.Remove(3), 1);
  Insert(table, 11);
  EXPECT_EQ(table.GetBlockCount(), 2u);

  for (uint32_t key : {0u, 1u, 2u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u}) EXPECT_EQ(table.Remove(key), 1);
  EXPECT_EQ(table.GetCount(), 0u);
  EXPECT_EQ(table.GetBlockCount(), 0u);
  EXPECT_TRUE(KeysInOrder(table).empty());

  Insert(table, 42);
  void* value = nullptr;
  EXPECT_EQ(table.Lookup(42, value), 1);
  EXPECT_EQ(table.GetBlockCount(), 1u);
}

TEST(ZulHashTable, ClearEmptiesTextTable) {
  CZulHashTable<const char*> table(2);
  for (const char* key : {"a", "b", "c", "d", "e"}) *table.SetSlot(key) = nullptr;
  // Five entries at two nodes a block need three blocks.
  EXPECT_EQ(table.GetBlockCount(), 3u);
  table.Clear();
  EXPECT_EQ(table.GetCount(), 0u);
  EXPECT_TRUE(TextKeysInOrder(table).empty());
  *table.SetSlot("a") = nullptr;
  EXPECT_EQ(table.GetCount(), 1u);
}
