// Chained hash map with 17 buckets and pooled nodes, for unsigned keys
// (CZulHashTable<uint32_t>, CZulHashTable<uintptr_t>) and 8-bit text keys
// (CZulHashTable<const char*>, which keeps its own copy of each key).
//
// Not locked: its users guard it with a CZulLock.
#pragma once

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <new>
#include <type_traits>

// Iteration position: start with ZUL_START_POSITION; 0 after the last entry.
typedef uintptr_t ZUL_POSITION;
constexpr ZUL_POSITION ZUL_START_POSITION = UINTPTR_MAX;

template <class Key>
struct ZulHashKeyTraits {
  static_assert(std::is_unsigned_v<Key>, "unsigned or text keys only");
  using Stored = Key;
  static size_t Hash(Key key) { return key / 16; }
  static size_t Bucket(size_t hash, size_t count) { return hash % count; }
  static bool Equal(const Stored& stored, Key key) { return stored == key; }
  static bool Copy(Stored& stored, Key key) {
    stored = key;
    return true;
  }
  static void Release(Stored&) {}
};

template <>
struct ZulHashKeyTraits<const char*> {
  using Stored = char*;
  static size_t Hash(const char* key) {
    uint32_t hash = 0;
    for (const char* p = key; *p != '\0'; ++p) {
      hash = hash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    }
    return hash;
  }
  static size_t Bucket(size_t hash, size_t count) { return static_cast<uint32_t>(hash) % count; }
  static bool Equal(const Stored& stored, const char* key) { return strcmp(stored, key) == 0; }
  static bool Copy(Stored& stored, const char* key) {
    size_t len = strlen(key) + 1;
    stored = static_cast<char*>(malloc(len));
    if (stored == nullptr) return false;
    memcpy(stored, key, len);
    return true;
  }
  static void Release(Stored& stored) {
    free(stored);
    stored = nullptr;
  }
};

template <class Key, class Value = void*>
class CZulHashTable {
  static_assert(std::is_trivially_copyable_v<Value> && sizeof(Value) <= sizeof(void*),
                "values are pointer-sized plain data");
  using Traits = ZulHashKeyTraits<Key>;
  using Stored = typename Traits::Stored;

 public:
  static constexpr uint32_t kBucketCount = 17;

  explicit CZulHashTable(uint32_t block_size = 10) : block_size_(block_size == 0 ? 1 : block_size) {}
  ~CZulHashTable() { Clear(); }
  CZulHashTable(const CZulHashTable&) = delete;
  CZulHashTable& operator=(const CZulHashTable&) = delete;

  // 1 and the value when the key is present, else 0.
  int Lookup(Key key, Value& value) const {
    if (!Valid(key)) return 0;
    size_t hash = Traits::Hash(key);
    const Node* node = Find(key, hash);
    if (node == nullptr) return 0;
    value = node->value;
    return 1;
  }

  // The value slot of the key's entry, made (value 0) when missing; null only
  // when memory ran out.
  Value* SetSlot(Key key) {
    if (!Valid(key)) return nullptr;
    size_t hash = Traits::Hash(key);
    if (Node* node = Find(key, hash)) return &node->value;
    if (buckets_ == nullptr) {
      buckets_ = static_cast<Node**>(calloc(kBucketCount, sizeof(Node*)));
      if (buckets_ == nullptr) return nullptr;
    }
    Node* node = TakeNode();
    if (node == nullptr) return nullptr;
    if (!Traits::Copy(node->key, key)) {
      PutNode(node);
      return nullptr;
    }
    node->hash = hash;
    size_t b = Traits::Bucket(hash, kBucketCount);
    node->next = buckets_[b];
    buckets_[b] = node;
    ++count_;
    return &node->value;
  }

  // 1 when the entry was there and is removed, else 0. Removing the last entry
  // frees the whole table.
  int Remove(Key key) {
    if (buckets_ == nullptr || !Valid(key)) return 0;
    size_t hash = Traits::Hash(key);
    Node** link = &buckets_[Traits::Bucket(hash, kBucketCount)];
    for (; *link != nullptr; link = &(*link)->next) {
      Node* node = *link;
      if (node->hash == hash && Traits::Equal(node->key, key)) {
        *link = node->next;
        Traits::Release(node->key);
        PutNode(node);
        --count_;
        if (count_ == 0) Clear();
        return 1;
      }
    }
    return 0;
  }

