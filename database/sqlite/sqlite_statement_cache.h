// Prepared statements of one SQLite connection, kept by their SQL text: a
// bound statement has the same text every time its shape recurs, so SQLite
// parses and compiles it once. A statement is lent to one user at a time;
// while it is out, the same text gets a statement of its own that is
// finalized when given back.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

class CSqliteStatementCache {
 public:
  CSqliteStatementCache() = default;
  ~CSqliteStatementCache() { Clear(); }
  CSqliteStatementCache(const CSqliteStatementCache&) = delete;
  CSqliteStatementCache& operator=(const CSqliteStatementCache&) = delete;

  // A statement ready for binding, or null with SQLite's code in `rc` (a
  // blank text gives null and SQLITE_OK).
  sqlite3_stmt* Acquire(sqlite3* db, const std::string& sql, int& rc);
  // Resets the statement and clears its bindings; one that is not (or no
  // longer) kept here is finalized.
  void Release(sqlite3_stmt* stmt);
  // Finalizes the statements kept and not lent out; those lent out are
  // finalized when they come back (before the connection closes).
  void Clear();

 private:
  struct Entry {
    sqlite3_stmt* stmt = nullptr;
    uint64_t used = 0;  // clock of the last lending, for eviction
    bool lent = false;
  };
  void EvictOne();

  static constexpr size_t kCapacity = 64;
  std::unordered_map<std::string, Entry> m_entries;
  std::unordered_map<sqlite3_stmt*, std::string> m_lent;  // lent statements kept here, by text
  uint64_t m_clock = 0;
};