  // Walks bucket by bucket, newest entry first within a bucket. Returns false
  // (and leaves key and value alone) when pos is 0 or the table is empty.
  bool Iterate(ZUL_POSITION& pos, Key& key, Value& value) const {
    const Node* node = nullptr;
    if (pos == ZUL_START_POSITION) {
      node = FirstFrom(0);
    } else {
      node = reinterpret_cast<const Node*>(pos);
    }
    if (node == nullptr) {
      pos = 0;
      return false;
    }
    key = node->key;
    value = node->value;
    const Node* next = node->next;
    if (next == nullptr) next = FirstFrom(Traits::Bucket(node->hash, kBucketCount) + 1);
    pos = reinterpret_cast<ZUL_POSITION>(next);
    return true;
  }

  void Clear() {
    if (buckets_ != nullptr) {
      if constexpr (!std::is_unsigned_v<Key>) {
        for (uint32_t b = 0; b < kBucketCount; ++b) {
          for (Node* n = buckets_[b]; n != nullptr; n = n->next) Traits::Release(n->key);
        }
      }
      free(buckets_);
      buckets_ = nullptr;
    }
    while (blocks_ != nullptr) {
      Block* prev = blocks_->prev;
      free(blocks_);
      blocks_ = prev;
    }
    free_ = nullptr;
    count_ = 0;
    block_count_ = 0;
  }

  uint32_t GetCount() const { return count_; }
  // Number of node blocks allocated so far.
  uint32_t GetBlockCount() const { return block_count_; }

 private:
  struct Node {
    Node* next;
    Stored key;
    Value value;
    size_t hash;
  };
  struct Block {
    Block* prev;
    Node* Nodes() { return reinterpret_cast<Node*>(this + 1); }
  };
  static_assert(sizeof(Block) % alignof(Node) == 0);

  static bool Valid(Key key) {
    if constexpr (std::is_unsigned_v<Key>) {
      (void)key;
      return true;
    } else {
      return key != nullptr;
    }
  }

  const Node* Find(Key key, size_t hash) const {
    if (buckets_ == nullptr) return nullptr;
    for (Node* n = buckets_[Traits::Bucket(hash, kBucketCount)]; n != nullptr; n = n->next) {
      if (n->hash == hash && Traits::Equal(n->key, key)) return n;
    }
    return nullptr;
  }
  Node* Find(Key key, size_t hash) {
    return const_cast<Node*>(static_cast<const CZulHashTable*>(this)->Find(key, hash));
  }

  const Node* FirstFrom(size_t bucket) const {
    if (buckets_ == nullptr) return nullptr;
    for (; bucket < kBucketCount; ++bucket) {
      if (buckets_[bucket] != nullptr) return buckets_[bucket];
    }
    return nullptr;
  }

  Node* TakeNode() {
    if (free_ == nullptr) {
      auto* block = static_cast<Block*>(malloc(sizeof(Block) + sizeof(Node) * block_size_));
      if (block == nullptr) return nullptr;
      block->prev = blocks_;
      blocks_ = block;
      ++block_count_;
      // The block's first node ends up at the head of the free list.
      Node* nodes = block->Nodes();
      for (uint32_t i = block_size_; i-- > 0;) {
        nodes[i].next = free_;
        free_ = &nodes[i];
      }
    }
    Node* node = free_;
    free_ = node->next;
    node->next = nullptr;
    node->key = Stored();
    node->value = Value();
    node->hash = 0;
    return node;
  }

  void PutNode(Node* node) {
    node->next = free_;
    free_ = node;
  }

  Node** buckets_ = nullptr;
  uint32_t count_ = 0;
  Node* free_ = nullptr;
  Block* blocks_ = nullptr;
  uint32_t block_size_;
  uint32_t block_count_ = 0;
};
